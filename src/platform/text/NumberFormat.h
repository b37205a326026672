#pragma once
// Amounts as the program shows and prints them: pt-BR marks (point for
// thousands, comma for decimals), laid out by a mask in the usual notation.
#include <QString>
#include <QStringView>
#include <optional>

#include "platform/text/Decimal.h"

namespace numfmt {

// Mask characters: '0' a digit always shown, '#' a digit shown when significant,
// ',' anywhere in the integer part turns on thousand grouping, '.' the decimal
// mark; any other character (or text in quotes) is copied as it stands.
// "positive;negative;zero" sections as usual; with no negative section a minus
// sign goes in front. The value is rounded half away from zero to the mask's
// decimal places, and a value that rounds to zero carries no sign.
//   formatMask(1234.5, "###,###,##0.00") == "1.234,50"
QString formatMask(const Decimal& value, QStringView mask);

// Grouped, with exactly `decimals` places: formatBr(-1234.5, 2) == "-1.234,50".
QString formatBr(const Decimal& value, int decimals = 2);

// Ungrouped, with exactly `decimals` places and at least one integer digit,
// as the mask "########0.00" lays it out: formatFixed(-1234.5, 2) == "-1234,50";
// `point` stands for the decimal comma where a file wants another.
// Without the mask's parsing: a file writer calls it for every amount.
QString formatFixed(const Decimal& value, int decimals = 2, char16_t point = u',');

// The amount in cents, rounded to two places, with no separator and no
// leading zeros: 0,50 -> "50", 1.234,56 -> "123456", -0,05 -> "-5".
QString formatCents(const Decimal& value);

// The shortest form with the decimal comma and at most 15 significant digits
// (rounded half away from zero beyond them): 1234,5; 1000; 0; -12,3.
QString formatPlain(const Decimal& value);

// A number as the clerk types it, in the notation the program shows: "," is
// the decimal mark and "." only groups the thousands, three digits to a group
// after the first one to three: "1.500,50", "1500", "10,5", "-2.500", ",5".
// Anything else ("1.50", "1.5", "1,000.50", "1.0000", letters, nothing typed)
// reads as no number: a point taken for the cents would store a thousandth of
// what was meant. Texts from files, sheets and the database have readers of
// their own; this one is for what is typed.
std::optional<Decimal> parseTyped(QStringView text);

// The refusal of a typed number, naming the field by the caption the form
// shows: "Atenção, valor inválido no campo Valor: use vírgula para os
// centavos, como 1.500,50." A whole-number field asks for a whole number.
QString typedNumberRefusal(const QString& caption, bool wholeNumber = false);

// The database's exact numbers are NUMERIC(15, scale): 15 - scale whole
// digits. Whole numbers are INTEGER columns, which any nine digits fit.
constexpr int kColumnPrecision = 15;
constexpr int kWholeNumberDigits = 9;

// A number typed for a field of `scale` places and `precision` digits, read
// by parseTyped's rule: the value as typed (not rounded), or why it is refused.
// A number whose whole part, once rounded to the field's places, has more
// digits than the field holds is too large, however many digits it has: it
// is still a number in the clerk's notation, and he is told the limit rather
// than the notation.
struct TypedNumber {
    enum class Status { Ok, Invalid, TooLarge };
    Status status = Status::Invalid;
    Decimal value;
    bool ok() const { return status == Status::Ok; }
};
TypedNumber readTyped(QStringView text, int scale, int precision = kColumnPrecision);

// "Atenção, valor grande demais no campo Valor: o maior valor aceito é
// 9.999.999.999.999,99." The limit as the field of `scale` places and
// `precision` digits holds it.
QString typedNumberTooLarge(const QString& caption, int scale, int precision = kColumnPrecision);

}  // namespace numfmt
