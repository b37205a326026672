#pragma once
// A small reader of the online payslip scripts, independent of the writer:
// the lines of a script and the values of one tuple line, read as a server
// reads them with or without backslash escapes.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace test_contracheque {

inline QStringList LinhasDoScript(const QByteArray& bytes) {
    QStringList l = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.back().isEmpty()) l.removeLast();
    return l;
}

// "( v1  , v2  , ...  )," or "...  );" → the values, quotes taken off and
// their escapes undone; nothing when the line is not such a tuple.
inline std::optional<QStringList> ValoresDaTupla(const QString& linha, bool barraEscapa) {
    if (!linha.startsWith(QLatin1String("( "))) return std::nullopt;
    const QString fim = linha.right(4);
    if (fim != QLatin1String("  ),") && fim != QLatin1String("  );")) return std::nullopt;
    const QString corpo = linha.mid(2, linha.size() - 6);
    const QString separador = QStringLiteral("  , ");
    QStringList out;
    qsizetype i = 0;
    for (;;) {
        QString v;
        if (i < corpo.size() && corpo[i] == QLatin1Char('\'')) {
            ++i;
            bool fechou = false;
            while (i < corpo.size()) {
                const QChar c = corpo[i];
                if (barraEscapa && c == QLatin1Char('\\') && i + 1 < corpo.size()) {
                    v += corpo[i + 1];
                    i += 2;
                } else if (c == QLatin1Char('\'')) {
                    if (i + 1 < corpo.size() && corpo[i + 1] == QLatin1Char('\'')) {
                        v += QLatin1Char('\'');
                        i += 2;
                    } else {
                        ++i;
                        fechou = true;
                        break;
                    }
                } else {
                    v += c;
                    ++i;
                }
            }
            if (!fechou) return std::nullopt;
        } else {
            while (i < corpo.size() && !QStringView(corpo).mid(i).startsWith(separador)) v += corpo[i++];
        }
        out << v;
        if (i == corpo.size()) break;
        if (!QStringView(corpo).mid(i).startsWith(separador)) return std::nullopt;
        i += separador.size();
    }
    return out;
}

}  // namespace test_contracheque
