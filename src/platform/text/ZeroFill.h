#pragma once
// Codes, months and years are fixed-width texts of digits: what was typed or
// read is left-filled with "0" up to the column's width.
#include <QString>
#include <QStringView>

namespace codes {

// "0" in front while the text is shorter than width ("7", 4 -> "0007"). A text
// of blanks counts as empty and becomes all zeros; any other text keeps its
// characters, blanks included. A text as long as width or longer is returned
// as it stands: a value too long for its column is refused where it is
// stored, never cut here.
QString zeroFill(const QString& text, int width);
// The same from text read in place (a sheet's cell): always a text of its own.
QString zeroFill(QStringView text, int width);

}  // namespace codes
