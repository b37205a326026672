#include "platform/text/Utf8.h"

namespace utf8 {

qsizetype firstInvalid(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    const auto between = [&](qsizetype i, unsigned char lo, unsigned char hi) {
        return i < n && p[i] >= lo && p[i] <= hi;
    };
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        // The second byte's range depends on the first: that is what keeps out
        // overlong forms (E0, F0), surrogates (ED) and code points past U+10FFFF (F4).
        unsigned char lo = 0x80, hi = 0xBF;
        int continuation;
        if (b >= 0xC2 && b <= 0xDF) {
            continuation = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            continuation = 2;
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            continuation = 3;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            return i;
        }
        if (!between(i + 1, lo, hi)) return i;
        for (int k = 2; k <= continuation; ++k)
            if (!between(i + k, 0x80, 0xBF)) return i;
        i += continuation + 1;
    }
    return -1;
}

bool isAscii(QByteArrayView bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace utf8
