// Listings opened from the main menu, and the opener's clean-up on failure.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QTimer>

#include "core/MenuListagens.h"
#include "core/MenuPrincipal.h"
#include "core/uGlobal.h"
#include "core/ui/PrincipalTestSupport.h"
#include "core/ui/uFrm_Principal.h"
#include "platform/report/ui/ReportPreview.h"
#include "platform/ui/FormCatalog.h"
#include "reports/forms/Listagens.h"
#include "reports/forms/ListagensServidores.h"
#include "reports/forms/ui/AbreRelatorio.h"
#include "reports/support/DialogosRelatorio.h"
#include "support/ScriptedDialogs.h"
#include "support/WhenModal.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Relatorios.h"

namespace test_AbreRelatorio {

namespace {

using namespace principaltest;
using relatoriosui::previewsVivos;

class MenuListagens : public relatoriosui::FixtureRelatorios {
protected:
    void SetUp() override {
        FixtureRelatorios::SetUp();
        Global().EstadoRelatorio = QStringLiteral("ESTADO DE ALAGOAS");
        relatorios::RegistraRelatorios();
    }
    void TearDown() override {
        // The registrations are not tied to the window, so names left behind could enable menu
        // items in a later test.
        for (const QString& f : relatorios::ListagensCadastro() + relatorios::ListagensServidores()) ui::unregisterForm(f);
        Fixture::TearDown();
    }
};

// Walks through the whole table of listings: one without a form must have a disabled action, and
// each of the others is opened and its header compared with the menu's caption.
TEST_F(MenuListagens, EveryBuiltListingOpensFromTheMenuWithItsCaptionAsTitle) {
    ScriptedDialogsGuard caixas;
    TFrm_Principal& w = janela();
    const QStringList feitos = relatorios::ListagensCadastro() + relatorios::ListagensServidores();
    int abertos = 0;
    for (const menu::Listagem& l : menu::Listagens()) {
        const menu::Item* item = menu::Procura(l.item);
        ASSERT_TRUE(item) << l.item.toStdString();
        EXPECT_EQ(item->formulario, l.formulario) << l.item.toStdString();
        QAction* acao = w.acao(l.item);
        ASSERT_TRUE(acao);
        // A listing outside the two lists must stay disabled and does not count towards the total.
        if (!feitos.contains(l.formulario)) {
            EXPECT_FALSE(acao->isEnabled()) << l.item.toStdString();
            continue;
        }
        ASSERT_TRUE(acao->isEnabled()) << l.item.toStdString();
        QString cabecalho;
        // Armed before the trigger, which does not return until the preview closes. The callback
        // copies the header first and then accepts, since the document is read from the open
        // preview.
        auto visto = whenModal<report::ReportPreview>([&](report::ReportPreview* p) {
            cabecalho = report::dumpLines(p->document().front()).value(0);
            p->accept();
        });
        acao->trigger();
        ASSERT_TRUE(*visto) << l.item.toStdString();
        ++abertos;
        // The printed title and the global one are both expected in the form SemPrimeiroE gives
        // the caption, not as the menu holds it.
        const QString titulo = menu::SemPrimeiroE(item->titulo);
        EXPECT_TRUE(cabecalho.contains(QStringLiteral("Titulo=\"") + titulo + QLatin1Char('"'))) << cabecalho.toStdString();
        EXPECT_TRUE(cabecalho.contains(QStringLiteral("Exercicio=\"") + menu::TextoExercicio(l, Global()) + QLatin1Char('"')))
            << cabecalho.toStdString();
        EXPECT_EQ(Global().TituloRelatorio, titulo);
    }
    // Without a fixed total, listings dropped from the lists by mistake would pass quietly through
    // the disabled branch above.
    EXPECT_EQ(abertos, 40);
    EXPECT_EQ(previewsVivos(), 0);
    EXPECT_TRUE(caixas->shown.isEmpty()) << caixas->shown.join(" / ").toStdString();
}

// A stand-in selection dialog: the grouping box hidden as designed, "Não Agrupar" chosen.
class SelecionarFalso : public QDialog {
public:
    // The object names are what lets other code find the box and the buttons and change them
    // before the dialog is shown.
    explicit SelecionarFalso(QWidget* owner) : QDialog(owner) {
        auto* grupo = new QGroupBox(this);
        grupo->setObjectName(QStringLiteral("GroupBox1"));
        for (const char* nome : {"RBNao", "RBLocacao", "RBCentro"}) {
            auto* rb = new QRadioButton(grupo);
            rb->setObjectName(QLatin1String(nome));
            // Wrapped in QByteArray so that the text is compared and not the pointers.
            rb->setChecked(QByteArray(nome) == "RBNao");
        }
        grupo->hide();
    }
    // Static, because the menu creates the dialogs and they may be gone by the time the test reads
    // the entries. It has to be cleared before use.
    static inline QStringList vistos;
protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        const bool centro = findChild<QRadioButton*>(QStringLiteral("RBCentro"))->isChecked();
        // Records the report kind, whether the grouping box was unhidden and whether RBCentro is
        // chosen, the last two as 1 or 0.
        vistos << QStringLiteral("%1 %2 %3").arg(Global().TipoRelatorio).arg(!findChild<QWidget*>(QStringLiteral("GroupBox1"))->isHidden()).arg(centro);
        // Accepts from the event loop and not from inside the show event, so the dialog has
        // finished opening before it closes.
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

TEST_F(MenuListagens, ReportItemsNeedTheirDialogAndEveryFormOfTheirKind) {
    ScriptedDialogsGuard caixas;
    ui::registerForm(QStringLiteral("TFrm_Selecionar"), [](QWidget* o) -> QDialog* { return new SelecionarFalso(o); });
    // The handlers do nothing: being registered is what enables the items, and no document is
    // needed here.
    ui::registerReport(QStringLiteral("TFrm_Relatorio100"), [](QWidget*, const ui::ReportRequest&) {});
    ui::registerReport(QStringLiteral("TFrm_Relatorio101"), [](QWidget*, const ui::ReportRequest&) {});
    ui::registerReport(QStringLiteral("TFrm_Relatorio38"), [](QWidget*, const ui::ReportRequest&) {});
    TFrm_Principal& w = janela();
    struct Caso {
        const char* item;
        bool habilitado;
    };
    // FolhadePagamento4 shows that one registered form is not enough: 38 is there, but 106 and 21
    // are not.
    const Caso casos[] = {
        {"RelatriodosServidores2", true},                  // 1 -> 100
        {"RelatriodosServidoressemContaCorrente1", true},  // 7 -> 101
        {"ResumoGeral9", true},                            // 2 -> 38
        {"FolhadePagamento4", false},                      // 13 -> 106 + 38 + 21: two missing
        {"Holerites4", false},                             // 3 -> 26
        {"Holerites1", false},                             // TFrm_MesAno not registered
    };
    for (const Caso& c : casos) EXPECT_EQ(w.acao(QLatin1String(c.item))->isEnabled(), c.habilitado) << c.item;
    SelecionarFalso::vistos.clear();
    w.acao(QStringLiteral("RelatriodosServidores2"))->trigger();
    w.acao(QStringLiteral("RelatriodosServidoressemContaCorrente1"))->trigger();
    // Kind 1 unhides the box and chooses RBCentro; kind 7 leaves the dialog as it was built,
    // hidden and with RBNao chosen.
    EXPECT_EQ(SelecionarFalso::vistos, (QStringList{"1 1 1", "7 0 0"}));
    // This test made these registrations itself, so it also takes them back; unregisterForm serves
    // dialogs and reports alike.
    for (const char* f : {"TFrm_Selecionar", "TFrm_Relatorio100", "TFrm_Relatorio101", "TFrm_Relatorio38"})
        ui::unregisterForm(QLatin1String(f));
}

TEST(AbreRelatorio, QueryErrorShowsTheErrorAndLeavesNoPreview) {
    ScriptedDialogsGuard caixas;
    fixtures::FolhaDatabase db;
    fixtures::PreencheRelatorios(db.connection());
    // Makes the report's query fail on a table that no longer exists. The database belongs to this
    // test alone.
    db.connection().execute(QStringLiteral("DROP TABLE SIOPE_LOCALEXERCICIO"));
    auto preview = whenModal<report::ReportPreview>([](report::ReportPreview* p) { p->accept(); }, 300);
    relatorios::AbreRelatorio(nullptr, db.connection(), fixtures::ContextoRelatorios(),
                              {QStringLiteral("TFrm_Relatorio73"), {}, QStringLiteral("Exercício : 2019")});
    // Both checks are needed: the watcher has finished, and it finished without meeting a preview.
    EXPECT_TRUE(modalWatchersDone());
    EXPECT_FALSE(*preview);
    ASSERT_EQ(caixas->log.size(), 1u);
    EXPECT_EQ(caixas->last().icon, Dialogs::Icon::Error);
    // The message must name the missing table, so the database's own error text has to reach the
    // user.
    EXPECT_TRUE(caixas->last().text.contains(QStringLiteral("SIOPE_LOCALEXERCICIO"))) << caixas->last().text.toStdString();
    EXPECT_EQ(previewsVivos(), 0);
}

}  // namespace

}  // namespace test_AbreRelatorio
