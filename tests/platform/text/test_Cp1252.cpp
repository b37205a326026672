/*
 * Checks the Windows-1252 codec in both directions: bytes to text through decode, and text to
 * bytes through toByte, encode and encodeLossy. A handwritten table covers 0x80 to 0x9F, where the
 * code page departs from Latin-1, and loops cover the other bytes. Later tests turn to characters
 * that have no byte: encode refuses them and reports the place, firstUnmappable finds the same
 * place without encoding, encodeLossy writes a question mark, and describe words the character for
 * a message.
 */
#include <gtest/gtest.h>

#include "platform/text/Cp1252.h"

namespace test_Cp1252 {

namespace {

// Written out from the code page chart, independently of the codec's table.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Five entries of the table (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control of the same number,
// so all 32 bytes have a character and a way back.
TEST(Cp1252, EveryByteFrom0x80To0x9FDecodesAndEncodesBack) {
    for (int b = 0x80; b <= 0x9F; ++b) {
        const char byte = char(b);
        const QString s = cp1252::decode(&byte, 1);
        ASSERT_EQ(s.size(), 1);
        EXPECT_EQ(s[0].unicode(), kHighControls[b - 0x80]) << std::hex << b;
        // toByte must give a non-negative number: U+20AC gives 128, where a signed char would hold
        // -128 and compare unequal.
        EXPECT_EQ(cp1252::toByte(kHighControls[b - 0x80]), b) << std::hex << b;
    }
}

TEST(Cp1252, AsciiAndTheUpperHalfAreLatin1) {
    for (int b = 0; b < 256; ++b) {
        // These 32 bytes are not Latin-1 here: 0x80 decodes to U+20AC, not to U+0080.
        if (b >= 0x80 && b <= 0x9F) continue;
        const char byte = char(b);
        EXPECT_EQ(cp1252::decode(&byte, 1), QString(QChar(b))) << b;
        EXPECT_EQ(cp1252::toByte(char32_t(b)), b);
    }
}

TEST(Cp1252, AnyByteStringSurvivesARoundTrip) {
    QByteArray all;
    // Zero is one of the 256 values, so a codec that stopped at a NUL would return a shorter
    // string.
    for (int b = 0; b < 256; ++b) all.append(char(b));
    QByteArray back;
    ASSERT_TRUE(cp1252::encode(cp1252::decode(all), back));
    EXPECT_EQ(back, all);
}

TEST(Cp1252, PortugueseTextAndSymbols) {
    struct C {
        const char* utf8;
        // A literal is split where the text after an escape starts with a hex digit: "\x80" "5" in
        // one piece would be read as the single escape \x805.
        QByteArray bytes;
    } cases[] = {
        {"Atenção", QByteArray("Aten\xE7\xE3o")},
        {"São João", QByteArray("S\xE3o Jo\xE3o")},
        {"Ação €5 – ü", QByteArray("A\xE7\xE3o \x80" "5 \x96 \xFC")},
        {"“aspas” ‘simples’ …", QByteArray("\x93" "aspas\x94 \x91simples\x92 \x85")},
    };
    for (const auto& c : cases) {
        QByteArray out;
        ASSERT_TRUE(cp1252::encode(QString::fromUtf8(c.utf8), out)) << c.utf8;
        EXPECT_EQ(out, c.bytes) << c.utf8;
        EXPECT_EQ(cp1252::decode(c.bytes), QString::fromUtf8(c.utf8));
    }
}

TEST(Cp1252, ReportsTheFirstCharacterItCannotHold) {
    struct C {
        const char* utf8;
        // Counted in UTF-16 units, not in UTF-8 bytes: the last letter of "Kraków ł" is at 7,
        // although the ó before it takes two bytes.
        qsizetype index;
        char32_t codePoint;
    } cases[] = {
        {"Łódź", 0, 0x0141},
        {"Kraków ł", 7, 0x0142},
        {"ok \xF0\x9F\x98\x80 x", 3, 0x1F600},  // a pair: whole code point, first unit's index
        {"\xC2\x80", 0, 0x0080},                 // U+0080 has no byte: 0x80 is the euro sign
        {"a\xE2\x80\x8B", 1, 0x200B},            // zero-width space
    };
    for (const auto& c : cases) {
        const QString s = QString::fromUtf8(c.utf8);
        cp1252::Unmappable bad;
        // Filled beforehand to show that a refused encode empties the output, leaving neither old
        // contents nor the part converted before the bad character.
        QByteArray out = "junk";
        EXPECT_FALSE(cp1252::encode(s, out, &bad)) << c.utf8;
        EXPECT_TRUE(out.isEmpty());
        EXPECT_EQ(bad.index, c.index) << c.utf8;
        EXPECT_EQ(bad.codePoint, c.codePoint) << c.utf8;
        const cp1252::Unmappable first = cp1252::firstUnmappable(s);
        EXPECT_EQ(first.index, c.index);
        EXPECT_EQ(first.codePoint, c.codePoint);
    }
    // An index of -1 means that every character has a byte.
    EXPECT_EQ(cp1252::firstUnmappable(u"São João €").index, -1);
}

// Long ASCII runs are copied in blocks: a character of another kind is met
// wherever it stands in a block or after one, in lines of any length.
TEST(Cp1252, OtherCharactersAnywhereInLongAsciiLines) {
    // Each character with its expected byte, -1 for none. The first keeps its Latin-1 value, the
    // second needs the 0x80 to 0x9F table, and the third must be refused.
    const std::pair<char16_t, int> outros[] = {{u'\u00C7', 0xC7}, {u'\u20AC', 0x80}, {u'\u0141', -1}};
    for (const qsizetype tamanho : {1, 3, 4, 7, 8, 9, 16, 17, 33, 240}) {
        const QString ascii(tamanho, QLatin1Char('A'));
        // One buffer serves all the encodes of this length, so each must replace what the one
        // before left there.
        QByteArray out;
        ASSERT_TRUE(cp1252::encode(ascii, out));
        EXPECT_EQ(out, QByteArray(tamanho, 'A'));
        for (qsizetype onde = 0; onde < tamanho; ++onde) {
            for (const auto& [c, byte] : outros) {
                QString s = ascii;
                s[onde] = QChar(c);
                const bool cabe = byte >= 0;
                EXPECT_EQ(cp1252::firstUnmappable(s).index, cabe ? -1 : onde) << tamanho << " " << onde;
                cp1252::Unmappable bad;
                ASSERT_EQ(cp1252::encode(s, out, &bad), cabe) << tamanho << " " << onde;
                if (!cabe) {
                    EXPECT_EQ(bad.index, onde);
                    continue;
                }
                QByteArray esperado(tamanho, 'A');
                esperado[onde] = char(byte);
                EXPECT_EQ(out, esperado) << tamanho << " " << onde;
            }
        }
    }
}

TEST(Cp1252, LossyEncodingReplacesOnlyWhatCannotBeHeld) {
    // The emoji is two UTF-16 units but becomes one question mark, while ó (0xF3) and é (0xE9)
    // keep their bytes.
    EXPECT_EQ(cp1252::encodeLossy(QString::fromUtf8("Łódź é \xF0\x9F\x98\x80")), QByteArray("?\xF3" "d? \xE9 ?"));
}

TEST(Cp1252, DescribeNamesTheCharacterAndItsCodePoint) {
    EXPECT_EQ(cp1252::describe(0x0142), QString::fromUtf8("“ł” (U+0142)"));
    EXPECT_EQ(cp1252::describe(0x1F600), QString::fromUtf8("“\xF0\x9F\x98\x80” (U+1F600)"));
    // A control character by its code alone: a NUL or a line break would cut the message.
    EXPECT_EQ(cp1252::describe(0x0000), QStringLiteral("um caractere de controle (U+0000)"));
    EXPECT_EQ(cp1252::describe(0x000A), QStringLiteral("um caractere de controle (U+000A)"));
    // One the clerk cannot see, or would read as a plain space, by its code and what it is.
    const struct {
        // U+0081 is worded as invisible, not as a control character like U+0000. The dash U+2013
        // is the counterexample: it can be seen, so it is quoted like a letter.
        char32_t caractere;
        const char* nome;
    } invisiveis[] = {
        {0x00A0, "um espaço não separável (U+00A0)"}, {0x202F, "um espaço especial (U+202F)"},
        {0x2003, "um espaço especial (U+2003)"},      {0x200B, "um caractere invisível (U+200B)"},
        {0x00AD, "um caractere invisível (U+00AD)"},  {0xFEFF, "um caractere invisível (U+FEFF)"},
        {0x0081, "um caractere invisível (U+0081)"},  {0x2013, "“–” (U+2013)"},
    };
    for (const auto& c : invisiveis) EXPECT_EQ(cp1252::describe(c.caractere), QString::fromUtf8(c.nome));
}

}  // namespace

}  // namespace test_Cp1252
