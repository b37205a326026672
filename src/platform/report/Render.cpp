/*
 * Turns a prepared document, a list of parts with pages, bands and items placed in millimetres,
 * into painted pages or export bytes. Both writePdf and outside callers draw through paintPage, so
 * a change there shows on each of those devices; toHtml, toCsv and toText walk the same model
 * without a painter. saveAs picks the format from the extension. Each file it produces goes
 * through ArquivoExportado, which must be committed as the last step, after the content is
 * complete, or the target keeps its old content.
 */
#include "platform/report/Render.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/report/Fonts.h"
#include "platform/text/Cp1252.h"

namespace report {

namespace {
// Text is drawn with the painter scaled so that one unit is a hundredth of a
// millimetre: font pixel sizes are whole numbers, and a hundredth keeps them exact enough.
constexpr double kUnits = 100;

// Millimetres to drawing units: a box 12.5 mm from the left starts at 1250. The result is right
// only under the scale that paintPage sets.
QRectF units(const QRectF& mm) { return QRectF(mm.x() * kUnits, mm.y() * kUnits, mm.width() * kUnits, mm.height() * kUnits); }

// Gives the horizontal flag alone; the caller adds the vertical one. A value other than Center and
// Right falls to the left.
Qt::Alignment qtAlign(Align a) {
    switch (a) {
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

// The line follows the top edge of its rect, or the left edge when the rect is taller than wide; a
// rect with equal sides counts as horizontal.
void drawLine(QPainter& p, const Item& i) {
    QPen pen(i.color);
    pen.setWidthF(i.penWidth * kUnits);
    if (i.lineStyle == LineStyle::Dotted) pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    const QRectF r = units(i.rect);
    const bool vertical = r.height() > r.width();
    auto one = [&](double off) {
        if (vertical) p.drawLine(QPointF(r.left() + off, r.top()), QPointF(r.left() + off, r.bottom()));
        else p.drawLine(QPointF(r.left(), r.top() + off), QPointF(r.right(), r.top() + off));
    };
    one(0);
    // The second stroke lies 2.5 pen widths from the first, centre to centre: a 0.2 mm pen puts it
    // 0.5 mm away and leaves a gap of 0.3 mm. It falls below a horizontal line and to the right of
    // a vertical one.
    if (i.lineStyle == LineStyle::Double) one(i.penWidth * 2.5 * kUnits);
}

// Escaping comes first: done after the replacement, it would turn the <br> tags themselves into
// visible text.
QString htmlEscape(const QString& s) { return s.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")); }

// Quotes a field that holds the separator, a quote or a line break, and doubles the quotes inside:
// a"b becomes "a""b", while plain text goes out as it is.
QString csvField(const QString& s) {
    if (!s.contains(QLatin1Char(';')) && !s.contains(QLatin1Char('"')) && !s.contains(QLatin1Char('\n'))) return s;
    QString t = s;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}
}  // namespace

// Draws in hundredths of a millimetre under a scale of pxPerMm / kUnits: at 600 dpi a millimetre
// is 23.62 pixels and a unit about 0.236. Bands are painted in order, and in each the background
// goes first, then the items in their stored order, so later items cover earlier ones. The save
// and restore pair hands the painter back with the caller's scale, font and pen.
void paintPage(QPainter& p, const Page& page, const PageSetup& setup, double pxPerMm) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.scale(pxPerMm / kUnits, pxPerMm / kUnits);
    p.fillRect(QRectF(0, 0, setup.width() * kUnits, setup.height() * kUnits), Qt::white);
    // A page uses a handful of faces: each is made once, and the painter
    // changes its face only when the next text takes another.
    std::vector<std::pair<Font, QFont>> faces;
    // An index and not a pointer, since emplace_back may move the elements. It starts at -1 on
    // each page, because restore() has put back the caller's font and nothing chosen on an earlier
    // page still holds.
    int faceAtual = -1;
    // Sets the painter's font for f in three steps: nothing if it is the current face, a look
    // through the faces already made, and a new qfontInUnits only when that finds none. Other code
    // in the loop must not call setFont, or faceAtual would no longer match the painter.
    auto face = [&](const Font& f) {
        if (faceAtual >= 0 && faces[size_t(faceAtual)].first == f) return;
        auto it = std::find_if(faces.begin(), faces.end(), [&](const auto& x) { return x.first == f; });
        if (it == faces.end()) {
            faces.emplace_back(f, qfontInUnits(f, kUnits));
            it = faces.end() - 1;
        }
        p.setFont(it->second);
        faceAtual = int(it - faces.begin());
    };
    for (const BandInstance& b : page.bands) {
        if (b.background.isValid() && b.rect.height() > 0) p.fillRect(units(b.rect), b.background);
        for (const Item& i : b.items) {
            switch (i.kind) {
            case Item::Kind::Text: {
                const QRectF r = units(i.rect);
                // The background is filled before the test for empty text, so an empty item still
                // shows its coloured box.
                if (i.background.isValid()) p.fillRect(r, i.background);
                // Nothing of an empty text reaches the page.
                if (i.text.isEmpty()) break;
                p.setPen(i.color);
                face(i.font);
                const int flags = int(qtAlign(i.align)) | (i.wordWrap ? int(Qt::TextWordWrap) : 0) | int(Qt::AlignTop);
                p.drawText(r, flags, i.text);
                break;
            }
            case Item::Kind::Line: drawLine(p, i); break;
            case Item::Kind::Rect: {
                const QRectF r = units(i.rect);
                if (i.fill) {
                    p.fillRect(r, i.background);
                } else {
                    QPen pen(i.color);
                    pen.setWidthF(i.penWidth * kUnits);
                    p.setPen(pen);
                    // Without this, a brush set on the caller's painter would fill what should be
                    // an outline.
                    p.setBrush(Qt::NoBrush);
                    p.drawRect(r);
                }
                break;
            }
            case Item::Kind::Image:
                if (!i.image.isNull()) p.drawImage(units(i.rect), i.image);
                break;
            }
        }
    }
    p.restore();
}

namespace {

// The hook lives in a function static, created on first use and shared by setBeforeExportCommit
// and ArquivoExportado::commit. It starts as an empty function, which commit tests before calling.
std::function<void(QSaveFile&)>& antesDeTrocar() {
    static std::function<void(QSaveFile&)> f;
    return f;
}

// The export's file while it is written: a temporary file beside the target
// that replaces it only on commit. Destroyed without a commit (a throw on the
// way), the temporary file goes and the target is untouched.
struct ArquivoExportado {
    QSaveFile file;
    QString path;
    // Opens at once, so a path that cannot be written throws here, before any output is produced.
    explicit ArquivoExportado(const QString& p) : file(p), path(p) {
        if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write " + path.toStdString());
    }
    // The hook runs while the file is still open for writing. QSaveFile::commit also returns false
    // when an earlier write failed or cancelWriting() was called, so errors that went unnoticed
    // during the writing end up as this exception.
    void commit() {
        if (antesDeTrocar()) antesDeTrocar()(file);
        if (!file.commit()) throw std::runtime_error("cannot write " + path.toStdString());
    }
};

// Runs one painter over the pages of all parts. The painter begins on the first page found and not
// before, because the page layout has to be known by then; `first` carries that state across
// parts.
void pintaPdf(const Composite& c, QPdfWriter& pdf, const QString& path) {
    pdf.setResolution(600);
    pdf.setCreator(QStringLiteral("Orvela Folha de Pagamento"));
    if (!c.empty()) pdf.setTitle(c.front().title);
    QPainter painter;
    bool first = true;
    for (const Document& d : c) {
        // The size is given upright, 210 x 297 mm for A4 and 215.9 x 279.4 mm otherwise, and the
        // orientation turns it. The margins are zero so that the painter's origin is the corner of
        // the paper, as paintPage expects.
        const QPageLayout layout(QPageSize(QSizeF(d.setup.paper == Paper::A4 ? 210 : 215.9,
                                                  d.setup.paper == Paper::A4 ? 297 : 279.4),
                                           QPageSize::Millimeter),
                                 d.setup.orientation == Orientation::Portrait ? QPageLayout::Portrait
                                                                              : QPageLayout::Landscape,
                                 QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        for (const Page& pg : d.pages) {
            if (first) {
                pdf.setPageLayout(layout);
                if (!painter.begin(&pdf)) throw std::runtime_error("cannot write " + path.toStdString());
                first = false;
            } else {
                // The layout must be set before newPage(): it applies to the page being started,
                // and parts may differ in paper or orientation.
                pdf.setPageLayout(layout);
                pdf.newPage();
            }
            paintPage(painter, pg, d.setup, pdf.resolution() / 25.4);
        }
    }
    if (first) {
        // A document without pages still makes a valid (blank) file.
        if (!painter.begin(&pdf)) throw std::runtime_error("cannot write " + path.toStdString());
    }
    // Ending explicitly lets a failure be reported; the painter's destructor would end it
    // silently.
    if (!painter.end()) throw std::runtime_error("cannot write " + path.toStdString());
}

}  // namespace

void writePdf(const Composite& c, const QString& path) {
#ifdef __GLIBC__
    // The PDF writer compresses every page through two buffers of 10 MB that
    // it allocates and frees again. With glibc's defaults the heap grows by
    // them and is trimmed back on every page, and the page faults and TLB
    // flushes of that cost more than the drawing itself; keeping them mapped
    // makes a report of a thousand pages several times cheaper to export.
    static const bool reservado = [] {
        // Blocks below 32 MB now come from the heap instead of a mapping of their own, which
        // covers the 10 MB buffers; the trim threshold of 64 MB then keeps the freed space in the
        // process.
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    (void)reservado;
#endif
    ArquivoExportado arquivo(path);
    {
        // The inner block destroys the writer before the commit. It writes to arquivo.file, which
        // commit() closes and renames, so it must be done with the file by then.
        QPdfWriter pdf(&arquivo.file);
        pintaPdf(c, pdf, path);
    }
    arquivo.commit();
}

// Builds one absolutely positioned div for each page element, with the same millimetre positions
// the painter uses. Item positions count from the page's corner and not the band's, so a band
// background is an element beside its items and not their container.
QByteArray toHtml(const Composite& c) {
    QString h = QStringLiteral(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n<title>%1</title>\n"
        "<style>body{background:#808080;margin:0}.p{position:relative;background:#fff;margin:8mm auto;overflow:hidden}"
        ".b,.t,.i,.l{position:absolute;box-sizing:border-box}.t{white-space:pre;overflow:hidden}</style>\n</head><body>\n")
                    .arg(c.empty() ? QString() : htmlEscape(c.front().title));
    // QString::number writes a decimal point whatever the locale, as CSS requires: 12.5 gives
    // "12.50mm".
    auto mm = [](double v) { return QString::number(v, 'f', 2) + QStringLiteral("mm"); };
    for (const Document& d : c) {
        for (const Page& pg : d.pages) {
            h += QStringLiteral("<div class=\"p\" style=\"width:%1;height:%2\">\n").arg(mm(d.setup.width()), mm(d.setup.height()));
            for (const BandInstance& b : pg.bands) {
                if (b.background.isValid() && b.rect.height() > 0)
                    h += QStringLiteral("<div class=\"b\" style=\"left:%1;top:%2;width:%3;height:%4;background:%5\"></div>\n")
                             .arg(mm(b.rect.left()), mm(b.rect.top()), mm(b.rect.width()), mm(b.rect.height()),
                                  b.background.name());
                for (const Item& i : b.items) {
                    const QString pos = QStringLiteral("left:%1;top:%2;width:%3;height:%4")
                                            .arg(mm(i.rect.left()), mm(i.rect.top()), mm(i.rect.width()), mm(i.rect.height()));
                    if (i.kind == Item::Kind::Text) {
                        const bool mono = i.font.family.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0;
                        // The order of the arg calls matters: each fills the lowest place numbers
                        // still left. The item's text goes in with the last, multi-argument call,
                        // which replaces in a single pass, so a "%1" within the text is kept as
                        // text.
                        h += QStringLiteral("<div class=\"t\" style=\"%1;font:%2 %3pt %4;color:%5;text-align:%6%7\">%8</div>\n")
                                 .arg(pos, i.font.bold ? QStringLiteral("bold") : QStringLiteral("normal"))
                                 .arg(i.font.size)
                                 .arg(mono ? QStringLiteral("'Liberation Mono','Courier New',monospace")
                                           : QStringLiteral("'Liberation Sans',Arial,sans-serif"),
                                      i.color.name(),
                                      i.align == Align::Right    ? QStringLiteral("right")
                                      : i.align == Align::Center ? QStringLiteral("center")
                                                                 : QStringLiteral("left"),
                                      i.background.isValid() ? QStringLiteral(";background:") + i.background.name() : QString(),
                                      htmlEscape(i.text));
                    } else if (i.kind == Item::Kind::Image && !i.image.isNull()) {
                        // The picture is encoded again as JPEG and embedded as base64, so the page
                        // needs no second file.
                        QByteArray jpeg;
                        QBuffer buf(&jpeg);
                        buf.open(QIODevice::WriteOnly);
                        i.image.save(&buf, "JPG", 90);
                        h += QStringLiteral("<img class=\"i\" style=\"%1\" src=\"data:image/jpeg;base64,%2\">\n")
                                 .arg(pos, QString::fromLatin1(jpeg.toBase64()));
                    } else if (i.kind == Item::Kind::Line) {
                        const bool vertical = i.rect.height() > i.rect.width();
                        // A line is a box without thickness that shows one border: the top one for
                        // a horizontal line, the left one for a vertical. CSS divides a double
                        // border into stroke, gap and stroke, hence three times the pen width: 0.2
                        // mm becomes 0.6 mm.
                        h += QStringLiteral("<div class=\"l\" style=\"left:%1;top:%2;width:%3;height:%4;border-%5:%6 %7 %8\"></div>\n")
                                 .arg(mm(i.rect.left()), mm(i.rect.top()), mm(vertical ? 0 : i.rect.width()),
                                      mm(vertical ? i.rect.height() : 0), vertical ? QStringLiteral("left") : QStringLiteral("top"),
                                      mm(i.penWidth * (i.lineStyle == LineStyle::Double ? 3 : 1)),
                                      i.lineStyle == LineStyle::Dotted ? QStringLiteral("dotted")
                                      : i.lineStyle == LineStyle::Double ? QStringLiteral("double")
                                                                         : QStringLiteral("solid"),
                                      i.color.name());
                    } else if (i.kind == Item::Kind::Rect) {
                        h += QStringLiteral("<div class=\"l\" style=\"%1;%2\"></div>\n")
                                 .arg(pos, i.fill ? QStringLiteral("background:") + i.background.name()
                                                  : QStringLiteral("border:") + mm(i.penWidth) + QStringLiteral(" solid ") + i.color.name());
                    }
                }
            }
            h += QStringLiteral("</div>\n");
        }
    }
    h += QStringLiteral("</body></html>\n");
    return h.toUtf8();
}

// Writes the bands in page order, without marking where a page or part ends.
QByteArray toCsv(const Composite& c) {
    QString out;
    for (const Document& d : c)
        for (const Page& pg : d.pages)
            for (const BandInstance& b : pg.bands) {
                QStringList fields;
                for (const Item* i : textsInReadingOrder(b))
                    if (i->kind == Item::Kind::Text) fields << csvField(i->text);
                // A band without text items gives no line, but one whose texts are empty does:
                // three of them give ";;".
                if (fields.isEmpty()) continue;
                out += fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
            }
    return cp1252::encodeLossy(out);
}

// Places each text in a character grid by dividing its position by the cell size. Wrapping is not
// worked out here: a text takes more than one row only through its own line breaks.
QByteArray toText(const Composite& c) {
    // About the pitch of a small report font: 1.8 mm a character, 3.5 mm a line.
    constexpr double kCharW = 1.8, kLineH = 3.5;
    QString out;
    bool firstPage = true;
    for (const Document& d : c) {
        const int cols = int(std::ceil(d.setup.width() / kCharW));
        for (const Page& pg : d.pages) {
            // Ordered by row, and holding only rows that received text; the gaps are made up when
            // the page is written.
            std::map<int, QString> grid;
            for (const BandInstance& b : pg.bands)
                for (const Item& i : b.items) {
                    if (i.kind != Item::Kind::Text || i.text.isEmpty()) continue;
                    const QStringList lines = i.text.split(QLatin1Char('\n'));
                    for (int k = 0; k < lines.size(); ++k) {
                        const QString t = lines[k];
                        const int row = int(std::lround(i.rect.top() / kLineH)) + k;
                        int col = int(std::lround(i.rect.left() / kCharW));
                        const int width = int(std::lround(i.rect.width() / kCharW));
                        // A text longer than its box starts at the box's left edge. For example, a
                        // box at 18 mm and 36 mm wide is column 10 with 20 cells; five characters
                        // start at column 25 when right aligned and at 17 when centred.
                        if (i.align == Align::Right) col += std::max(0, width - int(t.size()));
                        else if (i.align == Align::Center) col += std::max(0, (width - int(t.size())) / 2);
                        QString& line = grid[row];
                        // Padding to the end of the new text first makes sure that replace() finds
                        // all the cells it overwrites. Where two texts meet, the later one wins.
                        if (line.size() < col + t.size()) line = line.leftJustified(col + int(t.size()), QLatin1Char(' '));
                        line.replace(col, t.size(), t);
                    }
                }
            // The form feed stands between pages, also across parts, and not before the first.
            if (!firstPage) out += QLatin1Char('\f');
            firstPage = false;
            int last = 0;
            for (const auto& [row, line] : grid) {
                // Line ends are written up to the row wanted: texts in rows 2 and 5 give two line
                // ends, the first text, three line ends and the second text. The last text's own
                // line end follows the loop.
                for (; last < row; ++last) out += QStringLiteral("\r\n");
                out += line.left(cols + 20).trimmed().isEmpty() ? QString() : line;
            }
            out += QStringLiteral("\r\n");
        }
    }
    return cp1252::encodeLossy(out);
}

// The extension is compared in lower case, so ".PDF" works too; one that is unknown or absent
// gives plain text. For the formats other than PDF the bytes are complete before the file is
// opened.
void saveAs(const Composite& c, const QString& path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("pdf")) {
        writePdf(c, path);
        return;
    }
    QByteArray bytes;
    if (ext == QLatin1String("html") || ext == QLatin1String("htm")) bytes = toHtml(c);
    else if (ext == QLatin1String("csv")) bytes = toCsv(c);
    else bytes = toText(c);
    ArquivoExportado arquivo(path);
    // A short write throws before the commit, so the temporary file is dropped and the target
    // stays.
    if (arquivo.file.write(bytes) != bytes.size()) throw std::runtime_error("cannot write " + path.toStdString());
    arquivo.commit();
}

// Replaces the hook for all later exports of the process; passing an empty function removes it.
void setBeforeExportCommit(std::function<void(QSaveFile&)> hook) { antesDeTrocar() = std::move(hook); }

}  // namespace report
