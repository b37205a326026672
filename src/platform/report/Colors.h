#pragma once
// Colours by the names the program stores them under ("clSilver", or
// "$00BBGGRR" for any other colour).
#include <QColor>
#include <QString>
#include <QStringList>

namespace report {

// The colour a name stands for; an unknown name throws std::invalid_argument,
// as it can only come from a mistake in the program.
QColor colorByName(const QString& name);
// The named colours the reports use.
QStringList colorNames();

}  // namespace report
