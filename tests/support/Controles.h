#pragma once
// The control characters a stored text can bring from a sheet load or a
// paste, with the reason every file writer gives when it refuses one.
#include <QChar>
#include <QString>
#include <vector>

namespace testsupport {

struct Controle {
    const char* nome;
    QChar c;
    const char* motivo;
    // "ANA" + c + "LIMA" style: the character between two words.
    QString entre(const QString& antes, const QString& depois) const { return antes + c + depois; }
};

inline const std::vector<Controle>& Controles() {
    static const std::vector<Controle> v = {
        {"CR", QChar(u'\r'), "contém uma quebra de linha"},
        {"LF", QChar(u'\n'), "contém uma quebra de linha"},
        {"tab", QChar(u'\t'), "contém uma tabulação"},
        {"NUL", QChar(u'\0'), "contém um caractere de controle (U+0000)"},
        {"DEL", QChar(u'\x7F'), "contém um caractere de controle (U+007F)"},
    };
    return v;
}

}  // namespace testsupport
