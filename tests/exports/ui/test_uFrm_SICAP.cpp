// The SICAP form on the exports fixture: controls and presets, the refusals
// in their order, the seven files written to the start-up folder's SICAP,
// and a failed write that keeps the older files and gives no success.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "core/uGlobal.h"
#include "core/ui/uFrm_Principal.h"
#include "exports/Sicap.h"
#include "exports/ui/RegistraFormularios.h"
#include "exports/ui/uFrm_SICAP.h"
#include "exports/ui/uFrm_SicapU.h"
#include "registries/ui/uFrm_Procura.h"
#include "exports/ui/FormExportacao.h"
#include "reports/support/DialogosRelatorio.h"
#include "support/ScriptedDialogs.h"
#include "support/WhenModal.h"
#include "support/fixtures/Exportacoes.h"

namespace {

using relatoriosui::filho;

// Shared by the tests of both SICAP forms, the one that exports a whole unit and the one that
// exports a single cost centre.
class FormSicap : public exportacoesui::FormExportacao {
protected:
    FormSicap() : FormExportacao({"SICAP"}) {}
    void SetUp() override {
        // The base set-up runs first, so nothing it does can replace the unit list given below.
        // The list must be in place before a test creates its form, because the form offers these
        // units.
        FormExportacao::SetUp();
        TGlobal& g = Global();
        g.ListaUnidades = QStringList{QLatin1String(fixtures::kUnidadeExportacoes1),
                                      QLatin1String(fixtures::kUnidadeExportacoes2)};
    }
    QString sicapDir() const { return QDir(pasta.path()).filePath(QStringLiteral("SICAP")); }
};

TEST_F(FormSicap, ControlsAndPresets) {
    TFrm_Sicap f;
    f.show();
    EXPECT_EQ(f.windowTitle(), "S I C A P");
    EXPECT_EQ(filho<QLabel>(f, "Label5")->text(), QString::fromUtf8("Escolha Unidade Autônoma para Transmissão"));
    EXPECT_EQ(filho<QPushButton>(f, "Botao_Pesquisar")->text(), "&XML SICAP");
    EXPECT_EQ(filho<QPushButton>(f, "Botao_Fechar")->text(), "&Fechar");
    QComboBox* campo1 = filho<QComboBox>(f, "Campo1");
    EXPECT_FALSE(campo1->isEditable());
    // One blank entry comes before the two units of the list, so unit n stands at index n and
    // index 0 means no choice.
    ASSERT_EQ(campo1->count(), 3);
    EXPECT_EQ(campo1->itemText(0), "");
    EXPECT_EQ(campo1->currentIndex(), 0);
    EXPECT_TRUE(filho<QLineEdit>(f, "L_1")->isReadOnly());
    EXPECT_EQ(filho<QLineEdit>(f, "L_1")->maxLength(), 4);
    EXPECT_TRUE(filho<QLineEdit>(f, "L_2")->isReadOnly());
    EXPECT_EQ(filho<QLineEdit>(f, "L_3")->maxLength(), 1);
    // Months pair off two by two: January and February are 1, March and April 2, so month 5 gives
    // 3.
    EXPECT_EQ(filho<QLineEdit>(f, "L_3")->text(), "3");      // May
    EXPECT_FALSE(filho<QLineEdit>(f, "L_4")->isReadOnly());
    EXPECT_EQ(filho<QLineEdit>(f, "L_4")->text(), "2019");
    EXPECT_EQ(filho<QProgressBar>(f, "Gauge1")->value(), filho<QProgressBar>(f, "Gauge1")->minimum());

    // Index 2 is the second unit. The two read-only fields are filled by the selection alone, with
    // no button pressed.
    campo1->setCurrentIndex(2);
    EXPECT_EQ(f.L_1->text(), "0002");
    EXPECT_EQ(f.L_2->text(), "98.765.432/0001-10");
    // Going back to the blank entry must clear both fields, or the previous unit's code would stay
    // beside an empty choice.
    campo1->setCurrentIndex(0);
    EXPECT_EQ(f.L_1->text(), "");
    EXPECT_EQ(f.L_2->text(), "");
}

// Each click mends what the one before was refused for and leaves the next fault in place, so the
// three messages prove the order of the checks: unit, bimester, year.
TEST_F(FormSicap, RefusalsInTheirOrderWriteNothing) {
    ScriptedDialogsGuard caixas;
    TFrm_Sicap f;
    f.show();
    f.Botao_Pesquisar->click();   // no unit
    f.Campo1->setCurrentIndex(1);
    // 8 is refused as a bimester, while the 7 set next gets through, since the third click already
    // reaches the check of the year.
    f.L_3->setText(QStringLiteral("8"));
    f.Botao_Pesquisar->click();
    f.L_3->setText(QStringLiteral("7"));
    // A year of two digits is refused; it is not completed to 2019.
    f.L_4->setText(QStringLiteral("19"));
    f.Botao_Pesquisar->click();
    EXPECT_EQ(caixas->shown, (QStringList{QString::fromUtf8("Atenção, selecione unidade autônoma"),
                                          QString::fromUtf8("Atenção, informe bimestre"),
                                          QString::fromUtf8("Atenção, informe exercício")}));
    // The folder must still be empty after all three refusals, so the checks come before any file
    // is written.
    EXPECT_TRUE(QDir(sicapDir()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(f.Botao_Pesquisar->isEnabled());
    EXPECT_TRUE(f.Botao_Fechar->isEnabled());
}

TEST_F(FormSicap, WritesTheSevenFilesAndAFailedWriteKeepsTheOlderOnes) {
    ScriptedDialogsGuard caixas;
    {
        TFrm_Sicap f;
        f.show();
        f.Campo1->setCurrentIndex(1);
        // Differs from the preset 2019, so the year found in the file below can only come from
        // this field.
        f.L_4->setText(QStringLiteral("2020"));
        f.Botao_Pesquisar->click();
        EXPECT_EQ(caixas->shown.back(), "XMLS Gerados com sucesso!");
        // The gauge ends at its maximum, which equals the number of files of this form.
        EXPECT_EQ(f.Gauge1->value(), 7);
        EXPECT_EQ(f.Gauge1->maximum(), 7);
        EXPECT_TRUE(f.Botao_Pesquisar->isEnabled());
        EXPECT_TRUE(f.Botao_Fechar->isEnabled());
    }
    QStringList esperados = sicap::NomesArquivos();
    // entryList returns the names sorted, so the expected names need the same order for the lists
    // to compare equal.
    esperados.sort();
    // Comparing the whole list also shows that no other visible file is left in the folder.
    EXPECT_EQ(QDir(sicapDir()).entryList(QDir::Files, QDir::Name), esperados);
    QFile s(QDir(sicapDir()).filePath(QStringLiteral("Servidores.xml")));
    ASSERT_TRUE(s.open(QIODevice::ReadOnly));
    const QByteArray antes = s.readAll();
    EXPECT_TRUE(antes.contains("<Exercicio>2020</Exercicio>"));
    EXPECT_EQ(antes.count("<Servidores>"), 2);

    // A SICAP that is a plain file: nothing can be written, the failure is
    // shown and no success.
    ASSERT_TRUE(QDir(pasta.path()).rename(QStringLiteral("SICAP"), QStringLiteral("SICAP.antes")));
    // Takes the folder's name with a plain file. Neither creating the folder nor opening a file
    // below it can then succeed, whatever rights the test runs with.
    QFile bloqueio(sicapDir());
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.write("x");
    bloqueio.close();
    // Drops the messages of the first run, so that the count below covers the second run alone.
    caixas->shown.clear();
    TFrm_Sicap f;
    f.show();
    f.Campo1->setCurrentIndex(2);
    f.Botao_Pesquisar->click();
    ASSERT_EQ(caixas->shown.size(), 1);
    EXPECT_TRUE(caixas->shown.front().startsWith(QString::fromUtf8("Não foi possível gravar o arquivo ")))
        << caixas->shown.front().toStdString();
    // Hidden entries are listed too, so a temporary file left behind by the failed write would
    // show up here.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
              (QStringList{"SICAP", "SICAP.antes"}));
    // SICAP is still the plain file, since SICAP.antes is a folder and does not appear in this
    // list. The form did not replace what stood in its way.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{"SICAP"});
    EXPECT_TRUE(f.Botao_Pesquisar->isEnabled());
    EXPECT_TRUE(f.Botao_Fechar->isEnabled());
}

TEST_F(FormSicap, RegisteredForItsMenuItem) {
    RegistraFormulariosExportacoes();
    EXPECT_TRUE(ui::registeredForms().contains(QStringLiteral("TFrm_Sicap")));
}

}  // namespace

namespace {

TEST_F(FormSicap, PerCentreControlsCodeFillAndRun) {
    ScriptedDialogsGuard caixas;
    TFrm_SicapU f;
    f.show();
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("S I C A P - Unidade Autônoma"));
    EXPECT_EQ(filho<QToolButton>(f, "SpeedButton1")->text(), "&1");
    EXPECT_EQ(f.SpeedButton1->toolTip(), "Pesquisa");
    EXPECT_EQ(f.Inicio->maxLength(), 4);
    // Unlike the form for a whole unit, the year is read-only here. The object name tells which of
    // the four fields failed.
    for (QLineEdit* e : {f.Centro1, f.L_1, f.L_2, f.L_4}) EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
    EXPECT_EQ(f.L_3->text(), "3");
    EXPECT_EQ(f.L_4->text(), "2019");

    // setText does not move the focus, so the exit handler is called by hand. It pads the code to
    // the field's four characters, "7" to "0007", and then looks the centre up.
    f.Inicio->setText(QStringLiteral("7"));
    f.InicioExit();
    EXPECT_EQ(f.Inicio->text(), "0007");
    // No centre has this code: the padded code stays in the field, but the name stays empty, and
    // the click below is refused for incomplete data.
    EXPECT_EQ(f.Centro1->text(), "");
    f.Botao_Pesquisar->click();
    // "2" becomes "0002", centre EDUCACAO, which belongs to unit 0001. The unit shown comes from
    // the centre found and is not the typed code.
    f.Inicio->setText(QStringLiteral("2"));
    f.InicioExit();
    EXPECT_EQ(f.Centro1->text(), "EDUCACAO");
    EXPECT_EQ(f.L_1->text(), "0001");
    EXPECT_EQ(f.L_2->text(), "12.345.678/0001-90");
    f.Botao_Pesquisar->click();
    EXPECT_EQ(caixas->shown, (QStringList{QString::fromUtf8("Atenção, procedimento cancelado, dados incompletos!"),
                                          QString::fromUtf8("Atenção, arquivos do SICAP gerados com sucesso!")}));
    EXPECT_EQ(f.Gauge1->value(), 6);
    // This form writes the first six names of the list and leaves out the last. The cut must come
    // before the sort, which could otherwise drop a different name.
    QStringList esperados = sicap::NomesArquivos().mid(0, 6);
    esperados.sort();
    EXPECT_EQ(QDir(sicapDir()).entryList(QDir::Files, QDir::Name), esperados);
    EXPECT_TRUE(f.Botao_Pesquisar->isEnabled());

    RegistraFormulariosExportacoes();
    EXPECT_TRUE(ui::registeredForms().contains(QStringLiteral("TFrm_SicapU")));
}

TEST_F(FormSicap, PerCentreLookupFillsTheCentreAndItsUnit) {
    ScriptedDialogsGuard caixas;
    TFrm_SicapU f;
    f.show();
    // Closed without a choice: nothing changes.
    auto fechou = whenModal<TFrm_ProcuraCentros>([](TFrm_ProcuraCentros* d) { d->reject(); });
    // The click does not return until the lookup is closed, so the action on the dialog has to be
    // set up before it.
    f.SpeedButton1->click();
    // Without this check the test would also pass if the dialog never opened, since the fields
    // would be just as empty.
    EXPECT_TRUE(*fechou) << "the cost-centre lookup did not open";
    EXPECT_EQ(f.Inicio->text(), "");
    EXPECT_EQ(f.L_1->text(), "");

    auto escolheu = whenModal<TFrm_ProcuraCentros>([](TFrm_ProcuraCentros* d) {
        // Moves the lookup to centre 0003 and then calls the grid's double-click handler, which
        // takes the current row and closes the dialog.
        EXPECT_TRUE(d->cdsPesquisa().locate(QStringLiteral("IDCENTRO"), QStringLiteral("0003")));
        d->DBGrid1DblClick();
    });
    f.SpeedButton1->click();
    EXPECT_TRUE(*escolheu) << "the cost-centre lookup did not open";
    EXPECT_EQ(f.Inicio->text(), "0003");
    EXPECT_EQ(f.Centro1->text(), "SAUDE");
    // Centre 0003 belongs to unit 0002, so choosing in the lookup fills the unit fields just as
    // typing the code does.
    EXPECT_EQ(f.L_1->text(), "0002");
    EXPECT_EQ(f.L_2->text(), "98.765.432/0001-10");
    // Neither closing the lookup nor choosing in it may show a message.
    EXPECT_TRUE(caixas->shown.isEmpty()) << caixas->shown.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
