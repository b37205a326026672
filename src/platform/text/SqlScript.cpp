/*
 * Builds SQL script text: one DELETE line followed by INSERT-style statements that each carry
 * several tuples. Script::add renders a row through tuple, render and appendLiteral, then decides
 * whether it joins the current statement or starts a new one. The newest tuple waits in pending_
 * until the next add or bytes settles whether a comma or a semicolon ends it. A character that
 * cannot be carried stops the rendering and is reported through Refusal.
 */
#include "platform/text/SqlScript.h"

#include <stdexcept>

#include "platform/text/Acentos.h"
#include "platform/text/Cp1252.h"

namespace sqlscript {

QString amount(const Decimal& value) {
    // "########0.00" with "." is the amount's own text at two decimals: no
    // grouping, at least one integer digit, a leading "-".
    return value.rescaled(2).toString();
}

namespace {

// The marks pasted from word processors, to their plain forms.
char16_t transliterate(char16_t u) {
    switch (u) {
        case 0x00D1: return u'N';   // Ñ
        case 0x00F1: return u'n';   // ñ
        case 0x2018: case 0x2019: return u'\'';
        case 0x201C: case 0x201D: return u'"';
        case 0x2013: case 0x2014: return u'-';
        default: return u;
    }
}

// Appends the quoted text to out; false at the first character that cannot
// be carried (out then holds part of it).
bool appendLiteral(QStringView text, QString& out, char32_t* bad) {
    out += QLatin1Char('\'');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = transliterate(acentos::semAcento(text[i].unicode()));
        // Printable ASCII passes as it is, while quotes and backslashes are doubled: a'b becomes
        // 'a''b'. Line breaks and tabs turn into spaces, which keeps a tuple on one line. Other
        // control characters and whatever is still outside ASCII are refused.
        if (u >= 0x20 && u < 0x7F && u != u'\'' && u != u'\\') {
            out += QChar(u);
        } else if (u == u'\'' || u == u'\\') {
            out += QChar(u);
            out += QChar(u);
        } else if (u == u'\r' || u == u'\n' || u == u'\t') {
            out += QLatin1Char(' ');
        } else {
            if (bad) {
                char32_t cp = u;
                // A surrogate pair is joined so that the refusal names the whole character, not
                // its first half.
                if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                    cp = QChar::surrogateToUcs4(u, text[i + 1].unicode());
                *bad = cp;
            }
            return false;
        }
    }
    out += QLatin1Char('\'');
    return true;
}

}  // namespace

std::optional<QString> literal(QStringView text, char32_t* bad) {
    QString out;
    out.reserve(text.size() + 4);
    if (!appendLiteral(text, out, bad)) return std::nullopt;
    return out;
}

Value Value::digits(const QString& d) {
    if (d.isEmpty()) throw std::invalid_argument("sqlscript: a bare value without digits");
    // The text goes into the statement without quotes, so only the ASCII digits pass; a sign or a
    // decimal point throws.
    for (const QChar c : d)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw std::invalid_argument("sqlscript: a bare value that is not digits: " + d.toStdString());
    return Value(d, false);
}

QString Refusal::message() const {
    return QStringLiteral("Atenção, procedimento cancelado! O campo %1 do servidor %2 contém %3; corrija o cadastro.")
        .arg(column, row, cp1252::describe(character));
}

// On false, out keeps whatever was appended before the bad character, so the caller must discard
// it.
bool render(const Value& v, QString& out, const QString& column, const QString& row, Refusal* refusal) {
    if (!v.isText()) {
        out += v.raw();
        return true;
    }
    char32_t bad = 0;
    if (!appendLiteral(v.raw(), out, &bad)) {
        if (refusal) *refusal = Refusal{column.trimmed(), row, bad};
        return false;
    }
    return true;
}

// With no conditions the statement has no WHERE clause and applies to every row of the table.
std::optional<QString> deleteLine(const QString& table, const std::vector<Condition>& where, Refusal* refusal) {
    QString line = QStringLiteral("DELETE FROM ") + table;
    for (std::size_t i = 0; i < where.size(); ++i) {
        line += i == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        line += where[i].column + QStringLiteral(" = ");
        if (!render(where[i].value, line, where[i].column, {}, refusal)) return std::nullopt;
    }
    line += QLatin1Char(';');
    return line;
}

// The opening must already hold the left parenthesis that ") VALUES " closes. At width 6, columns
// A and BB give "     A,    BB" right-aligned and "A,    BB" in the other layout, where the comma
// counts towards the width. Longer names are not cut.
QString headLine(const Head& head) {
    QString line = head.opening;
    const qsizetype n = head.columns.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QString& c = head.columns[i];
        if (head.layout == HeadLayout::RightAligned) {
            if (i > 0) line += QLatin1Char(',');
            line += c.rightJustified(head.width, QLatin1Char(' '));
        } else if (i + 1 < n) {
            line += (c + QLatin1Char(',')).leftJustified(head.width, QLatin1Char(' '));
        } else {
            line += c;
        }
    }
    line += QStringLiteral(") VALUES ");
    return line;
}

bool tuple(const Head& head, const Values& values, const QString& row, QString& out, Refusal* refusal) {
    if (values.size() != static_cast<std::size_t>(head.columns.size()))
        throw std::invalid_argument("sqlscript: a tuple whose values do not match its columns");
    out.resize(0);   // keeps the buffer of the previous tuple
    out += QStringLiteral("( ");
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += QStringLiteral("  , ");
        if (!render(values[i], out, head.columns[static_cast<qsizetype>(i)], row, refusal)) return false;
    }
    out += QStringLiteral("  )");
    return true;
}

// headLine_ is built from head_, so head_ has to be declared before it in the class.
Script::Script(QString deleteLine, Head head, qsizetype statementLimit)
    : head_(std::move(head)), headLine_(headLine(head_)), limit_(statementLimit) {
    done_ = deleteLine.toLatin1() + "\r\n";
}

void Script::flushPending(char end) {
    done_ += pending_;
    done_ += end;
    done_ += "\r\n";
    pending_.clear();
}

bool Script::add(const Values& values, const QString& row, Refusal* refusal) {
    // A refused row returns before any counter or buffer but scratch_ changes, so the script stays
    // as it was.
    if (!tuple(head_, values, row, scratch_, refusal)) return false;
    const qsizetype line = scratch_.size() + 3;   // its "," or ";" and CR LF
    // With a limit of 100, a head counted as 42 bytes and tuples counted as 30, the first brings
    // the total to 72 and the second would make 102, so it opens a new statement. A tuple too
    // large for the limit still gets a statement to itself.
    if (tuples_ > 0 && statementBytes_ + line > limit_) {
        flushPending(';');
        statementBytes_ = 0;
    } else if (tuples_ > 0) {
        flushPending(',');
    }
    // Zero marks both the very first tuple and the one after a closed statement; each needs the
    // head line written first.
    if (statementBytes_ == 0) {
        done_ += headLine_.toLatin1();
        done_ += "\r\n";
        statementBytes_ = headLine_.size() + 2;
        ++statements_;
    }
    pending_ = scratch_.toLatin1();   // ASCII: literal() let nothing else through
    statementBytes_ += line;
    ++tuples_;
    return true;
}

// Works on a copy and leaves pending_ alone, so rows can still be added afterwards. With no tuples
// the result is the DELETE line alone.
QByteArray Script::bytes() const {
    if (tuples_ == 0) return done_;
    QByteArray all = done_;
    all += pending_;
    all += ";\r\n";
    return all;
}

}  // namespace sqlscript
