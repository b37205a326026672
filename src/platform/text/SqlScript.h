#pragma once
// SQL scripts that a web service's database runs to replace one period of
// its table: a DELETE line, then INSERT statements, one tuple a line.
//
// A text value must never end its string, whatever the server does with
// backslashes: it loses its accents (acentos::remove), then the typographic
// marks the clerks paste (Ñ ñ → N n, ‘ ’ → ', “ ” → ", – — → -), then every
// ' and every \ is doubled and CR, LF and tab become blanks. A character still
// outside printable ASCII refuses the whole script, so every script is ASCII
// and loads whatever the client's character set. On MySQL/MariaDB in their
// default mode the values read back exactly; under NO_BACKSLASH_ESCAPES a
// backslash comes back doubled, still inside its value.
//
// Bare values come only from the amount format, from integers or from digits
// the caller checked: nothing typed reaches a bare position.
//
// A statement is kept under 1 MiB: when the next tuple would take it past
// that, the statement ends with ";" and a new INSERT head starts, since the
// servers refuse a statement above max_allowed_packet. Smaller scripts are
// one statement.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

#include "platform/text/Decimal.h"
#include "platform/text/TextFile.h"

namespace sqlscript {

constexpr qsizetype kStatementLimit = 1024 * 1024;

// "########0.00" with "." for the decimal mark and a leading "-": 1234.5 → 1234.50.
QString amount(const Decimal& value);

// The text between its single quotes, or the first character that cannot be
// carried (*bad) and nullopt.
std::optional<QString> literal(QStringView text, char32_t* bad = nullptr);

// One value of a tuple, already as the script writes it.
class Value {
public:
    static Value text(const QString& t) { return Value(t, true); }
    static Value money(const Decimal& d) { return Value(amount(d), false); }
    static Value integer(qint64 v) { return Value(QString::number(v), false); }
    // Bare digits: anything but 0-9 (or an empty text) throws
    // std::invalid_argument, since the caller promised to have checked them.
    static Value digits(const QString& d);

    bool isText() const { return text_; }
    const QString& raw() const { return raw_; }

private:
    Value(QString raw, bool text) : raw_(std::move(raw)), text_(text) {}
    QString raw_;
    bool text_ = false;
};
using Values = std::vector<Value>;

struct Refusal {
    QString column;
    QString row;   // the record's key, e.g. the employee's IDSERVIDOR
    char32_t character = 0;
    // "Atenção, procedimento cancelado! O campo <coluna> do servidor <row>
    // contém <caractere>; corrija o cadastro."
    QString message() const;
};

// A value as it stands in a tuple: a quoted literal or the bare text.
// False with *refusal (its column and row filled) when a text cannot be carried.
bool render(const Value& v, QString& out, const QString& column, const QString& row, Refusal* refusal);

// "DELETE FROM <table> WHERE <c1> = <v1> AND <c2> = <v2>;". The column texts
// are the caller's fixed text; the values are rendered as above.
struct Condition {
    QString column;
    Value value;
};
std::optional<QString> deleteLine(const QString& table, const std::vector<Condition>& where, Refusal* refusal = nullptr);

enum class HeadLayout {
    RightAligned,   // each name right-aligned in the width, joined by ","
    FilledAfterComma,  // each but the last followed by "," and blank-filled to the width; the last bare
};
struct Head {
    QString opening;   // "INSERT INTO retornos (", up to the first column
    QStringList columns;
    HeadLayout layout = HeadLayout::RightAligned;
    int width = 0;
};
// The head line, ending in ") VALUES ".
QString headLine(const Head& head);

// "( " v1 "  , " v2 ... "  )" without its "," or ";".
bool tuple(const Head& head, const Values& values, const QString& row, QString& out, Refusal* refusal);

// A whole script: the DELETE line, then the tuples under as many heads as
// the statement limit asks for.
class Script {
public:
    Script(QString deleteLine, Head head, qsizetype statementLimit = kStatementLimit);

    // A tuple in the head's column order. False with *refusal when a text
    // cannot be carried; the script is then as it was.
    bool add(const Values& values, const QString& row, Refusal* refusal = nullptr);

    int tuples() const { return tuples_; }
    int statements() const { return statements_; }
    // The script as it would be written: the last tuple ends with ";".
    QByteArray bytes() const;

    textfile::Outcome save(const QString& path, textfile::FileSink& sink = textfile::systemSink()) const {
        return textfile::save(path, bytes(), sink);
    }

private:
    void flushPending(char end);

    Head head_;
    QString headLine_;
    qsizetype limit_;
    QByteArray done_;        // every line before the pending tuple
    QByteArray pending_;     // the last tuple, its end not known yet
    qsizetype statementBytes_ = 0;
    int tuples_ = 0;
    int statements_ = 0;
    QString scratch_;
};

}  // namespace sqlscript
