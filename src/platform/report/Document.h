#pragma once
// A prepared report, independent of any device: the page setup and the pages,
// each holding the band instances placed on it and their items, all in
// millimetres from the paper's top left corner. The preview, the printer, the
// PDF writer and the exports all render the same document, so what is printed
// after previewing is what was previewed.
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace report {

enum class Paper { A4, Letter };
enum class Orientation { Portrait, Landscape };

struct PageSetup {
    Paper paper = Paper::A4;
    Orientation orientation = Orientation::Portrait;
    double left = 10, top = 10, right = 10, bottom = 10;   // mm

    double width() const;    // the paper, turned as the orientation says
    double height() const;
    double printableWidth() const { return width() - left - right; }
    double printableBottom() const { return height() - bottom; }
};

enum class Align { Left, Center, Right };
enum class LineStyle { Single, Double, Dotted };

struct Font {
    QString family = QStringLiteral("Arial");   // "Arial" or "Courier New"
    double size = 8;                             // points
    bool bold = false;
    bool operator==(const Font&) const = default;
};

struct Item {
    enum class Kind { Text, Line, Rect, Image };
    Kind kind = Kind::Text;
    QString name;                 // the control's name: Estado, Registros, IDBANCO ...
    QRectF rect;                  // mm; relative to the band while defined, to the paper once placed
    bool enabled = true;
    // Text
    QString text;
    Font font;
    QColor color = Qt::black;
    Align align = Align::Left;
    QColor background;            // invalid: transparent
    bool wordWrap = false;        // breaks at blanks and grows the band to fit
    // Line (drawn along the rect's top edge, or its left edge when it is taller than wide) and Rect
    LineStyle lineStyle = LineStyle::Single;
    double penWidth = 0.2;        // mm
    bool fill = false;            // Rect: filled with `background` instead of framed
    // Image, stretched into the rect
    QImage image;

    static Item label(const QString& name, const QRectF& rect, const QString& text, const Font& font = {},
                      Align align = Align::Left);
    static Item line(const QString& name, const QRectF& rect, LineStyle style = LineStyle::Single);
    static Item box(const QString& name, const QRectF& rect, const QColor& fill = {});
    static Item picture(const QString& name, const QRectF& rect, const QImage& image = {});
};

struct BandInstance {
    QString name;                 // PageHeaderBand1, DetailBand1 ...
    int number = 0;               // 1-based, counted per band name over the document
    QRectF rect;                  // on the paper, full printable width
    QColor background;            // invalid: none
    std::vector<Item> items;      // enabled items only, on the paper
};

struct Page {
    std::vector<BandInstance> bands;
};

struct Document {
    QString title;
    PageSetup setup;
    std::vector<Page> pages;
};

// Several prepared reports shown, printed and exported as one, in order.
// Each keeps its own page numbers.
using Composite = std::vector<Document>;

// One line per page, band instance and item, e.g.
//   page 1/2 | DetailBand1#1 bg=#C0C0C0 | IDBANCO="00001" | BANCO="BANCO DO BRASIL"
// Text items show their text, pictures "[imagem]"; lines and boxes are left out.
// With geometry each band line also carries " y=12.0 h=5.0" (mm on the paper).
struct DumpOptions {
    bool geometry = false;
};
QString dump(const Document& d, const DumpOptions& o = {});
QString dump(const Composite& c, const DumpOptions& o = {});
QStringList dumpLines(const Document& d, const DumpOptions& o = {});

// The items of a band instance that carry text, left to right (then top to bottom).
std::vector<const Item*> textsInReadingOrder(const BandInstance& b);

}  // namespace report
