// Well-formed UTF-8 against the cases a hand-written check gets wrong: the
// lower and upper bounds of each lead byte, overlong forms, surrogates and
// sequences cut short.
#include <gtest/gtest.h>

#include <QByteArray>

#include "platform/text/Utf8.h"

namespace test_Utf8 {

TEST(Utf8, FirstInvalidByte) {
    const struct {
        const char* nome;
        QByteArray bytes;
        qsizetype invalido;   // -1: well-formed
    } casos[] = {
        {"vazio", "", -1},
        {"ASCII com NUL", QByteArray("a\0b", 3), -1},
        {"dois bytes", "Educa\xC3\xA7\xC3\xA3o", -1},
        {"três bytes: €, U+0800 e U+FFFF", "\xE2\x82\xAC\xE0\xA0\x80\xEF\xBF\xBF", -1},
        {"quatro bytes: U+10000 e U+10FFFF", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", -1},
        {"último antes dos substitutos (U+D7FF)", "\xED\x9F\xBF", -1},
        {"continuação sozinha", "ab\x80", 2},
        {"C0 e C1 são formas longas", "a\xC0\x80", 1},
        {"C1", "\xC1\xBF", 0},
        {"E0 longa", "x\xE0\x9F\xBF", 1},
        {"substituto (ED A0)", "\xED\xA0\x80", 0},
        {"F0 longa", "\xF0\x8F\xBF\xBF", 0},
        {"além de U+10FFFF (F4 90)", "\xF4\x90\x80\x80", 0},
        {"F5 nunca aparece", "\xF5\x80\x80\x80", 0},
        {"FF", "ok\xFF", 2},
        {"cortada no fim", "ok\xE2\x82", 2},
        {"cortada antes de ASCII", "\xE2\x82z", 0},
        {"Windows-1252 com acento", "S\xE3o", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(utf8::firstInvalid(c.bytes), c.invalido);
    }
}

TEST(Utf8, TextSavedAsUtf8) {
    EXPECT_TRUE(utf8::holdsUtf8Text("senha=A\xC3\xA7\x61\xC3\xAD"));
    EXPECT_FALSE(utf8::holdsUtf8Text("senha=Acai"));       // nothing to tell: ASCII
    EXPECT_FALSE(utf8::holdsUtf8Text("senha=A\xE7\x61\xED"));  // Windows-1252
    EXPECT_FALSE(utf8::holdsUtf8Text(""));
}

}  // namespace test_Utf8
