#pragma once
// Accented letters to their plain letters, one character for one, as the
// files for outside programs want them: À-Ä → A, Ç → C, È-Ë → E, Ì-Ï → I,
// Ò-Ö → O, Ù-Ü → U (and the small letters alike), ª → a, º → o. Ñ, Å, Ý
// and ÿ, and everything else, stay as they are.
#include <QString>
#include <QStringView>

namespace acentos {

QString remove(QStringView texto);
// One character's plain letter (the character itself when it has none).
char16_t semAcento(char16_t u);

}  // namespace acentos
