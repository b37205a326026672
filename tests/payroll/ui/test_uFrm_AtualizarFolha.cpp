// The payroll run form driven as a clerk does, offscreen, with scripted boxes.
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <cstring>
#include <optional>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "payroll/FolhaFixture.h"
#include "payroll/ui/uFrm_AtualizarFolha.h"
#include "support/ScriptedDialogs.h"
#include "support/fixtures/PrincipalDoCaso.h"

namespace test_uFrm_AtualizarFolha {

namespace {

using P = folha::Processamento;

QString L(const char* s) { return QString::fromUtf8(s); }

// Each test works over two attachments to one database: banco's own, where rows are prepared and
// read back, and principal_, a second one the form uses. The form takes its mode and period from
// Global(), so a test calls modo first, then builds the form, then calls FormActivate.
class FormAtualizarFolha : public FolhaFixture {
protected:
    void SetUp() override {
        // The second attachment keeps the form's work apart from the test's, so what the test
        // reads back through its own is what the form committed.
        principal_.emplace(banco.attachAnother());
        TGlobal& g = Global();
        g.TituloSistema = L("Folha de Pagamento");
        g.NomeOrgao = L("PREFEITURA");
        // Filled from index 1, in the order of schema::systemEvents(); slot 0 is left as it was.
        size_t i = 1;
        for (const schema::SystemEvent& e : schema::systemEvents()) g.EventosSistemaCodigo[i++] = QString::fromLatin1(e.code);
        // The two month and year pairs after the situation are what the form shows in IMes/IAno
        // and SMes/SAno. June is open, May closed, and July gets no row at all, which the form has
        // to treat like a closed month.
        periodo("06", "2019", "ABERTA", "05", "2019", "06", "2019");
        periodo("05", "2019", "FECHADA");
        for (const char* mes : {"12", "13", "14", "20"}) periodo(mes, "2019", "ABERTA", "06", "2019", "12", "2019");
        plano("3000");
    }
    void TearDown() override {
        // Dropped here, while the base's database still exists, so that no attachment of the
        // form's is left open behind the test.
        principal_.reset();
    }
    // Sets what the form reads from Global(): the kind of run, its month in 2019, and whether it
    // starts by itself. To be called before the form is activated.
    void modo(folha::Processamento tipo, const char* mes, bool automatica = false) {
        Global().TipoProcessamento = tipo;
        Global().MesFolha = QString::fromLatin1(mes);
        Global().AnoFolha = L("2019");
        Global().AtualizacaoAutomatica = automatica;
    }
    void empregados(int n) {
        for (int i = 1; i <= n; ++i) {
            // Pads the number to eight digits, so 2 becomes 00000002. The byte array is a named
            // local because both calls below read its buffer.
            const QByteArray id = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')).toLatin1();
            servidor(id.constData(), "2010-03-01");
            // Each one gets a June 2019 row alone, so a run of another month does not find them
            // there.
            mensal(id.constData(), "06", "2019", "SIT");
        }
    }
    // Finds a child by object name and type. A miss is recorded as a failure without ending the
    // test, and null is returned, so a caller that must not go on asserts on the result itself.
    template <class T = QWidget>
    static T* filho(QWidget* f, const char* nome) {
        T* w = f->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }

    // Stands in for the message boxes: shown keeps their texts in order, log their icon and
    // default button, and answers holds the replies to questions, put there before the box opens.
    ScriptedDialogsGuard dialogs_;

private:
    std::optional<fixtures::PrincipalDoCaso> principal_;
};

TEST_F(FormAtualizarFolha, PeriodsCaptionsAndRefusals) {
    // Which month each mode takes: Mensal takes 12 and refuses 13, Decimo the reverse, and
    // Complementar refuses 13 but takes 14 and 20. Atualizar takes 13 as well and is refused only
    // for the period's state, closed or without a row.
    struct Caso {
        folha::Processamento modo;
        const char* mes;
        const char* titulo;
        const char* recusa;   // nullptr: accepted
    } casos[] = {
        {P::Mensal, "13", "Gerar Folha Mensal", "Atenção, procedimento cancelado, não se trata de Folha Mensal."},
        {P::Mensal, "12", "Gerar Folha Mensal", nullptr},
        {P::Decimo, "12", "Gerar Décimo", "Atenção, procedimento cancelado, não se trata de Décimo Terceiro."},
        {P::Decimo, "13", "Gerar Décimo", nullptr},
        {P::Complementar, "13", "Gerar Folha Complementar", "Atenção, procedimento cancelado, não se trata de Folha Complementar."},
        {P::Complementar, "14", "Gerar Folha Complementar", nullptr},
        {P::Complementar, "20", "Gerar Folha Complementar", nullptr},
        {P::Atualizar, "13", "Atualizar Folha", nullptr},
        {P::Atualizar, "05", "Atualizar Folha", "F O L H A   F E C H A D A !"},
        {P::Atualizar, "07", "Atualizar Folha", "F O L H A   F E C H A D A !"},   // no period row
    };
    for (const Caso& c : casos) {
        modo(c.modo, c.mes);
        TFrm_AtualizarFolha f;
        f.FormActivate();
        // A failure names the mode by its enum number, next to the month.
        SCOPED_TRACE(std::to_string(int(c.modo)) + " " + c.mes);
        EXPECT_EQ(f.windowTitle(), L(c.titulo));
        EXPECT_EQ(filho<QPushButton>(&f, "Botao_Atualiza")->text(), L(c.titulo));
        EXPECT_EQ(filho<QPushButton>(&f, "Botao_Atualiza")->isEnabled(), c.recusa == nullptr);
        // isHidden and not isVisible: the form is never shown here, so isVisible would be false
        // for its children whatever FormActivate did.
        EXPECT_EQ(filho<QLabel>(&f, "L_FolhaFechada")->isHidden(), c.recusa == nullptr);
        if (c.recusa) {
            EXPECT_EQ(filho<QLabel>(&f, "L_FolhaFechada")->text(), L(c.recusa));
        }
        // Before a run the three time labels hold their prefixes alone, on a refused period as
        // well.
        EXPECT_EQ(filho<QLabel>(&f, "L_Inicio")->text(), L("Inicio Processamento : "));
        EXPECT_EQ(filho<QLabel>(&f, "L_Fim")->text(), L("Final Processamento : "));
        EXPECT_EQ(filho<QLabel>(&f, "L_Resultado")->text(), L("Resultado : "));
    }
    modo(P::Atualizar, "13");
    TFrm_AtualizarFolha f;
    f.FormActivate();
    // Period 13 was set up with 06/2019 and 12/2019 as its two pairs, all different from its own
    // month, so a field filled from the wrong column shows up.
    const char* const edits[][2] = {{"MMes", "13"}, {"AAno", "2019"}, {"IMes", "06"}, {"IAno", "2019"}, {"SMes", "12"}, {"SAno", "2019"}};
    for (const auto& e : edits) EXPECT_EQ(filho<QLineEdit>(&f, e[0])->text(), L(e[1])) << e[0];
    // The buttons must still exist under these names, since filho fails on a missing one, but the
    // clerk does not get to see them.
    for (const char* oculto : {"BCalculo", "BGeraMensal", "BGeraComplementar", "BGeraDecimo"})
        EXPECT_TRUE(filho<QPushButton>(&f, oculto)->isHidden()) << oculto;
}

// The three period headings, spaced letter by letter, on the office's screen
// (1366 x 768): apart from one another by more than the blanks inside a
// heading, or two of them read as one ("I N F O R M A Ç Ã OF O L H A").
TEST_F(FormAtualizarFolha, ThePeriodHeadingsStandApart) {
    modo(P::Atualizar, "06");
    TFrm_AtualizarFolha f;
    f.show();
    // The positions measured below count only once the window has been laid out and exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const char* const titulos[] = {"L_FolhaAtual", "L_FolhaInformacao", "L_FolhaSefip"};
    // A null rectangle marks that no heading has been measured yet; the first has no neighbour to
    // be compared with.
    QRect antes;
    for (const char* nome : titulos) {
        QLabel* l = filho<QLabel>(&f, nome);
        ASSERT_NE(l, nullptr);
        // Mapped to the form's coordinates, so headings can be compared even if they sit in
        // different parent widgets.
        const QRect r(l->mapTo(&f, QPoint(0, 0)), l->size());
        // The width the whole text needs in the label's own font; a narrower label would cut the
        // heading.
        const int textoInteiro = l->fontMetrics().horizontalAdvance(l->text());
        EXPECT_GE(r.width(), textoInteiro) << nome;
        if (!antes.isNull()) {
            EXPECT_FALSE(r.intersects(antes)) << nome;
            // The headings are listed from left to right. QRect::right() is left plus width minus
            // one, so two touching labels differ by 1 here; the gap has to exceed three blanks of
            // the heading's font. A heading out of order gives a negative gap and fails too.
            EXPECT_GT(r.left() - antes.right(), l->fontMetrics().horizontalAdvance(QStringLiteral("   "))) << nome;
        }
        antes = r;
    }
    // frameGeometry takes in the title bar and borders, so the whole window has to fit the screen,
    // not just its contents.
    EXPECT_TRUE(QRect(0, 0, 1366, 768).contains(f.frameGeometry()));
}

TEST_F(FormAtualizarFolha, AutomaticRunOnceOnAClosedPeriod) {
    modo(P::Atualizar, "05", true);
    TFrm_AtualizarFolha f;
    f.FormActivate();
    f.FormActivate();   // a message box closing activates the form again
    // One box for two activations: the automatic start is used up by the first. Were it not,
    // closing the box would activate the form and open the box again.
    EXPECT_EQ(dialogs_->shown, QStringList{L("Atenção, procedimento cancelado, Folha Fechada!")});
    EXPECT_EQ(f.windowTitle(), L("PREFEITURA | Folha : 05/2019 Fechada | Atualizar Folha - Automático"));
    EXPECT_FALSE(Global().FolhaAberta);
    // No start time was stamped: the closed period stopped the run before it began.
    EXPECT_EQ(filho<QLabel>(&f, "L_Inicio")->text(), L("Inicio Processamento : "));
}

TEST_F(FormAtualizarFolha, RunShowsTimesFillsTheGaugeAndCalculates) {
    empregados(3);
    modo(P::Atualizar, "06");
    TFrm_AtualizarFolha f;
    f.FormActivate();
    // A real click, so the button's connection to the run is tested along with the run.
    QTest::mouseClick(filho<QPushButton>(&f, "Botao_Atualiza"), Qt::LeftButton);
    // A clean run ends by saying how many were calculated, and nothing more.
    EXPECT_EQ(dialogs_->shown, QStringList{L("Servidores calculados: 3.")});
    ASSERT_FALSE(dialogs_->log.empty());
    EXPECT_EQ(dialogs_->log.front().icon, Dialogs::Icon::Information);
    const QRegularExpression hora(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    for (auto [nome, prefixo] : {std::pair{"L_Inicio", "Inicio Processamento : "}, std::pair{"L_Fim", "Final Processamento : "},
                                 std::pair{"L_Resultado", "Resultado : "}}) {
        const QString t = filho<QLabel>(&f, nome)->text();
        ASSERT_TRUE(t.startsWith(L(prefixo))) << nome;
        // After the prefix there must be a time and nothing else. The prefixes are plain ASCII, so
        // strlen's count of bytes is also the count of characters to skip.
        EXPECT_TRUE(hora.match(t.mid(int(strlen(prefixo)))).hasMatch()) << qPrintable(t);
    }
    auto* gauge = filho<QProgressBar>(&f, "Gauge1");
    // The gauge runs to the number of employees, one step for each, and ends full.
    EXPECT_EQ(gauge->maximum(), 3);
    EXPECT_EQ(gauge->value(), 3);
    EXPECT_TRUE(filho<QPushButton>(&f, "Botao_Atualiza")->isEnabled());
    EXPECT_TRUE(filho<QPushButton>(&f, "Botao_Fechar")->isEnabled());
    EXPECT_EQ(f.windowTitle(), L("PREFEITURA | Folha : 06/2019 Aberta | Atualizar Folha"));
    EXPECT_TRUE(Global().FolhaAberta);
    EXPECT_EQ(f.ultimoRelatorio().calculados, 3);
    // With this fixture's data a calculated employee ends with four postings; the interrupted run
    // further down counts on the same number.
    EXPECT_EQ(eventos("00000002", "06", "2019").size(), 4);
}

TEST_F(FormAtualizarFolha, SkipsAreReportedInOneMessage) {
    empregados(1);
    // Someone without a June row is not an error: he is reported as skipped, in the same closing
    // message as the count.
    servidor("00000009", "2010-03-01");   // no period row
    modo(P::Atualizar, "06");
    TFrm_AtualizarFolha f;
    f.FormActivate();
    f.Botao_AtualizaClick();
    ASSERT_EQ(dialogs_->shown.size(), 1);
    EXPECT_TRUE(dialogs_->shown[0].contains(L("sem folha no período, não calculados: 1"))) << qPrintable(dialogs_->shown[0]);
}

TEST_F(FormAtualizarFolha, AFailedGenerationSaysWhyAndGivesTheButtonsBack) {
    empregados(1);
    exec(QStringLiteral("UPDATE PARAMETROS SET MES_INFORMACAO = '06', ANO_INFORMACAO = '2019' WHERE MES = '12'"));
    exec(QStringLiteral("CREATE EXCEPTION E_RECUSA 'recusado'"));
    // Makes the database refuse new MENSAL rows, so the generation fails on its first insert.
    // Created after empregados, whose own rows for June have to get in.
    exec(QStringLiteral("CREATE TRIGGER T_RECUSA FOR MENSAL BEFORE INSERT AS BEGIN EXCEPTION E_RECUSA; END"));
    modo(P::Mensal, "12");
    TFrm_AtualizarFolha f;
    f.FormActivate();
    QTest::mouseClick(filho<QPushButton>(&f, "Botao_Atualiza"), Qt::LeftButton);
    ASSERT_EQ(dialogs_->shown.size(), 1);
    // The parts of a message are parted by a carriage return: here the outcome, the reason in the
    // clerk's terms, and the database's own detail.
    const QStringList partes = dialogs_->shown[0].split(QLatin1Char('\r'));
    ASSERT_EQ(partes.size(), 3) << qPrintable(dialogs_->shown[0]);
    EXPECT_EQ(partes[0], L("Atenção, procedimento cancelado! Nada foi gravado."));
    EXPECT_EQ(partes[1], L("Motivo: recusado pelo banco de dados."));
    EXPECT_TRUE(partes[2].startsWith(L("Detalhe: ")) && partes[2].contains(L("recusado"))) << qPrintable(partes[2]);
    EXPECT_TRUE(filho<QPushButton>(&f, "Botao_Atualiza")->isEnabled());
    EXPECT_TRUE(filho<QPushButton>(&f, "Botao_Fechar")->isEnabled());
    // The message says nothing was written, and this holds it to that.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MENSAL WHERE MES = '12'")), QStringList{L("0")});
}

TEST_F(FormAtualizarFolha, AHeldEmployeeIsRefusedByKindWithinTheSetting) {
    empregados(3);
    Global().TempoEsperaBloqueio = 2;
    modo(P::Atualizar, "06");
    auto outra = banco.attachAnother();
    db::Transaction segura(*outra);
    // Left uncommitted, this update holds the row of the second of three employees, so the run
    // gets one done, waits at the next and must still go on to the third. The value does not
    // matter, as it is rolled back.
    db::Statement(segura, QStringLiteral("UPDATE MENSAL SET N_FALTAS = 1 WHERE IDSERVIDOR = '00000002'")).execute();
    TFrm_AtualizarFolha f;
    f.FormActivate();
    // While the run waits for the held employee, the engine's monitoring
    // tables show what its transaction waits for: the setting, not the
    // default and not for good.
    std::vector<db::Value> conhecidas;   // the attachments of this test; the run has one of its own
    // CURRENT_CONNECTION is the number the monitoring tables call MON$ATTACHMENT_ID. With these
    // three left out, the run's own attachment is what remains.
    for (db::Connection* c : {&conexao(), outra.get(), &ConexaoPrincipal()})
        conhecidas.push_back(
            fixtures::linhas(*c, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).value(0).toLongLong());
    QStringList esperas;
    auto* gauge = filho<QProgressBar>(&f, "Gauge1");
    QObject::connect(gauge, &QProgressBar::valueChanged, &f, [&](int v) {
        // At 1 the first employee is done and the run goes on to the held one. Looked up once;
        // later steps leave the answer alone.
        if (v != 1 || !esperas.isEmpty()) return;
        esperas = fixtures::linhas(*outra,
                                   QStringLiteral("SELECT DISTINCT MON$LOCK_TIMEOUT FROM MON$TRANSACTIONS WHERE MON$READ_ONLY = 0"
                                                  " AND MON$LOCK_TIMEOUT <> 0 AND MON$ATTACHMENT_ID NOT IN (?, ?, ?)"),
                                   conhecidas);
    });
    f.Botao_AtualizaClick();
    // Released before the checks, so no lock of this test outlives the run.
    segura.rollback();
    EXPECT_EQ(esperas, QStringList{L("2")});
    ASSERT_EQ(dialogs_->shown.size(), 1);
    const QStringList partes = dialogs_->shown[0].split(QLatin1Char('\r'));
    ASSERT_GE(partes.size(), 4) << qPrintable(dialogs_->shown[0]);
    EXPECT_EQ(partes[0], L("Servidores calculados: 2."));
    EXPECT_EQ(partes[1], L("Servidores recusados: 1 (00000002)."));
    EXPECT_EQ(partes[2], L("Motivo: registro em uso em outra estação (00000002)."));
    EXPECT_TRUE(partes[3].startsWith(L("Detalhe: "))) << qPrintable(partes[3]);
    ASSERT_FALSE(dialogs_->log.empty());
    EXPECT_EQ(dialogs_->log.front().icon, Dialogs::Icon::Warning);
    // The refused employee is left with no postings, not with some of them.
    EXPECT_TRUE(eventos("00000002", "06", "2019").isEmpty());
}

TEST_F(FormAtualizarFolha, CloseDuringTheRunStopsBetweenEmployees) {
    // Enough employees that the run is still under way when the close is asked for after the
    // first.
    empregados(150);
    modo(P::Atualizar, "06");
    TFrm_AtualizarFolha f;
    f.FormActivate();
    auto* gauge = filho<QProgressBar>(&f, "Gauge1");
    bool pediu = false;
    QObject::connect(gauge, &QProgressBar::valueChanged, &f, [&](int v) {
        // pediu is set before close() is called, as the gauge may move again while the question is
        // handled. The answer has to be in place first too, since close() asks at once.
        if (v >= 1 && !pediu && f.executando()) {
            pediu = true;
            dialogs_->answers.push_back(true);
            f.close();   // the close box: asks, and stops
        }
    });
    f.Botao_AtualizaClick();
    ASSERT_TRUE(pediu);
    EXPECT_EQ(dialogs_->shown.value(0),
              L("Interromper o processamento? Os servidores já calculados ficam gravados."));
    // No is the default, so a stray Enter does not stop the run.
    EXPECT_EQ(dialogs_->log[0].defaultButton, Dialogs::No);
    const folha::RelatorioFolha& r = f.ultimoRelatorio();
    EXPECT_EQ(r.desfecho, folha::Desfecho::Interrompido);
    EXPECT_GE(r.calculados, 1);
    EXPECT_LT(r.calculados, 150);
    // The employees done are whole; the others untouched.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM FINANCEIRO")), QStringList{QString::number(r.calculados * 4)});
}

TEST_F(FormAtualizarFolha, APeriodRunElsewhereIsRefused) {
    empregados(1);
    modo(P::Atualizar, "06");
    auto outra = banco.attachAnother();
    db::Transaction trava(*outra, {.wait = false});
    db::Statement s(trava, QStringLiteral("SELECT SITUACAO FROM PARAMETROS WHERE MES = '06' AND ANO = '2019' WITH LOCK"));
    s.execute();
    // Fetching the row is what makes sure the lock is held; trava then keeps it until the test
    // ends.
    ASSERT_TRUE(s.next());
    TFrm_AtualizarFolha f;
    f.FormActivate();
    f.Botao_AtualizaClick();
    EXPECT_EQ(dialogs_->shown,
              QStringList{L("Atenção, a folha 06/2019 está sendo processada em outra estação. Tente novamente quando terminar.")});
    EXPECT_TRUE(eventos("00000001", "06", "2019").isEmpty());
}

}  // namespace

}  // namespace test_uFrm_AtualizarFolha
