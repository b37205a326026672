#pragma once
// The report faces: "Arial" and "Courier New" are drawn with the Liberation
// faces built into the program, never with the machine's own fonts. Text is
// measured at one fixed resolution with hinting off, so line breaks and page
// breaks come out the same on every machine and every screen.
#include <QFont>
#include <QString>
#include <QStringList>

#include "platform/report/Document.h"

namespace report {

// A QFont of the report face, sized in points; usable on any paint device.
QFont qfont(const Font& f);
// The same face sized for drawing where one unit is `unitsPerMm` of a millimetre
// (a painter scaled so): pixel size = the point size in those units.
QFont qfontInUnits(const Font& f, double unitsPerMm);

double textWidth(const Font& f, const QString& text);   // mm
double lineHeight(const Font& f);                       // mm
// The lines a text takes in a box of the given width: explicit line breaks,
// then breaks at blanks (a word wider than the box stands on its own line).
QStringList wrapText(const Font& f, const QString& text, double widthMm);

// The largest size, from the font's own down to `smallest` in half points,
// at which `text` fits a box of widthMm x heightMm: on one line, or broken at
// blanks (wrapText) where its lines fit the height and no word is wider than
// the box. `smallest` when no size fits.
double fittingSize(const Font& f, const QString& text, double widthMm, double heightMm, double smallest);

// The family names the built-in faces registered under (tests).
QStringList builtInFamilies();

}  // namespace report
