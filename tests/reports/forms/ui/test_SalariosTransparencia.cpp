// The transparency items of the main menu, the secretariat asked first for
// 64, and the transparency list printed to PDF.
#include <gtest/gtest.h>

#include <QAction>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "core/uGlobal.h"
#include "core/ui/PrincipalTestSupport.h"
#include "core/ui/uFrm_Principal.h"
#include "platform/report/Render.h"
#include "platform/report/ui/ReportPreview.h"
#include "platform/ui/FormCatalog.h"
#include "reports/forms/Eventuais.h"
#include "reports/forms/ui/RegistraEventuais.h"
#include "reports/selection/Selecionar.h"
#include "reports/support/DialogosRelatorio.h"
#include "support/ScriptedDialogs.h"
#include "support/WhenModal.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Relatorios.h"

namespace test_SalariosTransparencia {

namespace {

using namespace principaltest;

// A secretariat lookup that leaves its choice in the globals (or none) and closes.
class ProcuraSecretariaFalsa : public QDialog {
public:
    explicit ProcuraSecretariaFalsa(QWidget* o) : QDialog(o) {}
    // The form catalogue builds the dialog where a test can't reach the instance, so the answer is
    // set and the openings are counted on the class. An empty codigo makes the lookup close
    // without choosing.
    static inline QString codigo, nome;
    static inline int vistas = 0;
protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        ++vistas;
        // The opener clears the choice before the lookup shows.
        EXPECT_TRUE(Global().SecretariaCodigo.isEmpty());
        if (!codigo.isEmpty()) {
            Global().SecretariaCodigo = codigo;
            Global().SecretariaNome = nome;
        }
        // Accepting is queued for the next turn of the event loop, so the dialog finishes showing
        // before it closes. It accepts in both cases, so only the globals tell a choice from none.
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

// Reads one item's text from a dumped line. The key carries the leading "| " and the opening
// quote, so asking for T1 does not match inside | TT1="490,00". A missing item gives "<ausente>",
// which a comparison can tell from an item printed empty.
QString valor(const QString& linha, const QString& item) {
    const QString chave = QStringLiteral("| ") + item + QStringLiteral("=\"");
    const int i = linha.indexOf(chave);
    if (i < 0) return QStringLiteral("<ausente>");
    const int a = i + chave.size();
    return linha.mid(a, linha.indexOf(QLatin1Char('"'), a) - a);
}

// Runs the menu items against a main window whose secretariat lookup is replaced by the fake
// above. Each test sets codigo and nome before triggering the item, and reads the previewed
// document afterwards.
class SalariosTransparencia : public relatoriosui::FixtureRelatorios {
protected:
    void SetUp() override {
        FixtureRelatorios::SetUp();
        TGlobal& g = Global();
        g.SecretariaCodigo = QStringLiteral("0002");   // a stale choice must not count
        g.SecretariaNome = QStringLiteral("EDUCACAO");
        relatorios::RegistraRelatoriosEventuais();
        ui::registerForm(QStringLiteral("TFrm_ProcuraSecretarias"),
                         [](QWidget* o) -> QDialog* { return new ProcuraSecretariaFalsa(o); });
        // The counter is static and outlives a test, so it starts again here. codigo is not reset
        // here: a test that sets it has to clear it.
        ProcuraSecretariaFalsa::vistas = 0;
    }
    void TearDown() override {
        // Registrations are kept by form name outside the fixture object, so they are undone here
        // rather than left for the next test.
        for (const QString& f : relatorios::FormulariosEventuais()) ui::unregisterForm(f);
        for (const char* f : {"TFrm_Relatorio61", "TFrm_Relatorio64", "TFrm_ProcuraSecretarias"})
            ui::unregisterForm(QLatin1String(f));
        Fixture::TearDown();
    }
    // Triggers the item; the first part previewed, or none.
    std::optional<report::Document> abre(const char* item) {
        // The holder is shared with the watcher's callback, so it stays valid for whichever of the
        // two ends last. It stays empty when no preview opens, which is how a caller sees that no
        // report came out.
        auto visto = std::make_shared<std::optional<report::Document>>();
        // The watcher has to be in place before the item is triggered: the preview is modal, so
        // trigger() returns only after the callback has accepted it.
        auto w = whenModal<report::ReportPreview>(
            [visto](report::ReportPreview* p) {
                *visto = p->document().front();
                p->accept();
            },
            1500);
        QAction* a = janela().acao(QLatin1String(item));
        EXPECT_TRUE(a && a->isEnabled()) << item;
        // EXPECT_TRUE above does not stop the test, so a missing action must be skipped here to
        // give a failure instead of a null dereference.
        if (a) a->trigger();
        EXPECT_TRUE(modalWatchersDone());
        return *visto;
    }
};

TEST_F(SalariosTransparencia, BothItemsFromTheMenu) {
    // Collects the message boxes of all three runs below; the check near the end wants none, not
    // even for the lookup closed without a choice.
    ScriptedDialogsGuard caixas;
    const std::optional<report::Document> geral = abre("SalriodosServidores1");
    ASSERT_TRUE(geral);
    const QStringList l = report::dumpLines(*geral);
    const QString cab = l.filter("PageHeaderBand1#").value(0);
    EXPECT_EQ(valor(cab, "Titulo"), QStringLiteral("Salário dos Servidores - Geral"));
    EXPECT_EQ(valor(cab, "Exercicio"), QStringLiteral("Exercício : 05/2019"));
    EXPECT_EQ(l.filter("DetailBand1#").size(), 2);
    EXPECT_EQ(ProcuraSecretariaFalsa::vistas, 0);

    // The lookup closed without a choice: no report.
    ProcuraSecretariaFalsa::codigo.clear();
    EXPECT_FALSE(abre("SalriodosServidoresporSecretaria1"));
    // One showing proves that the item did reach the lookup, so the missing report comes from the
    // missing choice and not from an item that did nothing.
    EXPECT_EQ(ProcuraSecretariaFalsa::vistas, 1);

    ProcuraSecretariaFalsa::codigo = QStringLiteral("0001");
    ProcuraSecretariaFalsa::nome = QStringLiteral("ADMINISTRACAO");
    const std::optional<report::Document> uma = abre("SalriodosServidoresporSecretaria1");
    ASSERT_TRUE(uma);
    const QStringList u = report::dumpLines(*uma);
    EXPECT_EQ(valor(u.filter("PageHeaderBand1#").value(0), "Exercicio"),
              QStringLiteral("Exercício : 05/2019    Secretaria : 0001 - ADMINISTRACAO"));
    EXPECT_EQ(valor(u.filter("PageHeaderBand1#").value(0), "Titulo"),
              QStringLiteral("Salário dos Servidores por Secretaria"));
    const QStringList det = u.filter("DetailBand1#");
    // The general list had two lines; secretariat 0001 keeps only ANA's.
    ASSERT_EQ(det.size(), 1);
    EXPECT_EQ(valor(det[0], "SERVIDOR"), "ANA SOUZA");
    EXPECT_EQ(valor(det[0], "L_CPF"), "***.456.789-**");
    EXPECT_TRUE(caixas->shown.isEmpty()) << caixas->shown.join(" / ").toStdString();
    ProcuraSecretariaFalsa::codigo.clear();
}

TEST_F(SalariosTransparencia, ListingKindsEnableTheirMenuItems) {
    ui::registerForm(QStringLiteral("TFrm_Selecionar"), [](QWidget* o) -> QDialog* { return new QDialog(o); });
    TFrm_Principal& w = janela();
    for (const char* item : {"RelatriodosServidores2", "RelatriodosServidoressemContaCorrente1", "SalriodosServidores1",
                             "SalriodosServidoresporSecretaria1"})
        EXPECT_TRUE(w.acao(QLatin1String(item))->isEnabled()) << item;
    // TearDown does not name this form, so the test removes it itself. The checks above are
    // EXPECTs, so this line is reached even when one fails.
    ui::unregisterForm(QStringLiteral("TFrm_Selecionar"));
}

TEST(TransparenciaPdf, HiddenCpfInThePrintedList) {
    fixtures::FolhaDatabase db;
    fixtures::PreencheRelatorios(db.connection());
    selecao::Execucao e;
    e.tipo = 16;
    e.mes = "05";
    e.ano = "2019";
    e.campos.situacao = {"ATIVO", "ATIVO"};
    e.titulo = QStringLiteral("Relatório Transparência");
    const selecao::Resultado r = selecao::Executa(db.connection(), fixtures::ContextoRelatorios(), e);
    ASSERT_TRUE(r.mostra());
    QTemporaryDir dir;
    const QString pdf = dir.filePath("transparencia.pdf");
    report::writePdf(r.documentos, pdf);
    QProcess p;
    // The "-" sends the extracted text to standard output. The tool must be on the PATH: if it
    // can't start, waitForFinished returns false and the assertion below stops the test.
    p.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* s : {"***.456.789-**", "Relatório Transparência", "Vlr. recebido", "2.445,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
    // The start of the full number must not be printed. The masked form ***.456.789-** does not
    // contain this string, so a match could only come from unmasked digits.
    EXPECT_FALSE(texto.contains("123.456.7"));
}

}  // namespace

}  // namespace test_SalariosTransparencia
