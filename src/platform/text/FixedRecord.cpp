/*
 * Lays named values into records of constant width, following a table of positions. The Layout
 * constructor proves that the fields tile the record from first to last position, and build
 * depends on that proof: it starts from uninitialised memory and writes each field in place, so an
 * uncovered position would hold garbage. Errors take two routes: a bad table or a missing value
 * throws, while data that cannot be written comes back as a Refusal inside Built.
 */
#include "platform/text/FixedRecord.h"

#include <algorithm>
#include <stdexcept>

#include "platform/text/Cp1252.h"
#include "platform/text/TextFile.h"

namespace fixedrec {

namespace {

[[noreturn]] void badLayout(const QString& layout, const QString& field, const QString& why) {
    throw std::invalid_argument(
        QStringLiteral("layout %1, field %2: %3").arg(layout, field, why).toStdString());
}

// Empty text passes, so a Digits field without Required accepts no value and is filled whole by
// its kind.
bool allDigits(QStringView s) {
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

QString tooLong(int width) { return QStringLiteral("não cabe em %1 posições").arg(width); }

}  // namespace

// The parameters have been moved from by the time the body runs, so the checks read the members.
Layout::Layout(QString name, int width, std::vector<Field> fields)
    : name_(std::move(name)), width_(width), fields_(std::move(fields)) {
    // The first position not yet taken. After a field at 1 of width 3 it is 4: a field starting at
    // 3 overlaps and one at 5 leaves a gap.
    int next = 1;
    for (const Field& f : fields_) {
        if (f.width <= 0) badLayout(name_, f.name, QStringLiteral("width %1").arg(f.width));
        if (f.first < next) badLayout(name_, f.name, QStringLiteral("overlaps the field before (starts at %1, expected %2)").arg(f.first).arg(next));
        if (f.first > next) badLayout(name_, f.name, QStringLiteral("gap before it (starts at %1, expected %2)").arg(f.first).arg(next));
        if (f.kind == Kind::Literal && f.literal.size() != f.width)
            badLayout(name_, f.name, QStringLiteral("literal \"%1\" is %2 wide, the field %3").arg(f.literal).arg(f.literal.size()).arg(f.width));
        // Checked once here because build copies literals without looking at their characters.
        if (f.kind == Kind::Literal && textfile::firstUnwritable(f.literal).index >= 0)
            badLayout(name_, f.name, QStringLiteral("literal with a control character or outside Windows-1252"));
        if (f.kind != Kind::Literal && !f.literal.isEmpty())
            badLayout(name_, f.name, QStringLiteral("a literal on a field that takes a value"));
        next = f.first + f.width;
    }
    // Fields at 1-3 and 4-10 leave `next` at 11, which matches a width of 10.
    if (next != width_ + 1)
        badLayout(name_, fields_.empty() ? QString() : fields_.back().name,
                  QStringLiteral("fields end at %1, the record is %2 wide").arg(next - 1).arg(width_));
}

QString Refusal::message() const {
    // The three-argument arg() substitutes in one pass, so a "%1" inside the value is kept as
    // text.
    return QStringLiteral("%1 \"%2\": %3").arg(field, value, reason);
}

Built build(const Layout& layout, const Values& values) {
    Built out;
    // The layout is checked to cover the width exactly, so each field is laid
    // straight into its place in a record of the final size.
    QString r(layout.width(), Qt::Uninitialized);
    char16_t* const base = reinterpret_cast<char16_t*>(r.data());
    // Returns a copy of `out` while its record is still empty; the half-filled `r` never leaves
    // the function.
    auto refuse = [&](const Field& f, QStringView value, const QString& reason) {
        // Quoted with its control characters made blanks: a line break or a
        // NUL would cut the message where it stands.
        out.refusal = Refusal{f.name, textfile::shown(value), reason};
        return out;
    };
    for (const Field& f : layout.fields()) {
        char16_t* at = base + (f.first - 1);
        if (f.kind == Kind::Literal) {
            std::copy_n(reinterpret_cast<const char16_t*>(f.literal.constData()), f.width, at);
            continue;
        }
        const Value* found = values.find(f.name);
        if (!found)
            throw std::logic_error(QStringLiteral("layout %1: no value for %2").arg(layout.name(), f.name).toStdString());
        const Value& v = *found;
        // Declared outside the branch because `text` is only a view and must not outlive the
        // digits it points to.
        QString cents;
        QStringView text;
        if (f.kind == Kind::Amount) {
            if (!v.amount) throw std::logic_error(QStringLiteral("layout %1: %2 takes an amount").arg(layout.name(), f.name).toStdString());
            // Rounded to cents before the sign test: 12.345 gives 1235, and -0.001 gives 0 and is
            // accepted. An amount too large for 64-bit cents throws from cents().
            const std::int64_t c = v.amount->cents();
            if (c < 0) return refuse(f, v.amount->toString(), QStringLiteral("valor negativo"));
            cents = QString::number(c);
            text = cents;
        } else {
            text = v.text;
        }
        // Blanks alone count as empty. This comes before the digit test, which would let an empty
        // value through.
        if ((f.flags & Required) && text.trimmed().isEmpty()) return refuse(f, text, QStringLiteral("vazio"));
        if ((f.flags & Digits) && !allDigits(text)) return refuse(f, text, QStringLiteral("não é só de dígitos"));
        // One pass finds both what Windows-1252 lacks and a control
        // character, which would break or shift the record.
        const cp1252::Unmappable bad = textfile::firstUnwritable(text);
        if (bad.index >= 0) return refuse(f, text, textfile::unwritableReason(bad.codePoint));
        // Cutting comes after the character checks, so a bad character in the part to be dropped
        // still refuses the value. Characters that Windows-1252 holds take one UTF-16 unit each,
        // so this length is also the length in bytes.
        if (text.size() > f.width) {
            if (!(f.flags & Cut)) return refuse(f, text, tooLong(f.width));
            text.truncate(f.width);
        }
        // Never negative, since longer text was refused or cut above.
        const qsizetype fill = f.width - text.size();
        const char16_t* t = text.utf16();
        // "12" in five positions becomes "12   " as Text, "   12" as TextRight, "00012" as
        // ZerosLeft and "12000" as ZerosRight.
        switch (f.kind) {
        case Kind::Text:
            std::copy_n(t, text.size(), at);
            std::fill_n(at + text.size(), fill, u' ');
            break;
        case Kind::TextRight:
            std::fill_n(at, fill, u' ');
            std::copy_n(t, text.size(), at + fill);
            break;
        case Kind::ZerosLeft:
        case Kind::Amount:
            std::fill_n(at, fill, u'0');
            std::copy_n(t, text.size(), at + fill);
            break;
        case Kind::ZerosRight:
            std::copy_n(t, text.size(), at);
            std::fill_n(at + text.size(), fill, u'0');
            break;
        // Not reached, since literals were copied at the top of the loop; listed so the switch
        // names every kind.
        case Kind::Literal:
            break;
        }
    }
    // Handed over only once all fields are in place, which keeps the record empty on a refusal.
    out.record = std::move(r);
    return out;
}

}  // namespace fixedrec
