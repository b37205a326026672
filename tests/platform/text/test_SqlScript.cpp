/*
 * Checks how values become SQL text and how rows become a script of one DELETE followed by INSERT
 * statements. A value is first turned into a quoted literal or a bare number, a head fixes the
 * column names and their layout, and a tuple joins the values of one row. The script collects
 * tuples under the head, closes a statement before it passes the size limit and opens the next
 * with the same head. A character that cannot be written refuses the whole row and leaves the
 * script as it was. Expected texts are compared byte for byte, blanks included.
 */
#include <gtest/gtest.h>

#include <QByteArrayList>
#include <QTemporaryDir>
#include <stdexcept>

#include "platform/text/SqlScript.h"
#include "support/SqlTuples.h"

namespace test_SqlScript {

using sqlscript::Value;

namespace {

// The quote and parenthesis would close the literal and the tuple if the quote were not doubled;
// the rest would then run as a second statement.
const QString kInjection = QStringLiteral("x'); DELETE FROM SALARIOS_SUBSIDIOS; --");

// The two names match the two values each test passes, a text and then a number. Layout and width
// change the head line alone, not the tuples.
sqlscript::Head twoColumns(sqlscript::HeadLayout layout, int width) {
    return sqlscript::Head{QStringLiteral("INSERT INTO t("), {QStringLiteral("NOME"), QStringLiteral("N_VALOR")}, layout, width};
}

// Splits on LF and checks that CR stands before it. Bytes that end with CR LF leave one empty
// piece at the end, which is checked and dropped, so the result holds the real lines without their
// ends.
QByteArrayList linesOf(const QByteArray& bytes) {
    QByteArrayList lines = bytes.split('\n');
    EXPECT_TRUE(lines.back().isEmpty()) << "the last line ends with CR LF";
    lines.removeLast();
    for (QByteArray& l : lines) {
        EXPECT_TRUE(l.endsWith('\r'));
        l.chop(1);
    }
    return lines;
}

}  // namespace

// Letters lose their accents and typographic signs become plain ones before quotes are doubled:
// the curly apostrophe in D’ÁVILA turns into a straight one and then into two. Were the doubling
// done first, that apostrophe would end the literal. A backslash is doubled as well, and CR LF
// becomes two blanks, one for each character.
TEST(SqlScript, TextLiterals) {
    struct C {
        const char* value;
        const char* literal;
    } cases[] = {
        {"D'ÁVILA", "'D''AVILA'"},
        {"NUÑEZ D’ÁVILA", "'NUNEZ D''AVILA'"},
        {"C:\\x", "'C:\\\\x'"},
        {"a\r\nb", "'a  b'"},
        {"TAB\tFIM", "'TAB FIM'"},
        {"“CITADO” – ‘ALÍ’ — ñ", "'\"CITADO\" - ''ALI'' - n'"},
        {"SÃO JOÃO, 1ª SEÇÃO", "'SAO JOAO, 1a SECAO'"},
        {"", "''"},
        {"x'); DELETE FROM SALARIOS_SUBSIDIOS; --", "'x''); DELETE FROM SALARIOS_SUBSIDIOS; --'"},
    };
    for (const C& c : cases) {
        const auto lit = sqlscript::literal(QString::fromUtf8(c.value));
        ASSERT_TRUE(lit) << c.value;
        EXPECT_EQ(*lit, QString::fromUtf8(c.literal)) << c.value;
    }
}

TEST(SqlScript, ACharacterThatCannotBeCarriedIsRefusedNamingColumnAndRow) {
    // The code reported is the whole code point, so the emoji gives 1F600 and not half of a
    // surrogate pair. The literal with 01 is split in two because the B would otherwise be read as
    // another hex digit.
    struct C {
        const char* value;
        char32_t bad;
    } cases[] = {{"ÅSA", 0xC5}, {"JOSÉ€", 0x20AC}, {"Łukasz", 0x141}, {"A\x01" "B", 0x01}, {"fim\x7F", 0x7F}, {"😀", 0x1F600}};
    for (const C& c : cases) {
        char32_t bad = 0;
        EXPECT_FALSE(sqlscript::literal(QString::fromUtf8(c.value), &bad)) << c.value;
        EXPECT_EQ(bad, c.bad) << c.value;
    }
    QString out;
    sqlscript::Refusal r;
    // A refused tuple must tell which column and which row the clerk has to correct: the column
    // comes from the head and the row from the text passed along with the values.
    ASSERT_FALSE(sqlscript::tuple(twoColumns(sqlscript::HeadLayout::RightAligned, 31),
                                  {Value::text(QStringLiteral("ÅSA")), Value::money(Decimal::fromCents(100))},
                                  QStringLiteral("00000042"), out, &r));
    EXPECT_EQ(r.message(),
              QString::fromUtf8("Atenção, procedimento cancelado! O campo NOME do servidor 00000042 contém “Å” (U+00C5); "
                                "corrija o cadastro."));
    // Line breaks and tabs are made blanks (above); every other control
    // character is refused by its code, a NUL too.
    for (const char16_t c : {u'\0', u'\x01', u'\x1F', u'\x7F'}) {
        // Index 3 is the blank between the two names, so the control character sits inside the
        // text and not at an end that trimming could hide.
        QString v = QStringLiteral("ANA LIMA");
        v[3] = QChar(c);
        ASSERT_FALSE(sqlscript::tuple(twoColumns(sqlscript::HeadLayout::RightAligned, 31),
                                      {Value::text(v), Value::money(Decimal::fromCents(100))}, QStringLiteral("00000042"), out, &r));
        // The character itself cannot be shown, so the message carries its code in upper case,
        // padded to four digits: 1F gives U+001F.
        EXPECT_EQ(r.message().toStdString(),
                  QString::fromUtf8("Atenção, procedimento cancelado! O campo NOME do servidor 00000042 contém um caractere de "
                                    "controle (U+%1); corrija o cadastro.")
                      .arg(QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0')))
                      .toStdString());
    }
}

// Values written without quotes have nothing to contain them, so their form is checked when they
// are made. Amounts come from whole cents, 5 giving 0.05, with a point and two decimals. A digit
// string keeps its leading zero, and an empty one throws like one with foreign characters, since
// it would leave a hole in the statement.
TEST(SqlScript, BareValuesComeOnlyFromAmountsIntegersAndCheckedDigits) {
    struct C {
        qint64 cents;
        const char* text;
    } amounts[] = {{123450, "1234.50"}, {0, "0.00"}, {-1250, "-12.50"}, {5, "0.05"}, {123456789012, "1234567890.12"}};
    for (const C& c : amounts) EXPECT_EQ(sqlscript::amount(Decimal::fromCents(c.cents)), c.text);
    EXPECT_EQ(Value::integer(-7).raw(), "-7");
    EXPECT_EQ(Value::digits(QStringLiteral("03")).raw(), "03");
    EXPECT_THROW(Value::digits(QStringLiteral("3;")), std::invalid_argument);
    EXPECT_THROW(Value::digits(QString()), std::invalid_argument);
    EXPECT_THROW(Value::digits(QStringLiteral("1 OR 1=1")), std::invalid_argument);
}

TEST(SqlScript, DeleteLineAndBothHeadLayouts) {
    EXPECT_EQ(sqlscript::deleteLine(QStringLiteral("SALARIOS_SUBSIDIOS"),
                                    {{QStringLiteral("MES"), Value::digits(QStringLiteral("03"))},
                                     {QStringLiteral("ANO"), Value::digits(QStringLiteral("2019"))}}),
              QStringLiteral("DELETE FROM SALARIOS_SUBSIDIOS WHERE MES = 03 AND ANO = 2019;"));
    // The column side is written as given, so an expression such as substring works there; the
    // value side is still quoted and its apostrophe doubled.
    EXPECT_EQ(sqlscript::deleteLine(QStringLiteral("retornos"),
                                    {{QStringLiteral("mes"), Value::digits(QStringLiteral("13"))},
                                     {QStringLiteral("substring(i_cnpj,1,25)"), Value::text(QStringLiteral("01.234.567/0001-89 - 0'01"))}}),
              QStringLiteral("DELETE FROM retornos WHERE mes = 13 AND substring(i_cnpj,1,25) = '01.234.567/0001-89 - 0''01';"));

    const QStringList cols{QStringLiteral("MATRICULA"), QStringLiteral("MES"), QStringLiteral("N_LIQUIDO")};
    const QString right = sqlscript::headLine({QStringLiteral("INSERT INTO SALARIOS_SUBSIDIOS("), cols,
                                               sqlscript::HeadLayout::RightAligned, 31});
    // Each name is set to the right of 31 columns with the comma outside them: 22 blanks and 9
    // letters, then 28 and 3.
    EXPECT_EQ(right, QStringLiteral("INSERT INTO SALARIOS_SUBSIDIOS(") + QString(22, ' ') + "MATRICULA," + QString(28, ' ') +
                         "MES," + QString(22, ' ') + "N_LIQUIDO) VALUES ");
    // The opening text is 31 characters, the names 3 times 31, the commas between them 2 and the
    // closing text with its final blank 9, in all 135.
    EXPECT_EQ(right.size(), 31 + 3 * 31 + 2 + 9);

    const QString filled = sqlscript::headLine({QStringLiteral("INSERT INTO retornos ("), cols,
                                                sqlscript::HeadLayout::FilledAfterComma, 39});
    // Here the comma belongs to the field: MATRICULA and its comma take 10 columns and 29 blanks
    // fill up to 39. The last name gets no filling.
    EXPECT_EQ(filled, QStringLiteral("INSERT INTO retornos (MATRICULA,") + QString(29, ' ') + "MES," + QString(35, ' ') +
                          "N_LIQUIDO) VALUES ");
    // The online payslip head: 25 names in 39 columns, the 26th bare.
    QStringList twentySix;
    for (int i = 1; i <= 25; ++i) twentySix << QStringLiteral("c%1").arg(i);
    twentySix << QStringLiteral("m_consignavel");
    // The sum is 22 for the opening, 25 times 39 for the filled names, 13 for the bare one and 9
    // for the closing: 1019.
    EXPECT_EQ(sqlscript::headLine({QStringLiteral("INSERT INTO retornos ("), twentySix,
                                   sqlscript::HeadLayout::FilledAfterComma, 39}).size(), 1019);
}

TEST(SqlScript, TuplesEndWithCommaButTheLastOfAStatementWithSemicolon) {
    const auto head = twoColumns(sqlscript::HeadLayout::RightAligned, 8);
    sqlscript::Script s(QStringLiteral("DELETE FROM t WHERE MES = 13;"), head);
    ASSERT_TRUE(s.add({Value::text(QStringLiteral("ANA")), Value::money(Decimal::fromCents(123450))}, "1"));
    ASSERT_TRUE(s.add({Value::text(kInjection), Value::money(Decimal::fromCents(-5))}, "2"));
    sqlscript::Refusal r;
    // The euro sign refuses the row in the middle of a statement. The counts below stay at three
    // tuples and one statement, and no half-written line may appear between rows 2 and 4.
    EXPECT_FALSE(s.add({Value::text(QStringLiteral("€")), Value::money(Decimal())}, "3", &r));
    EXPECT_EQ(r.row, "3");
    ASSERT_TRUE(s.add({Value::text(QStringLiteral("C:\\x")), Value::money(Decimal())}, "4"));
    EXPECT_EQ(s.tuples(), 3);
    EXPECT_EQ(s.statements(), 1);
    const QByteArrayList lines = linesOf(s.bytes());
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "DELETE FROM t WHERE MES = 13;");
    EXPECT_EQ(lines[1], "INSERT INTO t(    NOME, N_VALOR) VALUES ");
    EXPECT_EQ(lines[2], "( 'ANA'  , 1234.50  ),");
    EXPECT_EQ(lines[3], "( 'x''); DELETE FROM SALARIOS_SUBSIDIOS; --'  , -0.05  ),");
    // The last tuple ends in a semicolon though nothing announced it as the last; the bytes must
    // be a complete script at the moment they are asked for.
    EXPECT_EQ(lines[4], "( 'C:\\\\x'  , 0.00  );");

    // Read back both ways the server may: two values each time, the injection one of them.
    for (bool backslash : {true, false}) {
        const auto v = testsupport::tupleValues(QString::fromLatin1(lines[3]), backslash);
        ASSERT_TRUE(v);
        EXPECT_EQ(*v, (QStringList{kInjection, "-0.05"}));
        const auto path = testsupport::tupleValues(QString::fromLatin1(lines[4]), backslash);
        ASSERT_TRUE(path);
        // The literal holds two backslashes. A server that treats the backslash as an escape reads
        // one, the other reads both; in neither case does the literal end early.
        EXPECT_EQ(path->front(), backslash ? QStringLiteral("C:\\x") : QStringLiteral("C:\\\\x"));
    }
}

TEST(SqlScript, AStatementThatWouldPassTheLimitEndsAndANewHeadStarts) {
    const auto head = twoColumns(sqlscript::HeadLayout::FilledAfterComma, 6);
    const QString headText = sqlscript::headLine(head);
    const QString value(50, 'A');
    QString one;
    ASSERT_TRUE(sqlscript::tuple(head, {Value::text(value), Value::integer(1)}, {}, one, nullptr));
    // Room for the head and exactly three tuples.
    const qsizetype limit = headText.size() + 2 + 3 * (one.size() + 3);
    sqlscript::Script s(QStringLiteral("DELETE FROM t;"), head, limit);
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(s.add({Value::text(value), Value::integer(1)}, {}));
    // Seven tuples at three to a statement give 3, 3 and 1.
    EXPECT_EQ(s.statements(), 3);
    const QByteArrayList lines = linesOf(s.bytes());
    ASSERT_EQ(lines.size(), 1 + 3 + 7);
    QByteArrayList ends;
    qsizetype statement = 0;
    for (int i = 1; i < lines.size(); ++i) {
        statement += lines[i].size() + 2;
        if (lines[i].startsWith("INSERT")) {
            EXPECT_EQ(lines[i], headText.toLatin1());
            statement = lines[i].size() + 2;
            ends << "H";
        } else {
            ends << lines[i].right(1);
            EXPECT_LE(statement, limit);
        }
    }
    // H marks a head, the other signs the last character of a tuple line, so one string shows
    // where each statement begins and closes.
    EXPECT_EQ(ends.join(), "H,,;H,,;H;");
}

TEST(SqlScript, SavedWholeOwnerOnly) {
    QTemporaryDir dir;
    sqlscript::Script s(QStringLiteral("DELETE FROM t;"), twoColumns(sqlscript::HeadLayout::RightAligned, 8));
    ASSERT_TRUE(s.add({Value::text(QStringLiteral("ANA")), Value::integer(1)}, {}));
    const QString path = dir.filePath("script.sql");
    ASSERT_TRUE(s.save(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), s.bytes());
    // The mask keeps the read rights of group and others, and neither may be set.
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

}  // namespace test_SqlScript
