#include "platform/text/ZeroFill.h"

#include <algorithm>

namespace codes {

QString zeroFill(const QString& text, int width) {
    bool blank = true;
    for (QChar c : text) {
        if (c != QLatin1Char(' ')) {
            blank = false;
            break;
        }
    }
    const QString t = blank ? QString() : text;
    if (t.size() >= width) return t;
    // The zeros and the text in one allocation: codes are filled by the thousand in loads.
    QString r(width, QLatin1Char('0'));
    std::copy(t.begin(), t.end(), r.begin() + (width - t.size()));
    return r;
}

}  // namespace codes
