/*
 * Turns named parameters (":NAME") into positional "?" markers, and records which markers belong
 * to each name and, where the text shows it, which column each marker feeds. parseSqlParams makes
 * one pass over the text and copies literals, quoted identifiers and comments unchanged through
 * skipInert, so that a colon or question mark inside them is not taken for a parameter. The
 * rewritten text then goes to columnsOfMarkers, which cuts it into tokens and matches a few simple
 * patterns instead of parsing SQL. A marker that fits none of them keeps an empty column name.
 */
#include "platform/db/SqlParams.h"

#include <algorithm>

namespace db {
namespace {

// ASCII letters only. A digit or $ may continue a name but not start one, so ":A$1" is a parameter
// and ":1" is copied as it stands.
bool isIdentStart(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }
bool isIdentPart(QChar c) { return isIdentStart(c) || (c >= u'0' && c <= u'9') || c == u'$'; }

// Skips a literal, quoted identifier or comment starting at i; returns the
// index after it, or i when nothing of the kind starts there.
qsizetype skipInert(const QString& s, qsizetype i) {
    // Anything left unterminated runs to the end of the text: the result is at most n, and equals
    // i only when nothing was skipped.
    const qsizetype n = s.size();
    const QChar c = s[i];
    // q'{...}' (also [], (), <> or any other delimiter repeated): may hold a lone quote.
    if ((c == u'q' || c == u'Q') && i + 2 < n && s[i + 1] == u'\'' && (i == 0 || !isIdentPart(s[i - 1]))) {
        QChar close = s[i + 2];
        if (close == u'{') close = u'}';
        else if (close == u'[') close = u']';
        else if (close == u'(') close = u')';
        else if (close == u'<') close = u'>';
        // In q'{it's}' the search is for the pair }' so the quote after "it" does not end the
        // literal.
        const qsizetype end = s.indexOf(QString(close) + u'\'', i + 3);
        return end < 0 ? n : end + 2;
    }
    if (c == u'\'' || c == u'"') {
        // '' (or "") inside is an escaped quote: the loop just re-enters.
        qsizetype j = i + 1;
        while (j < n && s[j] != c) ++j;
        return std::min(j + 1, n);
    }
    if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
        // The newline itself is not skipped; callers meet it as ordinary white space.
        qsizetype j = i + 2;
        while (j < n && s[j] != u'\n') ++j;
        return j;
    }
    if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
        const qsizetype end = s.indexOf(QStringLiteral("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    return i;
}

// The first one or two words of the statement, upper case, comments skipped.
QStringList leadingWords(const QString& s, int count) {
    QStringList words;
    qsizetype i = 0;
    while (i < s.size() && words.size() < count) {
        const qsizetype after = skipInert(s, i);
        // Comments are stepped over, but a plain quote falls through to the identifier test and
        // ends the scan, so fewer words than asked for may come back.
        if (after != i && s[i] != u'\'' && s[i] != u'"') {
            i = after;
            continue;
        }
        if (s[i].isSpace()) {
            ++i;
            continue;
        }
        if (!isIdentStart(s[i])) break;
        qsizetype j = i;
        while (j < s.size() && isIdentPart(s[j])) ++j;
        words << s.mid(i, j - i).toUpper();
        i = j;
    }
    return words;
}

// True for statements that may carry PSQL code, where ":NAME" refers to a variable and must reach
// the server unchanged. EXECUTE alone does not decide it: EXECUTE PROCEDURE takes named parameters
// like any other statement.
bool isPsql(const QString& sql) {
    const QStringList w = leadingWords(sql, 2);
    if (w.isEmpty()) return false;
    if (w[0] == u"CREATE" || w[0] == u"ALTER" || w[0] == u"RECREATE" || w[0] == u"DECLARE") return true;
    return w.size() == 2 && w[0] == u"EXECUTE" && w[1] == u"BLOCK";
}

struct Token {
    enum Kind { Ident, Marker, Op, Other } kind;
    QString text;  // identifiers upper case unless quoted; operators as written
};

// White space and comments leave no token, so neighbours in the result are neighbours in meaning.
// A number comes out as one Op per digit.
std::vector<Token> tokenize(const QString& s) {
    std::vector<Token> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        // Tested before the general skip, because a quoted name is an identifier here and keeps
        // its case.
        if (c == u'"') {
            const qsizetype end = skipInert(s, i);
            out.push_back({Token::Ident, s.mid(i + 1, end - i - 2)});
            i = end;
            continue;
        }
        const qsizetype after = skipInert(s, i);
        if (after != i) {
            // A literal leaves an empty placeholder. Without it, "WHERE 'x' = ?" would read as
            // "WHERE = ?" and WHERE would pass for the column.
            if (c == u'\'' || c == u'q' || c == u'Q') out.push_back({Token::Other, QString()});
            i = after;
            continue;
        }
        if (c.isSpace()) {
            ++i;
        } else if (c == u'?') {
            out.push_back({Token::Marker, QStringLiteral("?")});
            ++i;
        } else if (isIdentStart(c)) {
            qsizetype j = i;
            while (j < n && isIdentPart(s[j])) ++j;
            out.push_back({Token::Ident, s.mid(i, j - i).toUpper()});
            i = j;
        } else if (i + 1 < n && (QStringView(s).mid(i, 2) == u"<>" || QStringView(s).mid(i, 2) == u"!=" ||
                                 QStringView(s).mid(i, 2) == u"<=" || QStringView(s).mid(i, 2) == u">=")) {
            // Taken whole, so that in "A <= ?" the token before the operator is A and not "<".
            out.push_back({Token::Op, s.mid(i, 2)});
            i += 2;
        } else {
            out.push_back({Token::Op, QString(c)});
            ++i;
        }
    }
    return out;
}

bool isComparison(const Token& t) {
    return t.kind == Token::Op &&
           (t.text == u"=" || t.text == u"<>" || t.text == u"!=" || t.text == u"<" || t.text == u">" ||
            t.text == u"<=" || t.text == u">=");
}

bool isOp(const Token& t, const char16_t* op) { return t.kind == Token::Op && t.text == op; }
bool isWord(const Token& t, const char16_t* w) { return t.kind == Token::Ident && t.text == w; }

// The result has one entry for each marker, in order and 0-based; an empty entry means the column
// is not known.
QStringList columnsOfMarkers(const QString& sql, qsizetype markerCount) {
    QStringList cols(markerCount);
    const std::vector<Token> t = tokenize(sql);
    std::vector<size_t> markerAt;
    for (size_t k = 0; k < t.size(); ++k)
        if (t[k].kind == Token::Marker) markerAt.push_back(k);
    // If the two scans count markers differently, no column is named rather than a wrong one.
    if (qsizetype(markerAt.size()) != markerCount) return cols;

    // "COL op ?" and "? op COL" (a column, not a function call or a qualifier).
    for (size_t m = 0; m < markerAt.size(); ++m) {
        const size_t k = markerAt[m];
        // "T.COL = ?" gives COL. "UPPER(COL) = ?" gives nothing, since the token before the
        // operator is a closing bracket.
        if (k >= 2 && isComparison(t[k - 1]) && t[k - 2].kind == Token::Ident)
            cols[qsizetype(m)] = t[k - 2].text;
        else if (k + 2 < t.size() && isComparison(t[k + 1]) && t[k + 2].kind == Token::Ident &&
                 (k + 3 >= t.size() || (!isOp(t[k + 3], u"(") && !isOp(t[k + 3], u"."))))
            cols[qsizetype(m)] = t[k + 2].text;
    }

    // INSERT INTO T (A, B, ...) VALUES (?, expr, ?, ...): values that are a bare marker.
    size_t k = 0;
    // Steps over UPDATE OR, so that UPDATE OR INSERT is read like a plain INSERT.
    if (k < t.size() && isWord(t[k], u"UPDATE") && k + 2 < t.size() && isWord(t[k + 1], u"OR")) k += 2;
    if (!(k + 3 < t.size() && (isWord(t[k], u"INSERT")) && isWord(t[k + 1], u"INTO"))) return cols;
    k += 3;  // the table name
    if (k < t.size() && t[k].kind == Token::Ident && !isWord(t[k], u"VALUES")) ++k;  // an alias
    if (k >= t.size() || !isOp(t[k], u"(")) return cols;
    QStringList names;
    for (++k; k < t.size() && !isOp(t[k], u")"); ++k)
        if (t[k].kind == Token::Ident) names << t[k].text;
    if (k + 2 >= t.size() || !isWord(t[k + 1], u"VALUES") || !isOp(t[k + 2], u"(")) return cols;
    // For (A, B, C) VALUES (?, UPPER(?), ?) the first marker gets A and the third C. The second is
    // not a bare marker and stays empty, yet its value still counts, which keeps C in step.
    int depth = 0;
    qsizetype value = 0;
    size_t start = k + 3;
    for (size_t j = k + 3; j < t.size(); ++j) {
        const bool open = isOp(t[j], u"("), close = isOp(t[j], u")"), comma = isOp(t[j], u",");
        if (open) ++depth;
        if ((comma && depth == 0) || (close && depth == 0)) {
            // The value is exactly one token long when the separator follows directly on its
            // start.
            if (j == start + 1 && t[start].kind == Token::Marker && value < names.size()) {
                const auto m = std::find(markerAt.begin(), markerAt.end(), start) - markerAt.begin();
                cols[qsizetype(m)] = names[value];
            }
            ++value;
            start = j + 1;
            if (close) break;
        }
        if (close) --depth;
    }
    return cols;
}

}  // namespace

// "A = :X OR B = :Y OR C = :x" becomes "A = ? OR B = ? OR C = ?" with names X, Y and positions {1,
// 3} and {2}.
ParsedSql parseSqlParams(const QString& sql) {
    ParsedSql out;
    const bool namesAllowed = !isPsql(sql);
    out.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype after = skipInert(sql, i);
        if (after != i) {
            out.sql += QStringView(sql).mid(i, after - i);
            i = after;
            continue;
        }
        const QChar c = sql[i];
        if (c == u'?') {
            // An unnamed marker takes an empty name, so that later named ones still get the right
            // position.
            out.markerNames << QString();
            out.sql += c;
            ++i;
            continue;
        }
        // Both colons are consumed together; otherwise the second one and the word after it would
        // look like a parameter.
        if (c == u':' && i + 1 < n && sql[i + 1] == u':') {
            out.sql += QStringLiteral("::");
            i += 2;
            continue;
        }
        if (c == u':' && namesAllowed && i + 1 < n && isIdentStart(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isIdentPart(sql[j])) ++j;
            const QString name = sql.mid(i + 1, j - i - 1).toUpper();
            out.markerNames << name;
            // Taken after the append, so positions are 1-based.
            const int marker = int(out.markerNames.size());
            const qsizetype at = out.names.indexOf(name);
            if (at < 0) {
                out.names << name;
                out.positions.push_back({marker});
            } else {
                out.positions[size_t(at)].push_back(marker);
            }
            out.sql += u'?';
            i = j;
            continue;
        }
        out.sql += c;
        ++i;
    }
    if (!namesAllowed) {
        out.markerNames.clear();  // the server's metadata decides the count
        return out;
    }
    // Works on the rewritten text, where named and unnamed markers look alike.
    out.markerColumns = columnsOfMarkers(out.sql, out.markerNames.size());
    return out;
}

}  // namespace db
