// The analytical summary from the main menu: the filter dialog's item and the
// month/year dialog's two items, and the range copies' openers.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>

#include "core/uGlobal.h"
#include "core/ui/PrincipalTestSupport.h"
#include "core/ui/uFrm_Principal.h"
#include "platform/report/ui/ReportPreview.h"
#include "platform/ui/FormCatalog.h"
#include "reports/selection/ui/RegistraSelecao.h"
#include "reports/selection/ui/uFrm_MesAno.h"
#include "reports/selection/ui/uFrm_Selecionar.h"
#include "reports/support/DialogosRelatorio.h"
#include "support/WhenModal.h"
#include "support/fixtures/Relatorios.h"

namespace test_uFrm_ResumoAnalitico {

namespace {

using namespace principaltest;
using namespace relatoriosui;

class MenuResumoAnalitico : public FixtureDialogos {
protected:
    // The monthly reports are registered after the base has listed the catalogue, so those new to
    // it are removed in TearDown. Calling janela() here has the main window built before any item
    // is looked up.
    void SetUp() override {
        FixtureDialogos::SetUp();
        relatorios::RegistraRelatoriosMensais();
        janela();
    }
    // These reports read the whole period: longer waits than a single dialog's.
    static std::optional<report::Composite> visualiza(const std::function<void()>& acao) {
        // The qualified name is needed: this member hides both functions of the namespace, and an
        // unqualified call would call itself. The watcher gives up at 3000 ms, inside the 5000 ms
        // limit, so a missing preview gives an empty result rather than a watcher still pending.
        return relatoriosui::visualiza(acao, 3000, 5000);
    }
    // Opens the dialog through the menu item and previews the working period.
    template <class Dialogo>
    std::optional<report::Composite> peloMenu(const char* item) {
        std::optional<report::Composite> visto;
        // Two watchers nest here: this one catches the dialog, and visualiza arms another for the
        // preview the button opens. The dialog is rejected last, so that trigger() can return.
        auto aberto = whenModal<Dialogo>([&](Dialogo* d) {
            visto = visualiza([d] { d->template findChild<QPushButton*>(QStringLiteral("Botao_Visualizar"))->click(); });
            d->reject();
        });
        janela().acao(QLatin1String(item))->trigger();
        // EXPECT and not ASSERT, since ASSERT returns without a value and this method must return
        // one. If the dialog or the preview fails to open, the caller gets an empty optional.
        EXPECT_TRUE(*aberto) << item;
        return visto;
    }
    static QStringList primeiraPagina(const report::Composite& c, const char* banda) {
        // The slash in \"page 1/\" keeps out pages 10 and up, just as the # in the callers' band
        // names keeps DetailBand1 apart from DetailBand10.
        return report::dumpLines(c.at(0)).filter(QStringLiteral("page 1/")).filter(QLatin1String(banda));
    }
};

TEST_F(MenuResumoAnalitico, ItemsPreviewTheirFirstPage) {
    struct Caso {
        const char* item;
        bool filtro;            // the common filter dialog, else the month/year dialog
        const char* selecionado;
        QStringList nomes;
    };
    const Caso casos[] = {
        {"ResumoAnaltico4", true, " Situação : ATIVO", {"ANA SOUZA", "BRUNO LIMA"}},
        {"ResumoAnaltico1", false, "Seleção", {"ANA SOUZA", "BRUNO LIMA", "CARLA DIAS"}},
        {"ResumoAnalticoOrdemSalrioBase1", false, "Seleção", {"CARLA DIAS", "BRUNO LIMA", "ANA SOUZA"}},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(janela().acao(QLatin1String(c.item))->isEnabled()) << c.item;
        // The dialog type is a template argument fixed at compile time, so the flag can only
        // choose between two calls.
        const std::optional<report::Composite> v =
            c.filtro ? peloMenu<TFrm_Selecionar>(c.item) : peloMenu<TFrm_MesAno>(c.item);
        ASSERT_TRUE(v) << c.item;
        ASSERT_EQ(v->size(), 1u);
        // value(0) gives an empty string when the page has no such band, so the checks below fail
        // with a message instead of reading past the list.
        const QString cab = primeiraPagina(*v, "PageHeaderBand1#").value(0);
        EXPECT_TRUE(cab.contains(QString::fromUtf8("Titulo=\"Resumo Analítico - G E R A L\""))) << cab.toStdString();
        EXPECT_TRUE(cab.contains("Exercicio=\"Folha : 05/2019\"")) << cab.toStdString();
        EXPECT_TRUE(cab.contains(QString::fromUtf8("Selecionado=\"%1\"").arg(QString::fromUtf8(c.selecionado))))
            << cab.toStdString();
        QStringList nomes;
        for (const QString& l : primeiraPagina(*v, "DetailBand1#")) {
            // Skips the six characters of NOME=\" and takes what lies before the next quote. With
            // the tag at 10, i is 16, the closing quote is at 25, and mid takes the 9 characters
            // of ANA SOUZA.
            const qsizetype i = l.indexOf("NOME=\"") + 6;
            nomes << l.mid(i, l.indexOf('"', i) - i);
        }
        // The lists are compared in order, which is what tells the base salary item from the plain
        // one: the same three names, reversed.
        EXPECT_EQ(nomes, c.nomes) << c.item;
    }
}

TEST_F(MenuResumoAnalitico, RangeCopiesHaveOpeners) {
    for (const char* f : {"TFrm_Relatorio23", "TFrm_Relatorio32", "TFrm_Relatorio33"}) EXPECT_TRUE(ui::isReport(f)) << f;
    ui::ReportRequest pedido;
    // The range is passed as ready padded codes, because this opening goes round the dialog that
    // would pad them.
    pedido.parameters = {{"MES", "05"}, {"ANO", "2019"}, {"UM", "0001"}, {"DOIS", "0002"}};
    const std::optional<report::Composite> v = visualiza([&] { ui::openReport("TFrm_Relatorio32", &janela(), pedido); });
    ASSERT_TRUE(v);
    const QString t = report::dump(*v);
    // The range spans two centres, yet one group heading is expected, and the title checked next
    // is that of 0002.
    EXPECT_EQ(t.count("| QRGroup1#"), 1) << t.toStdString();
    EXPECT_TRUE(t.contains(QString::fromUtf8("Titulo=\"Resumo Analítico - Centro de Custo : 0002   -   EDUCACAO\"")));
}

}  // namespace

}  // namespace test_uFrm_ResumoAnalitico
