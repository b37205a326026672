// A report is known by its title: the preview's caption, the PDF's document
// title and the file name the save dialog proposes, for reports that print the
// request's title and for the payslips, which print none.
#include <gtest/gtest.h>

#include <QAction>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "core/uGlobal.h"
#include "core/ui/PrincipalTestSupport.h"
#include "core/ui/uFrm_Principal.h"
#include "platform/report/ui/ReportPreview.h"
#include "reports/selection/ui/RegistraSelecao.h"
#include "reports/selection/ui/uFrm_MesAno.h"
#include "reports/support/DialogosRelatorio.h"
#include "support/ScriptedDialogs.h"
#include "support/WhenModal.h"

namespace test_TitulosRelatorio {

namespace {

using namespace principaltest;
using namespace relatoriosui;

class TitulosRelatorio : public FixtureDialogos {
protected:
    void SetUp() override {
        FixtureDialogos::SetUp();
        relatorios::RegistraRelatoriosMensais();
        janela();
    }
};

// Runs the external pdfinfo program, which has to be on the search path, and reads its "Title:"
// line. The result is empty when there is no such line or the program did not run.
QString tituloPdf(const QString& arquivo) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {arquivo});
    // False as well when the program could not be started, so a machine without it fails here and
    // not only on the title.
    EXPECT_TRUE(p.waitForFinished(20000));
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (l.startsWith(QStringLiteral("Title:"))) return l.mid(6).trimmed();
    return {};
}

TEST_F(TitulosRelatorio, PreviewCaptionPdfTitleAndProposedFileName) {
    struct Caso {
        const char* item;
        const char* titulo;
    };
    const Caso casos[] = {{"Holerites1", "Holerites"}, {"ResumoGeral1", "Resumo Geral"}};
    QTemporaryDir dir;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        // A new guard for each item, so proposedFiles below counts the saves of this item alone.
        ScriptedDialogsGuard caixas;
        const QString arquivo = dir.filePath(QString::fromUtf8(c.titulo) + QStringLiteral(".pdf"));
        // The scripted answer of the save dialog: the full path the PDF is written to, apart from
        // the name the dialog proposes.
        caixas->files.push_back(arquivo);
        QString legenda;
        auto dialogo = whenModal<TFrm_MesAno>([&](TFrm_MesAno* d) {
            // Armed from inside the first handler, before the click that opens the preview,
            // because that click returns only after the preview has closed.
            whenModal<report::ReportPreview>([&](report::ReportPreview* p) {
                legenda = p->windowTitle();
                // Saves while the preview is still open; accept() then closes it and hands control
                // back to the month dialog.
                p->findChild<QToolButton*>(QStringLiteral("Botao_Salvar"))->click();
                p->accept();
            });
            d->Botao_VisualizarClick();
            d->reject();
        });
        janela().acao(QLatin1String(c.item))->trigger();
        ASSERT_TRUE(*dialogo);
        // The flag of the inner watcher is not kept, so this is what shows that the preview really
        // came up and was handled.
        EXPECT_TRUE(modalWatchersDone(3000));
        EXPECT_EQ(legenda, QString::fromUtf8(c.titulo));
        ASSERT_EQ(caixas->proposedFiles.size(), 1);
        // The proposal is a bare file name, while the file itself goes to the scripted path.
        EXPECT_EQ(caixas->proposedFiles.front(), QString::fromUtf8(c.titulo) + QStringLiteral(".pdf"));
        EXPECT_EQ(tituloPdf(arquivo), QString::fromUtf8(c.titulo));
    }
}

TEST(NomeArquivoRelatorio, ProposedFileNameKeepsWhatAFileNameCanHold) {
    struct Caso {
        const char* titulo;
        const char* arquivo;
    };
    // Characters a file name cannot hold become spaces, runs of spaces shrink to one and the ends
    // are trimmed: "Geral : 0001" ends as "Geral 0001". When nothing is left, as for "///", the
    // name falls back to "Relatório.pdf".
    const Caso casos[] = {
        {"Holerites", "Holerites.pdf"},
        {"Resumo Geral : 0001 - JOSÉ", "Resumo Geral 0001 - JOSÉ.pdf"},
        {"Folha 01/2019", "Folha 01 2019.pdf"},
        {"  a*b?c\"d<e>f|g\\h  ", "a b c d e f g h.pdf"},
        {"", "Relatório.pdf"},
        {"///", "Relatório.pdf"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(report::proposedFileName(QString::fromUtf8(c.titulo)), QString::fromUtf8(c.arquivo)) << c.titulo;
}

}  // namespace

}  // namespace test_TitulosRelatorio
