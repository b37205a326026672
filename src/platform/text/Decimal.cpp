/*
 * Turns text and doubles into scaled 64-bit integers and back, and does the arithmetic between
 * them. Both inputs are cut down to plain digit strings and meet in fromDigits, which does the
 * rounding and range check. Arithmetic runs in 128 bits: operands are brought to a common scale or
 * multiplied out there, rounded by divRound, and a result goes back to 64 bits only after a range
 * check, so overflow throws instead of wrapping. The constructor checks no scale, and the powers
 * of ten here rely on operand scales within 0..18.
 */
#include "platform/text/Decimal.h"

#include <QStringList>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// `__extension__` keeps pedantic builds from complaining about the non-standard 128-bit type.
__extension__ typedef __int128 Wide;

// Held as Wide so that range checks compare in 128 bits, before any conversion could lose the high
// part.
constexpr Wide kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr Wide kInt64Max = std::numeric_limits<std::int64_t>::max();

// 10^n for n in [0, 38]; 10^38 still fits a signed 128-bit integer.
Wide pow10(int n) {
    Wide p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

void checkScale(int scale) {
    if (scale < 0 || scale > Decimal::kMaxScale)
        throw std::invalid_argument("Decimal: scale " + std::to_string(scale) + " out of range 0..18");
}

// The way back from 128 to 64 bits for sums, rescaling and quotients; `what` names the operation
// at the end of the message.
std::int64_t narrow(Wide v, const char* what) {
    if (v < kInt64Min || v > kInt64Max) throw std::overflow_error(std::string("Decimal overflow in ") + what);
    return std::int64_t(v);
}

// v / d rounded half away from zero; d > 0.
Wide divRound(Wide v, Wide d) {
    // Division truncates toward zero and the remainder takes the sign of v, so the remainder's
    // magnitude decides: 24/10 leaves 4, and 8 < 10 keeps 2; -25/10 leaves -5, and 10 >= 10 moves
    // -2 to -3.
    Wide q = v / d;
    const Wide r = v % d;
    const Wide twice = (r < 0 ? -r : r) * 2;
    // The direction comes from v, not q, because q may be 0: -7/10 truncates to 0 and must become
    // -1.
    if (twice >= d) q += (v < 0) ? -1 : 1;
    return q;
}

// Units at a higher or lower scale, without narrowing (used by comparisons,
// where both sides fit 128 bits at the common scale).
Wide widen(const Decimal& d, int scale) {
    // A target at or above the operand's scale is exact, and with scales up to 18 the result stays
    // below 2^123, so two of them can be added without overflow. Only rescaled() can ask for a
    // lower scale and reach the rounding branch.
    const int diff = scale - d.scale();
    if (diff >= 0) return Wide(d.units()) * pow10(diff);
    return divRound(d.units(), pow10(-diff));
}

// Decimal from plain digit strings (no separators), rounding the fraction to
// `scale` digits, or keeping every fraction digit when scale < 0 (at most 18).
Decimal fromDigits(bool negative, const std::string& intDigits, const std::string& fracDigits, int scale,
                   const char* what) {
    std::string frac = fracDigits;
    // Trailing zeros count as digits, so "1.50" becomes 150 units at scale 2, not 15 at scale 1.
    if (scale < 0) {
        if (int(frac.size()) > Decimal::kMaxScale)
            throw std::invalid_argument(std::string(what) + ": more than 18 decimal places");
        scale = int(frac.size());
    }
    Wide v = 0;
    auto push = [&](char c) {
        v = v * 10 + (c - '0');
        // The limit is ten times too wide on purpose: it only stops v from outgrowing 128 bits on
        // long input. The exact test follows the sign, because the lowest 64-bit value has a
        // magnitude one above the highest.
        if (v > kInt64Max * Wide(10)) throw std::overflow_error(std::string(what) + ": value out of range");
    };
    for (char c : intDigits) push(c);
    // Missing fraction digits are filled with zeros. With scale 2, "2" and "675" give 267, and the
    // dropped 5 then raises it to 268; "2" and "5" give 250.
    for (int i = 0; i < scale; ++i) push(i < int(frac.size()) ? frac[size_t(i)] : '0');
    // Half away from zero on the magnitude: only the first dropped digit matters.
    if (int(frac.size()) > scale && frac[size_t(scale)] >= '5') v += 1;
    if (negative) v = -v;
    if (v < kInt64Min || v > kInt64Max) throw std::overflow_error(std::string(what) + ": value out of range");
    return Decimal(std::int64_t(v), scale);
}

// isDigit() also accepts digits of other scripts, which would break the `c - '0'` arithmetic
// later; the second test leaves ASCII only. An empty range passes, so callers test for emptiness
// themselves.
bool allDigits(const QString& s, qsizetype from, qsizetype to) {
    for (qsizetype i = from; i < to; ++i)
        if (!s[i].isDigit() || s[i].unicode() > '9') return false;
    return true;
}

}  // namespace

Decimal Decimal::parse(const QString& text) {
    const QString s = text.trimmed();
    auto fail = [&](const char* why) -> Decimal {
        throw std::invalid_argument(std::string("Decimal: \"") + text.toStdString() + "\" " + why);
    };
    qsizetype i = 0;
    bool negative = false;
    // Takes one sign at most; a second one stays in the body and fails the digit test.
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) negative = s[i++] == u'-';
    const QString body = s.mid(i);
    if (body.isEmpty()) return fail("is not a number");

    const qsizetype lastPoint = body.lastIndexOf(u'.');
    const qsizetype lastComma = body.lastIndexOf(u',');
    // A null mark means the number has no fraction.
    QChar decimalMark;
    if (lastPoint >= 0 && lastComma >= 0)
        decimalMark = lastPoint > lastComma ? u'.' : u',';
    else if (lastComma >= 0)
        decimalMark = body.count(u',') == 1 ? u',' : QChar();
    else if (lastPoint >= 0)
        decimalMark = body.count(u'.') == 1 ? u'.' : QChar();
    // Whichever mark is not decimal may group. With no decimal mark, the repeated one groups:
    // "1,234,567" splits on commas. A plain "1234" has nothing to split and stays whole.
    const QChar groupMark = decimalMark == u'.' ? QChar(u',') : decimalMark == u',' ? QChar(u'.')
                          : (lastPoint >= 0 ? QChar(u'.') : QChar(u','));

    const qsizetype markAt = decimalMark.isNull() ? -1 : body.lastIndexOf(decimalMark);
    const QString intPart = markAt < 0 ? body : body.left(markAt);
    const QString fracPart = markAt < 0 ? QString() : body.mid(markAt + 1);
    // One side may be empty: ",5" is 5 units at scale 1 and "5." is 5 at scale 0, but a mark alone
    // is no number.
    if (intPart.isEmpty() && fracPart.isEmpty()) return fail("is not a number");
    if (!allDigits(fracPart, 0, fracPart.size())) return fail("is not a number");

    // Grouped integer part: 1-3 leading digits, then groups of exactly three.
    std::string digits;
    const QStringList groups = intPart.split(groupMark);
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const QString& grp = groups[g];
        if (!allDigits(grp, 0, grp.size())) return fail("is not a number");
        // The length rule applies only once a group mark was found, so "12345" passes while
        // "1234.567,8" is refused for its four leading digits.
        if (groups.size() > 1 && (grp.isEmpty() || grp.size() > 3 || (g > 0 && grp.size() != 3)))
            return fail("has misplaced thousand separators");
        digits += grp.toStdString();
    }
    if (digits.empty() && fracPart.isEmpty()) return fail("is not a number");
    // Overflow is turned into std::invalid_argument, so a caller catches one exception type for
    // any bad text.
    try {
        return fromDigits(negative, digits, fracPart.toStdString(), -1, "Decimal::parse");
    } catch (const std::overflow_error&) {
        return fail("is out of range");
    }
}

Decimal Decimal::fromDouble(double v, int scale) {
    checkScale(scale);
    if (!std::isfinite(v)) throw std::overflow_error("Decimal::fromDouble: not a finite number");
    char buf[512];
    // Fixed notation has no exponent, so the text can be split at the point. The largest double
    // needs 309 digits, well within the buffer.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (r.ec != std::errc()) throw std::overflow_error("Decimal::fromDouble: value out of range");
    std::string s(buf, r.ptr);
    const bool negative = !s.empty() && s[0] == '-';
    if (negative) s.erase(0, 1);
    const auto dot = s.find('.');
    // Without a point `dot` is npos and substr takes the whole string: 1000.0 is written "1000"
    // and has no fraction.
    const std::string intDigits = s.substr(0, dot);
    const std::string fracDigits = dot == std::string::npos ? std::string() : s.substr(dot + 1);
    if (intDigits.size() > 19) throw std::overflow_error("Decimal::fromDouble: value out of range");
    return fromDigits(negative, intDigits, fracDigits, scale, "Decimal::fromDouble");
}

Decimal Decimal::rescaled(int scale) const {
    checkScale(scale);
    if (scale == scale_) return *this;
    // 1.005 at scale 2 is 1005/10, which rounds to 101 units; raising a scale can only fail by
    // overflow.
    return Decimal(narrow(widen(*this, scale), "rescale"), scale);
}

Decimal Decimal::operator-() const {
    // abs() negates through here, so it throws for the lowest value too.
    if (units_ == std::numeric_limits<std::int64_t>::min()) throw std::overflow_error("Decimal overflow in negation");
    return Decimal(-units_, scale_);
}

Decimal Decimal::operator+(const Decimal& o) const {
    // The finer scale wins, so nothing is rounded: 1.5 + 0.25 is 150 + 25, or 175 units at scale
    // 2.
    const int s = std::max(scale_, o.scale_);
    return Decimal(narrow(widen(*this, s) + widen(o, s), "addition"), s);
}

Decimal Decimal::operator-(const Decimal& o) const {
    const int s = std::max(scale_, o.scale_);
    return Decimal(narrow(widen(*this, s) - widen(o, s), "subtraction"), s);
}

Decimal Decimal::operator*(const Decimal& o) const {
    // |units| < 2^63 each, so the exact product fits 127 bits.
    Wide p = Wide(units_) * Wide(o.units_);
    int s = scale_ + o.scale_;
    const int floorScale = std::max(scale_, o.scale_);
    while (s > kMaxScale) {
        p = divRound(p, 10);
        --s;
    }
    // Keep all digits while they fit; drop scale (rounding once) only when needed.
    if (p >= kInt64Min && p <= kInt64Max) return Decimal(std::int64_t(p), s);
    // Each try divides the same p, so two dropped digits are not rounded one after the other.
    // 5000000.00 times 1000000.00000 is 5*10^19 units at scale 7, too large; one digit less gives
    // 5*10^18 at scale 6, which fits.
    for (int drop = 1; s - drop >= floorScale; ++drop) {
        const Wide q = divRound(p, pow10(drop));
        if (q >= kInt64Min && q <= kInt64Max) return Decimal(std::int64_t(q), s - drop);
    }
    throw std::overflow_error("Decimal overflow in multiplication");
}

Decimal Decimal::dividedBy(const Decimal& o, int scale) const {
    checkScale(scale);
    if (o.units_ == 0) throw std::domain_error("Decimal division by zero");
    // result units = round(a.units * 10^(scale + b.scale - a.scale) / b.units)
    const int e = scale + o.scale_ - scale_;
    Wide num = units_;
    Wide den = o.units_;
    if (e >= 0) {
        // e can reach 36, where the product may pass 128 bits, so the multiplication itself is
        // checked.
        if (__builtin_mul_overflow(num, pow10(e), &num)) throw std::overflow_error("Decimal overflow in division");
    } else {
        den *= pow10(-e);  // |den| < 2^63 * 10^18 < 2^127
    }
    // divRound needs a positive divisor, so the sign moves to the numerator.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return Decimal(narrow(divRound(num, den), "division"), scale);
}

// Compares amounts, not representations: 1.5 equals 1.50, though their toString() differs.
bool Decimal::operator==(const Decimal& o) const { return (*this <=> o) == 0; }

std::strong_ordering Decimal::operator<=>(const Decimal& o) const {
    if (scale_ == o.scale_) return units_ <=> o.units_;
    const int s = std::max(scale_, o.scale_);
    const Wide a = widen(*this, s);
    const Wide b = widen(o, s);
    return a < b ? std::strong_ordering::less : a > b ? std::strong_ordering::greater : std::strong_ordering::equal;
}

QString Decimal::toString() const {
    const bool negative = units_ < 0;
    // Magnitude as unsigned: -INT64_MIN does not fit a signed integer.
    std::uint64_t mag = negative ? std::uint64_t(0) - std::uint64_t(units_) : std::uint64_t(units_);
    std::string digits = std::to_string(mag);
    if (scale_ > 0) {
        // Pads until one digit stands before the point: 5 units at scale 2 become "005", then
        // "0.05". The sign is added afterwards so that the zeros do not land in front of it.
        if (int(digits.size()) <= scale_) digits.insert(0, size_t(scale_ + 1 - int(digits.size())), '0');
        digits.insert(digits.size() - size_t(scale_), 1, '.');
    }
    if (negative) digits.insert(0, 1, '-');
    return QString::fromLatin1(digits.data(), qsizetype(digits.size()));
}

double Decimal::toDouble() const {
    // Through text so that 0.1 comes out as the double nearest 0.1.
    const std::string s = toString().toStdString();
    double d = 0;
    // from_chars ignores the locale and expects a point, which is what toString() writes.
    std::from_chars(s.data(), s.data() + s.size(), d);
    return d;
}
