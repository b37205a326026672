#include "platform/text/ZeroFill.h"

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
    return QString(width - t.size(), QLatin1Char('0')) + t;
}

}  // namespace codes
