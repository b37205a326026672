// The three online payslip forms on the report fixture with the rows
// ContrachequeOnlineFixture.h adds: controls and captions, the unit check in
// its order, the confirmation, the cost-centre slots, the files written, the
// refusals that keep an earlier file, and the list report's preview.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "exchange/ContrachequeOnlineFixture.h"
#include "exchange/ui/RegistraFormularios.h"
#include "exchange/ui/uFrm_ContraChequeONLINE.h"
#include "platform/report/Document.h"
#include "platform/report/ui/ReportPreview.h"
#include "platform/ui/FormCatalog.h"
#include "registries/ui/uFrm_Procura.h"
#include "support/ScriptedDialogs.h"
#include "support/WhenModal.h"
#include "support/fixtures/SuiteRelatorios.h"

namespace test_uFrm_ContraChequeONLINE {
namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

// Compared whole, so a change to any wording the forms show must be made here too. The hosted form
// asks its own question, which its test spells out.
const QString kOk = QStringLiteral("Procedimento concluido com sucesso!");
const QString kConfirma = QString::fromUtf8("Confirma a geração dos Contracheque On-line?");
const QString kCancelado = QString::fromUtf8("Atenção, procedimento cancelado!");

// Database rows are filled once for the suite, while folders and globals are set again for each
// test. A test that alters the shared rows or tables therefore has to put them back itself.
class FormContracheque : public fixtures::SuiteRelatoriosPrincipal<FormContracheque> {
protected:
    // This static function hides the base's one, so the base set-up has to be called by name. It
    // comes first because the payslip rows are added to the suite's database through conn().
    static void SetUpTestSuite() {
        fixtures::SuiteRelatorios<FormContracheque>::SetUpTestSuite();
        test_contracheque::PreencheContracheques(conn());
    }
    // Runs after the base set-up and before any form is built, since the forms fill their combos
    // and choose their folder from these globals.
    void SetUp() override {
        SuiteRelatoriosPrincipal::SetUp();
        TGlobal& g = Global();
        g.TituloSistema = L("Folha");
        g.MesFolha = L("05");
        g.AnoFolha = L("2019");
        // The scripts go under this test's own temporary folder, so a file left by one test cannot
        // satisfy another.
        g.PastaSistema = pasta_.path();
        g.ListaUnidades = QStringList{test_contracheque::kUnidadeA, test_contracheque::kUnidadeB, test_contracheque::kUnidadeC};
        // "13/2019" stands first so that a form starting on the first entry can be told from one
        // starting on the working period 05/2019. "1x/2019" is there because the combo is not
        // editable: setCurrentText can only select a text already in the list.
        g.ListaCompetencias = QStringList{L("13/2019"), L("05/2019"), L("1x/2019")};
        g.NomeOrgao = L("PREFEITURA MUNICIPAL DE EXEMPLO");
        g.CNPJOrgao = L("12.345.678/0001-90");
    }
    // Builds the path from pasta_, not from the global folder, so it does not follow a test that
    // points PastaSistema elsewhere.
    QString arquivo(const char* pasta, const char* nome) const {
        return QDir(pasta_.path()).filePath(QLatin1String(pasta) + QLatin1Char('/') + QLatin1String(nome));
    }
    // A file that cannot be opened gives a marker text instead of empty bytes, so a failed
    // comparison tells a missing file from an empty one.
    static QByteArray le(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
    }
    // Must return void because ASSERT_TRUE leaves the function with a plain return. A failure
    // there ends only this helper, and the calling test goes on.
    static void escreve(const QString& caminho, const QByteArray& b) {
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    // Chooses the unit and the period, clicks the button and answers the
    // confirmation; returns what the boxes said. Both buttons are enabled again.
    static QStringList clica(TFrm_ContraChequeOnlineBase& f, QPushButton* botao, int unidade, const char* periodo,
                             bool sim = true) {
        ScriptedDialogsGuard caixas;
        // Queued before the click because click() returns only when the whole run is over. A run
        // refused before the question, such as one with an invalid period, leaves this answer
        // unused.
        caixas->answers.push_back(sim);
        // Index 0 is the empty entry, so 1 to 3 are the units in the order of ListaUnidades.
        // Choosing one refills the unit fields and replaces what a test typed there.
        f.Campo1->setCurrentIndex(unidade);
        f.ComboMesAno->setCurrentText(QLatin1String(periodo));
        botao->click();
        // Checked after every run made through here, so success, refusal, a "no" and an error must
        // all give the buttons back.
        EXPECT_TRUE(f.Botao_Gerar->isEnabled());
        EXPECT_TRUE(f.Botao_Fechar->isEnabled());
        return caixas->shown;
    }
    // gtest builds a new fixture object for each test, so this folder starts empty, and it is
    // deleted with the object.
    QTemporaryDir pasta_;
};

TEST_F(FormContracheque, ControlsCaptionsAndRegistration) {
    TFrm_ContraChequeONLINE geral;
    geral.show();
    EXPECT_EQ(geral.windowTitle(), L("Contracheque ON LINE - Mensal, Geral por Unidade Autônoma"));
    EXPECT_EQ(geral.Botao_Gerar->text(), "PUBLICAR CONTRACHEQUES");
    EXPECT_EQ(geral.BitBtn1->text(), L("Relatório dos Contracheques "));
    EXPECT_EQ(geral.Botao_Fechar->text(), "&Fechar");
    EXPECT_EQ(geral.Label5->text(), L("Escolha Unidade Autônoma para Transmissão"));
    EXPECT_EQ(geral.Label5->toolTip().split(u'\n'),
              (QStringList{L("Todo Centro de Custo é vinculado a uma Unidade Autônoma,"),
                           L("de igual modo, o Servidor é vinculado a um Centro de Custo,"),
                           L("assim  podemos segregar os Servidores por Unidade Autônoma.")}));
    // Qt counts this in milliseconds: the three-line hint stays for 50 seconds.
    EXPECT_EQ(geral.Label5->toolTipDuration(), 50000);
    EXPECT_EQ(geral.ComboMesAno->currentText(), "05/2019");   // the working period
    EXPECT_FALSE(geral.ComboMesAno->isEditable());
    // Three units plus the empty entry in front, which is the one selected at the start.
    ASSERT_EQ(geral.Campo1->count(), 4);
    EXPECT_EQ(geral.Campo1->currentText(), "");
    EXPECT_EQ(geral.NGeral->text(), "Registros : 000000");
    EXPECT_EQ(geral.NGeral_I->text(), "Registro Atual : 000000");
    // The second unit of the list fills four separate fields: the short number, the name, the code
    // and the CNPJ.
    geral.Campo1->setCurrentIndex(2);
    EXPECT_EQ((QStringList{geral.L_00->text(), geral.L_0->text(), geral.L_1->text(), geral.L_2->text()}),
              (QStringList{"02", L("Fundo de Previdência"), "0002", "98.765.432/0001-10"}));
    EXPECT_FALSE(geral.L_0->isReadOnly());
    // Going back to the empty entry must clear the fields. Otherwise the unit check would still
    // find the previous unit's data and let the run through.
    geral.Campo1->setCurrentIndex(0);
    EXPECT_EQ(geral.L_0->text(), "");

    TFrm_ContraChequeONLINE_Centros centros;
    centros.show();
    EXPECT_EQ(centros.windowTitle(), L("Contracheque ON LINE - Mensal por Unidade Autônoma e Centros de Custos."));
    EXPECT_TRUE(centros.L_0->isReadOnly());
    // The two arrays run in parallel: position i in each is the search and the clear button of
    // slot i. The button numbers follow no regular order, so they are written out.
    const char* pesquisa[] = {"SpeedButton4", "SpeedButton1", "SpeedButton3", "SpeedButton6", "SpeedButton8", "SpeedButton10", "SpeedButton13"};
    const char* limpa[] = {"SpeedButton11", "SpeedButton2", "SpeedButton5", "SpeedButton7", "SpeedButton9", "SpeedButton12", "SpeedButton14"};
    // Slot i takes characters 2i and 2i+1 as its keyboard shortcuts: slot 0 has 1 and 2, slot 4
    // has a and b, slot 6 has e and f.
    const char* legendas = "12345678abcdef";
    for (int i = 0; i < 7; ++i) {
        // The first slot's fields carry no number and the others count from 2, so i = 1 gives
        // CCentro2 and i = 6 gives CCentro7.
        const QString sufixo = i == 0 ? QString() : QString::number(i + 1);
        auto* codigo = centros.findChild<QLineEdit*>(QStringLiteral("CCentro") + sufixo);
        // Fatal, because the next lines dereference the pointer.
        ASSERT_NE(codigo, nullptr) << i;
        EXPECT_EQ(codigo->text(), "0000");
        EXPECT_TRUE(codigo->isReadOnly());
        ASSERT_NE(centros.findChild<QLineEdit*>(QStringLiteral("DCentro") + sufixo), nullptr) << i;
        auto* p = centros.findChild<QToolButton*>(QLatin1String(pesquisa[i]));
        auto* c = centros.findChild<QToolButton*>(QLatin1String(limpa[i]));
        ASSERT_TRUE(p && c) << i;
        EXPECT_EQ(p->text(), QStringLiteral("&") + QLatin1Char(legendas[2 * i]));
        EXPECT_EQ(c->text(), QStringLiteral("&") + QLatin1Char(legendas[2 * i + 1]));
        EXPECT_EQ(p->toolTip(), "Pesquisa");
        EXPECT_EQ(c->toolTip(), "Pesquisa");
    }

    TFrm_HoleriteOrvelaONLINE hospedado;
    hospedado.show();
    EXPECT_EQ(hospedado.windowTitle(), "Holerites - ON LINE!");
    EXPECT_EQ(hospedado.Botao_Gerar->text(), "PUBLICA HOLERITES");
    // The base's pointer stays null on this form, which has no list report, so shared code must
    // test it before use.
    EXPECT_EQ(hospedado.BitBtn1, nullptr);
    EXPECT_EQ(hospedado.Label5->toolTip(), "");
    EXPECT_EQ(hospedado.ComboMesAno->currentText(), "13/2019");   // the first of the list
    hospedado.Campo1->setCurrentIndex(1);
    EXPECT_EQ(hospedado.L_00->text(), "0001");

    // Registration is called here explicitly, and the catalogue is then asked for each form by its
    // class name.
    RegistraFormulariosIntercambio();
    for (const char* c : {"TFrm_ContraChequeONLINE", "TFrm_ContraChequeONLINE_Centros", "TFrm_HoleriteOrvelaONLINE"})
        EXPECT_TRUE(ui::registeredForms().contains(QLatin1String(c))) << c;
}

TEST_F(FormContracheque, UnitCheckInItsOrderThenTheConfirmation) {
    TFrm_ContraChequeONLINE f;
    f.show();
    // Clicks without touching the unit or the period, unlike clica, which would fill the fields
    // under test. No answer is queued because the check has to stop before any question.
    const auto tenta = [&f](QPushButton* b) {
        ScriptedDialogsGuard caixas;
        b->click();
        EXPECT_TRUE(f.Botao_Gerar->isEnabled());
        EXPECT_TRUE(f.Botao_Fechar->isEnabled());
        return caixas->shown;
    };
    const char* mensagens[] = {"Atenção, selecione Unidade Autônoma",
                               "Atenção, procedimento cancelado! Unidade Autônoma sem Descriçao",
                               "Atenção, procedimento cancelado! Unidade Autônoma sem Código UA",
                               "Atenção, procedimento cancelado! Unidade Autônoma sem CNPJ"};
    // Same order as the messages. On pass i the fields before i hold "X" and field i is still
    // empty, so pass 2 has L_00 and L_0 filled and must complain about the code in L_1.
    QLineEdit* campos[] = {f.L_00, f.L_0, f.L_1, f.L_2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tenta(f.Botao_Gerar), QStringList{L(mensagens[i])}) << i;
        // The list report goes through the same check as publishing, with the same texts in the
        // same order.
        EXPECT_EQ(tenta(f.BitBtn1), QStringList{L(mensagens[i])}) << i;
        campos[i]->setText(QStringLiteral("X"));
    }
    // No: nothing written.
    EXPECT_EQ(clica(f, f.Botao_Gerar, 1, "05/2019", false), (QStringList{kConfirma, kCancelado}));
    // Not even the folder may exist: it is created only once there is something to write.
    EXPECT_FALSE(QDir(pasta_.filePath("ContrachequeOnLine")).exists());
    // The count is shown although the answer was no, so the selection does not depend on the
    // confirmation.
    EXPECT_EQ(f.NGeral->text(), "Registros : 000003");
}

TEST_F(FormContracheque, PublishesTheUnitAndRefusalsKeepTheEarlierScript) {
    TFrm_ContraChequeONLINE f;
    f.show();
    const QString a = arquivo("ContrachequeOnLine", "script_052019_UNIDADEA.sql");
    EXPECT_EQ(clica(f, f.Botao_Gerar, 1, "05/2019"), (QStringList{kConfirma, kOk}));
    const QByteArray script = le(a);
    // The DELETE comes before the INSERT so that running the script again replaces the month's
    // rows instead of doubling them.
    EXPECT_TRUE(script.startsWith("DELETE FROM retornos WHERE mes = 05 AND ano = 2019;\r\nINSERT INTO retornos (cpf,"));
    // Each row of values begins on a new line with this text, so counting it counts the rows.
    EXPECT_EQ(script.count("\r\n( '"), 7);
    EXPECT_TRUE(script.endsWith("  );\r\n"));
    // The progress counter ends on the last of the three records.
    EXPECT_EQ(f.NGeral_I->text(), "Registro Atual : 000003");

    // A unit without employees: no file, the earlier one of that name stays.
    const QString c = arquivo("ContrachequeOnLine", "script_052019_UNIDADEVAZIA.sql");
    // Known content makes an overwritten, emptied or deleted file show up alike in the comparison
    // below.
    escreve(c, "anterior");
    EXPECT_EQ(clica(f, f.Botao_Gerar, 3, "05/2019"),
              (QStringList{kConfirma, L("Atenção, nenhum contracheque a publicar em 05/2019 nesta unidade; "
                                        "nenhum arquivo gravado.")}));
    EXPECT_EQ(le(c), "anterior");
    // A period that is not digits.
    EXPECT_EQ(clica(f, f.Botao_Gerar, 1, "1x/2019"), QStringList{L("Atenção, competência inválida!")});
    // A character a script cannot carry: refused naming field and employee, the earlier script kept.
    conn().execute(L("UPDATE SERVIDORES SET SERVIDOR = 'BRUNO ÅS' WHERE IDSERVIDOR = '00000002'"));
    // The result is kept and the name restored at once, before anything is checked, because later
    // tests read the same employee.
    const QStringList recusa = clica(f, f.Botao_Gerar, 1, "05/2019");
    conn().execute(L("UPDATE SERVIDORES SET SERVIDOR = 'BRUNO LIMA' WHERE IDSERVIDOR = '00000002'"));
    EXPECT_EQ(recusa, (QStringList{kConfirma, L("Atenção, procedimento cancelado! O campo servidor do servidor 00000002 "
                                                "contém “Å” (U+00C5); corrija o cadastro.")}));
    // Compared byte for byte with the first run, so a refusal halfway through the employees must
    // not leave a shortened script.
    EXPECT_EQ(le(a), script);
    // A folder that cannot be written (a file stands in its place): the error, never the success text.
    QTemporaryDir outra;
    // Needs no undoing: SetUp sets the folder again before the next test.
    Global().PastaSistema = outra.path();
    // A plain file bearing the folder's name blocks its creation whatever rights the user running
    // the tests has.
    escreve(QDir(outra.path()).filePath("ContrachequeOnLine"), "um arquivo");
    const QStringList falha = clica(f, f.Botao_Gerar, 1, "05/2019");
    // Fatal, since both entries are indexed below.
    ASSERT_EQ(falha.size(), 2);
    EXPECT_EQ(falha[0], kConfirma);
    // The error text comes from the system and may vary, so the test asks only that it is neither
    // empty nor the success message.
    EXPECT_NE(falha[1], kOk);
    EXPECT_FALSE(falha[1].isEmpty());
    EXPECT_EQ(le(QDir(outra.path()).filePath("ContrachequeOnLine")), "um arquivo");
}

TEST_F(FormContracheque, CostCentreSlotsSearchClearAndSelect) {
    TFrm_ContraChequeONLINE_Centros f;
    f.show();
    f.Campo1->setCurrentIndex(1);
    // Search: the lookup lists every centre; the chosen one fills the slot.
    auto escolhe = [](const char* codigo) {
        // Has to be armed before the click, because the click does not return while the lookup is
        // open. The result tells afterwards whether the dialog really appeared.
        return whenModal<TFrm_ProcuraCentros>([codigo](TFrm_ProcuraCentros* d) {
            // Puts the lookup's current row on the wanted centre, which the double click then
            // takes as the choice.
            EXPECT_TRUE(d->cdsPesquisa().locate(QStringLiteral("IDCENTRO"), QLatin1String(codigo)));
            d->DBGrid1DblClick();
        });
    };
    auto respondeu = escolhe("0002");
    f.Pesquisa[1]->click();
    // Without this, a lookup that never opened would show only as a puzzling slot value.
    ASSERT_TRUE(*respondeu);
    EXPECT_EQ(f.CCentro[1]->text(), "0002");
    EXPECT_EQ(f.DCentro[1]->text(), "EDUCACAO");
    respondeu = whenModal<TFrm_ProcuraCentros>([](TFrm_ProcuraCentros* d) { d->reject(); });
    f.Pesquisa[1]->click();   // closed without a choice: the slot keeps its centre
    ASSERT_TRUE(*respondeu);
    EXPECT_EQ(f.CCentro[1]->text(), "0002");

    const QString a = arquivo("ContrachequeOnLine", "script_052019_UNIDADEA.sql");
    EXPECT_EQ(clica(f, f.Botao_Gerar, 1, "05/2019"), (QStringList{kConfirma, kOk}));
    QByteArray s = le(a);
    // Three of the unit's seven rows: the chosen centre narrows the unit's selection.
    EXPECT_EQ(s.count("\r\n( '"), 3) << s.constData();   // BRUNO's rows only
    EXPECT_TRUE(s.contains("'BRUNO LIMA'"));
    EXPECT_TRUE(s.startsWith("DELETE FROM retornos WHERE mes = 05 AND ano = 2019;\r\n"));

    // A second centre in another slot: both, in name order.
    respondeu = escolhe("0001");
    // The last slot is used while those between stay at "0000", so gaps must not end the
    // selection. Centre 0002 sits in an earlier slot than 0001, yet ANA comes first: slot order
    // does not decide row order.
    f.Pesquisa[6]->click();
    ASSERT_TRUE(*respondeu);
    EXPECT_EQ(clica(f, f.Botao_Gerar, 1, "05/2019"), (QStringList{kConfirma, kOk}));
    s = le(a);
    EXPECT_EQ(s.count("\r\n( '"), 7);
    EXPECT_LT(s.indexOf("'ANA SOUZA'"), s.indexOf("'BRUNO LIMA'"));

    // Cleared slots go back to "0000" and select nobody.
    f.Limpa[1]->click();
    f.Limpa[6]->click();
    // "0000" marks an unused slot. With all seven unused the form publishes nothing; it does not
    // fall back to the whole unit.
    EXPECT_EQ(f.CCentro[1]->text(), "0000");
    EXPECT_EQ(f.DCentro[1]->text(), "");
    EXPECT_EQ(clica(f, f.Botao_Gerar, 1, "05/2019").back(),
              L("Atenção, nenhum contracheque a publicar em 05/2019 nesta unidade; nenhum arquivo gravado."));
    // The script for the two centres is still there, untouched by the empty run.
    EXPECT_EQ(le(a), s);
}

TEST_F(FormContracheque, HostedScriptAndAMissingOptionsTable) {
    TFrm_HoleriteOrvelaONLINE f;
    f.show();
    // The hosted form writes to a folder of its own under the same file name, so the two kinds of
    // script do not overwrite each other.
    const QString a = arquivo("HoleritesOrvelaOnLine", "script_052019_UNIDADEA.sql");
    EXPECT_EQ(clica(f, f.Botao_Gerar, 1, "05/2019"),
              (QStringList{L("Confirma a geração dos Holerites On-line?"), kOk}));
    const QByteArray s = le(a);
    // Only this unit's rows of the month are deleted. The 25 characters are the CNPJ (18), the
    // separator (3) and the code (4), so a change in the width of any of them must also change the
    // substring.
    EXPECT_TRUE(s.startsWith("DELETE FROM retornos WHERE mes = 05 AND ano = 2019 AND substring(i_cnpj,1,25) = "
                             "'12.345.678/0001-90 - 0001';\r\n"));
    EXPECT_EQ(s.count("\r\n( '"), 3);
    // The stored value goes on with the unit's name, and its first 25 characters are the key the
    // DELETE compares.
    EXPECT_TRUE(s.contains("'12.345.678/0001-90 - 0001 - UNIDADE A'"));
    EXPECT_EQ(clica(f, f.Botao_Gerar, 1, "05/2019", false),
              (QStringList{L("Confirma a geração dos Holerites On-line?"), kCancelado}));

    // Without OPCOES the run stops with the data layer's reason and writes nothing.
    QFile::remove(a);
    conn().execute(L("DROP TABLE OPCOES"));
    const QStringList sem = clica(f, f.Botao_Gerar, 1, "05/2019");
    // The table is rebuilt before any check: the fatal assertion below could otherwise end the
    // test and leave the suite without it.
    conn().execute(L("CREATE TABLE OPCOES (TIRACCUSTO VARCHAR(1))"));
    conn().execute(L("INSERT INTO OPCOES (TIRACCUSTO) VALUES ('N')"));
    ASSERT_EQ(sem.size(), 2);
    EXPECT_TRUE(sem[1].contains(L("OPCOES"))) << sem[1].toStdString();
    EXPECT_FALSE(QFile::exists(a));
}

TEST_F(FormContracheque, ListReportPreviewsTheSelection) {
    TFrm_ContraChequeONLINE f;
    f.show();
    f.Campo1->setCurrentIndex(1);
    // Shared with the callback, which copies the document out while the preview is open, so the
    // checks can run after it has closed.
    auto doc = std::make_shared<report::Composite>();
    auto visto = whenModal<report::ReportPreview>([doc](report::ReportPreview* p) {
        *doc = p->document();
        // Closes the preview; until then the click below does not return.
        p->accept();
    });
    ScriptedDialogsGuard caixas;
    f.BitBtn1->click();
    ASSERT_TRUE(*visto);
    EXPECT_TRUE(caixas->shown.isEmpty());
    // The report title repeats the button's caption, including the space at its end.
    EXPECT_EQ(Global().TituloRelatorio, L("Relatório dos Contracheques "));
    ASSERT_EQ(doc->size(), 1u);
    const QString d = report::dump(*doc);
    // One detail line for each record, agreeing with the total in the report and with the counter
    // on the form.
    EXPECT_EQ(report::dumpLines(doc->front()).filter(L("DetailBand1")).size(), 3) << d.toStdString();
    EXPECT_TRUE(d.contains(L("Exercicio=\"Exercício : 05/2019\"")));
    EXPECT_TRUE(d.contains(L("Registros=\"Total de Registros : 003\"")));
    EXPECT_EQ(f.NGeral->text(), "Registros : 000003");
}

}  // namespace
}  // namespace test_uFrm_ContraChequeONLINE
