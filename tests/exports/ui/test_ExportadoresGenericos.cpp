// The generic exporters on each of the four forms that carry them, reached
// by object name: the nine hidden buttons, the four files in EXPORTAR (made
// when missing) with one line or record per row of the form's set, the
// visible workbook handed to the opener, and failures that write nothing,
// name their cause and leave the buttons usable.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "core/uGlobal.h"
#include "core/ui/uFrm_Principal.h"
#include "exports/ExportadorGenerico.h"
#include "exports/ui/ExportadoresGenericos.h"
#include "exports/ui/uFrm_GeraCSV.h"
#include "exports/ui/uFrm_GeraCSV_Geral.h"
#include "exports/ui/uFrm_Transparencia.h"
#include "platform/dataset/DataSet.h"
#include "exports/ui/FormExportacao.h"
#include "reports/support/DialogosRelatorio.h"
#include "statutory/ui/uFrm_Manad.h"
#include "support/ScriptedDialogs.h"
#include "support/fixtures/Exportacoes.h"

namespace test_ExportadoresGenericos {
namespace {

using relatoriosui::filho;

// Runs the same two tests on four dialogs, driven by a table that gives each form a factory and a
// row counter. One test clicks the export buttons and holds the files against the form's own row
// count, partly through Python and xmllint; the other makes first the folder and then the opener
// fail. The fixture swaps the spreadsheet opener for a lambda that records the URL and returns the
// answer the test has set, so no program is started. That lambda refers to the fixture, so the
// former opener has to be put back before the fixture goes away.
QString u8(const char* s) { return QString::fromUtf8(s); }

// The expected count is read from the form itself and not written as a constant, so a change to
// the fixture's rows needs no change here. The pointer from cria belongs to the caller.
struct Formulario {
    const char* nome;
    std::function<QDialog*()> cria;
    // The rows the form's set holds on the fixture, as its own statement reads them.
    std::function<int(QDialog*)> linhas;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the type's namespace;
// without it a failing parameter would be printed as raw bytes.
void PrintTo(const Formulario& f, std::ostream* os) { *os << f.nome; }

// The cast is unchecked, so F must be the class that the same table entry creates. A form without
// its set gives -1, which fails the test's check for rows instead of dereferencing null.
template <class F>
int linhasDe(QDialog* d) {
    auto* f = static_cast<F*>(d);
    return f->cdsDados ? f->cdsDados->recordCount() : -1;
}

const Formulario kFormularios[] = {
    {"TFrm_GeraCSV", [] { return new TFrm_GeraCSV; }, linhasDe<TFrm_GeraCSV>},
    {"TFrm_GeraCSV_Transparencia", [] { return new TFrm_GeraCSV_Transparencia; }, linhasDe<TFrm_GeraCSV_Transparencia>},
    {"TFrm_GeraCSV_Geral", [] { return new TFrm_GeraCSV_Geral; }, linhasDe<TFrm_GeraCSV_Geral>},
    {"TFrm_Manad", [] { return new TFrm_Manad(nullptr); }, linhasDe<TFrm_Manad>},
};

// Object name and expected caption; the ampersand marks the shortcut key and is part of the text
// that is compared.
const char* const kBotoes[][2] = {
    {"Botao_Gerar_csv", "&Exporta Funções para C S V (Excel)"},
    {"Botao_Gerar_txt", "&Exporta Funções para T X T"},
    {"Botao_Gerar_xml", "&Exporta Funções para X M L"},
    {"Botao_Gerar_excelV", "&Exporta Funções para E X C E L (Visível)"},
    {"Botao_Gerar_excelO", "&Exporta Funções para E X C E L (Oculto)"},
    {"BitBtn1", "&Importa Funções do E X C E L (Oculto)"},
    {"BitBtn2", "&Importa Funções do C S V (Excel)"},
    {"BitBtn3", "&Importa Funções do T X T"},
    {"BitBtn4", "&Importa Funções do X M L"},
};
// The buttons that must be enabled again after a run, whether it succeeded or failed.
const char* const kOcupados[] = {"Botao_Gerar_excelO", "Botao_Gerar_excelV", "Botao_Gerar_csv",
                                 "Botao_Gerar_txt",    "Botao_Gerar_xml",    "Botao_Fechar"};

class ExportadoresGenericos : public exportacoesui::FormExportacao, public ::testing::WithParamInterface<Formulario> {
protected:
    // The base set-up comes first because it supplies the connection and the start-up folder; the
    // year list and the opener are then in place before the form is created.
    void SetUp() override {
        FormExportacao::SetUp();
        Global().ListaAnos = QStringList{QStringLiteral("2019")};
        anterior = DefineAbridorPlanilha([this](const QUrl& u) {
            abertos << u;
            return abridorResponde;
        });
        form.reset(GetParam().cria());
        form->show();
        // The cast gives null for the other forms, so each selection is made just on the form it
        // is meant for.
        if (auto* siope = dynamic_cast<TFrm_GeraCSV*>(form.get())) siope->LSelecao->setCurrentIndex(2);   // May and June
        if (auto* mensal = dynamic_cast<TFrm_GeraCSV_Transparencia*>(form.get())) mensal->LSelecao->setCurrentIndex(4);
    }
    void TearDown() override {
        // The form goes first, while the connection and the replaced opener still exist.
        form.reset();
        DefineAbridorPlanilha(anterior);
        FormExportacao::TearDown();
    }
    // QAbstractButton::click works on a hidden button but does nothing on a disabled one, so a
    // button left disabled by an earlier run would show up as a missing file or message.
    void clica(const char* nome) { filho<QPushButton>(*form, nome)->click(); }
    // The path comes from the exporter itself, so the tests follow its file names.
    QString caminho(exportador::Formato f) const { return exportador::Caminho(pasta.path(), f); }
    void botoesUsaveis() {
        for (const char* b : kOcupados) EXPECT_TRUE(filho<QPushButton>(*form, b)->isEnabled()) << b;
    }

    std::unique_ptr<QDialog> form;
    AbridorPlanilha anterior;
    QList<QUrl> abertos;
    bool abridorResponde = true;
};

TEST_P(ExportadoresGenericos, HiddenButtonsWriteTheFourFilesOfTheFormsRows) {
    ScriptedDialogsGuard caixas;
    for (const auto& [nome, texto] : kBotoes) {
        auto* b = filho<QPushButton>(*form, nome);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), u8(texto)) << nome;
        // The form is already shown, so a button that is not visible here has been hidden on its
        // own account.
        EXPECT_FALSE(b->isVisible()) << nome;
    }
    // The folder must be missing at this point for the exports to prove that they create it.
    ASSERT_FALSE(QDir(pasta.filePath(QStringLiteral("EXPORTAR"))).exists());

    for (const char* b : {"Botao_Gerar_csv", "Botao_Gerar_txt", "Botao_Gerar_xml", "Botao_Gerar_excelO"}) clica(b);
    const int linhas = GetParam().linhas(form.get());
    ASSERT_GT(linhas, 0) << "the fixture gives this form rows";
    // Four exports have run by now and none has moved the gauge or called the opener; the visible
    // workbook does both.
    EXPECT_EQ(form->findChild<QProgressBar*>(QStringLiteral("Gauge1"))->value(), 0) << "the hidden copy leaves the gauge";
    EXPECT_TRUE(abertos.isEmpty());
    clica("Botao_Gerar_excelV");
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(abertos.front(), QUrl::fromLocalFile(caminho(exportador::Formato::Planilha)));
    EXPECT_EQ(form->findChild<QProgressBar*>(QStringLiteral("Gauge1"))->value(), 1);
    // One message for each export: four from the loop and one from the visible workbook.
    EXPECT_EQ(caixas->shown, QStringList(5, u8("Procedimento concluído com sucesso!")));
    botoesUsaveis();

    // The "Importa" buttons run the exports; the first does nothing.
    QFile::remove(caminho(exportador::Formato::Csv));
    // The CSV was deleted just before, so its presence afterwards shows that this button wrote it
    // again.
    clica("BitBtn2");
    EXPECT_TRUE(QFile::exists(caminho(exportador::Formato::Csv)));
    clica("BitBtn1");
    // BitBtn2 brings the count from five to six; BitBtn1 must add no message.
    EXPECT_EQ(caixas->shown.size(), 6);

    QFile csv(caminho(exportador::Formato::Csv)), txt(caminho(exportador::Formato::Txt));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly) && txt.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    EXPECT_EQ(bytes, txt.readAll());
    // One line more than the rows, for the labels.
    EXPECT_EQ(bytes.count("\r\n"), linhas + 1);
    EXPECT_EQ(QFile(caminho(exportador::Formato::Xml)).size() > 0, true);

    // Independent readers: the XML well-formed with a record per row, the
    // CSV four fields a line (three and the closing separator), the workbook
    // a row per row and its labels.
    QProcess py;
    // With -c the paths start at sys.argv[1], so their order here must match the script: XML, CSV,
    // workbook. For 4 rows the output would be Orvela 4, then 5 [4], then 5; the single number in
    // brackets means that the CSV lines all have the same number of fields.
    py.start(QStringLiteral("python3"),
             {QStringLiteral("-c"),
              QStringLiteral(
                  "import sys, csv, zipfile, re, xml.etree.ElementTree as ET\n"
                  "x = ET.parse(sys.argv[1]).getroot()\n"
                  "print(x.tag, len(x.findall('Funcao')))\n"
                  "rows = list(csv.reader(open(sys.argv[2], newline='', encoding='cp1252'), delimiter=';'))\n"
                  "print(len(rows), sorted(set(len(r) for r in rows)))\n"
                  "z = zipfile.ZipFile(sys.argv[3])\n"
                  "s = z.read('xl/worksheets/sheet1.xml').decode()\n"
                  "print(len(re.findall('<row ', s)))\n"),
              caminho(exportador::Formato::Xml), caminho(exportador::Formato::Csv), caminho(exportador::Formato::Planilha)});
    // waitForFinished also returns false when the program could not be started, so the test needs
    // python3, and xmllint below, on the machine.
    ASSERT_TRUE(py.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()),
              QStringLiteral("Orvela %1\n%2 [4]\n%3\n").arg(linhas).arg(linhas + 1).arg(linhas + 1))
        << py.readAllStandardError().constData();
    QProcess x;
    x.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), caminho(exportador::Formato::Xml)});
    ASSERT_TRUE(x.waitForFinished(30000));
    EXPECT_EQ(x.exitCode(), 0) << x.readAllStandardError().constData();
}

TEST_P(ExportadoresGenericos, FailuresNameTheirCauseAndWriteNothing) {
    ScriptedDialogsGuard caixas;
    // A file where the folder should be.
    QFile bloqueio(pasta.filePath(QStringLiteral("EXPORTAR")));
    // Opening and closing is enough to leave an empty file called EXPORTAR, and no folder can be
    // made under a name that is taken.
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    clica("Botao_Gerar_txt");
    clica("Botao_Gerar_excelO");
    const QString semPasta = u8("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(bloqueio.fileName()));
    EXPECT_EQ(caixas->shown, (QStringList{semPasta, semPasta}));
    // Checked before the indexing below, which would otherwise run past the end if a message were
    // missing.
    ASSERT_EQ(caixas->log.size(), 2u);
    EXPECT_EQ(caixas->log[0].icon, Dialogs::Icon::Warning);
    EXPECT_EQ(caixas->log[1].caption, "Erro");
    EXPECT_EQ(caixas->log[1].icon, Dialogs::Icon::Warning);
    botoesUsaveis();

    // The workbook written but nothing to open it.
    QFile::remove(bloqueio.fileName());
    caixas->shown.clear();
    caixas->log.clear();
    // The lambda reads this flag when it is called, so setting it after SetUp still takes effect.
    abridorResponde = false;
    clica("Botao_Gerar_excelV");
    // The failed runs above never reached the opener; this one hands over its workbook once.
    ASSERT_EQ(abertos.size(), 1);
    // The whole list is compared, so a success message beside the failure would fail the test.
    EXPECT_EQ(caixas->shown, QStringList{u8("Não foi possível abrir a planilha %1: nenhum programa a abriu.")
                                             .arg(QDir::toNativeSeparators(caminho(exportador::Formato::Planilha)))});
    EXPECT_EQ(caixas->log[0].caption, "Erro");
    botoesUsaveis();
}

// The form's name becomes part of the test's name, where GoogleTest accepts letters, digits and
// underscores and requires each name to be unique.
INSTANTIATE_TEST_SUITE_P(Formularios, ExportadoresGenericos, ::testing::ValuesIn(kFormularios),
                         [](const ::testing::TestParamInfo<Formulario>& i) { return std::string(i.param.nome); });

}  // namespace
}  // namespace test_ExportadoresGenericos
