/*
 * Builds the exact 360-character lines a test expects and splits a written file into lines to
 * compare with them. registro30 and registro32 fill in the parts that vary by worker and pass
 * through linha, which checks the positions; kRegistro12 and kRegistro90 are the fixed records.
 */
#pragma once
// Expected SEFIP records typed as the return's tables read: each piece at its
// first position. The pieces must follow one another and end at 360, so a
// typo in a test shows up as a bad table, not as a writer fault.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "platform/text/Cp1252.h"

namespace linha_sefip {

struct Peca {
    int first;
    QString text;
};
inline QString linha(std::initializer_list<Peca> pecas) {
    QString s;
    for (const Peca& p : pecas) {
        // The size so far plus one is the next free position: after "12" it is 3. A mismatch fails
        // the test but building goes on, so one wrong width also shifts the pieces after it.
        EXPECT_EQ(p.first, s.size() + 1) << "piece \"" << p.text.toStdString() << "\"";
        s += p.text;
    }
    EXPECT_EQ(s.size(), 360);
    return s;
}
inline QString b(int n) { return QString(n, QLatin1Char(' ')); }
inline QString z(int n) { return QString(n, QLatin1Char('0')); }
// Text longer than n is returned uncut, and linha then reports the next piece as misplaced.
inline QString pad(const QString& s, int n) { return s + b(n - int(s.size())); }

inline QStringList linhasDe(const QByteArray& bytes) {
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QStringList l = cp1252::decode(bytes).split(QStringLiteral("\r\n"));
    // The closing CR LF leaves one empty string at the end of the split, which is removed here so
    // that only records remain.
    EXPECT_EQ(l.takeLast(), QString());
    return l;
}

inline const QString kRegistro12 =
    linha({{1, "12"}, {3, "1"}, {4, "12345678000190"}, {18, z(36)}, {54, z(15)}, {69, z(15)}, {84, " "},
           {85, z(15)}, {100, z(15)}, {115, b(11)}, {126, b(4)}, {130, b(5)}, {135, b(6)}, {141, b(6)}, {147, z(15)},
           {162, b(6)}, {168, b(6)}, {174, z(15)}, {189, z(15)}, {204, z(15)}, {219, z(15)}, {234, z(15)},
           {249, z(15)}, {264, z(15)}, {279, z(15)}, {294, z(15)}, {309, z(45)}, {354, b(6)}, {360, "*"}});
inline const QString kRegistro90 = linha({{1, "90"}, {3, QString(51, QLatin1Char('9'))}, {54, b(306)}, {360, "*"}});

inline const QString kCnpj = QStringLiteral("12345678000190");

// Record 30; the amounts as their fifteen characters.
inline QString registro30(const char* pis, const char* admissao, const char* categoria, const QString& nome,
                          const char* id, const QString& carteira, const QString& serie, const QString& opcao,
                          const char* nascimento, const char* cbo, const QString& remuneracao, const QString& decimo,
                          const char* ocorrencia, const QString& baseDecimo) {
    // Arguments must come at full width, except nome, which is padded. A carteira of 6 characters
    // instead of 7 would put serie at 141, not 142.
    return linha({{1, "30"}, {3, "1"}, {4, kCnpj}, {18, " "}, {19, b(14)}, {33, pis}, {44, admissao}, {52, categoria},
                  {54, pad(nome, 70)}, {124, id}, {135, carteira}, {142, serie}, {147, opcao}, {155, nascimento},
                  {163, cbo}, {168, remuneracao}, {183, decimo}, {198, b(2)}, {200, ocorrencia}, {202, z(15)},
                  {217, z(15)}, {232, baseDecimo}, {247, z(15)}, {262, b(98)}, {360, "*"}});
}

inline QString registro32(const char* pis, const char* admissao, const char* categoria, const QString& nome,
                          const char* movimento, const char* data) {
    // The layout matches record 30 up to position 123; from 124 the movement code and its date
    // stand where record 30 has the id.
    return linha({{1, "32"}, {3, "1"}, {4, kCnpj}, {18, " "}, {19, b(14)}, {33, pis}, {44, admissao}, {52, categoria},
                  {54, pad(nome, 70)}, {124, movimento}, {126, data}, {134, " "}, {135, b(225)}, {360, "*"}});
}

}  // namespace linha_sefip
