/*
 * Stored passwords take two forms, a salted hash and the older scrambled text, and one call,
 * Confere, judges both against what was typed. Its answer tells a hash match from a match with the
 * old form, which also needs the right shift. Passwords drawn at random must use characters that
 * upper-casing leaves alone.
 */
#include <gtest/gtest.h>

#include "core/Senhas.h"
#include "core/uGlobal.h"

namespace test_Senhas {

using senhas::Resultado;

TEST(Senhas, HashVerifiesOnlyTheSamePassword) {
    const QString h = senhas::Gera(QStringLiteral("ABC123"));
    EXPECT_TRUE(senhas::EhHash(h));
    EXPECT_LE(h.size(), 128);  // fits the widened SENHA column
    EXPECT_EQ(senhas::Confere(h, QStringLiteral("ABC123"), 0), Resultado::Confere);
    EXPECT_EQ(senhas::Confere(h, QStringLiteral("abc123"), 0), Resultado::NaoConfere);
    EXPECT_EQ(senhas::Confere(h, QString(), 0), Resultado::NaoConfere);
    // Two hashes of one password differ: they are salted.
    EXPECT_NE(h, senhas::Gera(QStringLiteral("ABC123")));
}

TEST(Senhas, ScrambledPasswordsNeedTheInstallationsShift) {
    const int shift = 37;
    // The old form is made here with the same routine the program has, so the cases vary just the
    // typed text and the shift.
    const QString antiga = CriptografaSenha(QStringLiteral("SEGREDO"), shift);
    struct Caso { QString digitada; int deslocamento; Resultado esperado; };
    const Caso casos[] = {
        {QStringLiteral("SEGREDO"), shift, Resultado::LegadoConfere},
        {QStringLiteral("SEGREDO"), 0, Resultado::NaoConfere},        // no shift set: never accepted
        {QStringLiteral("SEGREDO"), shift + 1, Resultado::NaoConfere},
        {QStringLiteral("SEGRED"), shift, Resultado::NaoConfere},
        {QStringLiteral("SEGREDOS"), shift, Resultado::NaoConfere},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(senhas::Confere(antiga, c.digitada, c.deslocamento), c.esperado) << c.digitada.toStdString();
    // An empty stored value matches nothing, not even an empty entry with a valid shift.
    EXPECT_EQ(senhas::Confere(QString(), QString(), shift), Resultado::NaoConfere);
}

TEST(Senhas, GeneratedPasswordsSurviveTheLoginsUpperCasing) {
    // The output is random, so several draws are tried.
    for (int i = 0; i < 20; ++i) {
        const QString s = senhas::Aleatoria(12);
        EXPECT_EQ(s.size(), 12);
        EXPECT_EQ(s, s.toUpper());
        for (QChar c : s) EXPECT_TRUE(c.isDigit() || (c >= u'A' && c <= u'Z')) << s.toStdString();
    }
}

}  // namespace test_Senhas
