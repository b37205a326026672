#pragma once
// Well-formed UTF-8, as the Unicode standard defines it (no overlong forms,
// no surrogates, nothing beyond U+10FFFF), for the readers that must tell a
// file saved as UTF-8 from one saved in Windows-1252.
#include <QByteArrayView>

namespace utf8 {

// Offset of the first byte that does not begin a well-formed sequence (a
// sequence cut short by the end counts as ill-formed where it starts); -1
// when every byte is in place.
qsizetype firstInvalid(QByteArrayView bytes);

bool isAscii(QByteArrayView bytes);

// Well-formed and with at least one character beyond ASCII: the bytes of a
// file saved as UTF-8. Windows-1252 text with accents almost never passes,
// since its accented letters are single bytes UTF-8 does not allow alone.
inline bool holdsUtf8Text(QByteArrayView bytes) { return !isAscii(bytes) && firstInvalid(bytes) < 0; }

}  // namespace utf8
