#include "platform/text/NumberFormat.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <iterator>

namespace numfmt {
namespace {

QStringList splitSections(QStringView mask) {
    QStringList out{QString()};
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            out.append(QString());
            continue;
        }
        out.last().append(c);
    }
    return out;
}

bool isPlaceholder(QChar c) { return c == u'0' || c == u'#' || c == u'.' || c == u','; }

struct Layout {
    QString prefix, suffix;
    int minInt = 0;
    bool grouping = false;
    int minFrac = 0;
    int maxFrac = 0;
};

// Literal text outside quotes and quoted text both copy through; quotes vanish.
void appendLiteral(QString& to, QStringView text) {
    for (QChar c : text)
        if (c != u'"' && c != u'\'') to.append(c);
}

Layout parseSection(QStringView sec) {
    Layout l;
    qsizetype first = -1, last = -1;
    QChar quote;
    for (qsizetype i = 0; i < sec.size(); ++i) {
        const QChar c = sec[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            continue;
        }
        if (isPlaceholder(c)) {
            if (first < 0) first = i;
            last = i;
        }
    }
    if (first < 0) {
        appendLiteral(l.prefix, sec);
        return l;
    }
    appendLiteral(l.prefix, sec.left(first));
    appendLiteral(l.suffix, sec.mid(last + 1));
    bool inFraction = false;
    for (QChar c : sec.mid(first, last - first + 1)) {
        if (c == u'.') inFraction = true;
        else if (c == u',' && !inFraction) l.grouping = true;
        else if (c == u'0') (inFraction ? (++l.minFrac, ++l.maxFrac) : ++l.minInt);
        else if (c == u'#' && inFraction) ++l.maxFrac;
    }
    l.maxFrac = std::min(l.maxFrac, Decimal::kMaxScale);
    l.minFrac = std::min(l.minFrac, l.maxFrac);
    return l;
}

QString digitsOf(const Decimal& magnitude, const Layout& l, bool noDigits) {
    if (noDigits) return QString();
    const QString plain = magnitude.toString();  // "1234.50", never negative here
    const qsizetype dot = plain.indexOf(u'.');
    QString intDigits = dot < 0 ? plain : plain.left(dot);
    QString frac = dot < 0 ? QString() : plain.mid(dot + 1);
    while (frac.size() > l.minFrac && frac.endsWith(u'0')) frac.chop(1);
    if (intDigits == u"0") intDigits.clear();
    while (intDigits.size() < l.minInt) intDigits.prepend(u'0');
    if (l.grouping)
        for (qsizetype i = intDigits.size() - 3; i > 0; i -= 3) intDigits.insert(i, u'.');
    return frac.isEmpty() ? intDigits : intDigits + u',' + frac;
}

QString render(const Decimal& magnitude, const Layout& l, bool minus, bool hasDigits) {
    QString out;
    if (minus) out += u'-';
    out += l.prefix;
    out += digitsOf(magnitude, l, !hasDigits);
    out += l.suffix;
    return out;
}

bool hasDigits(QStringView sec) {
    return std::any_of(sec.begin(), sec.end(), [](QChar c) { return c == u'0' || c == u'#'; });
}

}  // namespace

QString formatMask(const Decimal& value, QStringView mask) {
    const QStringList sections = splitSections(mask);
    const Layout pos = parseSection(sections[0]);
    const Decimal rounded = value.rescaled(pos.maxFrac);
    if (rounded.isZero() && sections.size() >= 3 && !sections[2].isEmpty())
        return render(Decimal(), parseSection(sections[2]), false, hasDigits(sections[2]));
    if (rounded.isNegative() && sections.size() >= 2 && !sections[1].isEmpty()) {
        const Layout neg = parseSection(sections[1]);
        return render(value.abs().rescaled(neg.maxFrac), neg, false, hasDigits(sections[1]));
    }
    return render(rounded.abs(), pos, rounded.isNegative(), hasDigits(sections[0]));
}

QString formatBr(const Decimal& value, int decimals) {
    const Decimal r = value.rescaled(std::clamp(decimals, 0, Decimal::kMaxScale));
    Layout l;
    l.minInt = 1;
    l.grouping = true;
    l.minFrac = l.maxFrac = r.scale();
    return render(r.abs(), l, r.isNegative(), true);
}

QString formatFixed(const Decimal& value, int decimals, char16_t point) {
    const Decimal r = value.rescaled(std::clamp(decimals, 0, Decimal::kMaxScale));
    // The digits backwards from the last place; the magnitude as unsigned, so
    // the lowest int64 has one too.
    std::uint64_t u = r.isNegative() ? 0 - std::uint64_t(r.units()) : std::uint64_t(r.units());
    char16_t buf[48];
    char16_t* p = std::end(buf);
    for (int i = 0; i < r.scale(); ++i, u /= 10) *--p = char16_t(u'0' + u % 10);
    if (r.scale() > 0) *--p = point;
    do {
        *--p = char16_t(u'0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (r.isNegative()) *--p = u'-';
    return QString(reinterpret_cast<const QChar*>(p), std::end(buf) - p);
}

QString formatCents(const Decimal& value) { return QString::number(value.cents()); }

QString formatPlain(const Decimal& value) {
    QString digits = value.toString();   // "-1234.50"
    const bool negative = digits.startsWith(u'-');
    if (negative) digits.remove(0, 1);
    qsizetype point = digits.indexOf(u'.');
    if (point < 0) point = digits.size();
    // Beyond 15 significant digits the value is rounded, as a double's text would be.
    qsizetype first = 0;
    while (first < digits.size() && (digits[first] == u'0' || digits[first] == u'.')) ++first;
    int significant = 0;
    for (qsizetype i = first; i < digits.size(); ++i)
        if (digits[i] != u'.') ++significant;
    if (significant > 15 && point < digits.size()) {
        const int fraction = int(digits.size() - point - 1);
        const int drop = std::min(significant - 15, fraction);
        return formatPlain(value.rescaled(value.scale() - drop));
    }
    if (point < digits.size()) {
        while (digits.endsWith(u'0')) digits.chop(1);
        if (digits.endsWith(u'.')) digits.chop(1);
        digits.replace(u'.', u',');
    }
    if (digits.isEmpty() || digits == u"0") return QStringLiteral("0");
    return negative ? QLatin1Char('-') + digits : digits;
}

namespace {

// A typed number split by the clerk's notation: sign, whole digits (the
// group points gone) and the digits after the comma; nullopt for any other notation.
struct TypedParts {
    bool negative = false;
    QString whole, fraction;
};

std::optional<TypedParts> typedParts(QStringView text) {
    // A grouped number starts with a significant digit: "0.500" is a half
    // written with a decimal point, not five hundred.
    static const QRegularExpression typed(QStringLiteral("^(-?)([1-9]\\d{0,2}(?:\\.\\d{3})+|\\d*)(?:,(\\d*))?$"));
    const QRegularExpressionMatch m = typed.match(text.trimmed().toString());
    if (!m.hasMatch()) return std::nullopt;
    TypedParts p{!m.captured(1).isEmpty(), m.captured(2).remove(u'.'), m.captured(3)};
    if (p.whole.isEmpty() && p.fraction.isEmpty()) return std::nullopt;
    return p;
}

std::optional<Decimal> decimalOf(const TypedParts& p) {
    QString plain = (p.negative ? QStringLiteral("-") : QString()) + (p.whole.isEmpty() ? QStringLiteral("0") : p.whole);
    if (!p.fraction.isEmpty()) plain += u'.' + p.fraction;
    try {
        return Decimal::parse(plain);
    } catch (const std::exception&) {
        return std::nullopt;   // beyond what an amount holds
    }
}

// 10^n as a whole number, for n up to 18.
Decimal powerOfTen(int n) {
    std::int64_t v = 1;
    for (int i = 0; i < n; ++i) v *= 10;
    return Decimal::fromInt(v);
}

}  // namespace

std::optional<Decimal> parseTyped(QStringView text) {
    const std::optional<TypedParts> p = typedParts(text);
    return p ? decimalOf(*p) : std::nullopt;
}

TypedNumber readTyped(QStringView text, int scale, int precision) {
    TypedNumber r;
    const std::optional<TypedParts> p = typedParts(text);
    if (!p) return r;
    const int wholeDigits = std::clamp(precision - scale, 0, 18);
    qsizetype first = 0;
    while (first < p->whole.size() && p->whole[first] == u'0') ++first;
    // Told apart before any conversion: a number of forty digits is as much
    // too large as one of fourteen, not a notation the clerk got wrong.
    if (p->whole.size() - first > wholeDigits) {
        r.status = TypedNumber::Status::TooLarge;
        return r;
    }
    // Rounding half away from zero looks at the first digit dropped only, so
    // one more than the field's places decides it, however many were typed.
    TypedParts rounding = *p;
    if (rounding.fraction.size() > scale + 1) rounding.fraction.truncate(scale + 1);
    std::optional<Decimal> v = decimalOf(*p);
    if (!v) v = decimalOf(rounding);   // more digits than an amount carries: read as it rounds
    if (!v) return r;
    // Rounding to the field's places may carry into one more whole digit (9,999 at two places).
    const std::optional<Decimal> rounded = decimalOf(rounding);
    if (rounded && rounded->scale() > scale && rounded->rescaled(scale).abs() >= powerOfTen(wholeDigits)) {
        r.status = TypedNumber::Status::TooLarge;
        return r;
    }
    r.status = TypedNumber::Status::Ok;
    r.value = *v;
    return r;
}

QString typedNumberTooLarge(const QString& caption, int scale, int precision) {
    const int places = std::clamp(scale, 0, 18);
    const int wholeDigits = std::clamp(precision - places, 0, 18);
    // The largest value the field holds: every digit a nine.
    const Decimal largest = (powerOfTen(wholeDigits) - Decimal::fromInt(1)) + Decimal(powerOfTen(places).units() - 1, places);
    return QStringLiteral("Atenção, valor grande demais no campo %1: o maior valor aceito é %2.")
        .arg(caption, formatBr(largest, places));
}

QString typedNumberRefusal(const QString& caption, bool wholeNumber) {
    return wholeNumber ? QStringLiteral("Atenção, valor inválido no campo %1: informe um número inteiro, como 1.500.").arg(caption)
                       : QStringLiteral("Atenção, valor inválido no campo %1: use vírgula para os centavos, como 1.500,50.")
                             .arg(caption);
}

}  // namespace numfmt
