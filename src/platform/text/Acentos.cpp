#include "platform/text/Acentos.h"

namespace acentos {

QString remove(QStringView texto) {
    QString r = texto.toString();
    for (QChar& c : r) {
        const char16_t u = c.unicode();
        if (u < 0x00AA) continue;
        char16_t n = u;
        if (u == 0x00AA) n = u'a';
        else if (u == 0x00BA) n = u'o';
        else if (u >= 0x00C0 && u <= 0x00C4) n = u'A';
        else if (u == 0x00C7) n = u'C';
        else if (u >= 0x00C8 && u <= 0x00CB) n = u'E';
        else if (u >= 0x00CC && u <= 0x00CF) n = u'I';
        else if (u >= 0x00D2 && u <= 0x00D6) n = u'O';
        else if (u >= 0x00D9 && u <= 0x00DC) n = u'U';
        else if (u >= 0x00E0 && u <= 0x00E4) n = u'a';
        else if (u == 0x00E7) n = u'c';
        else if (u >= 0x00E8 && u <= 0x00EB) n = u'e';
        else if (u >= 0x00EC && u <= 0x00EF) n = u'i';
        else if (u >= 0x00F2 && u <= 0x00F6) n = u'o';
        else if (u >= 0x00F9 && u <= 0x00FC) n = u'u';
        c = QChar(n);
    }
    return r;
}

}  // namespace acentos
