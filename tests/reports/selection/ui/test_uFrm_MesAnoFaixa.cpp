// The cost-centre, location and bond range dialogs, alone and from the menu, on the report fixture.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "core/uGlobal.h"
#include "core/ui/PrincipalTestSupport.h"
#include "core/ui/uFrm_Principal.h"
#include "platform/report/ui/ReportPreview.h"
#include "platform/ui/FormCatalog.h"
#include "reports/selection/MesAno.h"
#include "reports/selection/ui/RegistraSelecao.h"
#include "reports/selection/ui/uFrm_MesAnoFaixa.h"
#include "reports/support/DialogosRelatorio.h"
#include "support/ScriptedDialogs.h"
#include "support/WhenModal.h"
#include "support/fixtures/Relatorios.h"

namespace test_uFrm_MesAnoFaixa {

namespace {

using namespace principaltest;
using namespace relatoriosui;

// A lookup that leaves its choice (or none) in the globals named and closes.
class ProcuraFalsa : public QDialog {
public:
    // The pointers to members choose which pair of globals this dialog fills, so one class can
    // stand in for the centre, bond and event lookups. An empty codigo makes it a lookup closed
    // without a choice.
    ProcuraFalsa(QWidget* o, QString TGlobal::* codigoGlobal, QString TGlobal::* nomeGlobal, QString codigo, QString nome)
        : QDialog(o), cg_(codigoGlobal), ng_(nomeGlobal), codigo_(std::move(codigo)), nome_(std::move(nome)) {}
    // Shared by every instance and set back to zero in SetUp, so a test reads only the lookups it
    // opened itself.
    static inline int abertas = 0;

protected:
    // The choice is written when the dialog is shown, so building one changes no global.
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        ++abertas;
        // Without a code both globals keep what they held before, since nothing here clears them.
        if (!codigo_.isEmpty()) {
            Global().*cg_ = codigo_;
            Global().*ng_ = nome_;
        }
        // The accept waits for the event loop. Called directly here it would run before exec() has
        // entered its loop, and the dialog would then have nothing left to end it. The result is
        // Accepted even when no choice was made, so only the globals tell the two cases apart.
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    // Applied to Global() at show time; they hold no address of their own inside the globals.
    QString TGlobal::* cg_;
    QString TGlobal::* ng_;
    QString codigo_, nome_;
};

class DialogoFaixa : public FixtureDialogos {
protected:
    // The base goes first because it lists the forms already in the catalogue. Whatever is
    // registered after that, here or by a test, is new against that list and is taken out again in
    // TearDown.
    void SetUp() override {
        FixtureDialogos::SetUp();
        relatorios::RegistraRelatoriosMensais();
        janela();   // opens the program's connection
        ProcuraFalsa::abertas = 0;
    }
    static void registraProcura(const char* classe, QString TGlobal::* cg, QString TGlobal::* ng, QString codigo,
                                QString nome) {
        // The lambda captures by copy, so the codes and member pointers outlive this call and each
        // opening gets a fresh dialog owned by the widget passed in.
        ui::registerForm(QLatin1String(classe), [=](QWidget* o) -> QDialog* { return new ProcuraFalsa(o, cg, ng, codigo, nome); });
    }
    // Sends the focus-out straight to the field, so its leaving logic runs without the window
    // needing real focus. sendEvent is synchronous and does not take the event, which is why a
    // local one will do and the result can be read on the next line.
    static void sai(QLineEdit* e) {
        QFocusEvent f(QEvent::FocusOut);
        QApplication::sendEvent(e, &f);
    }
};

// One dialog is carried through the whole case, and each step starts from the fields the step
// before left, so the order of the blocks matters.
TEST_F(DialogoFaixa, CostCentreRangeFieldsLookupAndChecks) {
    ScriptedDialogsGuard caixas;
    registraProcura("TFrm_ProcuraCentros", &TGlobal::CentroCodigo, &TGlobal::CentroNome, "0002", "EDUCACAO");
    Global().TipoRelatorio = 7;
    Global().TituloRelatorio = QStringLiteral("Folha de Pagamento - Centro de Custo");
    TFrm_MesAnoCentro d(nullptr);
    d.show();
    EXPECT_EQ(d.objectName(), "Frm_MesAnoCentro");
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Mês/Ano"));
    EXPECT_EQ(filho<QLabel>(d, "Label3")->text(), "Centro de Custo - Inicial");
    EXPECT_EQ(filho<QLabel>(d, "Label4")->text(), "Centro de Custo - Final");
    // The fixture's working month is 05, which is the line expected to be current on opening.
    EXPECT_EQ(filho<QListWidget>(d, "ListBox1")->currentItem()->text(), "05 - Maio");
    auto* inicio = filho<QLineEdit>(d, "Inicio");
    auto* fim = filho<QLineEdit>(d, "Fim");
    auto* nome1 = filho<QLineEdit>(d, "Centro1");
    auto* nome2 = filho<QLineEdit>(d, "Centro2");
    auto* mes = filho<QLineEdit>(d, "EMes");
    EXPECT_EQ(inicio->maxLength(), 4);
    EXPECT_TRUE(inicio->text().isEmpty() && fim->text().isEmpty());
    EXPECT_TRUE(nome1->isReadOnly());
    EXPECT_EQ(filho<QToolButton>(d, "SpeedButton1")->text(), "&1");
    EXPECT_EQ(filho<QToolButton>(d, "SpeedButton2")->toolTip(), "Pesquisa");
    EXPECT_EQ(inicio->nextInFocusChain(), fim);

    // Leaving the field pads the code to its four places, \"1\" to \"0001\", and looks up the name
    // for the padded code.
    inicio->setText("1");
    sai(inicio);
    EXPECT_EQ(inicio->text(), "0001");
    EXPECT_EQ(nome1->text(), "ADMINISTRACAO");

    // The last code empty: the refusal, the buttons as they were, nothing opened.
    filho<QPushButton>(d, "Botao_Visualizar")->click();
    // Stops the case if no message came, since back() on an empty list is not allowed.
    ASSERT_EQ(caixas->shown.size(), 1);
    EXPECT_EQ(caixas->shown.back(), selecao::kRecusaCentros);
    // No focus-out was sent to this field and click() does not move the focus, so the empty code
    // became \"0000\" in the run itself.
    EXPECT_EQ(fim->text(), "0000");
    botoesHabilitados(d);

    // The lookup fills the last code and its name.
    filho<QToolButton>(d, "SpeedButton2")->click();
    EXPECT_EQ(fim->text(), "0002");
    EXPECT_EQ(nome2->text(), "EDUCACAO");

    // A code edited after its name was shown, to one that does not exist, is refused on the run itself.
    fim->setText("0009");
    filho<QPushButton>(d, "Botao_Visualizar")->click();
    EXPECT_EQ(caixas->shown.back(), selecao::kRecusaCentros);
    EXPECT_EQ(nome2->text(), "");
    botoesHabilitados(d);

    // A refused month, with a valid range.
    fim->setText("2");
    mes->setText("31");
    filho<QPushButton>(d, "Botao_Visualizar")->click();
    EXPECT_EQ(caixas->shown.back(), selecao::kMensagemMesInvalido);
    EXPECT_EQ(nome2->text(), "EDUCACAO");
    botoesHabilitados(d);

    // A double click on a line previews that period: one page per centre.
    const qsizetype mensagens = caixas->shown.size();
    auto* lista = filho<QListWidget>(d, "ListBox1");
    // Emitting the signal stands in for the double click. EMes still holds the refused 31, so a
    // preview can come up only if the clicked line supplies the month.
    const std::optional<report::Composite> folha = visualiza([&] { emit lista->itemDoubleClicked(lista->item(4)); });
    ASSERT_TRUE(folha);
    // Both centres share a single part, so the dump of the whole composite must hold both titles.
    ASSERT_EQ(folha->size(), 1u);
    const QString t = report::dump(*folha);
    EXPECT_TRUE(t.contains("Titulo=\"Folha de Pagamento - Centro de Custo : 0001   -   ADMINISTRACAO\"")) << t.toStdString();
    EXPECT_TRUE(t.contains("Titulo=\"Folha de Pagamento - Centro de Custo : 0002   -   EDUCACAO\""));
    EXPECT_EQ(caixas->shown.size(), mensagens);
    botoesHabilitados(d);
}

TEST_F(DialogoFaixa, BondRangeAndTheEventLookupClosed) {
    ScriptedDialogsGuard caixas;
    registraProcura("TFrm_ProcuraVinculos", &TGlobal::VinculoCodigo, &TGlobal::VinculoNome, "2", "COMISSIONADO");
    // Empty strings make the event lookup close without touching the globals.
    registraProcura("TFrm_ProcuraEventos", &TGlobal::EventoCodigo, &TGlobal::EventoNome, {}, {});
    Global().TipoRelatorio = 5;
    TFrm_MesAnoVinculo d(nullptr);
    d.show();
    EXPECT_EQ(filho<QLabel>(d, "Label3")->text(), QString::fromUtf8("Vínculo - Inicial"));
    auto* inicio = filho<QLineEdit>(d, "Inicio");
    auto* fim = filho<QLineEdit>(d, "Fim");
    // Bond codes have one place, so here \"1\" stays \"1\" where a centre code would grow to
    // \"0001\".
    EXPECT_EQ(inicio->maxLength(), 1);
    // An empty field becomes bond "0", which the seed does not hold.
    sai(inicio);
    EXPECT_EQ(inicio->text(), "0");
    EXPECT_EQ(filho<QLineEdit>(d, "Centro1")->text(), "");
    inicio->setText("1");
    sai(inicio);
    EXPECT_EQ(filho<QLineEdit>(d, "Centro1")->text(), "EFETIVO");
    filho<QToolButton>(d, "SpeedButton2")->click();
    EXPECT_EQ(fim->text(), "2");
    EXPECT_EQ(filho<QLineEdit>(d, "Centro2")->text(), "COMISSIONADO");

    // The event lookup closed without a choice: no report, no message, the buttons usable.
    const std::optional<report::Composite> nada =
        visualiza([&] { filho<QPushButton>(d, "Botao_Visualizar")->click(); });
    EXPECT_FALSE(nada);
    // One opening is the bond lookup behind SpeedButton2, the other the event lookup raised by the
    // run. A run refused before asking for the event would leave the count at 1.
    EXPECT_EQ(ProcuraFalsa::abertas, 2);
    EXPECT_TRUE(caixas->shown.isEmpty()) << caixas->shown.join(" / ").toStdString();
    botoesHabilitados(d);
}

TEST_F(DialogoFaixa, GuideByRangeSaysHowManyAreLeftOutBeforeThePreview) {
    ScriptedDialogsGuard caixas;
    // Adds the staff that the expected message counts as left out of the guide; it must be in the
    // database before the run.
    fixtures::AcrescentaSemGrupo(banco());
    Global().TipoRelatorio = 4;
    TFrm_MesAnoCentro d(nullptr);
    d.show();
    filho<QLineEdit>(d, "Inicio")->setText("1");
    filho<QLineEdit>(d, "Fim")->setText("2");
    // Starts at -1 so that a preview that never opened differs from one that opened with no
    // message before it.
    qsizetype avisosAntes = -1;
    // A watcher of its own, because the messages have to be counted while the preview is still
    // open. It is armed before the click, as the preview comes up during the run.
    whenModal<report::ReportPreview>([&](report::ReportPreview* p) {
        avisosAntes = caixas->shown.size();
        p->accept();
    });
    filho<QPushButton>(d, "Botao_Visualizar")->click();
    EXPECT_TRUE(modalWatchersDone(3000));
    EXPECT_EQ(caixas->shown, QStringList{QString::fromUtf8("Atenção, 3 servidores do período sem Centro de Custo ou com "
                                                           "centro não cadastrado não constam da guia.")});
    // A message shown only after the preview closed would give 0 here, although the list compared
    // above would be the same.
    EXPECT_EQ(avisosAntes, 1);   // on screen before the guide
    botoesHabilitados(d);
}

TEST_F(DialogoFaixa, RangeDialogsFromTheMenu) {
    ScriptedDialogsGuard caixas;
    TFrm_Principal& w = janela();
    struct Item {
        const char* item;
        bool habilitado;
    };
    const Item itens[] = {
        {"Holerites2", true},           {"ResumoGeral2", true},          {"ResumoGeralCompleto2", true},
        {"GuiadeRecolhimentoRPPS2", true}, {"GuiadeRecolhimentoINSS2", true}, {"BABoletimdeAlteraes2", true},
        {"FolhadePagamento2", true},    {"FolhadePagamentoContaCorrenteCentrodeCusto1", true},
        {"FolhadePagamentosemContaCorrenteCentrodeCusto1", true},
        {"Holerites3", true},           {"ResumoGeralCompleto3", true},  {"FolhadePagamento3", true},
        {"ResumoAnaltico2", true},      {"ResumoAnalticoOrdemSalrioBase3", true},
        {"RelatriodosServidoresutilizandodeterminadoEvento2", true},
        {"RelatriodosServidoresutilizandodeterminadoEvento3", true},
        {"RelatriodosServidoresutilizandodeterminadoEvento4", true},
    };
    // Checks only that the items are enabled; the dialogs themselves are opened for the two cases
    // further down.
    for (const Item& i : itens) EXPECT_EQ(w.acao(QLatin1String(i.item))->isEnabled(), i.habilitado) << i.item;

    struct Caso {
        const char* item;
        const char* dialogo;
        const char* inicio;
        const char* fim;
        // Expected number of reports in the composite: 1 for the guide of centre 1 alone, 2 for
        // the summary over locations 1 to 2.
        size_t partes;
        std::vector<const char*> contem;   // in the last part
    };
    const Caso casos[] = {
        {"GuiadeRecolhimentoINSS2", "Frm_MesAnoCentro", "1", "1", 1, {"camp2=\"ADMINISTRACAO\"", "camp6=\"00001\""}},
        {"ResumoGeralCompleto3", "Frm_MesAnoLocacao", "1", "2", 2,
         {"Titulo=\"Resumo Geral - Completo | 0001 - SEDE a 0002 - ESCOLA\"", "Total de Servidores : 000002"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        std::optional<report::Composite> visto;
        QString nome;
        // Armed before the trigger, because the dialog runs its modal loop inside it and the test
        // cannot act on it from outside. The lambda fills nome and visto by reference for the
        // checks that follow.
        auto aberto = whenModal<TFrm_MesAnoFaixa>([&](TFrm_MesAnoFaixa* d) {
            nome = d->objectName();
            const std::pair<const char*, const char*> campos[] = {{"Inicio", c.inicio}, {"Fim", c.fim}};
            for (const auto& [campo, texto] : campos) {
                auto* e = d->findChild<QLineEdit*>(QLatin1String(campo));
                e->setText(QLatin1String(texto));
                // Leaving each field makes the dialog pad the code and find its name, as when a
                // user tabs on.
                sai(e);
            }
            visto = visualiza(*d);
            // Ends the dialog's own loop once the preview is closed; without it trigger() would
            // not return.
            d->reject();
        });
        w.acao(QLatin1String(c.item))->trigger();
        ASSERT_TRUE(*aberto);
        EXPECT_EQ(nome, QLatin1String(c.dialogo));
        // Both visto and its last part are read below, so an empty result must stop the case here.
        ASSERT_TRUE(visto);
        ASSERT_EQ(visto->size(), c.partes);
        // The last part of the location summary is the one titled with the whole range, 0001 to
        // 0002, and its total of 2 is for both locations.
        const QString t = report::dump(visto->back());
        for (const char* s : c.contem) EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    }
    EXPECT_TRUE(caixas->shown.isEmpty()) << caixas->shown.join(" / ").toStdString();
}

}  // namespace

}  // namespace test_uFrm_MesAnoFaixa
