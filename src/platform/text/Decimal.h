#pragma once
// An exact decimal amount: a 64-bit integer scaled by 10^scale. Money is
// scale 2 (integer cents). Rounding is always half away from zero.
//
// Floating values and amounts. The domain holds no binary floating point;
// a floating value meets an amount only at the program's edges, by these
// rules and no others:
// - a value that arrives as a double (a spreadsheet cell, an imported file, a
//   DOUBLE PRECISION column, a double bound to a NUMERIC parameter) becomes an
//   amount through Decimal::fromDouble: the shortest decimal that reads back
//   as the double, then rounded to the scale. 2.675 typed in a spreadsheet is
//   2,68, as the clerk who typed it expects;
// - the two floating routines the payroll's own formulas are defined with,
//   ArredondaCentavos (core/uGlobalRotinas.h) and the amount in words of a
//   floating value (core/Ext.h), round the double's exact binary value
//   (core/Centavos.h: the double nearest 2.675 lies below it and gives 2,67).
//   They serve callers that compute in floating point by definition; new code
//   passes a Decimal instead;
// - toDouble() only for display and for a double parameter of the database.
#include <QString>
#include <cstdint>
#include <compare>

class Decimal {
public:
    constexpr Decimal() = default;
    constexpr Decimal(std::int64_t units, int scale) : units_(units), scale_(scale) {}
    static Decimal fromCents(std::int64_t cents) { return Decimal(cents, 2); }
    static Decimal fromInt(std::int64_t v) { return Decimal(v, 0); }
    // "1234.56", "-0,5", "1.234,56" (pt-BR with thousand points) ...; throws std::invalid_argument.
    // With both separators the last one is the decimal mark; a lone comma is
    // always decimal; a lone point is decimal unless it repeats ("1.234.567").
    static Decimal parse(const QString& text);
    // For values that arrive as binary floating point (spreadsheets, legacy
    // callers): the shortest decimal that reads back as `v`, then rounded to
    // `scale` half away from zero. Throws std::overflow_error when out of range.
    static Decimal fromDouble(double v, int scale);
    static constexpr int kMaxScale = 18;

    std::int64_t units() const { return units_; }
    int scale() const { return scale_; }
    std::int64_t cents() const { return rescaled(2).units_; }

    Decimal rescaled(int scale) const;    // half away from zero when scale drops
    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    Decimal operator-() const;
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
    Decimal abs() const { return isNegative() ? -*this : *this; }
    // Exact (scales add) whenever the product fits; otherwise the scale drops,
    // rounding half away from zero, but never below the larger operand scale.
    // Arithmetic throws std::overflow_error instead of wrapping.
    Decimal operator*(const Decimal& o) const;
    // Division to a given scale, half away from zero; throws std::domain_error on zero.
    Decimal dividedBy(const Decimal& o, int scale) const;
    bool isZero() const { return units_ == 0; }
    bool isNegative() const { return units_ < 0; }

    bool operator==(const Decimal& o) const;
    std::strong_ordering operator<=>(const Decimal& o) const;

    QString toString() const;             // "-1234.50" (point, no grouping, all scale digits)
    double toDouble() const;              // only for display/legacy callers
private:
    std::int64_t units_ = 0;
    int scale_ = 0;
};
