#pragma once
// Shorthands for the bank layouts' tables, so that each table reads like the
// bank's manual: position, width, what goes there.
#include "platform/text/FixedRecord.h"

namespace campos {

inline fixedrec::Field literal(int first, const QString& text) {
    return {QStringLiteral("%1-%2").arg(first).arg(first + text.size() - 1), first, int(text.size()),
            fixedrec::Kind::Literal, fixedrec::NoFlag, text};
}
inline fixedrec::Field literal(int first, const char* text) { return literal(first, QString::fromUtf8(text)); }
inline fixedrec::Field brancos(int first, int width) { return literal(first, QString(width, QLatin1Char(' '))); }
// Blanks on the right; never cut.
inline fixedrec::Field texto(const QString& name, int first, int width) {
    return {name, first, width, fixedrec::Kind::Text, fixedrec::NoFlag, {}};
}
// Blanks on the right, cut to the width.
inline fixedrec::Field cortado(const QString& name, int first, int width) {
    return {name, first, width, fixedrec::Kind::Text, fixedrec::Cut, {}};
}
// Digits only, "0" on the left.
inline fixedrec::Field digitos(const QString& name, int first, int width) {
    return {name, first, width, fixedrec::Kind::ZerosLeft, fixedrec::Digits, {}};
}
// An amount in cents, "0" on the left.
inline fixedrec::Field valor(const QString& name, int first, int width) {
    return {name, first, width, fixedrec::Kind::Amount, fixedrec::NoFlag, {}};
}

}  // namespace campos
