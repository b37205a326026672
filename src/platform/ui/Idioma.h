#pragma once
// Qt's own words and formats in Brazilian Portuguese: the standard buttons of
// message and input boxes, the file and print dialogs, and the dates and times
// that Qt draws. The program's own captions are not translations: they stand
// in the code as they are.
#include <QString>

namespace ui {

// Sets pt_BR as the default locale and installs Qt's Portuguese translations
// (the distribution's qt6-translations-l10n) into the application. True when
// the translations were found; without them Qt's words stay in English and
// nothing else changes. Call once, after the QApplication exists.
bool instalaIdiomaPortugues();

// Where the translations are read from (Qt's translations folder).
QString pastaTraducoesQt();

}  // namespace ui
