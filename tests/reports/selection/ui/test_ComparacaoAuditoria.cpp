// The audit comparisons from the common filter dialog: the comparison period
// asked in two input boxes, refused or run, and the two menu items to PDF.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTemporaryDir>
#include <deque>
#include <optional>

#include "core/uGlobal.h"
#include "core/ui/PrincipalTestSupport.h"
#include "core/ui/uFrm_Principal.h"
#include "platform/report/Render.h"
#include "platform/report/ui/ReportPreview.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormCatalog.h"
#include "reports/selection/ui/RegistraSelecao.h"
#include "reports/selection/ui/uFrm_Selecionar.h"
#include "reports/support/DialogosRelatorio.h"
#include "support/WhenModal.h"
#include "support/fixtures/Relatorios.h"

namespace test_ComparacaoAuditoria {

namespace {

using namespace principaltest;
using namespace relatoriosui;

// Input boxes that can also be cancelled: each answer is a text confirmed
// with OK, or nullopt for Cancel. Message boxes are recorded.
class CaixasComparacao final : public Dialogs {
public:
    // One box as it was asked; preset holds the text the box would have shown before any answer.
    struct Caixa {
        QString caption, label, preset;
    };
    std::vector<Caixa> caixas;
    // Consumed from the front, one entry per box, so the order must match the order of asking:
    // month first, then year.
    std::deque<std::optional<QString>> respostas;
    QStringList mensagens;

    Button message(QWidget*, const QString&, const QString& text, Icon, Buttons, Button) override {
        mensagens << text;
        // Ok is returned whatever buttons were offered; a case tells its outcome from the recorded
        // text, not from the answer.
        return Ok;
    }
    bool input(QWidget*, const QString& title, const QString& label, QString& value, bool) override {
        // Recorded before anything is answered, while value still holds the caller's preset;
        // further down it may be overwritten.
        caixas.push_back({title, label, value});
        // A box beyond the scripted ones fails the test but is then cancelled, so the dialog under
        // test can still finish.
        if (respostas.empty()) {
            ADD_FAILURE() << "unexpected input box: " << label.toStdString();
            return false;
        }
        // Taken as a copy, because pop_front destroys the element that front() refers to.
        const std::optional<QString> r = respostas.front();
        respostas.pop_front();
        // Cancel returns without touching value, so the caller still holds its preset: month
        // cancelled and "2018" answered gives the period 05/2018.
        if (!r) return false;
        value = *r;
        return true;
    }
    QString openFile(QWidget*, const QString& title, const QString&, const QString&) override {
        // Neither comparison should ask for a file; the failure is recorded and the empty name
        // returned lets the caller go on.
        ADD_FAILURE() << "unexpected file dialog: " << title.toStdString();
        return {};
    }
    QString saveFile(QWidget*, const QString& title, const QString&, const QString&) override {
        ADD_FAILURE() << "unexpected file dialog: " << title.toStdString();
        return {};
    }
};

// Runs each case with the scripted boxes installed in place of the program's dialogs, and puts the
// earlier ones back afterwards.
class DialogoAuditoria : public FixtureDialogos {
protected:
    void SetUp() override {
        FixtureDialogos::SetUp();
        relatorios::RegistraRelatoriosMensais();
        auto c = std::make_unique<CaixasComparacao>();
        // The raw pointer is taken before the move, since setDialogs receives the ownership; it is
        // good for reading the records until TearDown swaps the boxes out.
        caixas_ = c.get();
        anterior_ = setDialogs(std::move(c));
        janela();   // opens the program's connection
    }
    void TearDown() override {
        // The earlier dialogs go back before the base class tears down, so caixas_ must not be
        // used from here on.
        setDialogs(std::move(anterior_));
        FixtureDialogos::TearDown();
    }
    CaixasComparacao* caixas_ = nullptr;
    // Holds the dialogs that were installed before SetUp, and owns them for the length of the
    // case.
    std::unique_ptr<Dialogs> anterior_;
};

TEST_F(DialogoAuditoria, ComparisonPeriodFromTheBoxes) {
    const QString mesInvalido = QString::fromUtf8("Atenção, favor informar mês/folha Válido, de 01 a 30");
    const QString anoInvalido = QString::fromUtf8("Atenção, favor informar ano Válido, com quatro algarismos");
    const QString anoFaixa = QString::fromUtf8("Atenção, favor informar ano Válido, de 1900 a 2099");
    // Left without a value on purpose: in respostas this stands for the Cancel button.
    const std::optional<QString> cancela;
    struct Caso {
        int tipo;
        std::optional<QString> mes, ano;
        QString mensagem;            // empty: none
        QStringList noRelatorio;     // empty: no preview
    };
    // In the first case "4" is padded to "04", giving the period 04/2019, which counts no
    // employees against the two of 05/2019. Kind 14 still prints when a period is compared with
    // itself, while kind 15 then gives neither message nor preview.
    const Caso casos[] = {
        {14, QStringLiteral("4"), QStringLiteral("2019"), {},
         {"COMPARA1=\"04/2019\"", "Total de Servidores 04/2019 : 000000", "Total de Servidores 05/2019 : 000002"}},
        // Both boxes cancelled: the working period, so only zero differences.
        {14, cancela, cancela, {},
         {"COMPARA1=\"05/2019\"", "Total de Servidores 05/2019 : 000002", "C6=\"0,00\""}},
        {15, cancela, cancela, {}, {}},
        // One box cancelled keeps its preset only.
        {15, cancela, QStringLiteral("2018"), {}, {"COMPARA1=\"05/2018\"", "S_SERVIDOR=\"ANA SOUZA\""}},
        // A short year is padded ("0019"), and no payroll holds it.
        {15, cancela, QStringLiteral("19"), anoFaixa, {}},
        {15, QStringLiteral("3"), QStringLiteral("19"), anoFaixa, {}},
        {14, QStringLiteral("1,"), QStringLiteral("2019"), mesInvalido, {}},
        {14, QStringLiteral("abcd"), QStringLiteral("2019"), mesInvalido, {}},
        {15, QStringLiteral("04"), QStringLiteral("abcd"), anoInvalido, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("kind %1, %2 / %3")
                         .arg(c.tipo)
                         .arg(c.mes.value_or("<cancel>"), c.ano.value_or("<cancel>"))
                         .toStdString());
        // The kind and title are put in the globals by hand, in place of the menu item that would
        // set them.
        Global().TipoRelatorio = c.tipo;
        Global().TituloRelatorio = QStringLiteral("Auditoria");
        caixas_->caixas.clear();
        caixas_->mensagens.clear();
        // Assigning replaces the whole queue, so an answer left over by a failed case cannot shift
        // the ones of the next.
        caixas_->respostas = {c.mes, c.ano};
        // A new dialog for each case, so that no field or button state carries over from the one
        // before.
        TFrm_Selecionar d;
        d.show();
        const std::optional<report::Composite> r = visualiza(d);

        // The two boxes, captioned "Atenção", preset with the working period.
        ASSERT_EQ(caixas_->caixas.size(), 2u);
        EXPECT_EQ(caixas_->caixas[0].caption, QString::fromUtf8("Atenção"));
        EXPECT_EQ(caixas_->caixas[0].label, QString::fromUtf8("Informe Mês para comparação"));
        EXPECT_EQ(caixas_->caixas[0].preset, "05");
        EXPECT_EQ(caixas_->caixas[1].caption, QString::fromUtf8("Atenção"));
        EXPECT_EQ(caixas_->caixas[1].label, QString::fromUtf8("Informe Ano para comparação"));
        EXPECT_EQ(caixas_->caixas[1].preset, "2019");

        // The whole list is compared, so a second message, or one in a case that expects silence,
        // fails too.
        EXPECT_EQ(caixas_->mensagens, c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        // An empty list of expected texts means that the run must end without a preview.
        if (c.noRelatorio.isEmpty()) {
            EXPECT_FALSE(r);
        } else {
            ASSERT_TRUE(r);
            ASSERT_EQ(r->size(), 1u);
            const QString texto = report::dump(*r);
            for (const QString& s : c.noRelatorio) EXPECT_TRUE(texto.contains(s)) << s.toStdString();
        }
        // Holds after a run, a refusal and a cancel alike: the button must be usable for another
        // try.
        EXPECT_TRUE(d.findChild<QPushButton*>(QStringLiteral("Botao_Visualizar"))->isEnabled());
    }
}

TEST_F(DialogoAuditoria, FromTheMenuAndToPdf) {
    TFrm_Principal& w = janela();
    struct Caso {
        const char* item;
        const char* formulario;
        QStringList noPdf;
    };
    const Caso casos[] = {
        {"ResumoGeralAuditoria1", "TFrm_Relatorio107",
         {QString::fromUtf8("Diferença"), QString::fromUtf8("Resumo Geral - Auditoria"), "SALARIO BASE",
          "Total de Servidores 04/2019 : 000000", "5.000,00", QString::fromUtf8("Crédito")}},
        {"ServidoresAuditoria1", "TFrm_Relatorio108",
         {QString::fromUtf8("Diferença"), QString::fromUtf8("Servidores - Auditoria"), "ANA SOUZA", "BRUNO LIMA",
          "2.445,00", QString::fromUtf8("Admissão")}},
    };
    // Outlives the loop; each item writes a file under its own name, and the directory is removed
    // with its contents at the end of the test.
    QTemporaryDir dir;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        EXPECT_TRUE(ui::formAvailable(QLatin1String(c.formulario)));
        ASSERT_TRUE(w.acao(QLatin1String(c.item))->isEnabled());
        // Both items get April 2019, so the first must print 04/2019 with 000000 employees in its
        // PDF.
        caixas_->respostas = {QStringLiteral("04"), QStringLiteral("2019")};
        std::optional<report::Composite> relatorio;
        // Armed before the trigger, because the dialog is modal and the code after trigger() runs
        // only once it has closed. The handler takes the preview out through relatorio.
        auto dialogo = whenModal<TFrm_Selecionar>([&](TFrm_Selecionar* d) {
            relatorio = visualiza(*d);
            // Without this the dialog would stay open and trigger() would not return.
            d->reject();
        });
        w.acao(QLatin1String(c.item))->trigger();
        // The flag tells whether the handler ran at all; without it a dialog that never opened
        // would show up only as a missing report.
        ASSERT_TRUE(*dialogo);
        ASSERT_TRUE(relatorio);
        // An empty queue shows that the run asked for both the month and the year.
        EXPECT_TRUE(caixas_->respostas.empty());

        const QString texto = textoPdf(*relatorio, dir.filePath(QLatin1String(c.item) + QStringLiteral(".pdf")));
        for (const QString& s : c.noPdf) EXPECT_TRUE(texto.contains(s)) << s.toStdString();
    }
    // The list is not cleared between the items, so this covers both runs.
    EXPECT_TRUE(caixas_->mensagens.isEmpty()) << caixas_->mensagens.join('\n').toStdString();
}

}  // namespace

}  // namespace test_ComparacaoAuditoria
