#pragma once
// Expected lines of the bank files, typed as the bank's tables read: each
// piece at its first position.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <initializer_list>

#include "platform/text/Cp1252.h"

namespace esperado {

struct Peca {
    int first;
    QString text;
};
// The pieces must follow one another and end at the record width, so a typo
// in a test shows up as a bad table, not as a writer fault.
inline QString linha(int largura, std::initializer_list<Peca> pecas) {
    QString s;
    for (const Peca& p : pecas) {
        EXPECT_EQ(p.first, s.size() + 1) << "piece \"" << p.text.toStdString() << "\"";
        s += p.text;
    }
    EXPECT_EQ(s.size(), largura);
    return s;
}
inline QString b(int n) { return QString(n, QLatin1Char(' ')); }
inline QString z(int n) { return QString(n, QLatin1Char('0')); }

// The records of a file: Windows-1252, CR LF after every one.
inline QStringList linhasDe(const QByteArray& bytes) {
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QStringList l = cp1252::decode(bytes).split(QStringLiteral("\r\n"));
    EXPECT_EQ(l.takeLast(), QString());
    return l;
}

}  // namespace esperado
