// The two SEFIP forms driven as a clerk does, offscreen, with scripted boxes:
// their controls and presets, the date pairs, the code exits and lookups, the
// projection percentage, and a run that gives the buttons back however it ends.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <optional>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "registries/ui/uFrm_Procura.h"
#include "statutory/SelecaoSefip.h"
#include "statutory/ui/uFrm_GeraSEFIP.h"
#include "statutory/ui/uFrm_GerarSEFIP_Novo.h"
#include "support/ScriptedDialogs.h"
#include "support/WhenModal.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/PrincipalDoCaso.h"

namespace test_uFrm_GeraSEFIP {

namespace {

// Works the SEFIP forms through their public controls and checks what comes back: the boxes shown,
// the grid, the focus, the globals and the bytes of SEFIP.RE. One database with twelve employees
// is seeded for the whole suite, while each test gets its own attached principal and temporary
// folder. The forms take month, year and folder from Global(), which SetUp fills before a form is
// built. Since the database is shared, a test that inserts rows has to delete them again.
QString L(const char* s) { return QString::fromUtf8(s); }

// Splits its state by lifetime: db_ serves the whole suite, while principal_ and pasta_ belong to
// one test. A file written by one test is therefore never seen by the next, but a database row
// would be.
class FormSefip : public ::testing::Test {
protected:
    // Runs once before the first test, because seeding the payroll for each test would repeat the
    // same work; SetUp only attaches to the result.
    static void SetUpTestSuite() {
        db_ = new fixtures::FolhaDatabase;
        fixtures::FolhaOpcoes o;
        o.servidores = 12;
        o.sefip = true;
        fixtures::PreencheFolha(db_->connection(), o);
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    void SetUp() override {
        principal_.emplace(db_->attachAnother());
        TGlobal& g = Global();
        g.TituloSistema = L("Folha");
        g.MesFolha = L("01");
        g.AnoFolha = L("2019");
        g.PastaSistema = pasta_.path();
        g.ListaUnidades = QStringList{L("0002 - 40 - 11.111.111/0001-11 - ANEXO")};
    }
    void TearDown() override {
        // Let go here, while db_ and the temporary folder still exist, rather than when the
        // fixture object is destroyed.
        principal_.reset();
    }
    // Needed by tests that ask for the focus, since Qt reports a focus widget only while one of
    // its windows is active. The ASSERT also requires a helper that returns void.
    static void mostra(QWidget& f) {
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    static QString foco() {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
    // Delivers the focus-out directly and synchronously, so the exit handler has finished when
    // this returns. It needs no active window and does not move the real focus.
    static void sai(QWidget* w) {
        QFocusEvent ev(QEvent::FocusOut);
        QApplication::sendEvent(w, &ev);
    }
    // Empty when SEFIP.RE is missing or cannot be opened; tests keep one result and compare it
    // later to show that a refused run left the file alone.
    QByteArray arquivo() const {
        QFile f(pasta_.filePath(QStringLiteral("SEFIP.RE")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static qint64 locacoes() {
        return fixtures::linhas(db_->connection(), QStringLiteral("SELECT COUNT(*) FROM LOCACOES")).value(0).toLongLong();
    }

    static inline fixtures::FolhaDatabase* db_ = nullptr;
    // Optional, so that it can be built in SetUp, when db_ is there to attach to.
    std::optional<fixtures::PrincipalDoCaso> principal_;
    QTemporaryDir pasta_;
};

TEST_F(FormSefip, ControlsCaptionsItemsAndPresets) {
    ScriptedDialogsGuard caixas;
    for (bool decimo : {false, true}) {
        // A value the form must replace: the check below expects 100, so a form that left the
        // percentage alone would be caught.
        Global().PercentualSEFIP = 50;
        // The cast gives both arms of the conditional one common pointer type, which two sibling
        // form classes do not have by themselves.
        std::unique_ptr<TFrm_SEFIP> f(decimo ? static_cast<TFrm_SEFIP*>(new TFrm_GerarSEFIP_Novo(nullptr))
                                             : new TFrm_GerarSEFIP(nullptr));
        // The program-wide pointer of each form follows its lifetime: it equals the instance while
        // that lives and is null again after the reset below.
        EXPECT_EQ(decimo ? Frm_GerarSEFIP_Novo : Frm_GerarSEFIP, f.get());
        f->show();
        EXPECT_EQ(f->objectName(), decimo ? L("TFrm_GerarSEFIP_Novo") : L("TFrm_GerarSEFIP"));
        EXPECT_EQ(f->windowTitle(), L("Gerar Arquivo SEFIP"));
        EXPECT_EQ(f->MES_ANO->text(), L("01/2019"));
        EXPECT_TRUE(f->MES_ANO->isReadOnly());
        EXPECT_EQ(Global().PercentualSEFIP, 100);
        EXPECT_EQ(f->Campo1->currentText(), L("1 - GRF no prazo"));
        EXPECT_EQ(f->Campo1->count(), 3);
        EXPECT_EQ(f->Campo1->itemText(2), L("3 - GRF em atraso - Ação Fiscal"));
        // The leading blanks belong to the item's text and must match.
        EXPECT_EQ(f->Campo3->currentText(), L("   - Branco - Recolhimento ao FGTS e Declaração à Previdência"));
        EXPECT_EQ(f->Campo3->itemText(2),
                  L("9 - Confirmação Informações anteriores - Rec/Decl ao FGTS e Decl à Previdência "));
        EXPECT_EQ(f->Campo2->currentText(), L("1 - No prazo"));
        EXPECT_EQ(f->Campo2->itemText(2), L("3 - Não gera GPS"));
        EXPECT_FALSE(f->Data_FGTS->isVisible());
        EXPECT_FALSE(f->L_DataPrevidencia->isVisible());
        EXPECT_TRUE(f->R0->isChecked());
        EXPECT_EQ(f->R0->text(), L("Geral"));
        EXPECT_EQ(f->R6->text(), L("6 - Eletivo"));
        // The globals list one unit, so a count of two means that the form adds an empty entry,
        // which is also the one selected at the start.
        EXPECT_EQ(f->ComboUnidadeA->count(), 2);
        EXPECT_EQ(f->ComboUnidadeA->currentText(), QString());
        EXPECT_EQ(f->Botao_Gerar->text(), L("Gerar Arquivo SEFIP"));
        EXPECT_EQ(f->Botao_Fechar->text(), L("&Fechar"));
        EXPECT_EQ(f->PercentualSEFIP1->text(), L("Percentual SEFIP para PROJEÇÃO"));
        EXPECT_EQ(f->SpeedButton1->toolTip(), L("Pesquisa"));
        EXPECT_EQ(f->DBGrid1->rowCount(), 0);
        // A clerk's choices do not outlive the form.
        f->Campo1->setCurrentIndex(2);
        f->R3->setChecked(true);
        f.reset();
        EXPECT_EQ(decimo ? Frm_GerarSEFIP_Novo : Frm_GerarSEFIP, nullptr);
        // The ordinary form is opened in both passes, so choices made in the thirteenth-salary
        // form are checked not to reach it either.
        TFrm_GerarSEFIP outra(nullptr);
        EXPECT_EQ(outra.Campo1->currentIndex(), 0);
        EXPECT_TRUE(outra.R0->isChecked());
    }
    EXPECT_TRUE(caixas->shown.isEmpty());
}

TEST_F(FormSefip, DatePairsAndInvalidDates) {
    ScriptedDialogsGuard caixas;
    TFrm_GerarSEFIP f(nullptr);
    f.show();
    f.Campo1->setCurrentIndex(1);
    EXPECT_TRUE(f.Data_FGTS->isVisible());
    EXPECT_TRUE(f.L_DataFGTS->isVisible());
    f.Campo1->setCurrentIndex(0);
    EXPECT_FALSE(f.Data_FGTS->isVisible());
    f.Campo2->setCurrentIndex(2);
    EXPECT_TRUE(f.Data_Previdencia->isVisible());

    // This day is not in the calendar though it fills the mask, so only a real date check refuses
    // it.
    f.Data_Previdencia->setText(L("31/02/2019"));
    sai(f.Data_Previdencia);
    EXPECT_EQ(caixas->shown, QStringList{L("Data Inválida!")});
    f.Data_Previdencia->setText(L("01/02/2019"));
    sai(f.Data_Previdencia);
    EXPECT_EQ(f.Data_Previdencia->text(), L("01/02/2019"));
    f.Data_Previdencia->clear();   // an untouched mask may be passed by
    sai(f.Data_Previdencia);
    // Still one message: neither the valid date nor the emptied field added another.
    EXPECT_EQ(caixas->shown.size(), 1);
}

TEST_F(FormSefip, CodeExitsAndLookupsFillTheNames) {
    ScriptedDialogsGuard caixas;
    TFrm_GerarSEFIP f(nullptr);
    f.show();
    // On exit the code is padded with zeros to four digits, "1" to "0001", and the name is then
    // looked up by the padded code.
    f.Inicio->setText(L("1"));
    sai(f.Inicio);
    EXPECT_EQ(f.Inicio->text(), L("0001"));
    EXPECT_EQ(f.Locacao1->text(), L("GABINETE"));
    f.Fim->setText(L("7"));
    sai(f.Fim);
    EXPECT_EQ(f.Fim->text(), L("0007"));
    // A code with no name to show is still padded, and the name is left empty instead of raising a
    // box.
    EXPECT_EQ(f.Locacao2->text(), QString());

    // Pasted text keeps its digits only, and no statement sees the rest.
    const qint64 antes = locacoes();
    QGuiApplication::clipboard()->setText(L("0'3 OR '1'='1"));
    f.Fim->clear();
    f.Fim->setFocus();
    // paste() goes through the edit's own input path. The text is cut to its first four
    // characters, 0'3 and a blank, and the digits left of those are 03.
    f.Fim->paste();
    EXPECT_EQ(f.Fim->text(), L("03"));   // four characters at most, then the digits
    f.Fim->setText(L("3"));
    sai(f.Fim);
    EXPECT_EQ(f.Locacao2->text(), L("SECRETARIA DE SAÚDE"));
    EXPECT_EQ(locacoes(), antes);

    // The lookups answer through the program-wide values.
    auto escolhe = [](const char* codigo, const char* nome, bool grupo) {
        // Has to be armed before the lookup opens, because the modal dialog blocks the caller
        // until it closes. The inner lambda captures by value since it runs after escolhe has
        // returned.
        return whenModal<TFrm_Procura>([=](TFrm_Procura* d) {
            TGlobal& g = Global();
            (grupo ? g.GrupoCentrosCodigo : g.LocacaoCodigo) = L(codigo);
            (grupo ? g.GrupoCentrosNome : g.LocacaoNome) = L(nome);
            // Accepted only after the globals are set, because the form reads them as soon as the
            // dialog closes.
            d->accept();
        });
    };
    auto feito = escolhe("0002", "SECRETARIA DE EDUCAÇÃO", false);
    f.SpeedButton2Click();
    EXPECT_TRUE(*feito);
    EXPECT_EQ(f.Fim->text(), L("0002"));
    EXPECT_EQ(f.Locacao2->text(), L("SECRETARIA DE EDUCAÇÃO"));
    feito = escolhe("0005", "GRUPO", true);
    f.SpeedButton3Click();
    EXPECT_TRUE(*feito);
    EXPECT_EQ(f.GCentro->text(), L("0005"));
    EXPECT_EQ(f.GCentro2->text(), L("GRUPO"));
    // Closed without a choice: the edits stay.
    feito = whenModal<TFrm_Procura>([](TFrm_Procura* d) { d->reject(); });
    // LocacaoCodigo was set to 0002 by the earlier lookup; Inicio keeping 0001 shows that a
    // rejected dialog is not read as an answer.
    f.SpeedButton1Click();
    EXPECT_TRUE(*feito);
    EXPECT_EQ(f.Inicio->text(), L("0001"));
    EXPECT_TRUE(caixas->shown.isEmpty());
}

// Cancel is not something the scripted boxes offer; this one answers it.
class CancelaEntrada final : public Dialogs {
public:
    Button message(QWidget*, const QString&, const QString&, Icon, Buttons, Button) override { return Ok; }
    // Returns false without touching the text passed by reference, and counts the call so the test
    // can tell that the question was really asked.
    bool input(QWidget*, const QString&, const QString&, QString&, bool) override {
        ++perguntas;
        return false;
    }
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    int perguntas = 0;
};

TEST_F(FormSefip, ProjectionPercentage) {
    TFrm_GerarSEFIP f(nullptr);
    f.show();
    {
        auto d = std::make_unique<CancelaEntrada>();
        // Ownership moves into setDialogs on the next line, so this plain pointer is the way to
        // read the counter. It must not be used once the former dialogs are put back.
        CancelaEntrada* cancela = d.get();
        auto anterior = setDialogs(std::move(d));
        // Set after the form was built, since opening a form puts the percentage back to 100.
        Global().PercentualSEFIP = 80;
        // Triggering the action proves that it is connected; the calls further down go straight to
        // the handler.
        f.PercentualSEFIP1->trigger();
        EXPECT_EQ(cancela->perguntas, 1);
        EXPECT_EQ(Global().PercentualSEFIP, 80);
        setDialogs(std::move(anterior));
    }
    ScriptedDialogsGuard caixas;
    // One answer is used per call. "abc" is not a number, so it brings the message and leaves 100;
    // "-5" is a number and is taken with its sign, into the global and into pedido().
    caixas->inputs = {L("abc"), L("-5")};
    f.PercentualSEFIP1Click();
    EXPECT_EQ(caixas->log[0].caption, L("Atenção"));
    EXPECT_EQ(caixas->log[0].text, L("Informe Percentual SEFIP"));
    // The input prompt counts as a shown box too, so it has index 0 and the message index 1.
    EXPECT_EQ(caixas->shown.value(1), L("Atenção, percentual informado inválido!"));
    EXPECT_EQ(Global().PercentualSEFIP, 100);
    f.PercentualSEFIP1Click();
    EXPECT_EQ(Global().PercentualSEFIP, -5);
    EXPECT_EQ(f.pedido().percentual, -5);
}

TEST_F(FormSefip, RunsGiveTheButtonsBackAndFillTheGrid) {
    ScriptedDialogsGuard caixas;
    TFrm_GerarSEFIP f(nullptr);
    mostra(f);
    auto ativos = [&f] { return f.Botao_Gerar->isEnabled() && f.Botao_Fechar->isEnabled(); };

    // A success: the file, the message, the selection in the grid.
    f.R1->setChecked(true);
    // click() does nothing on a disabled button, so each later run in this test also depends on
    // the run before having enabled it again.
    f.Botao_Gerar->click();
    EXPECT_EQ(caixas->shown.value(0), L("Arquivo SEFIP.RE gerado com sucesso!"));
    EXPECT_TRUE(ativos());
    EXPECT_GT(f.DBGrid1->rowCount(), 0);
    EXPECT_EQ(f.DBGrid1->horizontalHeaderItem(4)->text(), L("SERVIDOR"));
    EXPECT_EQ(f.DBGrid1->item(0, 1)->text(), L("01"));
    const QByteArray gerado = arquivo();
    // Four lines are always there, each grid row adds one, and each line starting with 32 adds one
    // more. With 5 rows and no such line the file would have 9 line ends.
    EXPECT_EQ(gerado.count("\r\n"), 4 + f.DBGrid1->rowCount() + gerado.count("\r\n32"));

    // A date refused by the form: the message, the focus, the file untouched.
    f.Campo2->setCurrentIndex(1);
    // The last day of the month 01/2019 itself, so it is not later than the period and the form
    // stops before the writer is called.
    f.Data_Previdencia->setText(L("31/01/2019"));
    f.Botao_Gerar->click();
    EXPECT_EQ(caixas->shown.value(1),
              L("Atenção, data para recolhimento da PREVIDÊNCIA SOCIAL inválida. A data informada deve ser maior que a competência."));
    EXPECT_EQ(foco(), L("Data_Previdencia"));
    EXPECT_TRUE(ativos());
    EXPECT_EQ(arquivo(), gerado);

    // A refusal of the writer: its message, no success, the file untouched.
    f.Data_Previdencia->setText(L("10/02/2019"));
    f.Botao_Gerar->click();
    EXPECT_EQ(caixas->shown.value(2),
              L("Atenção, Procedimento cancelado, Data para recolhimento da Previdência Social deve ser posterior a 10/02/2019"));
    EXPECT_TRUE(ativos());
    EXPECT_EQ(arquivo(), gerado);

    // A database error: the platform's message, the buttons back.
    fixtures::TestDatabase vazio;
    (*principal_)->OrvelaConnection = vazio.attachAnother();
    // Back to the first choice, so that no date check ends the run before it reaches the database.
    f.Campo2->setCurrentIndex(0);
    f.Botao_Gerar->click();
    // Exactly one box was added to the three before; its text comes from the platform and is not
    // compared.
    EXPECT_EQ(caixas->shown.size(), 4);
    EXPECT_TRUE(ativos());
    // The connection is then released by hand, because vazio is a local declared after the form
    // and is destroyed before it.
    EXPECT_EQ(arquivo(), gerado);
    (*principal_)->OrvelaConnection.reset();
}

// A group's return leaves out whoever no group holds: the clerk is told who,
// first, and "Não" writes nothing; "Sim" writes the group's return.
TEST_F(FormSefip, AGroupsRunNamesTheEmployeesInNoGroupAndAsks) {
    db::Connection& c = db_->connection();
    c.execute(L("INSERT INTO GRUPOCENTROS (IDGRUPO, GRUPO) VALUES ('0007', 'SÓ O GABINETE')"));
    c.execute(L("INSERT INTO GCENTROS (IDGRUPO, IDCENTRO) VALUES ('0007', '0001')"));
    // Both expected lists are queried from the seeded rows, so the test does not depend on which
    // employees the seeding puts in centre 0001.
    const QStringList doGrupo = fixtures::linhas(
        c, L("SELECT IDSERVIDOR FROM MENSAL WHERE MES = '01' AND ANO = '2019' AND IDCENTRO = '0001' ORDER BY 1"));
    // Built as "id: name", the form in which the question quotes an employee between "Registro "
    // and ", centro de custo ".
    const QStringList fora = fixtures::linhas(
        c, L("SELECT M.IDSERVIDOR || ': ' || S.SERVIDOR FROM MENSAL M JOIN SERVIDORES S ON S.IDSERVIDOR = M.IDSERVIDOR"
             " WHERE M.MES = '01' AND M.ANO = '2019' AND M.IDCENTRO <> '0001' ORDER BY 1"));
    // With an empty list the loops below would check nothing and still pass.
    ASSERT_FALSE(doGrupo.isEmpty());
    ASSERT_FALSE(fora.isEmpty());
    ScriptedDialogsGuard caixas;
    TFrm_GerarSEFIP f(nullptr);
    mostra(f);
    f.GCentro->setText(L("0007"));

    caixas->answers = {false};
    f.Botao_Gerar->click();
    // Stops the test here if no box came up, because the next line indexes the list.
    ASSERT_EQ(caixas->shown.size(), 1);
    const QString pergunta = caixas->shown[0];
    EXPECT_EQ(caixas->log[0].icon, Dialogs::Icon::Question);
    EXPECT_TRUE(pergunta.startsWith(L("Atenção, há servidores do período em nenhum grupo de centros de custo;"))) << pergunta.toStdString();
    EXPECT_TRUE(pergunta.endsWith(L("\r\rDeseja gerar o arquivo SEFIP do grupo assim mesmo?"))) << pergunta.toStdString();
    for (const QString& s : fora) EXPECT_TRUE(pergunta.contains(L("Registro ") + s + L(", centro de custo "))) << s.toStdString();
    for (const QString& s : doGrupo) EXPECT_FALSE(pergunta.contains(s)) << s.toStdString();
    // The folder is new for this test, so any file found would come from the refused run.
    EXPECT_FALSE(QFile::exists(pasta_.filePath(QStringLiteral("SEFIP.RE"))));
    EXPECT_TRUE(f.Botao_Gerar->isEnabled());

    caixas->answers = {true};
    f.Botao_Gerar->click();
    // The same question comes again on the second run: the earlier "Não" is not remembered.
    EXPECT_EQ(caixas->shown.value(1), pergunta);
    EXPECT_EQ(caixas->shown.value(2), L("Arquivo SEFIP.RE gerado com sucesso!"));
    ASSERT_EQ(f.DBGrid1->rowCount(), doGrupo.size());
    // Column 0 holds the employee's id. Together with the equal row count, this shows that nobody
    // outside the group was selected.
    for (int r = 0; r < f.DBGrid1->rowCount(); ++r) EXPECT_TRUE(doGrupo.contains(f.DBGrid1->item(r, 0)->text()));
    const QByteArray gerado = arquivo();
    EXPECT_EQ(gerado.count("\r\n"), 4 + doGrupo.size() + gerado.count("\r\n32"));

    // The members go before the group that they refer to, and both go because later tests use the
    // same database.
    c.execute(L("DELETE FROM GCENTROS WHERE IDGRUPO = '0007'"));
    c.execute(L("DELETE FROM GRUPOCENTROS WHERE IDGRUPO = '0007'"));
}

TEST_F(FormSefip, ThirteenthFormWritesItsOwnFile) {
    ScriptedDialogsGuard caixas;
    // Set before the form is built, since MES_ANO takes its text from the globals; the next SetUp
    // puts 01 back.
    Global().MesFolha = L("13");
    TFrm_GerarSEFIP_Novo f(nullptr);
    f.show();
    EXPECT_EQ(f.MES_ANO->text(), L("13/2019"));
    f.Campo2->setCurrentIndex(1);
    // For 13/2019 the last day of December is still refused as not later than the period, while
    // 02/01/2020 is accepted.
    f.Data_Previdencia->setText(L("31/12/2019"));
    f.Botao_Gerar->click();
    EXPECT_EQ(caixas->shown.value(0),
              L("Atenção, data para recolhimento da PREVIDÊNCIA SOCIAL inválida. A data informada deve ser maior que a competência."));
    f.Data_Previdencia->setText(L("02/01/2020"));
    f.Botao_Gerar->click();
    EXPECT_EQ(caixas->shown.value(1), L("Arquivo SEFIP.RE Décimo, gerado com sucesso!"));
    EXPECT_TRUE(arquivo().startsWith("00"));
    // Counting from zero, the six bytes from 291 hold the period as year and then month: 2019
    // followed by 13.
    EXPECT_EQ(arquivo().mid(291, 6), QByteArray("201913"));
}

}  // namespace

}  // namespace test_uFrm_GeraSEFIP
