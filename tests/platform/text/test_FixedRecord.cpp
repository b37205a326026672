/*
 * Tests the building of fixed-width records. A Layout lists fields by starting position, width,
 * kind and flags, and its constructor throws if they do not cover the record exactly. build() then
 * takes the layout and the values by field name and gives either the whole record or a refusal
 * that names the field and the reason. Bad data ends in a refusal, while a missing or wrongly
 * typed value throws, since that is a mistake in the calling code.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/text/FixedRecord.h"

namespace test_FixedRecord {

using fixedrec::Field;
using fixedrec::Kind;
using fixedrec::Layout;

namespace {

// "[" + one field of width 5 + "]": the brackets show where the field ends.
Layout oneField(Kind kind, unsigned flags = fixedrec::NoFlag) {
    // Positions count from 1: the bracket at 1, the field at 2 to 6 and the closing bracket at 7,
    // which makes the total width of 7. A field padded or cut wrongly would move the last bracket.
    return Layout("t", 7, {{"ini", 1, 1, Kind::Literal, 0, "["}, {"campo", 2, 5, kind, flags, {}},
                           {"fim", 7, 1, Kind::Literal, 0, "]"}});
}

}  // namespace

// Text is filled with blanks on the right and TextRight on the left; the two zero kinds do the
// same with zeros. An Amount is written as cents without a mark, so 0,50 becomes 00050, and
// 1234,56 needs six digits and is refused. Only a field with Cut may be shortened, and it keeps
// the beginning: 1234567 becomes 12345. An empty text fills the field with its padding.
TEST(FixedRecord, EachKindShorterEqualAndLongerThanItsWidth) {
    struct C {
        Kind kind;
        unsigned flags;
        fixedrec::Value value;
        const char* record;   // nullptr: refused as too long
    } cases[] = {
        {Kind::Text, 0, "AB", "[AB   ]"},
        {Kind::Text, 0, "ABCDE", "[ABCDE]"},
        {Kind::Text, 0, "ABCDEF", nullptr},
        {Kind::TextRight, 0, "AB", "[   AB]"},
        {Kind::TextRight, 0, "ABCDE", "[ABCDE]"},
        {Kind::TextRight, 0, "ABCDEF", nullptr},
        {Kind::ZerosLeft, 0, "12", "[00012]"},
        {Kind::ZerosLeft, 0, "12345", "[12345]"},
        {Kind::ZerosLeft, 0, "123456", nullptr},
        {Kind::ZerosRight, 0, "12", "[12000]"},
        {Kind::ZerosRight, 0, "12345", "[12345]"},
        {Kind::ZerosRight, 0, "123456", nullptr},
        {Kind::Amount, 0, Decimal::fromCents(7), "[00007]"},
        {Kind::Amount, 0, Decimal::parse("0,50"), "[00050]"},
        {Kind::Amount, 0, Decimal::parse("123,45"), "[12345]"},
        {Kind::Amount, 0, Decimal::parse("1234,56"), nullptr},
        {Kind::Amount, 0, Decimal::fromCents(0), "[00000]"},
        {Kind::Amount, 0, Decimal(1005, 3), "[00101]"},   // 1,005 rounds half away from zero
        {Kind::Text, fixedrec::Cut, "ABCDEFGH", "[ABCDE]"},
        {Kind::ZerosLeft, fixedrec::Cut, "1234567", "[12345]"},
        {Kind::Text, 0, "", "[     ]"},
        {Kind::ZerosLeft, 0, "", "[00000]"},
    };
    for (const C& c : cases) {
        const fixedrec::Built b = fixedrec::build(oneField(c.kind, c.flags), {{"campo", c.value}});
        // A Value carries either an amount or a text, so the text shown on failure comes from
        // whichever is set.
        const QString shown = c.value.amount ? c.value.amount->toString() : c.value.text;
        if (c.record) {
            // The streamed part is evaluated only when the assertion fails, which is when there is
            // a refusal to read.
            ASSERT_TRUE(b) << shown.toStdString() << ": " << b.refusal->message().toStdString();
            EXPECT_EQ(b.record, QString::fromUtf8(c.record)) << shown.toStdString();
        } else {
            ASSERT_FALSE(b) << shown.toStdString();
            EXPECT_TRUE(b.record.isEmpty());
            EXPECT_EQ(b.refusal->field, "campo");
            // The reason gives the width of the field, not the length of the value.
            EXPECT_EQ(b.refusal->reason, QString::fromUtf8("não cabe em 5 posições"));
        }
    }
}

// Blanks are not trimmed before the Digits check, so " 12" is refused, while for Required a value
// made only of blanks counts as empty. An amount is quoted with a point, as -0.01, although it was
// parsed from a text with a comma.
TEST(FixedRecord, RefusalsNameTheFieldTheValueAndWhy) {
    struct C {
        Kind kind;
        unsigned flags;
        fixedrec::Value value;
        const char* message;
    } cases[] = {
        {Kind::ZerosLeft, fixedrec::Digits, "12A", "campo \"12A\": não é só de dígitos"},
        {Kind::ZerosLeft, fixedrec::Digits, " 12", "campo \" 12\": não é só de dígitos"},
        {Kind::Amount, 0, Decimal::parse("-0,01"), "campo \"-0.01\": valor negativo"},
        {Kind::Text, fixedrec::Required, "   ", "campo \"   \": vazio"},
        {Kind::Text, fixedrec::Cut, "Łódź", "campo \"Łódź\": o caractere “Ł” (U+0141) não existe em Windows-1252"},
    };
    for (const C& c : cases) {
        const fixedrec::Built b = fixedrec::build(oneField(c.kind, c.flags), {{"campo", c.value}});
        ASSERT_FALSE(b) << c.message;
        EXPECT_EQ(b.refusal->message(), QString::fromUtf8(c.message));
    }
    // Digits accepts an all-digit value, and Windows-1252 letters pass.
    EXPECT_TRUE(fixedrec::build(oneField(Kind::ZerosLeft, fixedrec::Digits), {{"campo", "0042"}}));
    const auto ok = fixedrec::build(oneField(Kind::Text), {{"campo", "ÑÃO€"}});
    ASSERT_TRUE(ok);
    // Width is counted in characters: these four take four positions, although they are longer in
    // UTF-8, and one blank is added.
    EXPECT_EQ(ok.record, QString::fromUtf8("[ÑÃO€ ]"));
}

// A line break in a payee's name would split the record in two; a tab or a
// NUL would land in it as it is. Every kind of field refuses them, a cut
// field too (before it is cut), and the value is quoted with blanks for them.
TEST(FixedRecord, AControlCharacterInAnyFieldIsRefusedNamingIt) {
    struct C {
        const char* what;
        // The NUL case needs its length of 4 given, since the text would otherwise end at the NUL.
        QString value;
        const char* reason;
    } characters[] = {
        {"LF", QStringLiteral("AN\nA"), "contém uma quebra de linha"},
        {"CR", QStringLiteral("AN\rA"), "contém uma quebra de linha"},
        {"tab", QStringLiteral("AN\tA"), "contém uma tabulação"},
        {"NUL", QString::fromUtf16(u"AN\0A", 4), "contém um caractere de controle (U+0000)"},
        {"DEL", QStringLiteral("AN\x7F" "A"), "contém um caractere de controle (U+007F)"},
        {"US", QStringLiteral("AN\x1F" "A"), "contém um caractere de controle (U+001F)"},
    };
    // Amount is not in this list because it takes a Decimal, which cannot hold such characters.
    const struct {
        Kind kind;
        unsigned flags;
    } kinds[] = {{Kind::Text, 0}, {Kind::TextRight, 0}, {Kind::ZerosLeft, 0}, {Kind::ZerosRight, 0},
                 {Kind::Text, fixedrec::Cut}};
    for (const C& c : characters) {
        for (const auto& k : kinds) {
            // Each value has four characters and fits the width of 5, so the refusal can only come
            // from the control character.
            const fixedrec::Built b = fixedrec::build(oneField(k.kind, k.flags), {{"campo", c.value}});
            ASSERT_FALSE(b) << c.what;
            EXPECT_TRUE(b.record.isEmpty()) << c.what;
            EXPECT_EQ(b.refusal->field, "campo") << c.what;
            EXPECT_EQ(b.refusal->message(), QString::fromUtf8("campo \"AN A\": ") + QString::fromUtf8(c.reason)) << c.what;
        }
    }
    // Past the part a cut field keeps, and far into a long value.
    const Layout longo("t", 40, {{"campo", 1, 40, Kind::Text, fixedrec::Cut, {}}});
    // The field keeps indexes 0 to 39 of the 50 characters. Index 39 is the last one kept, and 45
    // lies in the part that would be cut, yet it is refused too.
    for (int at : {0, 7, 8, 9, 16, 39, 45}) {
        QString v(50, QLatin1Char('A'));
        v[at] = QLatin1Char('\n');
        const fixedrec::Built b = fixedrec::build(longo, {{"campo", v}});
        ASSERT_FALSE(b) << at;
        EXPECT_EQ(b.refusal->reason, QString::fromUtf8("contém uma quebra de linha")) << at;
    }
    // After an accented letter too: the check goes on past it.
    EXPECT_FALSE(fixedrec::build(longo, {{"campo", QString::fromUtf8("JOSÉ DA SILVA\tSOUZA")}}));
    // The tilde, U+007E, is the character just before DEL and must pass: this checks the upper
    // edge of what counts as a control character.
    EXPECT_TRUE(fixedrec::build(longo, {{"campo", QString::fromUtf8("JOSÉ DA SILVA ~ SOUZA")}}));
}

// The fields have to follow each other without gap or overlap, from position 1 to the record's
// width, each at least one wide. A literal has to fill its field exactly and meets the same
// character rules as a value.
TEST(FixedRecord, BadLayoutsAreRefusedWhenMade) {
    struct C {
        const char* what;
        // In the zero width case the other field covers positions 1 and 2 by itself, so the sum is
        // right and only the empty field can be the cause.
        std::vector<Field> fields;
        int width;
    } cases[] = {
        {"gap", {{"a", 1, 2, Kind::Text}, {"b", 4, 2, Kind::Text}}, 5},
        {"overlap", {{"a", 1, 3, Kind::Text}, {"b", 3, 2, Kind::Text}}, 4},
        {"not from 1", {{"a", 2, 3, Kind::Text}}, 4},
        {"short of the width", {{"a", 1, 3, Kind::Text}}, 4},
        {"past the width", {{"a", 1, 5, Kind::Text}}, 4},
        {"literal too short", {{"a", 1, 3, Kind::Literal, 0, "AB"}}, 3},
        {"literal too long", {{"a", 1, 3, Kind::Literal, 0, "ABCD"}}, 3},
        {"literal outside the code page", {{"a", 1, 1, Kind::Literal, 0, "Ł"}}, 1},
        {"literal with a control character", {{"a", 1, 2, Kind::Literal, 0, "A\t"}}, 2},
        {"zero width", {{"a", 1, 0, Kind::Text}, {"b", 1, 2, Kind::Text}}, 2},
    };
    for (const C& c : cases)
        EXPECT_THROW(Layout("t", c.width, c.fields), std::invalid_argument) << c.what;
    // A valid layout for comparison: positions 1 to 2 and 3 to 5 make the width of 5.
    EXPECT_NO_THROW(Layout("t", 5, {{"a", 1, 2, Kind::Literal, 0, "AB"}, {"b", 3, 3, Kind::Text}}));
}

TEST(FixedRecord, AMissingValueIsAProgrammingError) {
    EXPECT_THROW(fixedrec::build(oneField(Kind::Text), {}), std::logic_error);
    // A text is not converted for an Amount field, even when it looks like a number: the value has
    // to be given as a Decimal.
    EXPECT_THROW(fixedrec::build(oneField(Kind::Amount), {{"campo", "12"}}), std::logic_error);
}

// The file skeletons set a record's sequence number again for each segment
// of a payee: the last value given must be the one written.
TEST(FixedRecord, AValueGivenAgainReplacesTheFirst) {
    // "outro" is not in the layout; build() passes over values that no field asks for.
    fixedrec::Values v{{"campo", "1"}, {"outro", "X"}};
    v.insert(QStringLiteral("campo"), fixedrec::Value("2"));
    EXPECT_EQ(fixedrec::build(oneField(Kind::ZerosLeft), v).record, QStringLiteral("[00002]"));
    // The same rule holds for a name repeated within the braces: the later value, B, is the one
    // written.
    EXPECT_EQ(fixedrec::build(oneField(Kind::Text), {{"campo", "A"}, {"campo", "B"}}).record, QStringLiteral("[B    ]"));
}

}  // namespace test_FixedRecord
