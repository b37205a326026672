// The remittance items of the main menu: which form each opens, in which mode,
// and the bank each one leaves for the shared form.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "bank/ui/uFrm_HoleriteONLINE.h"
#include "bank/ui/uFrm_Remessa.h"
#include "core/uGlobal.h"
#include "core/ui/uFrm_Principal.h"
#include "platform/text/Clock.h"
#include "reports/selection/ui/RegistraSelecao.h"
#include "reports/support/DialogosRelatorio.h"
#include "support/ScriptedDialogs.h"
#include "support/WhenModal.h"
#include "support/fixtures/Remessas.h"

namespace test_MenuRemessas {

namespace {

// Opens the forms through the real menu actions, so the form registrations made in SetUp are under
// test together with the menu.
class MenuRemessas : public relatoriosui::FixtureDialogos {
protected:
    void SetUp() override {
        FixtureDialogos::SetUp();
        // The data goes in before a form opens, since the last part of the test picks agreement
        // 001 and writes a file from it.
        fixtures::PreencheRemessas(banco());
        RegistraFormulariosRemessa();
        relatorios::RegistraRelatoriosMensais();
    }
};

TEST_F(MenuRemessas, ItemsEnableAndOpenTheirFormInItsMode) {
    ScriptedDialogsGuard caixas;
    TFrm_Principal& w = janela();
    for (const char* item : {"BancodoBrasilCNAB2402", "BancodoBrasilCNAB2401", "Bradesco1", "AutorizaoBancria1",
                             "FolhadePagamento4", "CaixaEconmicaSIACC2401", "CaixaEconmicaCNAB240PadroNSGD1",
                             "CaixaEconmicaFederalSIACC150PadroNSGD1", "HoleriteONLINEBradesco1"})
        EXPECT_TRUE(w.acao(QLatin1String(item))->isEnabled()) << item;

    struct Visto {
        QString classe, titulo, gerar;
        bool nsaVisivel = false;
        // Starts at -1, which no check expects, so a form that never opened cannot pass for one
        // that left bank 0.
        int banco = -1;
    };
    // Triggers one menu item and returns what its form showed. The values are copied inside the
    // callback, while the form is open, and reject() then closes it so that trigger() can return.
    auto abre = [&](const char* item) {
        Visto v;
        // Set up before the trigger, because the callback has to be waiting when the modal form
        // appears.
        auto feito = whenModal<TFrm_Remessa>([&](TFrm_Remessa* f) {
            v = {f->objectName(), f->windowTitle(), f->Botao_Gerar->text(), f->ED_NSA->isVisibleTo(f),
                 Global().CodigoBancoRemessa};
            // The NSA box and its label must show or hide together, whichever item opened the
            // form.
            EXPECT_EQ(f->Label23->isVisibleTo(f), v.nsaVisivel);
            f->reject();
        });
        w.acao(QLatin1String(item))->trigger();
        // Without this check a missing form would surface later as puzzling empty captions.
        EXPECT_TRUE(*feito) << item;
        return v;
    };
    const Visto bb2019 = abre("BancodoBrasilCNAB2402");
    EXPECT_EQ(bb2019.classe, "TFrm_BancoDoBrasil");
    EXPECT_EQ(bb2019.titulo, "Banco do Brasil - CNAB 240");
    EXPECT_FALSE(bb2019.nsaVisivel);

    for (const auto& [item, classe] : {std::pair{"CaixaEconmicaCNAB240PadroNSGD1", "TFrm_GerarCNAB240_NSGD"},
                                       std::pair{"CaixaEconmicaFederalSIACC150PadroNSGD1", "TFrm_GerarSIACC150_NSGD"},
                                       std::pair{"CaixaEconmicaSIACC2401", "TFrm_GerarCNABSIAC240"}}) {
        const Visto v = abre(item);
        EXPECT_EQ(v.classe, classe);
        EXPECT_TRUE(v.nsaVisivel) << item;
    }

    // Cleared first, so the 237 seen in the callback can come from this item alone and not from an
    // earlier one.
    Global().CodigoBancoRemessa = 0;
    auto holerite = whenModal<TFrm_HoleriteONLINE>([&](TFrm_HoleriteONLINE* f) {
        EXPECT_EQ(f->windowTitle(), "Holerite ON-LINE - Bradesco");
        EXPECT_EQ(Global().CodigoBancoRemessa, 237);
        f->reject();
    });
    w.acao(QStringLiteral("HoleriteONLINEBradesco1"))->trigger();
    EXPECT_TRUE(*holerite);

    // This item opens the same form class as the Banco do Brasil item below. The title, the button
    // caption and the NSA box differ with the bank code left in Global().
    const Visto bradesco = abre("Bradesco1");
    EXPECT_EQ(bradesco.classe, "TFrm_GerarCNAB240");
    EXPECT_EQ(bradesco.titulo, "Bradesco - CNAB-240");
    EXPECT_EQ(bradesco.gerar, "Gerar Arquivo Bradesco");
    EXPECT_TRUE(bradesco.nsaVisivel);
    EXPECT_EQ(bradesco.banco, 237);

    // After "Bradesco", the Banco do Brasil item of the same menu still writes
    // a Banco do Brasil file: it sets the bank back.
    QTemporaryDir saida;
    const QString caminho = saida.filePath("CNAB240.REM");
    // Holds the time still for the rest of the test, form and file included.
    Clock::Fixed relogio(fixtures::MomentoRemessas());
    Visto bb;
    auto feito = whenModal<TFrm_Remessa>([&](TFrm_Remessa* f) {
        bb = {f->objectName(), f->windowTitle(), f->Botao_Gerar->text(), f->ED_NSA->isVisibleTo(f), Global().CodigoBancoRemessa};
        f->escolheConvenio("001");
        f->Dia->setText("10");
        f->Mes->setText("06");
        f->Ano->setText("2019");
        // Called once all three parts are set, so the date rule judges 10/06/2019 as a whole.
        f->DiaChange(nullptr);
        f->aplicaFiltro(remessa::TipoFiltro::Locacao, "0001", "SEDE");
        // The answer is queued before the click, because "Gerar" asks for the file name while the
        // click is still running.
        caixas->files.push_back(caminho);
        f->Botao_Gerar->click();
        f->reject();
    });
    w.acao(QStringLiteral("BancodoBrasilCNAB2401"))->trigger();
    ASSERT_TRUE(*feito);
    EXPECT_EQ(bb.classe, "TFrm_GerarCNAB240");
    EXPECT_EQ(bb.titulo, "Banco do Brasil - CNAB 240");
    EXPECT_EQ(bb.gerar, "Gerar Arquivo Banco do Brasil");
    EXPECT_FALSE(bb.nsaVisivel);
    EXPECT_EQ(bb.banco, 0);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray primeira = f.readLine();
    // 240 characters plus CR and LF: the file is opened without text mode, so readLine() keeps
    // both.
    EXPECT_EQ(primeira.size(), 242);
    // The record begins with 001, the code of Banco do Brasil, and not with the 237 left by the
    // Bradesco item.
    EXPECT_TRUE(primeira.startsWith("00100000")) << primeira.constData();
}

}  // namespace

}  // namespace test_MenuRemessas
