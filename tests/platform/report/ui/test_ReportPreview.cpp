/*
 * Builds small report documents and checks them after export to PDF, CSV, HTML and plain text, and
 * in the preview window. One helper makes the sample document, and two others read PDFs back with
 * outside command-line tools, which must be on the path. The render tests look at content, at what
 * a failed export leaves on disk and at text measurement under different font resolutions. The
 * preview tests click the real buttons while scripted answers stand in for the file and printer
 * dialogs.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "platform/report/Engine.h"
#include "platform/report/Render.h"
#include "platform/report/ui/ReportPreview.h"
#include "platform/text/Cp1252.h"
#include "support/ScriptedDialogs.h"
#include "support/WhenModal.h"

namespace test_ReportPreview {

using namespace report;

namespace {

// A listing-like document of `pages` pages whose page header says which part
// and page it is, and one row per page with accented text.
Document parte(const QString& nome, int pages, const QImage& logo = {}) {
    PageSetup s;
    s.orientation = Orientation::Landscape;
    Engine e(s, nome);
    BandDef ph;
    ph.name = QStringLiteral("PageHeaderBand1");
    ph.height = 20;
    ph.beforePrint = [nome, logo](BandContext& c) {
        if (!logo.isNull()) c.add(Item::picture(QStringLiteral("Imagem"), QRectF(0, 0, 30, 18), logo));
        c.add(Item::label(QStringLiteral("Titulo"), QRectF(32, 0, 150, 5), QStringLiteral("Relatório ") + nome));
        // The label ends at 217 + 60 = 277 mm, the full printable width of a landscape page, so
        // the page number closes the line. The plain text test relies on that.
        c.add(Item::label(QStringLiteral("QRSysData3"), QRectF(217, 0, 60, 5), QStringLiteral("Pág.  %1").arg(c.pageNumber()),
                          Font{}, Align::Right));
    };
    e.setPageHeader(ph);
    BandDef det;
    det.name = QStringLiteral("DetailBand1");
    // Header and row take 20 + 150 = 170 of the 190 mm available, so a second row can't fit and
    // the number of rows is the number of pages.
    det.height = 150;
    det.beforePrint = [](BandContext& c) {
        c.setBackground(QColor(0xC0, 0xC0, 0xC0));
        c.add(Item::label(QStringLiteral("NOME"), QRectF(0, 0, 80, 5), QStringLiteral("JOSÉ; \"AÇÃO\"")));
        c.add(Item::label(QStringLiteral("VALOR"), QRectF(100, 0, 30, 5), c.text(QStringLiteral("V")), Font{}, Align::Right));
    };
    Rows rows({QStringLiteral("V")});
    // The value is a ready text with a two-digit ending, "1.234,01" for page 1, so a line in an
    // export can be traced to its page.
    for (int i = 1; i <= pages; ++i) rows.append({db::Value(QStringLiteral("1.234,%1").arg(i, 2, 10, QLatin1Char('0')))});
    e.run(rows, det);
    return e.finish();
}

QString pdfText(const QString& pdf) {
    QProcess p;
    // The "-" sends the text to standard output, and -layout keeps items of one line side by side.
    // If the tool can't be run the result is empty and the searches for text fail.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(20000);
    // "Pages:" is six characters long, so the count starts after it. A missing or unreadable PDF
    // has no such line and gives -1, which matches no expected count.
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (l.startsWith(QLatin1String("Pages:"))) return l.mid(6).trimmed().toInt();
    return -1;
}

QImage logo() {
    QImage i(40, 40, QImage::Format_RGB32);
    i.fill(QColor(0, 90, 160));
    return i;
}

TEST(ReportRender, PdfHoldsSearchableTextWithAccentsAndPageNumbers) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    writePdf({parte(QStringLiteral("A"), 2)}, pdf);
    EXPECT_EQ(pdfPages(pdf), 2);
    const QString texto = pdfText(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório A"))) << texto.toStdString();
    // The layout of pdftotext may shrink the two blanks of the label to one, so both forms are
    // accepted.
    EXPECT_TRUE(texto.contains(QStringLiteral("Pág. 1")) || texto.contains(QStringLiteral("Pág.  1"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Pág. 2")) || texto.contains(QStringLiteral("Pág.  2")));
    EXPECT_TRUE(texto.contains(QStringLiteral("JOSÉ; \"AÇÃO\"")));
}

TEST(ReportRender, CsvHasOneLinePerBandInstanceInWindows1252) {
    const QByteArray csv = toCsv({parte(QStringLiteral("A"), 2)});
    const QStringList l = cp1252::decode(csv).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // A band becomes a line and its items the fields, separated by semicolons. The name contains a
    // semicolon and quotes, so its field is quoted and the inner quotes are doubled.
    EXPECT_EQ(l, (QStringList{QStringLiteral("Relatório A;Pág.  1"), QStringLiteral("\"JOSÉ; \"\"AÇÃO\"\"\";1.234,01"),
                              QStringLiteral("Relatório A;Pág.  2"), QStringLiteral("\"JOSÉ; \"\"AÇÃO\"\"\";1.234,02")}));
    // In UTF-8 the same letter would be the two bytes C3 B3, so this fails if the encoding
    // changes. The escape ends before the "r", which is no hex digit.
    EXPECT_TRUE(csv.contains("Relat\xf3rio"));   // ó as one Windows-1252 byte
}

TEST(ReportRender, HtmlIsOneUtf8FileWithThePicturesInside) {
    const QString html = QString::fromUtf8(toHtml({parte(QStringLiteral("A"), 2, logo())}));
    EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    // The logo is in the header of both pages and is embedded once per page, so two pages give two
    // copies.
    EXPECT_EQ(html.count(QStringLiteral("src=\"data:image/jpeg;base64,")), 2);
    EXPECT_EQ(html.count(QStringLiteral("class=\"p\"")), 2);
    EXPECT_TRUE(html.contains(QStringLiteral("Relatório A")));
    EXPECT_FALSE(html.contains(QStringLiteral("<a ")));
}

TEST(ReportRender, PlainTextIsAReadableGrid) {
    const QString t = cp1252::decode(toText({parte(QStringLiteral("A"), 2)}));
    // The form feed stands between pages and not after the last one; otherwise the split would
    // give a third, empty part.
    const QStringList pags = t.split(QLatin1Char('\f'));
    ASSERT_EQ(pags.size(), 2);
    EXPECT_TRUE(pags[0].contains(QStringLiteral("Relatório A")));
    // The line break must follow the number directly, so a line may not be padded with blanks at
    // its end.
    EXPECT_TRUE(pags[0].contains(QRegularExpression(QStringLiteral("Pág\\.  1\\r\\n"))));
    EXPECT_TRUE(pags[1].contains(QStringLiteral("JOSÉ; \"AÇÃO\"")));
}

// An export is put in place whole or not at all: a failure while it is
// written or at the moment it would replace the file leaves the file that
// was there as it was, and no partial or temporary file beside it.
TEST(ReportRender, AFailedExportLeavesTheOldFileWholeAndNoPartialFile) {
    // The hook is shared by the whole program. A destructor clears it even when an ASSERT leaves
    // the test early; otherwise later exports would fail too.
    struct Restaura {
        ~Restaura() { setBeforeExportCommit({}); }
    } restaura;
    const Composite doc{parte(QStringLiteral("A"), 2)};
    const QByteArray antigo = "relatorio anterior\r\n";
    const std::function<void(QSaveFile&)> falhas[] = {
        [](QSaveFile& f) {   // the device fails after part of the file was written
            f.write("%PDF-parcial");
            // After cancelWriting() the commit of a QSaveFile fails and the target stays
            // untouched. saveAs has to turn that into an exception, since the hook itself returns
            // normally in this case.
            f.cancelWriting();
        },
        [](QSaveFile&) { throw std::runtime_error("disco cheio"); },
    };
    for (const char* ext : {"pdf", "html", "csv", "txt"}) {
        for (const auto& falha : falhas) {
            // A new directory for each combination of format and failure, so a leftover counted
            // below can only come from this export.
            QTemporaryDir dir;
            const QString caminho = dir.filePath(QStringLiteral("r.") + QLatin1String(ext));
            {
                // The inner block closes the file, so the old content is on disk before the export
                // tries to replace it.
                QFile f(caminho);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(antigo);
            }
            setBeforeExportCommit(falha);
            EXPECT_THROW(saveAs(doc, caminho), std::runtime_error) << ext;
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ext;
            EXPECT_EQ(f.readAll(), antigo) << ext;
            // Hidden and system files are included in the listing because a temporary file with
            // such a name would otherwise go unnoticed.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                      QStringList{QStringLiteral("r.") + QLatin1String(ext)})
                << ext;
        }
        // Without a failure the new export takes the old file's place, alone.
        setBeforeExportCommit({});
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("r.") + QLatin1String(ext));
        {
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(antigo);
        }
        saveAs(doc, caminho);
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray novo = f.readAll();
        EXPECT_NE(novo, antigo) << ext;
        if (QLatin1String(ext) == QLatin1String("pdf")) {
            EXPECT_TRUE(novo.startsWith("%PDF")) << ext;
            EXPECT_EQ(pdfPages(caminho), 2);
        } else if (QLatin1String(ext) == QLatin1String("csv")) {
            // The saved file must hold the same bytes as the in-memory export, which ties saveAs
            // to the function tested above.
            EXPECT_EQ(novo, toCsv(doc));
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1) << ext;
    }
}

// Text is measured at one resolution whatever the screen's: the same document
// under another font DPI (a child run of this program writes its dump).
TEST(ReportRender, DumpIsTheSameUnderAnyScreenFontDpi) {
    // Set only in the child runs started below. It names the file for the dump and also makes the
    // child return early; without that, a child would start children of its own.
    const QByteArray saida = qgetenv("TESSEL_DUMP_SAIDA");
    Engine e(PageSetup{});
    BandDef b;
    b.name = QStringLiteral("DetailBand1");
    b.height = 4;
    Item t = Item::label(QStringLiteral("Texto"), QRectF(0, 0, 25, 4),
                         QStringLiteral("palavras que quebram em linhas conforme a largura medida do texto"));
    t.wordWrap = true;
    b.items = {t};
    // Repeating the wrapped band lets a small difference in measured height add up over the
    // positions that follow and possibly move a page break.
    for (int i = 0; i < 40; ++i) e.band(b, nullptr);
    const QString dump = report::dump(e.finish(), {true});
    if (!saida.isEmpty()) {
        QFile f(QString::fromLocal8Bit(saida));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dump.toUtf8());
        return;
    }
    QTemporaryDir dir;
    for (const char* dpi : {"96", "144"}) {
        const QString arq = dir.filePath(QStringLiteral("dump%1").arg(QLatin1String(dpi)));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Qt reads this variable when the application starts, so changing it inside the running
        // program would have no effect. The rest of the environment is copied so that the child
        // starts under the same conditions.
        env.insert(QStringLiteral("QT_FONT_DPI"), QLatin1String(dpi));
        env.insert(QStringLiteral("TESSEL_DUMP_SAIDA"), arq);
        p.setProcessEnvironment(env);
        // The filter must spell this test's own name. After a rename the child would run nothing,
        // write no file, and the open below would fail.
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ReportRender.DumpIsTheSameUnderAnyScreenFontDpi")});
        ASSERT_TRUE(p.waitForFinished(60000));
        QFile f(arq);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << dpi;
        EXPECT_EQ(QString::fromUtf8(f.readAll()), dump) << "QT_FONT_DPI " << dpi;
    }
}

// Widgets are found by object name, so renaming one in the window needs the same change in these
// tests.
QString labelPagina(ReportPreview& p) { return p.findChild<QLabel*>(QStringLiteral("Label_Pagina"))->text(); }
void clica(ReportPreview& p, const char* nome) { p.findChild<QToolButton*>(QLatin1String(nome))->click(); }

TEST(ReportPreview, CompositeIsPagedZoomedPrintedAndSavedAsOne) {
    ScriptedDialogsGuard caixas;
    QTemporaryDir dir;
    ReportPreview p({parte(QStringLiteral("A"), 2), parte(QStringLiteral("B"), 1)});
    // A fixed size gives the two fitting modes a known area to work with. Fitting the page width
    // must give a larger zoom than fitting the whole page.
    p.resize(1200, 800);
    p.show();
    EXPECT_DOUBLE_EQ(p.zoom(), 1.2);
    EXPECT_EQ(labelPagina(p), QStringLiteral("1 de 3"));
    clica(p, "Botao_Proxima");
    EXPECT_EQ(labelPagina(p), QStringLiteral("2 de 3"));
    clica(p, "Botao_Ultima");
    EXPECT_EQ(labelPagina(p), QStringLiteral("3 de 3"));
    // Going forward on the last page stays there, and the label must not run past "3 de 3".
    clica(p, "Botao_Proxima");
    EXPECT_EQ(labelPagina(p), QStringLiteral("3 de 3"));
    clica(p, "Botao_Anterior");
    clica(p, "Botao_Primeira");
    EXPECT_EQ(labelPagina(p), QStringLiteral("1 de 3"));
    clica(p, "Botao_PaginaInteira");
    const double inteira = p.zoom();
    clica(p, "Botao_Largura");
    EXPECT_GT(p.zoom(), inteira);
    clica(p, "Botao_Zoom");
    EXPECT_DOUBLE_EQ(p.zoom(), 1.2);

    // Cancelling the printer dialog prints nothing; choosing a file prints every part.
    const QString impresso = dir.filePath(QStringLiteral("impresso.pdf"));
    // One answer is used per click on the print button: the empty one stands for a cancelled
    // dialog, the second for a chosen file.
    caixas->printFiles = {QString(), impresso};
    clica(p, "Botao_Imprimir");
    EXPECT_FALSE(QFile::exists(impresso));
    clica(p, "Botao_Imprimir");
    EXPECT_EQ(pdfPages(impresso), 3);
    const QString texto = pdfText(impresso);
    EXPECT_LT(texto.indexOf(QStringLiteral("Relatório A")), texto.indexOf(QStringLiteral("Relatório B")));

    for (const char* ext : {"pdf", "html", "csv", "txt"})
        caixas->files.push_back(dir.filePath(QStringLiteral("salvo.") + QLatin1String(ext)));
    // A name without an extension is saved as PDF with ".pdf" added, which is the file checked
    // below. It is the fifth answer, matching the five clicks.
    caixas->files.push_back(dir.filePath(QStringLiteral("sem_extensao")));
    for (int i = 0; i < 5; ++i) clica(p, "Botao_Salvar");
    EXPECT_EQ(pdfPages(dir.filePath(QStringLiteral("salvo.pdf"))), 3);
    EXPECT_EQ(pdfPages(dir.filePath(QStringLiteral("sem_extensao.pdf"))), 3);
    QFile html(dir.filePath(QStringLiteral("salvo.html")));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(html.readAll()).count(QStringLiteral("class=\"p\"")), 3);
    QFile csv(dir.filePath(QStringLiteral("salvo.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString c = cp1252::decode(csv.readAll());
    // The pages of part A must all come before part B, whose own numbering starts again at 1.
    EXPECT_LT(c.indexOf(QStringLiteral("Relatório A;Pág.  2")), c.indexOf(QStringLiteral("Relatório B;Pág.  1")));
    QFile txt(dir.filePath(QStringLiteral("salvo.txt")));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    // Three pages have two form feeds between them, so the parts are joined by a page break just
    // like pages of one part.
    EXPECT_EQ(cp1252::decode(txt.readAll()).count(QLatin1Char('\f')), 2);
    EXPECT_TRUE(caixas->shown.filter(QStringLiteral("cannot")).isEmpty());
}

TEST(ReportPreview, PreviewModalOpensMaximisedAndCloses) {
    bool visto = false;
    // The handler is set up first because previewModal blocks until the window closes. Only
    // accept() inside the handler lets the call return.
    auto feito = whenModal<ReportPreview>([&](ReportPreview* p) {
        visto = p->isMaximized() || p->windowState().testFlag(Qt::WindowMaximized);
        EXPECT_EQ(p->pageCount(), 2);
        p->accept();
    });
    previewModal({parte(QStringLiteral("A"), 2)}, nullptr);
    // Shows that the handler ran; without it, the expectations inside would be skipped unnoticed.
    EXPECT_TRUE(*feito);
    EXPECT_TRUE(visto);
}

}  // namespace

}  // namespace test_ReportPreview
