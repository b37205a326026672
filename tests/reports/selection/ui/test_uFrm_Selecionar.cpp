// The common filter dialog on the report fixture, and the month reports from the menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "core/uGlobal.h"
#include "core/ui/PrincipalTestSupport.h"
#include "core/ui/uFrm_Principal.h"
#include "platform/report/Render.h"
#include "platform/report/ui/ReportPreview.h"
#include "platform/ui/FormCatalog.h"
#include "reports/selection/ui/RegistraSelecao.h"
#include "reports/selection/ui/uFrm_Selecionar.h"
#include "reports/support/DialogosRelatorio.h"
#include "support/ScriptedDialogs.h"
#include "support/WhenModal.h"
#include "support/fixtures/Relatorios.h"

namespace test_uFrm_Selecionar {

namespace {

using namespace principaltest;
using namespace relatoriosui;

// A lookup that leaves its choice in the globals (or none) and closes.
class ProcuraFalsa : public QDialog {
public:
    // An empty codigo makes this a lookup closed without a choice; otherwise both strings are
    // moved in and kept until the dialog is shown.
    ProcuraFalsa(QWidget* o, QString codigo, QString nome) : QDialog(o), codigo_(std::move(codigo)), nome_(std::move(nome)) {}
protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        // With no code the centre globals stay as they were, so the dialog under test must not
        // take their old content for a new choice.
        if (!codigo_.isEmpty()) {
            Global().CentroCodigo = codigo_;
            Global().CentroNome = nome_;
        }
        // Queued so that it runs inside the modal loop; an accept during the show event would come
        // before exec() has a loop to end.
        QTimer::singleShot(0, this, &QDialog::accept);
    }
private:
    QString codigo_, nome_;
};

class DialogoSelecionar : public FixtureDialogos {
protected:
    // The base lists the catalogue before the reports are registered, so that TearDown can remove
    // what was added since.
    void SetUp() override {
        FixtureDialogos::SetUp();
        relatorios::RegistraRelatoriosMensais();
        janela();   // opens the program's connection
    }
};

TEST_F(DialogoSelecionar, DefaultsMonthAndLookups) {
    // Registered before the dialog is built. It is the only lookup this test adds, which is what
    // the enabled and disabled buttons at the end are compared on.
    ui::registerForm("TFrm_ProcuraCentros", [](QWidget* o) -> QDialog* { return new ProcuraFalsa(o, {}, {}); });
    TFrm_Selecionar d;
    d.show();
    EXPECT_EQ(d.windowTitle(), "Selecione opções");
    auto* lista = filho<QListWidget>(d, "ListBox1");
    ASSERT_EQ(lista->count(), 30);
    EXPECT_EQ(lista->currentItem()->text(), "05 - Maio");
    auto* mes = filho<QLineEdit>(d, "EMes");
    EXPECT_EQ(mes->text(), "05");
    EXPECT_EQ(filho<QLineEdit>(d, "EAno")->text(), "2019");
    EXPECT_TRUE(filho<QLineEdit>(d, "EAno")->isReadOnly());
    EXPECT_EQ(filho<QLineEdit>(d, "CSituacao")->text(), "ATIVO");
    EXPECT_EQ(filho<QLineEdit>(d, "DSituacao")->text(), "ATIVO");
    // The text begins with a blank, and the report headers carry it in that form.
    EXPECT_EQ(selecao::TextoSelecao(d.campos()), " Situação : ATIVO");
    // isHidden looks at the widget's own state, whereas isVisible would also be false for a hidden
    // parent.
    EXPECT_TRUE(filho<QWidget>(d, "GroupBox1")->isHidden());
    EXPECT_TRUE(filho<QRadioButton>(d, "RBNao")->isChecked());

    // Only digits, the comma and editing keys reach the month; leaving it pads it.
    mes->clear();
    mes->setFocus();
    // Typed as real key presses, because the filter works on keys and setText would go round it.
    // The \"a\" is dropped and \"7\" stays, to be padded to \"07\" on leaving.
    QTest::keyClicks(mes, "a7");
    EXPECT_EQ(mes->text(), "7");
    // One event object serves both sends, as sendEvent leaves ownership with the caller.
    QFocusEvent sai(QEvent::FocusOut);
    QApplication::sendEvent(mes, &sai);
    EXPECT_EQ(mes->text(), "07");
    EXPECT_EQ(lista->currentItem()->text(), "07 - Julho");
    // The comma is a permitted key, so \"1,\" can be typed, but it matches no month and leaves the
    // list without a current row.
    mes->setText("1,");
    QApplication::sendEvent(mes, &sai);
    EXPECT_EQ(lista->currentRow(), -1);
    lista->setCurrentRow(2);
    // Selecting a row in code does not raise itemClicked, so the signal is emitted by hand. Rows
    // count from zero: row 2 is month 03.
    emit lista->itemClicked(lista->item(2));
    EXPECT_EQ(mes->text(), "03");

    // A lookup closed without a choice keeps the row; the clear button empties it; a missing lookup is disabled.
    filho<QLineEdit>(d, "CCentro")->setText("0001");
    filho<QLineEdit>(d, "DCentro")->setText("ADMINISTRACAO");
    // The lookup opens and closes without writing to the globals, so the code set just above must
    // survive.
    filho<QToolButton>(d, "SpeedButton4")->click();
    EXPECT_EQ(filho<QLineEdit>(d, "CCentro")->text(), "0001");
    filho<QToolButton>(d, "SpeedButton11")->click();
    EXPECT_EQ(filho<QLineEdit>(d, "CCentro")->text(), "");
    EXPECT_EQ(filho<QLineEdit>(d, "DCentro")->text(), "");
    EXPECT_FALSE(filho<QToolButton>(d, "SpeedButton6")->isEnabled());
    EXPECT_TRUE(filho<QToolButton>(d, "SpeedButton4")->isEnabled());
}

TEST_F(DialogoSelecionar, GeneralSummaryByCostCentre) {
    ScriptedDialogsGuard caixas;
    ui::registerForm("TFrm_ProcuraCentros", [](QWidget* o) -> QDialog* { return new ProcuraFalsa(o, "0002", "EDUCACAO"); });
    TGlobal& g = Global();
    g.TipoRelatorio = 2;
    g.TituloRelatorio = QStringLiteral("Resumo Geral");
    TFrm_Selecionar d;
    // The grouping box starts hidden, so the test shows it and picks the cost centre before the
    // run.
    filho<QWidget>(d, "GroupBox1")->show();
    filho<QRadioButton>(d, "RBCentro")->setChecked(true);
    d.show();

    std::optional<report::Composite> c = visualiza(d);
    ASSERT_TRUE(c);
    // No centre has been chosen yet, so grouping gives one report for each of the two centres,
    // 0001 first.
    ASSERT_EQ(c->size(), 2u);
    EXPECT_TRUE(report::dump((*c)[0]).contains(QString::fromUtf8("Selecionado=\" Situação : ATIVO  -  0001 - ADMINISTRACAO\"")));
    EXPECT_TRUE(report::dump((*c)[0]).contains("Total de Servidores : 000001"));
    EXPECT_TRUE(report::dump((*c)[1]).contains("0002 - EDUCACAO"));
    botoesHabilitados(d);

    // Choosing centre 0002 narrows the same dialog to it, and the next run yields one part instead
    // of two.
    filho<QToolButton>(d, "SpeedButton4")->click();
    EXPECT_EQ(filho<QLineEdit>(d, "CCentro")->text(), "0002");
    c = visualiza(d);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->size(), 1u);
    EXPECT_TRUE(report::dump((*c)[0]).contains("TT1=\"2.050,00\""));

    // A period without rows shows nothing; a month that is no number says so.
    filho<QToolButton>(d, "SpeedButton11")->click();
    // June has no rows, so the run ends without a preview. The clear button has just removed the
    // centre, so the month alone is the reason.
    filho<QLineEdit>(d, "EMes")->setText("06");
    EXPECT_FALSE(visualiza(d));
    botoesHabilitados(d);
    filho<QLineEdit>(d, "EMes")->setText("1,");
    EXPECT_FALSE(visualiza(d));
    // The whole list is compared, which also proves that the June run and the earlier previews
    // raised no message.
    EXPECT_EQ(caixas->shown, QStringList{QString::fromUtf8("Mês inválido : 1,")});
    botoesHabilitados(d);
}

TEST_F(DialogoSelecionar, PayslipsFromTheMenuAndToPdf) {
    TFrm_Principal& w = janela();
    EXPECT_TRUE(w.acao("ResumoGeral9")->isEnabled());
    EXPECT_TRUE(w.acao("Holerites4")->isEnabled());
    EXPECT_TRUE(w.acao("BABoletimdeAlteraes4")->isEnabled());
    EXPECT_TRUE(w.acao("FolhadePagamento4")->isEnabled());   // kind 13: the letter, the summary and the bulletin

    std::optional<report::Composite> holerites;
    // The watcher must be armed before the trigger, since the dialog stays modal until it is
    // rejected in here. The composite is copied out so that it is still there for the PDF after
    // the dialog has gone.
    auto dialogo = whenModal<TFrm_Selecionar>([&](TFrm_Selecionar* d) {
        holerites = visualiza(*d);
        d->reject();
    });
    w.acao("Holerites4")->trigger();
    ASSERT_TRUE(*dialogo);
    ASSERT_TRUE(holerites);
    ASSERT_EQ(holerites->size(), 1u);
    EXPECT_EQ((*holerites)[0].pages.size(), 1u);
    // Both payslips share one page, so they are counted by their name fields in the dump.
    EXPECT_EQ(report::dump(*holerites).count("NOME="), 2);

    // The menu shows the grouping preset to the cost centre: one report per centre.
    std::optional<report::Composite> resumo;
    auto outro = whenModal<TFrm_Selecionar>([&](TFrm_Selecionar* d) {
        resumo = visualiza(*d);
        d->reject();
    });
    w.acao("ResumoGeral9")->trigger();
    ASSERT_TRUE(*outro);
    ASSERT_TRUE(resumo);
    // Nothing in this test sets the grouping, so the two parts show that the menu did.
    ASSERT_EQ(resumo->size(), 2u);

    // Removed with its files when it goes out of scope, so it has to outlive both PDF extractions.
    QTemporaryDir dir;
    // Needs the pdftotext program on the machine, as the check reads the text back from the
    // written file.
    const QString t1 = textoPdf(*holerites, dir.filePath("holerites.pdf"));
    // These strings, most with accents, show that the characters survive the writing of the PDF
    // and the extraction of its text.
    for (const char* s : {"FELIZ ANIVERSÁRIO E MUITAS FELICIDADES!", "Margem consignável", "Referência", "Descrição"})
        EXPECT_TRUE(t1.contains(QString::fromUtf8(s))) << s;
    const QString t2 = textoPdf(*resumo, dir.filePath("resumo.pdf"));
    for (const char* s : {"Crédito", "Débito", "Resumo Geral", "Total de Servidores"})
        EXPECT_TRUE(t2.contains(QString::fromUtf8(s))) << s;
}

}  // namespace

}  // namespace test_uFrm_Selecionar
