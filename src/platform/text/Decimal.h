#pragma once
// An exact decimal amount: a 64-bit integer scaled by 10^scale. Money is
// scale 2 (integer cents). Rounding is always half away from zero.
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
