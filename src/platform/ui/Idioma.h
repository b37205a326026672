#pragma once
// Qt's own words and formats in Brazilian Portuguese: the standard buttons of
// message and input boxes, the file and print dialogs, and the dates and times
// that Qt draws. The program's own captions are not translations: they stand
// in the code as they are.
#include <QString>

namespace ui {

// Makes pt_BR Qt's system locale, which the file dialogs draw their dates and
// sizes with ("15 Dec 2026" on a machine set to English or to C). Qt reads it
// from the environment once, the first time it is asked: call this first thing
// in main, before the application exists. The environment is left as it was,
// so the C library and the programs started from here keep the machine's.
// True when the system locale is pt_BR afterwards.
bool fixaLocalDoSistema();

// Sets pt_BR as the default locale and installs Qt's Portuguese translations
// (the distribution's qt6-translations-l10n) into the application, with the
// few words that translation lacks. True when the translations were found;
// without them Qt's words stay in English and nothing else changes. Call
// once, after the QApplication exists.
bool instalaIdiomaPortugues();

// Where the translations are read from (Qt's translations folder).
QString pastaTraducoesQt();

}  // namespace ui
