// The employee registry file: 51 columns, dates as day/month/year, quoting
// and the formula guard, read back by Python's csv module.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/uGlobal.h"
#include "core/ui/uFrm_Principal.h"
#include "exports/Cadastro.h"
#include "exports/ui/RegistraFormularios.h"
#include "exports/ui/uFrm_GeraCSV_Geral.h"
#include "platform/text/Cp1252.h"
#include "exports/ui/FormExportacao.h"
#include "reports/support/DialogosRelatorio.h"
#include "support/ScriptedDialogs.h"
#include "support/fixtures/Exportacoes.h"

namespace test_uFrm_GeraCSV_Geral {

namespace {

// Hands the shared fixture the one output folder these tests use: the first test reads the file
// written there, and the second removes the folder.
class FormCadastro : public exportacoesui::FormExportacao {
protected:
    FormCadastro() : FormExportacao({"Exportar_CSV"}) {}
};

TEST_F(FormCadastro, EveryEmployeeOneLineReadBackAsTyped) {
    // The address holds both the separator and double quotes, so it comes back unchanged only if
    // the field is quoted and its inner quotes are doubled.
    sql("UPDATE SERVIDORES SET ENDERECO = 'RUA A; CASA \"2\"' WHERE IDSERVIDOR = '00000001'");
    // A leading "=" would be taken as a formula by a spreadsheet. It also sorts before every
    // letter, which moves employee 00000002 to the first data line.
    sql("UPDATE SERVIDORES SET SERVIDOR = '=BRUNO LIMA' WHERE IDSERVIDOR = '00000002'");
    ScriptedDialogsGuard caixas;
    TFrm_GeraCSV_Geral f;
    f.show();
    EXPECT_EQ(f.windowTitle(), "Exporta dados(CSV) - SIOPE");
    EXPECT_EQ(f.Botao_CSV->text(), "&Exporta para C S V (Excel)");
    f.Botao_CSV->click();
    EXPECT_EQ(caixas->shown, QStringList{QString::fromUtf8("Procedimento concluído com sucesso!")});
    EXPECT_TRUE(f.Botao_CSV->isEnabled());
    EXPECT_TRUE(f.Botao_Fechar->isEnabled());
    EXPECT_EQ(cadastro::Colunas().size(), 51);

    const QString caminho = pasta.filePath(QStringLiteral("Exportar_CSV/Cadastro.csv"));
    QFile arq(caminho);
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    // Each line ends with CR LF, so the split leaves one empty piece after the last employee.
    const QStringList linhas = cp1252::decode(arq.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(linhas.size(), 6);   // heading, four employees, the end
    // join only puts separators between the names. The extra one is the semicolon that also ends
    // every data line.
    EXPECT_EQ(linhas[0], cadastro::Colunas().join(QLatin1Char(';')) + QLatin1Char(';'));
    // By name: "=BRUNO LIMA" sorts first; CARLA DIAS has no dates at all.
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("00000002;'=BRUNO LIMA;;20/01/1975;"))) << linhas[1].toStdString();
    // The CPF is written whole here, with its punctuation. Only the start of the line is compared,
    // since the later columns are not needed to prove order and dates.
    EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("00000001;ANA SOUZA;01/02/2015;10/05/1980;JOSE SOUZA;MARIA DAS GRACAS;"
                                                    "123.456.789-09;")))
        << linhas[2].toStdString();
    EXPECT_TRUE(linhas[3].startsWith(QStringLiteral("00000003;CARLA DIAS;;;"))) << linhas[3].toStdString();

    QProcess py;
    // newline='' leaves the line ends to the csv module itself, and cp1252 matches the decoding
    // used above.
    py.start(QStringLiteral("python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import csv,sys\n"
                             "rows=list(csv.reader(open(sys.argv[1],newline='',encoding='cp1252'),delimiter=';'))\n"
                             "print(' '.join(str(len(r)) for r in rows))\n"
                             "print(rows[2][14]+'|'+rows[1][1])\n"),
              caminho});
    ASSERT_TRUE(py.waitForFinished(30000));
    // The 51 columns count as 52 fields because of the closing semicolon. Row 0 is the heading, so
    // row 1 is the "=" name and row 2 is ANA. The reader removes the CSV quoting, but the guarding
    // apostrophe stays as part of the text.
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()), QStringLiteral("52 52 52 52 52\nRUA A; CASA \"2\"|'=BRUNO LIMA\n"))
        << py.readAllStandardError().constData();

    RegistraFormulariosExportacoes();
    EXPECT_TRUE(ui::registeredForms().contains(QStringLiteral("TFrm_GeraCSV_Geral")));
}

TEST_F(FormCadastro, AMissingFolderGivesTheFailure) {
    ScriptedDialogsGuard caixas;
    TFrm_GeraCSV_Geral f;
    f.show();
    // The folder goes after the form is shown and before the click, so the failure comes from the
    // write itself.
    QDir(pasta.filePath(QStringLiteral("Exportar_CSV"))).removeRecursively();
    f.Botao_CSV->click();
    // Exactly one message means that no success message follows the failure; it also makes front()
    // valid.
    ASSERT_EQ(caixas->shown.size(), 1);
    EXPECT_TRUE(caixas->shown.front().startsWith(QString::fromUtf8("Não foi possível gravar o arquivo "))) << caixas->shown.front().toStdString();
    EXPECT_TRUE(f.Botao_CSV->isEnabled());
}

}  // namespace

}  // namespace test_uFrm_GeraCSV_Geral
