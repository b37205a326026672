#pragma once
// Fixed-width records, as the banks and the statutory returns read them.
// A layout is a table of fields (first position counted from 1, width, how
// the value is laid in); a record is its fields joined in that order.
//
// Filling never cuts: a value longer than its field is refused, naming the
// field, unless the field is marked Cut. A wrong record length would be read
// by the bank as a shifted record, so it is better to refuse before a file
// exists than to write it.
#include <QString>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "platform/text/Decimal.h"

namespace fixedrec {

enum class Kind {
    Literal,     // the field's own text, exactly its width
    Text,        // blanks on the right
    TextRight,   // blanks on the left
    ZerosLeft,   // "0" on the left
    ZerosRight,  // "0" on the right
    Amount,      // a Decimal in cents, "0" on the left
};

enum Flag : unsigned {
    NoFlag = 0,
    Cut = 1,        // a longer value keeps its first characters
    Digits = 2,     // only 0-9 accepted
    Required = 4,   // an empty value is refused
};

struct Field {
    QString name;
    int first = 0;           // 1-based
    int width = 0;
    Kind kind = Kind::Text;
    unsigned flags = NoFlag;
    QString literal;         // Kind::Literal only
};

// A value for a field: text, or an amount for Kind::Amount.
struct Value {
    Value() = default;
    Value(const QString& t) : text(t) {}
    Value(const char* t) : text(QString::fromUtf8(t)) {}
    Value(const Decimal& d) : amount(d) {}
    QString text;
    std::optional<Decimal> amount;
};

// A record's values by field name. A record has a few dozen fields at most,
// so a flat list searched in order beats a hash that is built, probed and
// freed for every record of a file with thousands of them.
class Values {
public:
    Values() = default;
    Values(std::initializer_list<std::pair<QString, Value>> values) : entries_(values) { entries_.reserve(values.size() + 2); }
    // A name given twice keeps the last value: the search runs from the end,
    // so a new value needs no search when it is added.
    void insert(const QString& name, Value value) { entries_.emplace_back(name, std::move(value)); }
    const Value* find(const QString& name) const {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (sameName(it->first, name)) return &it->second;
        return nullptr;
    }

private:
    // Names are plain ASCII: the lengths first, then the bytes, with none of
    // the Unicode comparison's set-up.
    static bool sameName(const QString& a, const QString& b) {
        return a.size() == b.size() &&
               (a.constData() == b.constData() || std::memcmp(a.constData(), b.constData(), sizeof(QChar) * size_t(a.size())) == 0);
    }
    std::vector<std::pair<QString, Value>> entries_;
};

// A layout checked when made: fields start at 1, follow one another with no
// gap or overlap, end at the record width, and each literal is exactly as
// wide as its field. A bad table throws std::invalid_argument naming the field.
class Layout {
public:
    Layout(QString name, int width, std::vector<Field> fields);
    const QString& name() const { return name_; }
    int width() const { return width_; }
    const std::vector<Field>& fields() const { return fields_; }

private:
    QString name_;
    int width_ = 0;
    std::vector<Field> fields_;
};

struct Refusal {
    QString field;
    QString value;
    QString reason;
    // "<field> \"<value>\": <reason>"
    QString message() const;
};

struct Built {
    QString record;                  // empty when refused
    std::optional<Refusal> refusal;
    explicit operator bool() const { return !refusal; }
};

// Builds one record. Every non-literal field must have a value in `values`
// (a missing one is a programming error: std::logic_error). A value that
// does not fit, a non-digit in a Digits field, a negative amount, an empty
// Required value, a character Windows-1252 cannot hold or a control character
// (below 0x20, and 0x7F: a line break would split the record in two) is
// refused, naming the field; a refused value is quoted with its control
// characters made blanks.
Built build(const Layout& layout, const Values& values);

}  // namespace fixedrec
