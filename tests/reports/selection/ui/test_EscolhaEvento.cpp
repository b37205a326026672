// The event reports from their dialogs and menu items, with the event and
// employee lookups scripted, on the report fixture.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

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

namespace test_EscolhaEvento {

namespace {

using namespace principaltest;
using namespace relatoriosui;

// A lookup that leaves its choice (or none) in the globals and closes; every
// opening is logged by the lookup's name.
class ProcuraFalsa : public QDialog {
public:
    // An empty codigo makes a lookup that closes without a choice; nome is then ignored.
    ProcuraFalsa(QWidget* o, QString classe, QString codigo, QString nome)
        : QDialog(o), classe_(std::move(classe)), codigo_(std::move(codigo)), nome_(std::move(nome)) {}
    // Shared by all the fake lookups, so that the order in which different ones open can be
    // checked; it has to be cleared before each run that is measured.
    static QStringList abertas;
protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        abertas << classe_;
        // With no choice the globals stay as they were, so a code left by an earlier lookup may
        // still be in them when this one closes.
        if (!codigo_.isEmpty()) {
            TGlobal& g = Global();
            (classe_ == "TFrm_ProcuraEventos" ? g.EventoCodigo : g.ServidorCodigo) = codigo_;
            (classe_ == "TFrm_ProcuraEventos" ? g.EventoNome : g.ServidorNome) = nome_;
        }
        // Queued instead of called here, so the dialog closes from the event loop, once its
        // showing is complete, and not in the middle of the show event.
        QTimer::singleShot(0, this, &QDialog::accept);
    }
private:
    QString classe_, codigo_, nome_;
};
QStringList ProcuraFalsa::abertas;

// Called with the class name alone, it registers a lookup that is closed without a choice. Tests
// call it again for the same name to change the choice between runs.
void procura(const QString& classe, const QString& codigo = {}, const QString& nome = {}) {
    // The strings are captured by value, because the factory is kept and called long after this
    // function has returned.
    ui::registerForm(classe, [=](QWidget* o) -> QDialog* { return new ProcuraFalsa(o, classe, codigo, nome); });
}

// Starts every case with both lookups scripted to succeed, event 998 and employee 00000001; a test
// overrides one only where it needs another outcome.
class EscolhaEvento : public FixtureDialogos {
protected:
    void SetUp() override {
        FixtureDialogos::SetUp();
        // The log is static and would otherwise still hold the openings of the previous case.
        ProcuraFalsa::abertas.clear();
        relatorios::RegistraRelatoriosMensais();
        procura("TFrm_ProcuraEventos", "998", "INSS");
        procura("TFrm_ProcuraServidor", "00000001", "ANA SOUZA");
        janela();
    }
    void TearDown() override {
        // The fake lookups replace any real ones: none may outlive the case.
        for (const QString& f : ui::registeredForms())
            if (f.startsWith("TFrm_Procura")) ui::unregisterForm(f);
        FixtureDialogos::TearDown();
    }
    // Clicks the dialog's preview button: the preview's parts, or none.
    static std::optional<report::Composite> visualiza(QWidget& d) {
        // Qualified because the member hides the namespace function of the same name; an
        // unqualified call would look up the member itself.
        std::optional<report::Composite> visto = relatoriosui::visualiza(d);
        // Checked on every run of the fixture, so that runs ended by a closed lookup or a refused
        // month are covered as well.
        EXPECT_TRUE(filho<QPushButton>(d, "Botao_Visualizar")->isEnabled());
        return visto;
    }
};

TEST_F(EscolhaEvento, FilterDialogKinds) {
    ScriptedDialogsGuard caixas;
    TGlobal& g = Global();
    // One dialog serves all the cases: the kind changes in the globals after it was built, so it
    // has to be read when the preview is asked for.
    TFrm_Selecionar d;
    d.show();

    struct Caso {
        int tipo;
        const char* evento;            // the lookup's choice; nullptr: closed without one
        QStringList abertas;
        bool previa;
        // Null where no preview is expected; it is read only when there is one.
        const char* contem;            // in the preview
    };
    // The second case follows one that left 998 in the globals, so it also shows that an earlier
    // choice does not stand in for a lookup closed without one. Kind 17 needs no event, and the
    // lookup must not open at all.
    const Caso casos[] = {
        {19, "998", {"TFrm_ProcuraEventos"}, true, "Titulo=\"Relatório dos Servidores utilizando Evento : 998 - INSS\""},
        {19, nullptr, {"TFrm_ProcuraEventos"}, false, nullptr},
        {18, nullptr, {"TFrm_ProcuraEventos"}, false, nullptr},   // runs, gives no pages
        {17, nullptr, {}, true, "LValorLiquido=\"1.540,00\""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        procura("TFrm_ProcuraEventos", c.evento ? QString::fromLatin1(c.evento) : QString(), "INSS");
        // Cleared for each case, so the comparison below sees the openings of this run only.
        ProcuraFalsa::abertas.clear();
        g.TipoRelatorio = c.tipo;
        g.TituloRelatorio = "Titulo do menu";
        const std::optional<report::Composite> p = visualiza(d);
        EXPECT_EQ(ProcuraFalsa::abertas, c.abertas);
        // Fatal, because a preview where none is expected would lead to a search for the null text
        // in contem.
        ASSERT_EQ(bool(p), c.previa);
        if (p) {
            EXPECT_TRUE(report::dump(*p).contains(QString::fromUtf8(c.contem))) << report::dump(*p).toStdString();
        }
    }
    // One guard spans the loop, so this holds for all the cases: a lookup closed without a choice
    // raises no message either.
    EXPECT_TRUE(caixas->shown.isEmpty()) << caixas->shown.join('\n').toStdString();
}

TEST_F(EscolhaEvento, MonthYearKindsAskEventThenEmployee) {
    ScriptedDialogsGuard caixas;
    TGlobal& g = Global();
    g.TituloRelatorio = "INSS - Detalhamento de Evento por Servidor";
    TFrm_MesAno d;
    d.show();

    // Set after the dialog is shown; the run takes the kind from the globals at the click.
    g.TipoRelatorio = 15;
    const std::optional<report::Composite> p = visualiza(d);
    // The comparison of the lists fixes the order as well: the event is asked before the employee.
    EXPECT_EQ(ProcuraFalsa::abertas, (QStringList{"TFrm_ProcuraEventos", "TFrm_ProcuraServidor"}));
    ASSERT_TRUE(p);
    const QString t = report::dump(*p);
    // The amounts fit a base of 3.000,00: 11,00 per cent gives 330,00 and 22,00 per cent gives
    // 660,00. The title joins the menu's title with the code and name of both choices.
    for (const char* s : {"LINSSFaixa=\"11,00\"", "LValorINSSRetido=\"330,00\"", "LPatronalTotal=\"22,00\"",
                          "LValorPatronal=\"660,00\"", "Servidores=\"Total de Servidores : 000001\"",
                          "Titulo=\"INSS - Detalhamento de Evento por Servidor - 998 - INSS - 00000001 - ANA SOUZA\""})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;

    // Either lookup closed without a choice ends the run quietly; the event lookup comes first.
    procura("TFrm_ProcuraServidor");
    ProcuraFalsa::abertas.clear();
    EXPECT_FALSE(visualiza(d));
    EXPECT_EQ(ProcuraFalsa::abertas, (QStringList{"TFrm_ProcuraEventos", "TFrm_ProcuraServidor"}));
    // Now the event lookup gives nothing either, and the employee one must not be reached.
    procura("TFrm_ProcuraEventos");
    ProcuraFalsa::abertas.clear();
    EXPECT_FALSE(visualiza(d));
    EXPECT_EQ(ProcuraFalsa::abertas, QStringList{"TFrm_ProcuraEventos"});
    EXPECT_TRUE(caixas->shown.isEmpty());

    // A refused month opens no lookup.
    ProcuraFalsa::abertas.clear();
    // 31 lies just past the last month the dialog accepts, 30.
    filho<QLineEdit>(d, "EMes")->setText("31");
    EXPECT_FALSE(visualiza(d));
    EXPECT_TRUE(ProcuraFalsa::abertas.isEmpty());
    // Comparing the whole list also shows that none of the earlier runs in this test left a
    // message.
    EXPECT_EQ(caixas->shown, QStringList{selecao::kMensagemMesInvalido});

    // Kind 13: the event only.
    procura("TFrm_ProcuraEventos", "998", "INSS");
    // Put back to a valid month, since "31" would still be refused before any lookup.
    filho<QLineEdit>(d, "EMes")->setText("05");
    g.TipoRelatorio = 13;
    ProcuraFalsa::abertas.clear();
    const std::optional<report::Composite> s = visualiza(d);
    EXPECT_EQ(ProcuraFalsa::abertas, QStringList{"TFrm_ProcuraEventos"});
    ASSERT_TRUE(s);
    EXPECT_TRUE(report::dump(*s).contains(
        QString::fromUtf8("Titulo=\"Relatório dos Servidores(sem Salário Automático) utilizando Evento : 998 - INSS\"")));
}

TEST_F(EscolhaEvento, FromTheMenuAndToPdf) {
    TFrm_Principal& w = janela();
    for (const char* item : {"DetalhamentodeEvento1", "INSSDetalhamentodeEventoporServidor1", "RPPSDetalhamentodeEvento1",
                             "RPPSDetalhamentodeEventoporServidor1", "RelatriodosServidoresutilizandodeterminadoEvento1",
                             "RelatriodosServidoressemSalrioAutomticoutilizandodeterminadoEvento1"})
        EXPECT_TRUE(w.acao(item)->isEnabled()) << item;

    // The menu presets one report per cost centre.
    std::optional<report::Composite> inss;
    // Armed before the item is triggered, as the handler must do its work while the modal dialog
    // holds up trigger(); reject() then lets it return.
    auto dialogo = whenModal<TFrm_Selecionar>([&](TFrm_Selecionar* d) {
        inss = visualiza(*d);
        d->reject();
    });
    w.acao("DetalhamentodeEvento1")->trigger();
    ASSERT_TRUE(*dialogo);
    ASSERT_TRUE(inss);
    // Two cost centres on the fixture give two parts; the size is checked before the first one is
    // indexed.
    ASSERT_EQ(inss->size(), 2u);
    EXPECT_TRUE(report::dump((*inss)[0]).contains("Titulo=\"INSS - Detalhamento de Evento\""));

    // The whole period in one report, exported.
    Global().TipoRelatorio = 17;
    Global().TituloRelatorio = "INSS - Detalhamento de Evento";
    TFrm_Selecionar d;
    d.show();
    const std::optional<report::Composite> um = visualiza(d);
    ASSERT_TRUE(um);
    QTemporaryDir dir;
    const QString texto = textoPdf(*um, dir.filePath("detalhamento.pdf"));
    // On a miss the whole extracted text is printed, which shows whether the words are absent or
    // only broken up differently in the PDF.
    for (const char* s : {"DETALHAMENTO DA BASE DE CÁLCULO", "[ = ] Valor Líquido", "1.540,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
}

}  // namespace

}  // namespace test_EscolhaEvento
