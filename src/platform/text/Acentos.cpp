/*
 * Replaces letters by code ranges, one UTF-16 unit for one, so a text keeps its length and every
 * position in it.
 */
#include "platform/text/Acentos.h"

namespace acentos {

char16_t semAcento(char16_t u) {
    if (u < 0x00AA) return u;
    if (u == 0x00AA) return u'a';
    if (u == 0x00BA) return u'o';
    // The range stops at U+00C4, so U+00C5 (Å) falls through to the last return.
    if (u >= 0x00C0 && u <= 0x00C4) return u'A';
    if (u == 0x00C7) return u'C';
    if (u >= 0x00C8 && u <= 0x00CB) return u'E';
    if (u >= 0x00CC && u <= 0x00CF) return u'I';
    if (u >= 0x00D2 && u <= 0x00D6) return u'O';
    if (u >= 0x00D9 && u <= 0x00DC) return u'U';
    if (u >= 0x00E0 && u <= 0x00E4) return u'a';
    if (u == 0x00E7) return u'c';
    if (u >= 0x00E8 && u <= 0x00EB) return u'e';
    if (u >= 0x00EC && u <= 0x00EF) return u'i';
    if (u >= 0x00F2 && u <= 0x00F6) return u'o';
    if (u >= 0x00F9 && u <= 0x00FC) return u'u';
    return u;
}

// A letter followed by a separate combining accent keeps that accent: U+0301 is in no range.
QString remove(QStringView texto) {
    QString r = texto.toString();
    for (QChar& c : r) c = QChar(semAcento(c.unicode()));
    return r;
}

}  // namespace acentos
