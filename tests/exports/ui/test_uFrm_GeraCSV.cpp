// The SIOPE form: controls, the file in Exportar_SIOPE read back by Python's
// csv module, and a refused run that keeps the earlier file.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/uGlobal.h"
#include "core/ui/uFrm_Principal.h"
#include "exports/ui/RegistraFormularios.h"
#include "exports/ui/uFrm_GeraCSV.h"
#include "exports/ui/FormExportacao.h"
#include "reports/support/DialogosRelatorio.h"
#include "support/ScriptedDialogs.h"
#include "support/fixtures/Exportacoes.h"

namespace {

using relatoriosui::filho;

// Works the SIOPE form as a user would: chooses the third bimester, clicks BCSV and looks at the
// messages, the buttons and the file. One test runs on the untouched fixture and has Python parse
// the result; the other first spoils a category in the database, so the refusal has to travel from
// the stored data through the form to the dialog. Scripted dialogs collect the messages in both.
class FormSiope : public exportacoesui::FormExportacao {
protected:
    FormSiope() : FormExportacao({"Exportar_SIOPE"}) {}
    QString arquivo() const { return pasta.filePath(QStringLiteral("Exportar_SIOPE/SIOPE_03 - Bimestre.csv")); }
    // An unreadable file gives an empty array, which cannot equal the earlier content, so a lost
    // file fails the comparison.
    static QByteArray le(const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(FormSiope, ControlsAndTheFileOfABimester) {
    ScriptedDialogsGuard caixas;
    TFrm_GeraCSV f;
    f.show();
    EXPECT_EQ(f.windowTitle(), "Exporta dados(CSV) - SIOPE");
    EXPECT_EQ(filho<QComboBox>(f, "LSelecao")->count(), 6);
    EXPECT_EQ(f.LSelecao->currentText(), "01 - Bimestre");
    EXPECT_FALSE(f.LSelecao->isEditable());
    EXPECT_EQ(filho<QComboBox>(f, "LAno")->currentText(), "2019");
    EXPECT_EQ(f.LAno->count(), 3);
    EXPECT_EQ(filho<QListWidget>(f, "ListBox1")->count(), 9);
    EXPECT_EQ(filho<QPushButton>(f, "BCSV")->text(), QString::fromUtf8("&Exporta Funções para C S V (Excel)"));
    EXPECT_EQ(filho<QPushButton>(f, "Botao_Fechar")->text(), "&Fechar");

    // Index 2 is 03 - Bimestre, the text that also ends the file name.
    f.LSelecao->setCurrentIndex(2);
    f.BCSV->click();
    EXPECT_EQ(caixas->shown, QStringList{QString::fromUtf8("Procedimento concluído com sucesso!")});
    EXPECT_TRUE(f.BCSV->isEnabled());
    EXPECT_TRUE(f.Botao_Fechar->isEnabled());
    // One step for each employee line: two employees in two months.
    EXPECT_EQ(f.Gauge1->value(), 4);

    // Read back by an independent reader: 17 fields on the T lines, 19 on the I lines.
    QProcess py;
    py.start(QStringLiteral("python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import csv,sys\n"
                             "rows=list(csv.reader(open(sys.argv[1],newline='',encoding='cp1252'),delimiter=';'))\n"
                             "print(' '.join(r[0]+str(len(r)) for r in rows))\n"
                             "print(rows[2][4]+'|'+rows[5][11])\n"),
              arquivo()});
    ASSERT_TRUE(py.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()),
              QString::fromUtf8("T17 T17 I19 I19 T17 I19 I19\nANA SOUZA|Professor - Educação Infantil\n"))
        << py.readAllStandardError().constData();
}

TEST_F(FormSiope, ASeparatorInACategoryRefusesAndKeepsTheEarlierFile) {
    ScriptedDialogsGuard caixas;
    QFile antigo(arquivo());
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("anterior\r\n");
    antigo.close();
    {
        // The block ends the transaction before the form opens, and the commit lets the form's own
        // reads see the change.
        db::Transaction tr(banco());
        // Both employees have category 10, so the message names the first of them, 00000001.
        db::Statement s(tr, QStringLiteral("UPDATE CATEGORIACODIGO SET CATEGORIA = 'PROF; II' WHERE I_CODIGO = 10"));
        s.execute();
        tr.commit();
    }
    TFrm_GeraCSV f;
    f.show();
    f.LSelecao->setCurrentIndex(2);
    f.BCSV->click();
    ASSERT_EQ(caixas->shown.size(), 1);
    EXPECT_EQ(caixas->shown.front(),
              QString::fromUtf8("Atenção, procedimento cancelado! Servidor : 00000001, campo Categoria: contém o separador \";\""));
    EXPECT_EQ(le(arquivo()), "anterior\r\n");
    // The listing takes in hidden files, so a partly written file left beside the old one would be
    // noticed.
    EXPECT_EQ(QDir(pasta.filePath("Exportar_SIOPE")).entryList(QDir::Files | QDir::Hidden), QStringList{"SIOPE_03 - Bimestre.csv"});
    EXPECT_TRUE(f.BCSV->isEnabled());
    EXPECT_TRUE(f.Botao_Fechar->isEnabled());

    // Registration makes the form known under its class name, separately from the instance created
    // above.
    RegistraFormulariosExportacoes();
    EXPECT_TRUE(ui::registeredForms().contains(QStringLiteral("TFrm_GeraCSV")));
}

}  // namespace
