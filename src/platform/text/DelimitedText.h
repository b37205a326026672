#pragma once
// Delimited text files: one line per record, its fields joined by a
// separator, written through textfile (Windows-1252, CR LF, committed whole,
// owner-only).
//
// Two line shapes:
// - Terminated: every field followed by the separator ("a;b;c;"), the shape
//   of the returns and of the spreadsheets the clerks open;
// - Separated: the separator between fields only ("a|b|c").
//
// A value holding the separator, a line break or a tab would shift the
// columns of every field after it, so each file chooses what happens to such
// a value:
// - Refuse, for files an outside program imports and that know no quoting:
//   the line is refused, naming the row and the field. A double quote is an
//   ordinary character there.
// - Quote, for files a spreadsheet opens: such a value, or one holding a
//   double quote, is put between double quotes with each inner quote doubled
//   (RFC 4180). A text field that begins with "=", "+", "-" or "@" (after
//   any tabs and carriage returns, which an import may drop) and is longer
//   than that one character gets a leading "'", so the spreadsheet shows it
//   instead of evaluating it; amounts and dates are never touched.
// Any other control character (below 0x20, and 0x7F) refuses the line under
// both, naming the row and the field. Every other value is written byte for
// byte.
#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringView>
#include <initializer_list>
#include <vector>

#include "platform/text/TextFile.h"

namespace delimited {

enum class Shape { Terminated, Separated };
enum class Policy { Refuse, Quote };

struct Format {
    QChar separator = QLatin1Char(';');
    Shape shape = Shape::Terminated;
    Policy policy = Policy::Refuse;
};

struct Field {
    enum Kind {
        Text,   // free text: quoted and guarded under Quote
        Value,  // an amount, a date, a code: never guarded
    };
    Field() = default;
    Field(QString v, QString n = {}, Kind k = Text) : value(std::move(v)), name(std::move(n)), kind(k) {}
    QString value;
    QString name;  // names the field in a refusal
    Kind kind = Text;
};
using Fields = std::vector<Field>;

inline Field value(QString v, QString name = {}) { return Field(std::move(v), std::move(name), Field::Value); }

struct Refusal {
    QString row;     // how the caller names the record ("Servidor : 000123")
    QString field;   // the field's name, or its position from 1
    QString reason;
    // "<row>, campo <field>: <reason>"
    QString message() const;
};

// True when `v` would be turned into a formula by a spreadsheet.
bool looksLikeFormula(QStringView v);

// One field as the format writes it. A value the format refuses (above)
// gives false and fills *reason.
bool renderField(const Format& format, const Field& field, QString& out, QString* reason = nullptr);

// The fields as one line, without its line break. False (and *refusal) when
// a field is refused.
bool join(const Format& format, const Fields& fields, QString& line, const QString& row = {},
          Refusal* refusal = nullptr);

// The lines of one file.
class Writer {
public:
    explicit Writer(Format format)
        : format_(format),
          lines_(format.policy == Policy::Quote ? textfile::Lines::Breaks::QuotedInCells : textfile::Lines::Breaks::Refused) {}

    // Appends a line. A refused field, or a character Windows-1252 cannot
    // hold, leaves the lines as they were and gives false with *refusal.
    bool add(const Fields& fields, const QString& row = {}, Refusal* refusal = nullptr);
    // A line taken as it stands (a title or heading the format does not split).
    bool addRaw(QStringView line, const QString& row = {}, Refusal* refusal = nullptr);

    const Format& format() const { return format_; }
    const textfile::Lines& lines() const { return lines_; }
    const QByteArray& bytes() const { return lines_.bytes(); }
    int count() const { return lines_.count(); }
    void reserve(qsizetype bytes) { lines_.reserve(bytes); }

    textfile::Outcome save(const QString& path, textfile::FileSink& sink = textfile::systemSink()) const {
        return textfile::save(path, lines_.bytes(), sink);
    }

private:
    Format format_;
    textfile::Lines lines_;
    QString scratch_;
};

}  // namespace delimited
