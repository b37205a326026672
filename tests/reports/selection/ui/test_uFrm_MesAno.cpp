// The month/year dialog and the collection guides from the menu, on the report fixture.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/uGlobal.h"
#include "core/ui/PrincipalTestSupport.h"
#include "core/ui/uFrm_Principal.h"
#include "platform/report/Render.h"
#include "platform/report/ui/ReportPreview.h"
#include "platform/ui/FormCatalog.h"
#include "reports/selection/MesAno.h"
#include "reports/selection/ui/RegistraSelecao.h"
#include "reports/selection/ui/uFrm_MesAno.h"
#include "reports/selection/ui/uFrm_Selecionar.h"
#include "reports/support/DialogosRelatorio.h"
#include "support/ScriptedDialogs.h"
#include "support/WhenModal.h"
#include "support/fixtures/Relatorios.h"

namespace test_uFrm_MesAno {

namespace {

using namespace principaltest;
using namespace relatoriosui;

class DialogoMesAno : public FixtureDialogos {
protected:
    void SetUp() override {
        FixtureDialogos::SetUp();
        relatorios::RegistraRelatoriosMensais();
        janela();
    }
};

TEST_F(DialogoMesAno, MonthChecksAndRuns) {
    ScriptedDialogsGuard caixas;
    // Kind 4 is the INSS guide, the same kind its month/year menu item uses below.
    Global().TipoRelatorio = 4;
    TFrm_MesAno d;
    d.show();
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Mês/Ano"));
    auto* lista = filho<QListWidget>(d, "ListBox1");
    ASSERT_EQ(lista->count(), 30);
    EXPECT_EQ(lista->currentItem()->text(), "05 - Maio");
    auto* mes = filho<QLineEdit>(d, "EMes");
    EXPECT_EQ(mes->text(), "05");
    EXPECT_EQ(filho<QLineEdit>(d, "EAno")->text(), "2019");
    EXPECT_TRUE(filho<QLineEdit>(d, "EAno")->isReadOnly());

    // One event object on the stack serves every send, because sendEvent, unlike postEvent, does
    // not take ownership of it.
    QFocusEvent sai(QEvent::FocusOut);
    mes->setText("7");
    QApplication::sendEvent(mes, &sai);
    // Leaving the field pads "7" to "07" and moves the list to the same month.
    EXPECT_EQ(mes->text(), "07");
    EXPECT_EQ(lista->currentItem()->text(), "07 - Julho");
    mes->setText("1,");
    QApplication::sendEvent(mes, &sai);
    // Text that is not a number selects no line, so the list does not go on showing July.
    EXPECT_EQ(lista->currentRow(), -1);

    // Refused months: the message, nothing opened, the buttons usable again.
    for (const char* m : {"", "31", "99", "1,"}) {
        mes->setText(QLatin1String(m));
        // The field is left before the click, as it would be when a user moves on to the button.
        QApplication::sendEvent(mes, &sai);
        filho<QPushButton>(d, "Botao_Visualizar")->click();
        EXPECT_EQ(caixas->shown.value(caixas->shown.size() - 1), selecao::kMensagemMesInvalido) << m;
        botoesHabilitados(d);
    }

    // A period without SEFIP competence: its message, no preview.
    const qsizetype antes = caixas->shown.size();
    // 06 is a valid month and passes the first check; it is refused later, for want of SEFIP data.
    // No focus-out is sent, so the click works from the text as typed.
    mes->setText("06");
    filho<QPushButton>(d, "Botao_Visualizar")->click();
    // Fatal, so that back() below reads the message of this click and not one of the earlier
    // refusals.
    ASSERT_EQ(caixas->shown.size(), antes + 1);
    EXPECT_TRUE(caixas->shown.back().startsWith(QStringLiteral("Atenção, informe mês e ano SEFIP")));
    botoesHabilitados(d);

    // A double click on a line previews that period at once.
    const std::optional<report::Composite> guia = visualiza([&] { emit lista->itemDoubleClicked(lista->item(4)); });
    ASSERT_TRUE(guia);
    ASSERT_EQ(guia->size(), 1u);
    const QString t = report::dump(*guia);
    EXPECT_TRUE(t.contains("camp2=\"G E R A L\"")) << t.toStdString();
    EXPECT_TRUE(t.contains("camp20=\"1.540,00\""));
    // The field still held 06 from the refused run; the double click has to move it to the month
    // of the line.
    EXPECT_EQ(mes->text(), "05");
    botoesHabilitados(d);
}

TEST_F(DialogoMesAno, GuidesFromTheMenuAndToPdf) {
    TFrm_Principal& w = janela();
    struct Caso {
        const char* item;
        bool habilitado;
    };
    const Caso casos[] = {
        {"GuiadeRecolhimentoINSS5", true},   // filter dialog, kind 6
        {"GuiadeRecolhimentoRPPS4", true},   // filter dialog, kind 20
        {"GuiadeRecolhimentoINSS1", true},   // month/year, kind 4
        {"Holerites1", true},                // month/year, kind 1
        {"ResumoGeral1", true},              // month/year, kind 2
        {"GuiadeRecolhimentoRPPS1", true},   // month/year, kind 3
        {"FolhadePagamento1", true},         // kind 7
        {"FolhadePagamentoContaCorrenteGeral1", true},
        {"ResumoGeralCompleto1", true},      // kind 12
        {"BABoletimdeAlteraes1", true},      // kind 6
        {"ResumoAnaltico1", true},           // kind 8
        {"INSSDetalhamentodeEventoporServidor1", true},   // kind 15
    };
    // Not fatal, so one run names all the items that are in the wrong state.
    for (const Caso& c : casos) EXPECT_EQ(w.acao(QLatin1String(c.item))->isEnabled(), c.habilitado) << c.item;

    std::optional<report::Composite> inss;
    // The watcher is set before the item is triggered, since trigger() returns only after the
    // handler has rejected the dialog.
    auto dialogo = whenModal<TFrm_Selecionar>([&](TFrm_Selecionar* d) {
        inss = visualiza([d] { d->findChild<QPushButton*>(QStringLiteral("Botao_Visualizar"))->click(); });
        d->reject();
    });
    w.acao("GuiadeRecolhimentoINSS5")->trigger();
    ASSERT_TRUE(*dialogo);
    ASSERT_TRUE(inss);
    // The guide from the filter dialog names the chosen situation in camp2, where the one from the
    // month/year dialog prints "G E R A L".
    EXPECT_TRUE(report::dump(*inss).contains(QString::fromUtf8("camp2=\" Situação : ATIVO\"")));

    std::optional<report::Composite> mensal;
    auto outro = whenModal<TFrm_MesAno>([&](TFrm_MesAno* d) {
        // Calls the button's handler directly; the preview it opens is caught by visualiza, just
        // as with a click.
        mensal = visualiza([d] { d->Botao_VisualizarClick(); });
        d->reject();
    });
    w.acao("GuiadeRecolhimentoINSS1")->trigger();
    ASSERT_TRUE(*outro);
    ASSERT_TRUE(mensal);
    EXPECT_TRUE(report::dump(*mensal).contains("camp2=\"G E R A L\""));

    QTemporaryDir dir;
    // Exports the guide taken from the filter dialog earlier; the composite remains usable after
    // that dialog has closed.
    const QString t = textoPdf(*inss, dir.filePath("guia.pdf"));
    for (const char* s : {"GUIA DE RECOLHIMENTO", "INSS - INSTITUTO NACIONAL DO SEGURO SOCIAL", "1.540,00",
                          "Autenticação Bancária"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

}  // namespace

}  // namespace test_uFrm_MesAno
