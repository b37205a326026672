/*
 * Gives paper sizes, builds the items a band is made of, and turns prepared documents into plain
 * text. The dump functions walk the pages in order and hand each to one shared routine, which
 * writes a line per band with its items sorted for reading. The caller passes in the page number
 * and total, so single documents and composites share one format.
 */
#include "platform/report/Document.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {
constexpr double kA4W = 210, kA4H = 297, kLetterW = 215.9, kLetterH = 279.4;

QString colorText(const QColor& c) { return c.isValid() ? c.name(QColor::HexRgb).toUpper() : QStringLiteral("none"); }

// Backslashes are doubled first; done later, this would also double those added for quotes and
// line breaks. A line break becomes the two characters \n, which keeps a band's output on one
// line.
QString quoted(const QString& s) {
    QString t = s;
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    t.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

void appendPage(QStringList& out, const Page& p, int number, int total, const DumpOptions& o) {
    const QString prefix = QStringLiteral("page %1/%2").arg(number).arg(total);
    for (const BandInstance& b : p.bands) {
        QString line = prefix + QStringLiteral(" | %1#%2").arg(b.name).arg(b.number);
        if (b.background.isValid()) line += QStringLiteral(" bg=") + colorText(b.background);
        if (o.geometry)
            line += QStringLiteral(" y=%1 h=%2").arg(b.rect.top(), 0, 'f', 1).arg(b.rect.height(), 0, 'f', 1);
        for (const Item* it : textsInReadingOrder(b)) {
            line += QStringLiteral(" | ") + it->name + QLatin1Char('=');
            line += it->kind == Item::Kind::Image ? QStringLiteral("[imagem]") : quoted(it->text);
        }
        out << line;
    }
    // A page without bands still gets a line, so the page numbers in the output have no gaps.
    if (p.bands.empty()) out << prefix + QStringLiteral(" | (vazia)");
}
}  // namespace

double PageSetup::width() const {
    const double w = paper == Paper::A4 ? kA4W : kLetterW, h = paper == Paper::A4 ? kA4H : kLetterH;
    return orientation == Orientation::Portrait ? w : h;
}

double PageSetup::height() const {
    const double w = paper == Paper::A4 ? kA4W : kLetterW, h = paper == Paper::A4 ? kA4H : kLetterH;
    return orientation == Orientation::Portrait ? h : w;
}

Item Item::label(const QString& name, const QRectF& rect, const QString& text, const Font& font, Align align) {
    Item i;
    i.kind = Kind::Text;
    i.name = name;
    i.rect = rect;
    i.text = text;
    i.font = font;
    i.align = align;
    return i;
}

Item Item::line(const QString& name, const QRectF& rect, LineStyle style) {
    Item i;
    i.kind = Kind::Line;
    i.name = name;
    i.rect = rect;
    i.lineStyle = style;
    return i;
}

Item Item::box(const QString& name, const QRectF& rect, const QColor& fill) {
    Item i;
    i.kind = Kind::Rect;
    i.name = name;
    i.rect = rect;
    // Without a valid colour the box stays a frame; a valid one fills it.
    i.fill = fill.isValid();
    i.background = fill;
    return i;
}

Item Item::picture(const QString& name, const QRectF& rect, const QImage& image) {
    Item i;
    i.kind = Kind::Image;
    i.name = name;
    i.rect = rect;
    i.image = image;
    return i;
}

// The result points into b.items, so it holds only while the band lives and its item list is
// unchanged.
std::vector<const Item*> textsInReadingOrder(const BandInstance& b) {
    std::vector<const Item*> v;
    for (const Item& i : b.items)
        if (i.kind == Item::Kind::Text || i.kind == Item::Kind::Image) v.push_back(&i);
    // Items of one line of the band come left to right, lines top to bottom
    // (tops within half a millimetre count as one line).
    std::stable_sort(v.begin(), v.end(), [](const Item* a, const Item* c) {
        // Tops are compared as whole half-millimetre steps, which keeps the order consistent for
        // the sort. Tops of 10.0 and 10.2 both give 20 and are ordered by their left edges; 10.3
        // gives 21 and comes after them.
        const long la = std::lround(a->rect.top() * 2), lc = std::lround(c->rect.top() * 2);
        return la != lc ? la < lc : a->rect.left() < c->rect.left();
    });
    return v;
}

QStringList dumpLines(const Document& d, const DumpOptions& o) {
    QStringList out;
    const int total = int(d.pages.size());
    for (int i = 0; i < total; ++i) appendPage(out, d.pages[size_t(i)], i + 1, total, o);
    return out;
}

QString dump(const Document& d, const DumpOptions& o) { return dumpLines(d, o).join(QLatin1Char('\n')); }

QString dump(const Composite& c, const DumpOptions& o) {
    QStringList out;
    int total = 0;
    // The total is needed before the first line is written. Numbers run on across documents: with
    // 2 and 3 pages, the second starts at 3/5.
    for (const Document& d : c) total += int(d.pages.size());
    int n = 0;
    for (const Document& d : c)
        for (const Page& p : d.pages) appendPage(out, p, ++n, total, o);
    return out.join(QLatin1Char('\n'));
}

}  // namespace report
