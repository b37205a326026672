// The two export forms on the report fixture: the unit's active employees
// (or every active employee), read with bound values; the typed month and
// unit checked before anything is written; the files in the export folder.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "exchange/GrupoZavizir.h"
#include "exchange/ui/uFrm_GrupoZavizir.h"
#include "support/ScriptedDialogs.h"
#include "support/fixtures/SuiteRelatorios.h"

namespace test_uFrm_GrupoZavizir {

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

// The name holds a slash on purpose: the files' contents keep it, while the file names drop it and
// read SAUDEPSF.
const QString kUnidade = L("0001 - 01 - 12.345.678/0001-90 - SAUDE/PSF");
// The unit of centre 0002: a profile lists every unit its centres name.
const QString kOutraUnidade = L("0009 - 02 - 98.765.432/0001-10 - EDUCACAO");

class ExportaZavizir : public fixtures::SuiteRelatoriosPrincipal<ExportaZavizir> {
protected:
    // Calls the hidden base function first, then gives the two centres the codes and CNPJs used in
    // kUnidade and kOutraUnidade. The constants and these rows have to be changed together.
    static void SetUpTestSuite() {
        fixtures::SuiteRelatorios<ExportaZavizir>::SetUpTestSuite();
        conn().execute(L("UPDATE CENTROS SET CODIGO_UA = '0001', CNPJ_UA = '12.345.678/0001-90' WHERE IDCENTRO = '0001'"));
        conn().execute(L("UPDATE CENTROS SET CODIGO_UA = '0009', CNPJ_UA = '98.765.432/0001-10' WHERE IDCENTRO = '0002'"));
    }
    void SetUp() override {
        SuiteRelatoriosPrincipal::SetUp();
        TGlobal& g = Global();
        g.TituloSistema = L("Folha");
        g.MesFolha = L("05");
        g.AnoFolha = L("2019");
        g.PastaSistema = pasta_.path();
        g.ListaUnidades = QStringList{kUnidade, kOutraUnidade};
        g.CodigoUAPadrao = L("0000");
        g.CNPJOrgao = L("11.111.111/0001-11");
        g.NomeOrgao = L("PREFEITURA");
        // A single digit shows where padding applies: the form and the file names use 0007, while
        // the company line keeps 7.
        g.CodigoOrgao = L("7");
    }
    // Reports a missing control by name. It cannot use ASSERT because it returns a value, so a
    // null pointer still reaches the caller after the report.
    template <class W = QWidget>
    static W* filho(QWidget* f, const char* nome) {
        W* w = f->findChild<W*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    // Asks the form class for its folder, so it reads where the export really writes. A file that
    // cannot be opened fails the test and yields empty bytes.
    QByteArray le(const QString& nome) {
        QFile f(QDir(TFrm_ExportaZavizir::Pasta()).filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        return f.readAll();
    }
    // Lives for the whole test, so messages pile up from click to click and have to be cleared
    // before a run is compared on its own.
    ScriptedDialogsGuard caixas_;
    QTemporaryDir pasta_;
};

}  // namespace

TEST_F(ExportaZavizir, PerUnitWritesTheUnitsActiveEmployees) {
    TFrm_GrupoZavizir f;
    EXPECT_EQ(f.windowTitle(), L("Grupo Zavizir - Exportar"));
    auto* unidade = filho<QComboBox>(&f, "Campo1");
    ASSERT_EQ(unidade->count(), 3);
    EXPECT_EQ(unidade->currentIndex(), 0);
    // No unit chosen: nothing written.
    f.Botao_PesquisarClick();
    EXPECT_EQ(caixas_->shown, QStringList{L("Atenção, procedimento cancelado!\r\rEscolha Unidade Autônoma.")});
    unidade->setCurrentIndex(1);
    EXPECT_EQ(filho<QLineEdit>(&f, "L_1")->text(), L("0001"));
    EXPECT_EQ(filho<QLineEdit>(&f, "L_2")->text(), L("12.345.678/0001-90"));
    EXPECT_EQ(filho<QLineEdit>(&f, "L_0")->text(), L("SAUDE/PSF"));
    EXPECT_EQ(filho<QLineEdit>(&f, "L_00")->text(), L("0001"));
    // One month above the range, one below it and one that is not a number; all three get the same
    // message.
    for (const char* mes : {"13", "00", "ab"}) {
        caixas_->shown.clear();
        filho<QLineEdit>(&f, "L_3")->setText(L(mes));
        f.Botao_PesquisarClick();
        EXPECT_EQ(caixas_->shown, QStringList{L("Mês inválido!")}) << mes;
    }
    // After four refused runs the folder itself must still be absent, so the checks come before
    // its creation.
    EXPECT_FALSE(QDir(TFrm_ExportaZavizir::Pasta()).exists());
    // A single digit is accepted and padded: the field then shows 05 and the file names carry
    // 052019.
    filho<QLineEdit>(&f, "L_3")->setText(L("5"));
    caixas_->shown.clear();
    f.Botao_PesquisarClick();
    EXPECT_EQ(caixas_->shown, QStringList{L("Arquivo(s) gerado(s) com sucesso!")});
    EXPECT_EQ(filho<QLineEdit>(&f, "L_3")->text(), L("05"));
    // The label is back to its idle prompt once the run is over, and the button can be used again.
    EXPECT_EQ(filho<QLabel>(&f, "L_Gerando")->text(), L("Selecione os Arquivos para Geração"));
    EXPECT_TRUE(filho<QPushButton>(&f, "Botao_Pesquisar")->isEnabled());
    // The code loses its leading zeros inside the file, 0001 becoming 1, but keeps them in the
    // file name.
    EXPECT_EQ(le(L("GrupoZavizir_EMPRESAS_052019_0001_SAUDEPSF.txt")), QByteArray("1;SAUDE/PSF\r\n"));
    const QList<QByteArray> servidores = le(L("GrupoZavizir_SERVIDORES_052019_0001_SAUDEPSF.txt")).split('\n');
    // The text ends in a line break, so splitting one line gives two pieces, the second empty.
    ASSERT_EQ(servidores.size(), 2);   // one line and the end
    EXPECT_TRUE(servidores[0].startsWith("SAUDE/PSF;12345678909;00000001;ANA SOUZA;")) << servidores[0].toStdString();
    const QList<QByteArray> fp = le(L("GrupoZavizir_FPDTM_052019_0001_SAUDEPSF.txt")).split('\n');
    QByteArrayList tipos;
    for (const QByteArray& l : fp)
        if (!l.isEmpty()) tipos << l.left(1);
    // The first letter of each line is its record type. One employee gives this sequence, which
    // fixes the positions used below: P at 1 and T at 5.
    EXPECT_EQ(tipos, (QByteArrayList{"F", "P", "D", "D", "D", "T", "M"}));
    EXPECT_TRUE(fp[1].startsWith("P;1;0001;12345678909;00000001;0001100;")) << fp[1].toStdString();
    // Splitting at the line feed leaves the carriage return at the end of the piece.
    EXPECT_TRUE(fp[1].endsWith(";;3000.00\r")) << fp[1].toStdString();
    // The three amounts agree with each other: 3000.00 less 555.00 is 2445.00.
    EXPECT_TRUE(fp[5].startsWith("T;1;0001;12345678909;00000001;3000.00;555.00;2445.00;")) << fp[5].toStdString();
}

TEST_F(ExportaZavizir, WholeOrganisationTakesEveryActiveEmployee) {
    TFrm_GrupoZavizirGeral f;
    // Without a unit combo there is nothing to choose, so the run can start straight away.
    EXPECT_EQ(f.findChild<QComboBox*>(QStringLiteral("Campo1")), nullptr);
    EXPECT_EQ(filho<QLineEdit>(&f, "L_00")->text(), L("0007"));
    EXPECT_EQ(filho<QLineEdit>(&f, "L_0")->text(), L("PREFEITURA"));
    // No month is typed here; the 052019 in the file names comes from the working period set in
    // SetUp.
    f.Botao_PesquisarClick();
    EXPECT_EQ(caixas_->shown, QStringList{L("Arquivo(s) gerado(s) com sucesso!")});
    const QList<QByteArray> servidores = le(L("GrupoZavizir_SERVIDORES_052019_0007_PREFEITURA.txt")).split('\n');
    // Two employees and the empty piece after the last line break: the one left out of the unit's
    // export appears here as well.
    ASSERT_EQ(servidores.size(), 3);
    EXPECT_TRUE(servidores[0].contains(";00000001;"));
    EXPECT_TRUE(servidores[1].contains(";00000002;"));
    EXPECT_EQ(le(L("GrupoZavizir_EMPRESAS_052019_0007_PREFEITURA.txt")), QByteArray("7;PREFEITURA\r\n"));
}

}  // namespace test_uFrm_GrupoZavizir
