/*
 * Measures and wraps text with fonts loaded from the program's own resources. Measurements are
 * made at one fixed resolution and converted to millimetres, so line breaks and band heights do
 * not depend on the screen. The font builders for drawing start from the same base font as the
 * measurements, which keeps drawn text in step with the measured layout.
 */
#include "platform/report/Fonts.h"

#include <algorithm>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <cmath>

namespace report {

namespace {
constexpr double kMeasureDpi = 1200;

struct Faces {
    QString sans, mono;
};

const Faces& faces() {
    // Loaded once, on first use, which needs a running QGuiApplication. The bold files are only
    // registered; setBold picks them through the family name.
    static const Faces f = [] {
        auto add = [](const char* file) {
            const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/report/fonts/") + QLatin1String(file));
            const QStringList fam = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
            return fam.isEmpty() ? QString() : fam.first();
        };
        Faces r;
        r.sans = add("LiberationSans-Regular.ttf");
        add("LiberationSans-Bold.ttf");
        r.mono = add("LiberationMono-Regular.ttf");
        add("LiberationMono-Bold.ttf");
        if (r.sans.isEmpty() || r.mono.isEmpty()) qFatal("report fonts missing from the program's resources");
        return r;
    }();
    return f;
}

QFont base(const Font& f) {
    const bool mono = f.family.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0;
    // Any family other than Courier New gets the sans face.
    QFont q(mono ? faces().mono : faces().sans);
    q.setBold(f.bold);
    q.setHintingPreference(QFont::PreferNoHinting);
    // Without merging, a missing glyph is not borrowed from an installed font, which would make
    // widths differ between machines.
    q.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::NoSubpixelAntialias));
    q.setKerning(true);
    return q;
}

// Every measurement goes through one device of a fixed resolution, whatever the screen.
const QImage& measureDevice() {
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        const int dpm = int(std::lround(kMeasureDpi / 0.0254));
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return img;
}

QFontMetricsF metrics(const Font& f) {
    QFont q = base(f);
    q.setPointSizeF(f.size);
    return QFontMetricsF(q, &measureDevice());
}

constexpr double pxToMm(double px) { return px * 25.4 / kMeasureDpi; }
}  // namespace

QFont qfont(const Font& f) {
    QFont q = base(f);
    q.setPointSizeF(f.size);
    return q;
}

QFont qfontInUnits(const Font& f, double unitsPerMm) {
    QFont q = base(f);
    // Points become millimetres, then units: 8 pt at 10 units per mm is 2.82 mm, or 28 units. The
    // minimum of 1 is there because Qt rejects a pixel size of zero.
    q.setPixelSize(std::max(1, int(std::lround(f.size * 25.4 / 72.0 * unitsPerMm))));
    return q;
}

double textWidth(const Font& f, const QString& text) { return pxToMm(metrics(f).horizontalAdvance(text)); }

double lineHeight(const Font& f) { return pxToMm(metrics(f).height()); }

// Fills each line with as many words as fit. A word wider than the limit is not split but gets a
// line of its own, and empty text gives one empty line, so the result is never empty.
QStringList wrapText(const Font& f, const QString& text, double widthMm) {
    const QFontMetricsF m = metrics(f);
    const double limit = widthMm * kMeasureDpi / 25.4;
    QStringList out;
    for (const QString& para : text.split(QLatin1Char('\n'))) {
        const QStringList words = para.split(QLatin1Char(' '));
        QString line;
        for (const QString& w : words) {
            // Blanks at the start of a line are dropped, as an empty line is simply replaced by
            // the next word.
            const QString candidate = line.isEmpty() ? w : line + QLatin1Char(' ') + w;
            if (!line.isEmpty() && m.horizontalAdvance(candidate) > limit) {
                out << line;
                line = w;
            } else {
                line = candidate;
            }
        }
        out << line;
    }
    return out;
}

double fittingSize(const Font& f, const QString& text, double widthMm, double heightMm, double smallest) {
    Font g = f;
    for (; g.size > smallest; g.size -= 0.5) {
        const QStringList lines = wrapText(g, text, widthMm);
        if (lines.size() * lineHeight(g) > heightMm) continue;
        // Wrapping leaves long words whole, so the width is checked for each line as well.
        if (std::all_of(lines.begin(), lines.end(), [&](const QString& l) { return textWidth(g, l) <= widthMm; })) return g.size;
    }
    // Returned without a check: at this size the text may still overflow.
    return smallest;
}

QStringList builtInFamilies() { return {faces().sans, faces().mono}; }

}  // namespace report
