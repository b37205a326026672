#include "platform/text/ZeroFill.h"

#include <algorithm>

namespace codes {

namespace {

bool blank(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

}  // namespace

QString zeroFill(const QString& text, int width) {
    if (text.size() >= width && !blank(text)) return text;
    return zeroFill(QStringView(text), width);
}

QString zeroFill(QStringView text, int width) {
    const QStringView t = blank(text) ? QStringView() : text;
    if (t.size() >= width) return t.toString();
    // The zeros and the text in one allocation: codes are filled by the thousand in loads.
    QString r(width, QLatin1Char('0'));
    std::copy(t.begin(), t.end(), r.begin() + (width - t.size()));
    return r;
}

}  // namespace codes
