// The procedure forms driven as a clerk does, offscreen, with scripted boxes:
// their checks in order with message and focus, the guards, the closing
// counts and the recalculation they offer.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>
#include <optional>

#include "core/schema/Schema.h"
#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "payroll/ExecucaoFolha.h"
#include "payroll/ui/uFrm_AtualizarFolha.h"
#include "payroll/ui/uFrm_ExcluiFolha.h"
#include "payroll/ui/uFrm_ExcluiRubrica.h"
#include "payroll/ui/uFrm_GeraRubricaComplementar.h"
#include "payroll/ui/uFrm_LancarEvento.h"
#include "payroll/ui/uFrm_PrioridadeEventos.h"
#include "payroll/ui/uFrm_Reajuste.h"
#include "support/ScriptedDialogs.h"
#include "support/WhenModal.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/PrincipalDoCaso.h"

namespace test_uFrm_Procedimentos {

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }
// A null pointer gives a default db::Value, so it never reaches fromUtf8.
db::Value T(const char* s) { return s ? db::Value(QString::fromUtf8(s)) : db::Value(); }

// The tests share one database, built once for the suite, and what one leaves there the next one
// finds. SetUp therefore resets the globals and clears event 050, which most of the counts rest
// on. The forms work through an attachment made anew for each test, while the helpers prepare and
// read through the suite's own.
class FormProcedimentos : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db_ = new fixtures::FolhaDatabase;
        fixtures::FolhaOpcoes o;
        o.servidores = 4;
        o.mes = L("02");
        fixtures::PreencheFolha(db_->connection(), o);
        // A period in a second year, so that the posting form's list of years has more than one
        // entry to show.
        db_->connection().execute(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, SITUACAO) VALUES ('06', '2018', 'ABERTA')"));
        // Works whether or not the filled database already has this user.
        db_->connection().execute(QStringLiteral("UPDATE OR INSERT INTO USUARIOS (IDUSUARIO, USUARIO) VALUES ('0001', 'U')"
                                                 " MATCHING (IDUSUARIO)"));
        // Cleared first, so the user ends with exactly the four centres inserted below and no
        // duplicates. SetUp signs him in as CodigoUsuario.
        db_->connection().execute(QStringLiteral("DELETE FROM USUARIOS_CENTROS WHERE IDUSUARIO = '0001'"));
        for (const char* c : {"0001", "0002", "0003", "0004"})
            db_->connection().execute(QStringLiteral("INSERT INTO USUARIOS_CENTROS (IDUSUARIO, IDCENTRO) VALUES ('0001', ?)"),
                                      {T(c)});
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    void SetUp() override {
        principal_.emplace(db_->attachAnother());
        TGlobal& g = Global();
        g.TituloSistema = L("Folha");
        g.MesFolha = L("02");
        g.AnoFolha = L("2019");
        g.CodigoUsuario = L("0001");
        // Two different codes: the deletion of an event and the priorities ask for
        // SenhaSupervisor, the posting forms and the deletion of a payroll for CodigoGuarda. They
        // are set anew for each test because one of them changes the guard code.
        g.SenhaSupervisor = L("PLANTAVERDEX");
        g.CodigoGuarda = L("5190362");
        size_t i = 1;
        for (const schema::SystemEvent& e : schema::systemEvents()) g.EventosSistemaCodigo[i++] = QString::fromLatin1(e.code);
        // The posting form skips employees who already have the event, so postings left by an
        // earlier test would change its counts.
        exec(QStringLiteral("DELETE FROM FINANCEIRO WHERE IDEVENTO = '050'"));
    }
    void TearDown() override {
        // The attachment goes after each test, before TearDownTestSuite deletes the database it is
        // attached to.
        principal_.reset();
    }
    static void exec(const QString& sql, const std::vector<db::Value>& p = {}) { db_->connection().execute(sql, p); }
    // Reads over the suite's attachment and not the form's, so it sees what the form committed and
    // not work still pending.
    static QStringList linhas(const QString& sql, const std::vector<db::Value>& p = {}) {
        return fixtures::linhas(db_->connection(), sql, p);
    }
    template <class W = QWidget>
    static W* filho(QWidget* f, const char* nome) {
        W* w = f->findChild<W*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    // setText moves no focus, so a field's exit handler does not run by itself; the tests that
    // need one call it by name.
    static void texto(QWidget* f, const char* nome, const char* valor) { filho<QLineEdit>(f, nome)->setText(L(valor)); }
    // Focus can be checked only in an active window, hence the wait. ASSERT_TRUE in a helper
    // leaves the helper alone: the test goes on after a failure here.
    static void mostra(QWidget& f) {
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    // The object name of the widget with the focus, or an empty string when there is none.
    static QString foco() {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
    // A posting of 100,00 of event 050 as a credit.
    static void evento050(QWidget* f) {
        // Together these fields make a posting the form accepts, with the amount given as a value
        // and the percentage left alone. The case tables start from it and spoil one thing at a
        // time.
        texto(f, "Campo1", "050");
        texto(f, "Campo2", "BONUS");
        texto(f, "L_Tipo", "C");
        texto(f, "L_Automatica", "N");
        texto(f, "Campo14", "100,00");
        texto(f, "Senha", "5190362");
    }

    ScriptedDialogsGuard caixas_;
    static fixtures::FolhaDatabase* db_;

private:
    std::optional<fixtures::PrincipalDoCaso> principal_;
};
fixtures::FolhaDatabase* FormProcedimentos::db_ = nullptr;

TEST_F(FormProcedimentos, PostingChecksInOrderWithMessageAndFocus) {
    struct Caso {
        const char* nome;
        // Run after evento050, so it changes a form that would otherwise post.
        std::function<void(QWidget*)> prepara;
        const char* mensagem;
        // Null where the focus is not checked.
        const char* foco;
    };
    // To reach the checks on the percentage, a case first puts the amount at 0; otherwise the
    // refusal of both together would come first, as in "os dois", where 5 meets the 100,00 already
    // there. "1.234,5678" has ten characters, one over the limit. A percentage of 10 is stopped
    // for want of a base event, and with event 101 given, for want of its month.
    const Caso casos[] = {
        {"prazo", [](QWidget* f) { texto(f, "PrazoF", "x"); }, "Procedimento cancelado, prazo inválido!", "PrazoI"},
        {"99 de 1", [](QWidget* f) { texto(f, "PrazoI", "99"); },
         "Atenção, Prazo Inicial inválido: informe de 1 até 1 (Prazo Final).", "PrazoI"},
        {"-1 de 1", [](QWidget* f) { texto(f, "PrazoI", "-1"); },
         "Atenção, Prazo Inicial inválido: informe de 1 até 1 (Prazo Final).", "PrazoI"},
        {"1 de 0", [](QWidget* f) { texto(f, "PrazoF", "0"); }, "Atenção, Prazo Final inválido: informe 1 ou mais.", "PrazoF"},
        {"evento", [](QWidget* f) { texto(f, "Campo1", "0"); }, "Atenção, informe evento complementar.", "Campo1"},
        {"tipo", [](QWidget* f) { texto(f, "L_Tipo", "X"); },
         "Atenção, informe tipo da Evento Complementar : C -> Crédito ou D->Débito", "L_Tipo"},
        {"os dois", [](QWidget* f) { texto(f, "Campo13", "5"); },
         "Atenção,\rinforme PERCENTUAL OU VALOR INFORMADO, o sistema não fará as duas coisas ao mesmo tempo.", "Campo13"},
        {"percentual longo", [](QWidget* f) { texto(f, "Campo14", "0"); texto(f, "Campo13", "1.234,5678"); },
         "Atenção, percentual com mais de 9 caracteres.", "Campo13"},
        {"sem base", [](QWidget* f) { texto(f, "Campo14", "0"); texto(f, "Campo13", "10"); },
         "Atenção, informe Evento para base de calculo", "Campo3"},
        {"sem mês base", [](QWidget* f) { texto(f, "Campo14", "0"); texto(f, "Campo13", "10"); texto(f, "Campo7", "101"); },
         "Atenção, informe Mês/Ano para base de calculo", "L_Mes"},
        {"valor com ponto nos centavos", [](QWidget* f) { texto(f, "Campo14", "1.50"); },
         "Atenção, valor inválido no campo Valor Informado: use vírgula para os centavos, como 1.500,50.", "Campo14"},
        {"percentual com ponto", [](QWidget* f) { texto(f, "Campo14", "0"); texto(f, "Campo13", "2.5"); },
         "Atenção, valor inválido no campo Percentual: use vírgula para os centavos, como 1.500,50.", "Campo13"},
        {"valor grande demais", [](QWidget* f) { texto(f, "Campo14", "99.999.999.999.999.999"); },
         "Atenção, valor grande demais no campo Valor Informado: o maior valor aceito é 9.999.999.999.999,99.",
         "Campo14"},
        {"percentual grande demais", [](QWidget* f) { texto(f, "Campo14", "0"); texto(f, "Campo13", "1.000.000.000"); },
         "Atenção, valor grande demais no campo Percentual: o maior valor aceito é 999.999.999.", "Campo13"},
        {"valor negativo", [](QWidget* f) { texto(f, "Campo14", "-100,00"); },
         "Atenção, valor negativo no campo Valor Informado: informe-o sem o sinal de menos, pois é o tipo do "
         "lançamento (crédito ou débito) que diz se ele soma ou desconta.",
         "Campo14"},
        {"percentual negativo", [](QWidget* f) { texto(f, "Campo14", "0"); texto(f, "Campo13", "-5"); },
         "Atenção, valor negativo no campo Percentual: informe-o sem o sinal de menos, pois é o tipo do "
         "lançamento (crédito ou débito) que diz se ele soma ou desconta.",
         "Campo13"},
        {"mês inválido", [](QWidget* f) { texto(f, "EMes", "1a"); }, "Atenção, mês inválido!", "EMes"},
        {"mês zero", [](QWidget* f) { texto(f, "EMes", "0"); }, "Atenção, mês inválido!", "EMes"},
        {"nada informado", [](QWidget* f) { texto(f, "Campo14", "0"); }, "Atenção, informe percentual ou Valor Informado",
         "Campo13"},
        {"guarda", [](QWidget* f) { texto(f, "Senha", "5190363"); }, "Atenção, senha inválida!", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        caixas_->shown.clear();
        // A new form for each case, so nothing spoiled by the one before carries over.
        TFrm_LancarEvento f;
        mostra(f);
        evento050(&f);
        c.prepara(&f);
        // Parks the focus on a widget that is not expected in any case, so finding it on the named
        // field proves the refusal moved it there.
        filho<QPushButton>(&f, "Botao_Fechar")->setFocus();
        f.Botao_ImprimirClick();
        // Exactly one box: the first check that fails ends the attempt.
        EXPECT_EQ(caixas_->shown, QStringList{L(c.mensagem)});
        if (c.foco) {
            EXPECT_EQ(foco(), L(c.foco));
        }
        // A refusal must leave the form usable, so the clerk can correct the field and try again.
        EXPECT_TRUE(filho<QPushButton>(&f, "Botao_Imprimir")->isEnabled());
        EXPECT_TRUE(filho<QPushButton>(&f, "Botao_Fechar")->isEnabled());
    }
    // Read once after the whole table: not one of the refused cases may have written a posting.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM FINANCEIRO WHERE IDEVENTO = '050'")), QStringList{L("0")});
}

TEST_F(FormProcedimentos, PostingOpensAsThePartSaysAndListsTheYearsOfThePeriods) {
    TFrm_LancarEvento f;
    mostra(f);
    EXPECT_EQ(f.windowTitle(), L("Lançar Evento"));
    EXPECT_EQ(filho<QLineEdit>(&f, "EMes")->text(), L("02"));
    EXPECT_EQ(filho<QLineEdit>(&f, "EAno")->text(), L("2019"));
    EXPECT_EQ(filho<QLineEdit>(&f, "CSituacao")->text(), L("ATIVO"));
    EXPECT_EQ(filho<QLineEdit>(&f, "DSituacao")->text(), L("ATIVO"));
    auto* lista = filho<QListWidget>(&f, "ListBox1");
    EXPECT_EQ(lista->count(), 30);
    EXPECT_EQ(lista->currentItem()->text(), L("02 - Fevereiro"));
    // Items count from 0, so month 13 is item 12.
    EXPECT_EQ(lista->item(12)->text(), L("13 - Décimo"));
    EXPECT_EQ(foco(), L("ListBox1"));
    auto* anos = filho<QComboBox>(&f, "L_Ano");
    QStringList itens;
    for (int i = 0; i < anos->count(); ++i) itens << anos->itemText(i);
    // Each year once, in ascending order, however many periods it has; 2018 comes from the row
    // added for the suite.
    EXPECT_EQ(itens, (QStringList{L("2018"), L("2019")}));
    // No year is chosen beforehand: the base period is for the clerk to give, and a percentage
    // without it is refused.
    EXPECT_EQ(anos->currentIndex(), -1);
    EXPECT_EQ(filho<QComboBox>(&f, "L_Mes")->count(), 14);
    // The Alt shortcuts of the filter block and the "#" of the guard.
    const char* const teclas[][2] = {{"SpeedButton13", "&1"}, {"SpeedButton20", "&2"}, {"SpeedButton17", "&9"},
                                     {"SpeedButton24", "&a"}, {"SpeedButton29", "&h"}, {"SpeedButton30", "&i"}};
    for (const auto& t : teclas) EXPECT_EQ(filho<QToolButton>(&f, t[0])->text(), L(t[1])) << t[0];
    auto* senha = filho<QLineEdit>(&f, "Senha");
    EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
    // The style answers with the Unicode code of the masking character, so it is compared with the
    // number of '#'.
    EXPECT_EQ(senha->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, senha), int('#'));
    // Clearing the situation leaves it empty: nobody matches.
    filho<QToolButton>(&f, "SpeedButton21")->click();
    EXPECT_EQ(filho<QLineEdit>(&f, "CSituacao")->text(), QString());
    // Leaving the amount with no number in it puts 0 back, and says why once
    // the focus has moved on.
    caixas_->shown.clear();
    texto(&f, "Campo13", "abc");
    // Called by hand, as setText does not make the field lose the focus.
    f.Campo13Exit();
    EXPECT_EQ(filho<QLineEdit>(&f, "Campo13")->text(), L("0"));
    // The box is not opened inside the exit handler but shortly after it, so the test lets events
    // run for up to a second. The 0 is already back by then, as checked above.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !caixas_->shown.isEmpty(); }, 1000));
    EXPECT_EQ(caixas_->shown,
              QStringList{L("Atenção, valor inválido no campo Percentual: use vírgula para os centavos, como 1.500,50.")});
}

TEST_F(FormProcedimentos, PostingRunCountsRefusalsAndOffersTheRecalculation) {
    // Counted from the database instead of written down, so the expected messages follow the
    // number of employees the suite was filled with.
    const QString ativos = linhas(QStringLiteral("SELECT COUNT(*) FROM MENSAL WHERE MES = '02' AND ANO = '2019'")).value(0);
    {
        TFrm_LancarEvento f;
        mostra(f);
        evento050(&f);
        // Answers the one question the run asks, whether to recalculate now; No keeps the run form
        // from opening.
        caixas_->answers = {false};
        f.Botao_ImprimirClick();
        ASSERT_EQ(caixas_->shown.size(), 2);
        EXPECT_EQ(caixas_->shown[0], L("Deseja atualizar a folha agora?"));
        EXPECT_EQ(caixas_->log[0].defaultButton, Dialogs::Yes);
        // The question comes before the result. A single arg fills every %1, so with 4 employees
        // the text reads "4 de 4".
        EXPECT_EQ(caixas_->shown[1], L("Atenção, procedimento concluido com sucesso.\rLançamentos incluídos: %1 de %1 servidores.")
                                         .arg(ativos));
        // Again: everyone had it already, and the message says so without the success text.
        caixas_->shown.clear();
        // The question is asked on the second pass too, though nothing is inserted, so it needs an
        // answer again.
        caixas_->answers = {false};
        f.Botao_ImprimirClick();
        ASSERT_EQ(caixas_->shown.size(), 2);
        // Only the start is compared: the registrations that follow the first are left out of the
        // check.
        EXPECT_TRUE(caixas_->shown[1].startsWith(L("Lançamentos incluídos: 0 de %1 servidores.\rServidores que já tinham o"
                                                   " evento, não lançados: %1 (00000001, ").arg(ativos)))
            << caixas_->shown[1].toStdString();
    }
    // The second pass added nothing: still one posting per employee, of 100.00, and no REFERENCIA,
    // which shows as the empty last column.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*), MIN(N_VALOR), MAX(REFERENCIA) FROM FINANCEIRO WHERE IDEVENTO = '050'")),
              QStringList{ativos + L("|100.00|")});

    // Yes opens the run form in "UPDATE" mode, which recalculates the period by itself.
    exec(QStringLiteral("DELETE FROM FINANCEIRO WHERE IDEVENTO = '050'"));
    TFrm_LancarEvento f;
    mostra(f);
    evento050(&f);
    caixas_->answers = {true};
    // Stays empty until the run form is seen, so a form that never opened cannot pass for one
    // opened in the right mode.
    std::optional<folha::Processamento> modo;
    bool automatica = false;
    int calculados = -1;
    // Set up before the click, because the click does not return while the run form is open:
    // whatever is to be seen or done there has to happen from this callback.
    auto visto = whenModal<TFrm_AtualizarFolha>([&](TFrm_AtualizarFolha* run) {
        modo = Global().TipoProcessamento;
        automatica = Global().AtualizacaoAutomatica;
        // The run starts from the form's own opening: watch it from outside
        // and close the form once it has calculated (or after a long while).
        auto* relogio = new QTimer(run);
        // Shared with the timer's function, which goes on using it after this callback has
        // returned.
        auto inicio = std::make_shared<QElapsedTimer>();
        inicio->start();
        // With run as the context, the connection ends with the form. calculados may be captured
        // by reference because the test is still inside Botao_ImprimirClick while the timer runs.
        QObject::connect(relogio, &QTimer::timeout, run, [run, relogio, inicio, &calculados] {
            if (run->executando()) return;
            // No employees in the report means the run has not started yet, not that it has ended.
            // After 30 seconds the form is closed all the same, so a run that never starts fails
            // the test instead of hanging it.
            if (run->ultimoRelatorio().servidores == 0 && inicio->elapsed() < 30000) return;
            relogio->stop();
            calculados = run->ultimoRelatorio().calculados;
            // Ends the modal form as if the clerk had closed it, which lets the click go on to its
            // closing message.
            run->done(0);
        });
        relogio->start(20);
    });
    f.Botao_ImprimirClick();
    ASSERT_TRUE(*visto);
    EXPECT_EQ(modo, folha::Processamento::Atualizar);
    EXPECT_TRUE(automatica);
    EXPECT_EQ(QString::number(calculados), ativos);
    // The form's global pointer must be null again once the form is gone, or later code would take
    // it for an open one.
    EXPECT_EQ(Frm_AtualizarFolha, nullptr);
    // 44 is the length of the success sentence; the counts after it were checked above.
    EXPECT_EQ(caixas_->shown.last().left(44), L("Atenção, procedimento concluido com sucesso."));
}

TEST_F(FormProcedimentos, GuardCodeFromTheSettings) {
    struct Caso {
        const char* configurado;
        const char* digitado;
        bool aceito;
    };
    // The code configured is the one accepted: as set up, after a change, and then the earlier one
    // typed after the change, which must no longer serve.
    for (const Caso& c : {Caso{"5190362", "5190362", true}, Caso{"7777777", "7777777", true},
                          Caso{"7777777", "5190362", false}}) {
        SCOPED_TRACE(std::string(c.configurado) + " " + c.digitado);
        // Cleared for each case, as the answer below asks whether any posting exists.
        exec(QStringLiteral("DELETE FROM FINANCEIRO WHERE IDEVENTO = '050'"));
        Global().CodigoGuarda = L(c.configurado);
        caixas_->shown.clear();
        caixas_->answers = {false};
        TFrm_GeraRubricaComplementar f;
        mostra(f);
        evento050(&f);
        // Replaces the guard code evento050 has just typed.
        texto(&f, "Senha", c.digitado);
        // This form wants a range of locations besides the posting; 0001 to 0004 covers the
        // centres given to the user.
        texto(&f, "Campo15", "0001");
        texto(&f, "Campo16", "GABINETE");
        texto(&f, "Campo17", "0004");
        texto(&f, "Campo18", "OBRAS");
        f.Botao_ImprimirClick();
        if (c.aceito) {
            ASSERT_EQ(caixas_->shown.size(), 2);
            EXPECT_EQ(caixas_->shown[0], L("Deseja atualizar a folha agora?"));
            EXPECT_TRUE(caixas_->shown[1].startsWith(L("Atenção, procedimento concluido com sucesso.")));
        } else {
            EXPECT_EQ(caixas_->shown, QStringList{L("Atenção, senha inválida!")});
            // The refusal came before the question, so the scripted answer was not used and is
            // taken back.
            caixas_->answers.clear();
        }
        // The posting is dated the last day of the payroll's month, 28 February for 02/2019, with
        // a term of 1. The count is reduced to S or N, as only whether anything was posted matters
        // here.
        EXPECT_EQ(linhas(QStringLiteral("SELECT CASE WHEN COUNT(*) > 0 THEN 'S' ELSE 'N' END FROM FINANCEIRO WHERE IDEVENTO = '050' AND D_DATA = '2019-02-28'"
                                        " AND I_PRAZO = 1")),
                  QStringList{c.aceito ? L("S") : L("N")});
    }
}

TEST_F(FormProcedimentos, ComplementaryFormChecksTheRangeAndClearsAll) {
    TFrm_GeraRubricaComplementar f;
    mostra(f);
    EXPECT_EQ(f.windowTitle(), L("Gera Evento Complementar"));
    EXPECT_EQ(filho<QPushButton>(&f, "Botao_Imprimir")->text(), L("Gerar Rubrica Complementar"));
    evento050(&f);
    // Only the description of the first location is filled in, and its code is missing: that is
    // not enough, and the focus goes to the code.
    texto(&f, "Campo16", "GABINETE");
    f.Botao_ImprimirClick();
    EXPECT_EQ(caixas_->shown, QStringList{L("Atenção, informe Locações Inicial e Final")});
    EXPECT_EQ(foco(), L("Campo15"));
    filho<QAction>(&f, "Limpatudo1")->trigger();
    // Clearing gives each field its own empty state: 0 for the event and the amount, blank for the
    // description.
    EXPECT_EQ(filho<QLineEdit>(&f, "Campo1")->text(), L("0"));
    EXPECT_EQ(filho<QLineEdit>(&f, "Campo14")->text(), L("0"));
    EXPECT_EQ(filho<QLineEdit>(&f, "Campo16")->text(), QString());
    EXPECT_EQ(filho<QLineEdit>(&f, "L_Tipo")->text(), L("C"));   // kept, as the next run refuses at the event
}

TEST_F(FormProcedimentos, RefusedWhileARunHoldsThePeriod) {
    auto outra = db_->attachAnother();
    db::Transaction trava(*outra, {.wait = false});
    // Takes the same lock a run takes on the period, from another attachment, and holds it while
    // trava lives. The form has to answer at once with a refusal, having posted nothing.
    ASSERT_TRUE(folha::TravaPeriodo(trava, L("02"), L("2019")));
    TFrm_LancarEvento f;
    mostra(f);
    evento050(&f);
    f.Botao_ImprimirClick();
    EXPECT_EQ(caixas_->shown, QStringList{folha::MensagemFolhaEmUso(L("02"), L("2019"))});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM FINANCEIRO WHERE IDEVENTO = '050'")), QStringList{L("0")});
}

TEST_F(FormProcedimentos, EventDeletionAsksTheSupervisorPassword) {
    // One posting of the event, so the closing message has exactly one deletion to count.
    exec(QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR) VALUES ('00000001', '02',"
                        " '2019', '050', 'C', 10)"));
    TFrm_ExcluiRubrica f;
    mostra(f);
    EXPECT_TRUE(filho<QRadioButton>(&f, "RB_Todos")->isChecked());
    f.Botao_ImprimirClick();
    EXPECT_EQ(caixas_->shown, QStringList{L("Atenção, informe evento para exclusão")});
    EXPECT_EQ(foco(), L("Campo3"));
    texto(&f, "Campo3", "050");
    // The supervisor password in lower case, as the comparison minds the case, and the guard code,
    // which opens other forms but not this one.
    for (const char* errada : {"plantaverdex", "5190362"}) {
        caixas_->shown.clear();
        texto(&f, "Senha", errada);
        f.Botao_ImprimirClick();
        EXPECT_EQ(caixas_->shown, QStringList{L("Atenção, senha inválida!")}) << errada;
        EXPECT_TRUE(filho<QPushButton>(&f, "Botao_Fechar")->isEnabled());
    }
    caixas_->shown.clear();
    texto(&f, "Senha", "PLANTAVERDEX");
    caixas_->answers = {false};
    f.Botao_ImprimirClick();
    ASSERT_EQ(caixas_->shown.size(), 2);
    EXPECT_EQ(caixas_->shown[0], L("Deseja atualizar folha?"));
    // Clearing shown does not clear log, which still holds the refusals above. Of its last two
    // entries the first is the question and the second the result. The default is No here, while
    // the posting form defaults to Yes.
    EXPECT_EQ(caixas_->log[caixas_->log.size() - 2].defaultButton, Dialogs::No);
    EXPECT_EQ(caixas_->shown[1], L("Atenção, procedimento concluido com sucesso.\rLançamentos excluídos: 1."));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM FINANCEIRO WHERE IDEVENTO = '050'")), QStringList{L("0")});
}

TEST_F(FormProcedimentos, PayrollDeletionBehindTheGuardKeepsAClosedPeriod) {
    // This period stays in the suite's database after the test. Its year is one the suite already
    // has, so the list of years another test checks is the same in whatever order they run.
    exec(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, SITUACAO) VALUES ('09', '2019', 'FECHADA')"));
    exec(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO) VALUES ('00000001', '09', '2019')"));
    // Replaces the month set by SetUp, before the form is built.
    Global().MesFolha = L("09");
    TFrm_ExcluiFolha f;
    mostra(f);
    EXPECT_EQ(f.windowTitle(), L("Exclui Folha"));
    // The guard code short of its last digit: a matching beginning is not enough.
    texto(&f, "Senha", "519036");
    f.Botao_ImprimirClick();
    EXPECT_EQ(caixas_->shown, QStringList{L("Atenção, senha inválida!")});
    EXPECT_TRUE(filho<QPushButton>(&f, "Botao_Imprimir")->isEnabled());
    // Closed: refused with the postings' own words, the payroll left whole.
    caixas_->shown.clear();
    texto(&f, "Senha", "5190362");
    f.Botao_ImprimirClick();
    // With the right code typed the refusal is now about the period, which shows the code is
    // checked before the period's situation.
    EXPECT_EQ(caixas_->shown, QStringList{L("Atenção, procedimento cancelado! Folha 09/2019 fechada.")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MENSAL WHERE MES = '09'")), QStringList{L("1")});
    EXPECT_TRUE(filho<QPushButton>(&f, "Botao_Imprimir")->isEnabled());
    // Only the situation changes; the same form, its code still typed, now goes through.
    exec(QStringLiteral("UPDATE PARAMETROS SET SITUACAO = 'ABERTA' WHERE MES = '09'"));
    caixas_->shown.clear();
    f.Botao_ImprimirClick();
    // The employee had a MENSAL row and no postings, so the two counts differ and cannot be
    // mistaken for each other.
    EXPECT_EQ(caixas_->shown, QStringList{L("Atenção, procedimento concluido com sucesso.\rLançamentos excluídos: 0.\r"
                                            "Servidores excluídos da folha: 1.")});
    EXPECT_EQ(filho<QProgressBar>(&f, "Gauge1")->maximum(), 1);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MENSAL WHERE MES = '09'")), QStringList{L("0")});
}

TEST_F(FormProcedimentos, AdjustmentChecksDateCompletionAndRun) {
    // Emptied from the references up and filled again from the PCCS down, as each level carries
    // the keys of the one above. It leaves a single reference, 0003 of 1500,00, to be adjusted.
    exec(QStringLiteral("DELETE FROM REFERENCIAS"));
    exec(QStringLiteral("DELETE FROM CLASSES"));
    exec(QStringLiteral("DELETE FROM PCCS"));
    exec(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0001', 'P')"));
    exec(QStringLiteral("INSERT INTO CLASSES (IDPCCS, IDCLASSE) VALUES ('0001', '0001')"));
    exec(QStringLiteral("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, N_VALOR, D_DATA) VALUES ('0001', '0001',"
                        " '0003', 1500, '2019-01-01')"));
    TFrm_Reajuste f;
    mostra(f);
    EXPECT_EQ(f.windowTitle(), L("Lançar - Reajuste Salarial"));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(filho<QLineEdit>(&f, "L_Percentual")->text(), L("0"));
    EXPECT_EQ(filho<QLineEdit>(&f, "L_Data")->text(), hoje);
    // What leaving the date field makes of the text typed; a null fica means the field goes back
    // to today's date.
    struct Data {
        const char* digitado;
        const char* fica;
        bool recusa;
    };
    // Six digits become dd/mm/yy and eight dd/mm/yyyy, the year kept as short or long as it was
    // typed. 31 February does not exist, and four digits are too few for a date; both bring the
    // refusal.
    for (const Data& d : {Data{"010519", "01/05/19", false}, Data{"01052019", "01/05/2019", false},
                          Data{"310219", nullptr, true}, Data{"1505", nullptr, true}}) {
        caixas_->shown.clear();
        texto(&f, "L_Data", d.digitado);
        f.L_DataExit();
        EXPECT_EQ(filho<QLineEdit>(&f, "L_Data")->text(), d.fica ? L(d.fica) : hoje) << d.digitado;
        EXPECT_EQ(caixas_->shown, d.recusa ? QStringList{L("Data inválida!")} : QStringList{}) << d.digitado;
    }
    struct Caso {
        const char* percentual;
        const char* mensagem;
    };
    texto(&f, "L_Data", "01/05/2019");
    // The same form goes through all the values, and only the last, 5, writes. The one before it
    // fits the field, but that percentage of 1.500,00 comes to some 150 trillion, about fifteen
    // times the largest amount accepted, so it fails in the calculation and is rolled back.
    for (const Caso& c : {Caso{"x", "Atenção, valor inválido no campo Percentual: use vírgula para os centavos, como 1.500,50."},
                          Caso{"", "Percentual inválido!"}, Caso{"0", "Percentual inválido, informe maior que 0!"},
                          Caso{"-1", "Percentual inválido, informe maior que 0!"},
                          Caso{"99.999.999.999.999.999",
                               "Atenção, valor grande demais no campo Percentual: o maior valor aceito é "
                               "9.999.999.999.999,99."},
                          // Within the field, but 1.500,00 raised by it passes what a reference holds.
                          Caso{"9.999.999.999.999",
                               "Atenção, procedimento cancelado! Nada foi gravado.\rPCCS 0001, classe 0001\rMotivo: o "
                               "valor calculado passa do maior valor aceito, 9.999.999.999.999,99; confira o "
                               "percentual."},
                          Caso{"5", "Reajuste realizado com sucesso!\rReferências incluídas: 1."}}) {
        caixas_->shown.clear();
        // The question comes before the checks, so the refused values need an answer as well.
        caixas_->answers = {true};
        texto(&f, "L_Percentual", c.percentual);
        f.Botao_ImprimirClick();
        EXPECT_EQ(caixas_->shown, (QStringList{L("Deseja aplicar reajuste ?"), L(c.mensagem)})) << c.percentual;
        // Counted from the end, because log keeps the boxes of the earlier cases.
        EXPECT_EQ(caixas_->log[caixas_->log.size() - 2].defaultButton, Dialogs::Yes);
    }
    caixas_->shown.clear();
    // With No, the question is the only box: no check is made and no result is told.
    caixas_->answers = {false};
    f.Botao_ImprimirClick();
    EXPECT_EQ(caixas_->shown, QStringList{L("Deseja aplicar reajuste ?")});
    // The new reference takes the number after 0003, the date typed, and 1500 raised by 5 per
    // cent: 1500 x 1.05 = 1575.00.
    EXPECT_EQ(linhas(QStringLiteral("SELECT IDREFERENCIA, N_VALOR, D_DATA FROM REFERENCIAS WHERE IDREFERENCIA = '0004'")),
              QStringList{L("0004|1575.00|2019-05-01")});

    TFrm_ReajusteExclui d;
    mostra(d);
    // Searched for directly, as filho would count its absence as a failure; the deletion goes by
    // date alone.
    EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("L_Percentual")), nullptr);
    texto(&d, "L_Data", "010519");
    // Turns 010519 into 01/05/19; the deletion must read the short year as 2019 to find the
    // adjustment made above.
    d.L_DataExit();
    caixas_->shown.clear();
    caixas_->answers = {true};
    d.Botao_ImprimirClick();
    EXPECT_EQ(caixas_->shown, (QStringList{L("Deseja excluir reajuste ?"), L("Reajuste Excluido com sucesso!\rReferências excluídas: 1.")}));
    // Only the adjustment of that date goes; the original reference, dated 1 January, stays.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM REFERENCIAS")), QStringList{L("1")});
}

TEST_F(FormProcedimentos, PrioritiesBehindTheSupervisorPassword) {
    TFrm_PrioridadeEventos f;
    mostra(f);
    EXPECT_EQ(f.windowTitle(), L("Frm_PrioridadeEventos"));
    auto* senha = filho<QLineEdit>(&f, "Senha");
    EXPECT_EQ(senha->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, senha), int('@'));
    // The grid stays empty until the password is accepted.
    EXPECT_EQ(filho<QTableWidget>(&f, "DBGrid1")->rowCount(), 0);
    // The right password in the wrong case is refused here too, with this form's own wording.
    senha->setText(L("plantaverdex"));
    f.Botao_AtualizaClick();
    EXPECT_EQ(caixas_->shown, QStringList{L("Atenção, procedimento cancelado! Senha não confere.")});
    caixas_->shown.clear();
    senha->setText(L("PLANTAVERDEX"));
    f.Botao_AtualizaClick();
    ASSERT_EQ(caixas_->shown.size(), 1);
    EXPECT_TRUE(caixas_->shown[0].startsWith(L("Procedimento concluido com sucesso!\rEventos excluídos: 0.")));
    // Once accepted, the grid lists the whole EVENTOS table, one row for each event; the count is
    // read after the run, so it allows for events the run may have removed.
    EXPECT_EQ(filho<QTableWidget>(&f, "DBGrid1")->rowCount(),
              linhas(QStringLiteral("SELECT COUNT(*) FROM EVENTOS")).value(0).toInt());
}

}  // namespace

}  // namespace test_uFrm_Procedimentos
