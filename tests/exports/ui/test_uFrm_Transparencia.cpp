// The transparency forms on the exports fixture: the monthly net pay file and
// the yearly file with its grid, the published CPF mask, quoting and the
// formula guard, read back by Python's csv module.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/uGlobal.h"
#include "core/ui/uFrm_Principal.h"
#include "exports/ui/RegistraFormularios.h"
#include "exports/ui/uFrm_Transparencia.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/DBGrid.h"
#include "exports/ui/FormExportacao.h"
#include "reports/support/DialogosRelatorio.h"
#include "support/ScriptedDialogs.h"
#include "support/fixtures/Exportacoes.h"

namespace test_uFrm_Transparencia {

namespace {

using relatoriosui::filho;

class FormTransparencia : public exportacoesui::FormExportacao {
protected:
    // The two names differ only in case. The monthly form writes to the first and the yearly form
    // to the second, which are separate folders wherever file names are case-sensitive.
    FormTransparencia() : FormExportacao({"Exportar_TRANSPARENCIA", "Exportar_Transparencia"}) {}
    void SetUp() override {
        FormExportacao::SetUp();
        // The payroll year 2019 is deliberately not the first entry, so the presets checked below
        // cannot come from simply taking the top of the list.
        Global().ListaAnos = QStringList{"2020", "2019", "2018"};
    }
    QString le(const char* relativo) const {
        QFile f(pasta.filePath(QLatin1String(relativo)));
        // A file that cannot be opened gives a marker text instead of an empty string, so a failed
        // comparison tells a missing file from an empty one.
        return f.open(QIODevice::ReadOnly) ? cp1252::decode(f.readAll()) : QStringLiteral("<sem arquivo>");
    }
    // Each line's field count as Python's csv module reads the file, and one field.
    QString python(const char* relativo, int linha, int campo) const {
        // linha and campo both count from 0, and a heading, where the file has one, is row 0.
        QProcess py;
        py.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv,sys\n"
                                 "rows=list(csv.reader(open(sys.argv[1],newline='',encoding='cp1252'),delimiter=';'))\n"
                                 "print(' '.join(str(len(r)) for r in rows))\n"
                                 "print(rows[int(sys.argv[2])][int(sys.argv[3])])\n"),
                  pasta.filePath(QLatin1String(relativo)), QString::number(linha), QString::number(campo)});
        py.waitForFinished(30000);
        // The error output is appended, so a Python failure makes the caller's comparison fail and
        // shows its reason there.
        return QString::fromUtf8(py.readAllStandardOutput()) + QString::fromUtf8(py.readAllStandardError());
    }
};

TEST_F(FormTransparencia, MonthlyFileMasksTheCpfQuotesAndGuards) {
    ScriptedDialogsGuard caixas;
    // Eleven digits without punctuation. The mask drops the first three and the last two and keeps
    // the middle six, so 98765432100 becomes ***.654.321-**.
    sql("UPDATE SERVIDORES SET CPF = '98765432100' WHERE IDSERVIDOR = '00000002'");
    // Without a CPF the line gets ***** and the employee is counted in the closing message. The
    // name needs quoting for both the separator and the quotes.
    sql("UPDATE SERVIDORES SET CPF = NULL, SERVIDOR = 'DIEGO; \"FILHO\"' WHERE IDSERVIDOR = '00000004'");
    // Two of the exported employees hold job 0001, so the guarding apostrophe has to appear on
    // both of their lines.
    sql("UPDATE CARGOS SET CARGO = '=AUXILIAR' WHERE IDCARGO = '0001'");
    TFrm_GeraCSV_Transparencia f;
    f.show();
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Exporta dados(CSV) - Transparência"));
    EXPECT_EQ(filho<QComboBox>(f, "LSelecao")->count(), 12);
    EXPECT_EQ(f.LSelecao->currentText(), "01 - Janeiro");
    EXPECT_EQ(filho<QComboBox>(f, "LAno")->currentText(), "2019");
    EXPECT_EQ(filho<QPushButton>(f, "BCSV")->text(), QString::fromUtf8("&Exporta Funções para C S V (Excel)"));

    // Index 5 is June. The whole text of the entry, "06 - Junho", becomes part of the file name.
    f.LSelecao->setCurrentIndex(5);
    f.BCSV->click();
    ASSERT_EQ(caixas->shown.size(), 1);
    EXPECT_EQ(caixas->shown.front(), QString::fromUtf8("Procedimento concluído com sucesso!\r1 servidor(es) sem CPF completo."));
    // This file has no heading line, its amounts use a decimal comma, and each line ends with a
    // semicolon.
    EXPECT_EQ(le("Exportar_TRANSPARENCIA/TRANSPARENCIA_06 - Junho.csv"),
              QString::fromUtf8("00000001;ANA SOUZA;***.456.789-**;0001;'=AUXILIAR;2545,00;\r\n"
                                "00000002;BRUNO LIMA;***.654.321-**;0002;PROFESSOR;1890,00;\r\n"
                                "00000004;\"DIEGO; \"\"FILHO\"\"\";*****;0001;'=AUXILIAR;1500,00;\r\n"));
    // Row 2 is the third employee, as there is no heading. Six values and the closing semicolon
    // make 7 fields.
    EXPECT_EQ(python("Exportar_TRANSPARENCIA/TRANSPARENCIA_06 - Junho.csv", 2, 1), "7 7 7\nDIEGO; \"FILHO\"\n");
    EXPECT_TRUE(f.BCSV->isEnabled());
    EXPECT_TRUE(f.Botao_Fechar->isEnabled());

    // A net of 0 leaves the employee out.
    sql("UPDATE MENSAL SET N_LIQUIDO = 0 WHERE IDSERVIDOR = '00000004' AND MES = '06'");
    caixas->shown.clear();
    f.BCSV->click();
    // The remark about an incomplete CPF is gone, because the only employee without one was left
    // out along with the net of 0.
    EXPECT_EQ(caixas->shown, QStringList{QString::fromUtf8("Procedimento concluído com sucesso!")});
    // The same file went from three lines to two, so a second run replaces it and does not append.
    EXPECT_EQ(le("Exportar_TRANSPARENCIA/TRANSPARENCIA_06 - Junho.csv").count("\r\n"), 2);
}

TEST_F(FormTransparencia, YearlyFileOfTheMarkedEmployeesWithItsGrid) {
    ScriptedDialogsGuard caixas;
    TFrm_TransparenciaFolha f;
    f.show();
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Transparência Folha Orvela"));
    EXPECT_EQ(filho<QPushButton>(f, "BCSV")->text(), "&Exporta Folha para C S V (Excel)");
    EXPECT_EQ(f.LAno->currentText(), "2019");
    f.BCSV->click();
    EXPECT_EQ(caixas->shown, QStringList{QString::fromUtf8("Procedimento concluído com sucesso!")});
    // Here there is a heading, no closing semicolon and no decimals in the amounts. Lines go by
    // month and then by name: two for May, two for June and one for December. Net is pay less
    // discounts, as in 3000 - 555 = 2445. DIEGO, who appears in the monthly file, is not marked
    // for transparency and is missing here.
    EXPECT_EQ(le("Exportar_Transparencia/TransparenciaFolha_2019.csv"),
              QString::fromUtf8("NOME;CPF;CARGO;LOCACAO;N_REMUNERACAO;N_ABONO;N_EVENTUAIS;N_DESCONTOS;N_LIQUIDO;VINCULO;ANO;MES;MATRICULA\r\n"
                                "ANA SOUZA;***.456.789-**;AUXILIAR;SEDE;3000;0;0;555;2445;1;2019;05;00000001\r\n"
                                "BRUNO LIMA;***.654.321-**;PROFESSOR;ESCOLA;2050;0;0;160;1890;2;2019;05;00000002\r\n"
                                "ANA SOUZA;***.456.789-**;AUXILIAR;SEDE;3100;0;0;555;2545;1;2019;06;00000001\r\n"
                                "BRUNO LIMA;***.654.321-**;PROFESSOR;ESCOLA;2050;0;0;160;1890;2;2019;06;00000002\r\n"
                                "ANA SOUZA;***.456.789-**;AUXILIAR;SEDE;3000;0;0;0;3000;1;2019;12;00000001\r\n"));
    // Thirteen fields in each of six rows, the heading and five lines. Field 12 is the last, so
    // the line has no empty field after it.
    EXPECT_EQ(python("Exportar_Transparencia/TransparenciaFolha_2019.csv", 0, 12), "13 13 13 13 13 13\nMATRICULA\n");
    ui::DBGrid* grade = filho<ui::DBGrid>(f, "DBGrid1");
    // The grid shows one column fewer than the 13 of the file.
    EXPECT_EQ(grade->columns(), 12);
    EXPECT_EQ(grade->columnTitle(10), QString::fromUtf8("Líquido"));
    EXPECT_EQ(grade->dataSet()->recordCount(), 5);
    // The gauge ends at the number of records exported, the same five that the grid holds.
    EXPECT_EQ(f.Gauge1->value(), 5);
}

TEST_F(FormTransparencia, AnEmptyYearListRefusesBothAndBothAreRegistered) {
    ScriptedDialogsGuard caixas;
    // Emptied before the forms are created, so that neither can preset a year.
    Global().ListaAnos = QStringList{};
    TFrm_GeraCSV_Transparencia m;
    m.show();
    m.BCSV->click();
    TFrm_TransparenciaFolha a;
    a.show();
    a.BCSV->click();
    // One dialog guard collects the messages of both forms, so two equal entries mean one refusal
    // from each.
    EXPECT_EQ(caixas->shown, (QStringList{QString::fromUtf8("Atenção, informe o ano"), QString::fromUtf8("Atenção, informe o ano")}));
    EXPECT_TRUE(QDir(pasta.filePath("Exportar_TRANSPARENCIA")).isEmpty());
    EXPECT_TRUE(QDir(pasta.filePath("Exportar_Transparencia")).isEmpty());
    RegistraFormulariosExportacoes();
    for (const char* f : {"TFrm_GeraCSV_Transparencia", "TFrm_TransparenciaFolha"})
        EXPECT_TRUE(ui::registeredForms().contains(QLatin1String(f))) << f;
}

}  // namespace

}  // namespace test_uFrm_Transparencia
