/*
 * Converts values between what callers hand over, what a row stores and what the screen shows. A
 * Field owns no value: it reads and writes its slot in the dataset's current row. Every write ends
 * in setValue(), which asks the set for an editable row, brings the value to the field's type
 * through normalized(), stores it and then reports the assignment back to the set. Text takes one
 * of two ways there: fromString() for plain conversion, or setText() for what a clerk types. The
 * formatting methods take any value, so they also serve rows that are not current.
 */
#include "platform/dataset/Field.h"

#include <cmath>

#include "platform/dataset/DataSet.h"
#include "platform/dataset/RowStore.h"
#include "platform/text/Cp1252.h"
#include "platform/text/NumberFormat.h"

namespace dataset {

DataSetError::DataSetError(ErrorKind kind, const QString& message, const QString& fieldName)
    : std::runtime_error(message.toStdString()), kind_(kind), message_(message), fieldName_(fieldName) {}

// Values of different types are never equal, even when they mean the same number: a qint64 1
// differs from a Decimal 1. Comparisons are therefore meaningful between values already in the
// field's own representation.
bool sameValue(const db::Value& a, const db::Value& b) {
    if (a.index() != b.index()) return false;
    return std::visit(
        [&](const auto& x) -> bool {
            using T = std::decay_t<decltype(x)>;
            // Cannot throw: the index test above has shown that both hold the same alternative.
            const T& y = std::get<T>(b);
            if constexpr (std::is_same_v<T, std::monostate>) return true;
            else if constexpr (std::is_same_v<T, db::Blob>) return x.bytes == y.bytes;
            else return x == y;
        },
        a);
}

Field::Field(DataSet& owner, int index, const QString& name, FieldType type, int size, int scale)
    : owner_(owner), index_(index), name_(name), type_(type), size_(size), scale_(scale) {}

bool Field::isNumeric() const {
    return type_ == FieldType::Integer || type_ == FieldType::Decimal || type_ == FieldType::Float;
}

// ------------------------------------------------------------ current row

db::Value Field::value() const {
    owner_.requireActive();
    const detail::Row* r = owner_.currentRow();
    // An open set without rows reads as null instead of failing, so a control bound to it simply
    // shows nothing.
    return r ? r->values[size_t(index_)] : db::Value{};
}

bool Field::isNull() const { return db::isNull(value()); }

void Field::setValue(const db::Value& v) {
    detail::Row* r = owner_.editableRow(*this);
    // Converted before the slot is touched: when this throws, the row still holds its old value.
    db::Value n = normalized(v);
    // normalized() passes a string through at full length, so the width is enforced here: with
    // size 3, "ABCD" is stored as "ABC". Size 0 means no limit, and memos are not cut.
    if (type_ == FieldType::String && size_ > 0) {
        if (auto* s = std::get_if<QString>(&n); s && s->size() > size_) s->truncate(size_);
    }
    r->values[size_t(index_)] = std::move(n);
    // Comes after the store, so that whatever reacts to the assignment reads the new value.
    owner_.fieldAssigned(*this);
}

QString Field::asString() const { return asStringOf(value()); }
void Field::setAsString(const QString& text) { setValue(fromString(text)); }
qint64 Field::asInteger() const { return db::toInt(value()); }
Decimal Field::asDecimal() const { return db::toDecimal(value()); }
QDate Field::asDate() const { return db::toDate(value()); }

QByteArray Field::asBytes() const {
    const db::Value v = value();
    if (const auto* b = std::get_if<db::Blob>(&v)) return b->bytes;
    // Text leaves as Windows-1252 bytes, not UTF-8, matching how fromString() turns text into a
    // blob. Nulls, numbers and dates give an empty array.
    if (const auto* s = std::get_if<QString>(&v)) return cp1252::encodeLossy(*s);
    return {};
}

void Field::setText(const QString& text, const QString& caption) {
    // The handler takes over completely: nothing is parsed or stored here afterwards, and the
    // caption is not used.
    if (onSetText) {
        onSetText(*this, text);
        return;
    }
    if (!isNumeric()) {
        setAsString(text);
        return;
    }
    // An emptied edit means null, not zero and not a typing error.
    if (text.trimmed().isEmpty()) {
        clear();
        return;
    }
    const bool whole = type_ == FieldType::Integer;
    const QString named = caption.isEmpty() ? displayLabel() : caption;
    // Judged against what the column holds, so that a number too large is
    // refused by its field here, not by an overflow further on.
    const int places = whole ? 0 : scale_;
    const int digits = whole ? numfmt::kWholeNumberDigits : numfmt::kColumnPrecision;
    const numfmt::TypedNumber typed = numfmt::readTyped(text, places, digits);
    // Tested ahead of ok() so that a number beyond the column gets its own message instead of the
    // general refusal below.
    if (typed.status == numfmt::TypedNumber::Status::TooLarge)
        throw DataSetError(ErrorKind::InvalidValue, numfmt::typedNumberTooLarge(named, places, digits), name_);
    // A whole-number field refuses a fraction rather than rounding it: 2.5 taken to 0 places no
    // longer equals 2.5.
    if (!typed.ok() || (whole && typed.value.rescaled(0) != typed.value))
        throw DataSetError(ErrorKind::InvalidValue, numfmt::typedNumberRefusal(named, whole), name_);
    // Rescaled to 0 places first, because units() counts in the last decimal place: 12.00 held at
    // two places would give 1200.
    if (whole) setValue(db::Value{typed.value.rescaled(0).units()});
    else if (type_ == FieldType::Float) setValue(db::Value{typed.value.toDouble()});
    else setValue(db::Value{typed.value});
}

// ------------------------------------------------------------ conversions

namespace {

QString withComma(QString s) { return s.replace(QLatin1Char('.'), QLatin1Char(',')); }

// Returns the error instead of throwing it, so each caller writes the throw itself and the
// compiler sees that the path ends there.
DataSetError invalid(const Field& f, const QString& what, const QString& text) {
    return DataSetError(ErrorKind::InvalidValue,
                        QStringLiteral("'%1' não é %2 para o campo %3.").arg(text, what, f.displayLabel()), f.name());
}

}  // namespace

// Null stays null for every type. Strings bound for a non-text, non-blob field go through
// fromString(), so a blank one becomes null and an unreadable one throws. A break out of the
// switch means that no conversion exists and leads to the throw at the end.
db::Value Field::normalized(const db::Value& v) const {
    if (db::isNull(v)) return v;
    switch (type_) {
    case FieldType::String:
    case FieldType::Memo:
        if (std::holds_alternative<QString>(v)) return v;
        return db::Value{db::toText(v)};
    case FieldType::Integer:
        if (std::holds_alternative<qint64>(v)) return v;
        if (const auto* s = std::get_if<QString>(&v)) return fromString(*s);
        return db::Value{db::toInt(v)};
    case FieldType::Decimal: {
        if (const auto* s = std::get_if<QString>(&v)) return fromString(*s);
        Decimal d = db::toDecimal(v);
        // Brings the value to the column's places, 1.5 becoming 1.50 at scale 2. With scale 0 the
        // value keeps the places it came with.
        if (scale_ > 0 && d.scale() != scale_) d = d.rescaled(scale_);
        return db::Value{d};
    }
    case FieldType::Float:
        if (std::holds_alternative<double>(v)) return v;
        if (const auto* i = std::get_if<qint64>(&v)) return db::Value{double(*i)};
        if (const auto* d = std::get_if<Decimal>(&v)) return db::Value{d->toDouble()};
        if (const auto* s = std::get_if<QString>(&v)) return fromString(*s);
        break;
    case FieldType::Date:
        if (std::holds_alternative<QDate>(v)) return v;
        // The time of day is dropped here; the opposite conversion, a date into a DateTime field,
        // starts at midnight.
        if (const auto* t = std::get_if<QDateTime>(&v)) return db::Value{t->date()};
        if (const auto* s = std::get_if<QString>(&v)) return fromString(*s);
        break;
    case FieldType::DateTime:
        if (std::holds_alternative<QDateTime>(v)) return v;
        if (const auto* d = std::get_if<QDate>(&v)) return db::Value{QDateTime(*d, QTime(0, 0))};
        if (const auto* s = std::get_if<QString>(&v)) return fromString(*s);
        break;
    case FieldType::Time:
        if (std::holds_alternative<QTime>(v)) return v;
        if (const auto* t = std::get_if<QDateTime>(&v)) return db::Value{t->time()};
        if (const auto* s = std::get_if<QString>(&v)) return fromString(*s);
        break;
    case FieldType::Blob:
        if (std::holds_alternative<db::Blob>(v)) return v;
        if (const auto* s = std::get_if<QString>(&v)) return db::Value{db::Blob{cp1252::encodeLossy(*s)}};
        break;
    }
    // Reached by pairs such as an integer for a Date field or a date for a Float. String, Memo,
    // Integer and Decimal fields return or throw before this.
    throw DataSetError(ErrorKind::InvalidValue,
                       QStringLiteral("Valor de tipo incompatível com o campo '%1'").arg(name_), name_);
}

QString Field::asStringOf(const db::Value& v) const {
    if (db::isNull(v)) return {};
    switch (type_) {
    case FieldType::Decimal: return withComma(db::toDecimal(v).toString());
    case FieldType::Float:
        // Fifteen significant digits hide binary noise: 0.1 + 0.2 shows as 0,3. Very large values
        // come out with an exponent, which fromString() can read back.
        if (const auto* x = std::get_if<double>(&v)) return withComma(QString::number(*x, 'g', 15));
        break;
    // Dates and times are written in the first pattern that fromString() tries, so the text of a
    // field converts back to the same day or second.
    case FieldType::Date: return db::toDate(v).toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::DateTime:
        if (const auto* t = std::get_if<QDateTime>(&v)) return t->toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        break;
    case FieldType::Time:
        if (const auto* t = std::get_if<QTime>(&v)) return t->toString(QStringLiteral("hh:mm:ss"));
        break;
    default: break;
    }
    // Also catches a value whose held type is not the field's own, such as an integer in a Float
    // field.
    return db::toText(v);
}

QString Field::displayTextOf(const db::Value& v) const {
    // A null never reaches a mask, which would otherwise have to show it as some number or date.
    if (displayFormat_.isEmpty() || db::isNull(v)) return asStringOf(v);
    switch (type_) {
    case FieldType::Integer:
    case FieldType::Decimal: return numfmt::formatMask(db::toDecimal(v), displayFormat_);
    case FieldType::Float:
        // formatMask() takes a Decimal, so the double has to be converted before the mask is
        // applied.
        if (const auto* x = std::get_if<double>(&v)) return numfmt::formatMask(Decimal::fromDouble(*x, 8), displayFormat_);
        break;
    case FieldType::Date: return db::toDate(v).toString(displayFormat_);
    case FieldType::DateTime:
        if (const auto* t = std::get_if<QDateTime>(&v)) return t->toString(displayFormat_);
        break;
    case FieldType::Time:
        if (const auto* t = std::get_if<QTime>(&v)) return t->toString(displayFormat_);
        break;
    default: break;
    }
    return asStringOf(v);
}

QString Field::editText() const {
    const db::Value v = value();
    if (editFormat_.isEmpty() || db::isNull(v)) return asString();
    // Float and date fields ignore the edit format and show their plain text while being edited.
    if (type_ == FieldType::Integer || type_ == FieldType::Decimal) return numfmt::formatMask(db::toDecimal(v), editFormat_);
    return asString();
}

// Text and blob fields are settled first, from the untrimmed text: their blanks count, and ""
// stays an empty string rather than null. The other types work on the trimmed copy, where nothing
// left means null.
db::Value Field::fromString(const QString& text) const {
    const QString t = text.trimmed();
    switch (type_) {
    case FieldType::String: return db::Value{size_ > 0 ? text.left(size_) : text};
    case FieldType::Memo: return db::Value{text};
    case FieldType::Blob: return db::Value{db::Blob{cp1252::encodeLossy(text)}};
    default: break;
    }
    if (t.isEmpty()) return db::Value{};
    switch (type_) {
    case FieldType::Integer: {
        bool ok = false;
        // Base 10 is fixed, so "010" is ten and not octal. Grouping marks ("1.000") and values
        // beyond 64 bits fail and are refused.
        const qint64 i = t.toLongLong(&ok, 10);
        if (!ok) throw invalid(*this, QStringLiteral("um valor inteiro válido"), text);
        return db::Value{i};
    }
    case FieldType::Decimal: {
        Decimal d;
        try {
            // Whatever the parser throws is turned into a DataSetError that names this field, so
            // callers handle one kind of error.
            d = Decimal::parse(t);
        } catch (const std::exception&) {
            throw invalid(*this, QStringLiteral("um valor numérico válido"), text);
        }
        if (scale_ > 0 && d.scale() != scale_) d = d.rescaled(scale_);
        return db::Value{d};
    }
    case FieldType::Float: {
        bool ok = false;
        const double x = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok || !std::isfinite(x)) throw invalid(*this, QStringLiteral("um valor numérico válido"), text);
        return db::Value{x};
    }
    case FieldType::Date: {
        // The day comes before the month, so 05/03/2024 is 5 March. The second pattern admits
        // single digits as in 5/3/2024, and 31/02/2024 fits none and is refused.
        for (const char* f : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"}) {
            const QDate d = QDate::fromString(t, QLatin1String(f));
            if (d.isValid()) return db::Value{d};
        }
        throw invalid(*this, QStringLiteral("uma data válida"), text);
    }
    case FieldType::DateTime: {
        for (const char* f : {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm", "yyyy-MM-dd hh:mm:ss", "yyyy-MM-ddThh:mm:ss"}) {
            const QDateTime d = QDateTime::fromString(t, QLatin1String(f));
            if (d.isValid()) return db::Value{d};
        }
        // A date typed alone is accepted as midnight of that day, as normalized() does with a
        // QDate.
        const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        if (d.isValid()) return db::Value{QDateTime(d, QTime(0, 0))};
        throw invalid(*this, QStringLiteral("uma data e hora válida"), text);
    }
    case FieldType::Time: {
        // The last pattern lets the hour be a single digit, as in 7:30; seconds left out are zero.
        for (const char* f : {"hh:mm:ss", "hh:mm", "h:mm"}) {
            const QTime d = QTime::fromString(t, QLatin1String(f));
            if (d.isValid()) return db::Value{d};
        }
        throw invalid(*this, QStringLiteral("uma hora válida"), text);
    }
    default: break;
    }
    return db::Value{text};
}

}  // namespace dataset
