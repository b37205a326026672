#pragma once
// Reads the tuples of a generated INSERT line back into values, the way a
// server would: quoted strings with '' for a quote and, when
// `backslashEscapes` (MySQL/MariaDB's default), \x for x. A value that never
// closes, or text left between values, gives an empty list: the tuple would
// not load as written.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace testsupport {

inline std::optional<QStringList> tupleValues(QStringView line, bool backslashEscapes) {
    QStringList values;
    qsizetype i = 0;
    const qsizetype n = line.size();
    auto skipBlanks = [&] { while (i < n && line[i] == QLatin1Char(' ')) ++i; };
    skipBlanks();
    if (i >= n || line[i] != QLatin1Char('(')) return std::nullopt;
    ++i;
    for (;;) {
        skipBlanks();
        QString v;
        if (i < n && line[i] == QLatin1Char('\'')) {
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar c = line[i];
                if (backslashEscapes && c == QLatin1Char('\\') && i + 1 < n) {
                    v += line[i + 1];
                    i += 2;
                } else if (c == QLatin1Char('\'')) {
                    if (i + 1 < n && line[i + 1] == QLatin1Char('\'')) {
                        v += QLatin1Char('\'');
                        i += 2;
                    } else {
                        ++i;
                        closed = true;
                        break;
                    }
                } else {
                    v += c;
                    ++i;
                }
            }
            if (!closed) return std::nullopt;
        } else {
            while (i < n && line[i] != QLatin1Char(' ') && line[i] != QLatin1Char(',') && line[i] != QLatin1Char(')'))
                v += line[i++];
            if (v.isEmpty()) return std::nullopt;
        }
        values << v;
        skipBlanks();
        if (i < n && line[i] == QLatin1Char(',')) {
            ++i;
            continue;
        }
        if (i < n && line[i] == QLatin1Char(')')) {
            ++i;
            break;
        }
        return std::nullopt;
    }
    // What may follow a tuple: "," or ";" and nothing else.
    const QStringView rest = line.mid(i).trimmed();
    if (rest != u"," && rest != u";") return std::nullopt;
    return values;
}

}  // namespace testsupport
