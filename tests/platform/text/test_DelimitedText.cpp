/*
 * Tests the writing of delimited text, from single fields to a saved file. A Format joins a
 * separator, a line shape and a policy. The policy decides what happens to a value that would
 * upset the columns: it is either put in quotes or makes the whole line refused with a message.
 * The first tests join one line at a time, the later ones collect lines in a Writer and look at
 * its bytes, which are Windows-1252 with CRLF line ends. The last one saves a file and parses it
 * again, so that writer and reader are held to the same notation.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/text/CsvSheet.h"
#include "platform/text/DelimitedText.h"

namespace test_DelimitedText {

using delimited::Field;
using delimited::Fields;
using delimited::Format;
using delimited::Policy;
using delimited::Shape;

namespace {

const Format kReturn{QLatin1Char('|'), Shape::Separated, Policy::Refuse};
const Format kImportCsv{QLatin1Char(';'), Shape::Separated, Policy::Refuse};
// Terminated puts a separator after the last field too, so three fields give three semicolons,
// where Separated gives two.
const Format kSheet{QLatin1Char(';'), Shape::Terminated, Policy::Quote};

// For joins that must succeed. It uses EXPECT_TRUE because an ASSERT macro returns without a value
// and does not compile in a function that returns a QString. A refused join is still reported,
// with the refusal's message.
QString line(const Format& f, const Fields& fields) {
    QString out;
    delimited::Refusal r;
    EXPECT_TRUE(delimited::join(f, fields, out, {}, &r)) << r.message().toStdString();
    return out;
}

}  // namespace

TEST(DelimitedText, BothLineShapes) {
    // The empty middle field must keep its column: the two separators stand side by side.
    const Fields three{Field("a"), Field(""), Field("c")};
    EXPECT_EQ(line(kReturn, three), "a||c");
    EXPECT_EQ(line(kSheet, three), "a;;c;");
    EXPECT_EQ(line(Format{QLatin1Char(';'), Shape::Terminated, Policy::Refuse}, three), "a;;c;");
    EXPECT_EQ(line(Format{QLatin1Char('|'), Shape::Separated, Policy::Quote}, three), "a||c");
    EXPECT_EQ(line(kReturn, {Field("só")}), QString::fromUtf8("só"));
    // The closing separator belongs to the field, not to the line: one empty field gives ";",
    // while a line with no fields stays empty.
    EXPECT_EQ(line(kSheet, {Field("")}), ";");
    EXPECT_EQ(line(kReturn, {}), "");
    EXPECT_EQ(line(kSheet, {}), "");
}

// Two steps are checked here. A text that begins with =, +, - or @ and goes on after it gets an
// apostrophe in front; then a value holding the separator, a quote, a line break or a tab is
// wrapped in quotes, with its inner quotes doubled. So =1;2 becomes '=1;2 and is then written as
// "'=1;2". A lone "-" or "=" gets no apostrophe, and neither does " =A1", since a leading blank is
// not skipped in the search for the sign.
TEST(DelimitedText, QuotePolicyQuotesWhatWouldShiftColumnsAndGuardsFormulas) {
    struct C {
        const char* value;
        // The kind decides only about the apostrophe. "-FULANO" as Text gets one and "-12,30" as
        // Value does not, yet a Value with a leading tab is still put in quotes.
        Field::Kind kind;
        const char* written;
    } cases[] = {
        {"SILVA; SOUZA", Field::Text, "\"SILVA; SOUZA\""},
        {"O \"BAIXINHO\"", Field::Text, "\"O \"\"BAIXINHO\"\"\""},
        {"RUA A\r\nCASA 2", Field::Text, "\"RUA A\r\nCASA 2\""},
        {"LINHA\nSÓ LF", Field::Text, "\"LINHA\nSÓ LF\""},
        {"RUA | 2", Field::Text, "RUA | 2"},
        {"=SOMA(A1:A9)", Field::Text, "'=SOMA(A1:A9)"},
        {"+5511999", Field::Text, "'+5511999"},
        {"-FULANO", Field::Text, "'-FULANO"},
        {"@HOJE", Field::Text, "'@HOJE"},
        {"=1;2", Field::Text, "\"'=1;2\""},
        {"=\"x\"", Field::Text, "\"'=\"\"x\"\"\""},
        {"-", Field::Text, "-"},
        {"=", Field::Text, "="},
        {" =A1", Field::Text, " =A1"},
        // An import that drops leading tabs and carriage returns would find the formula after them.
        {"\t=1+1", Field::Text, "\"'\t=1+1\""},
        {"\r=1+1", Field::Text, "\"'\r=1+1\""},
        {"\t\r+55", Field::Text, "\"'\t\r+55\""},
        {"\t-FULANO", Field::Text, "\"'\t-FULANO\""},
        {"\r@HOJE", Field::Text, "\"'\r@HOJE\""},
        {"\t-", Field::Text, "\"\t-\""},
        {"\tFULANO", Field::Text, "\"\tFULANO\""},
        {"\t-12,30", Field::Value, "\"\t-12,30\""},
        {"-12,30", Field::Value, "-12,30"},
        {"+1", Field::Value, "+1"},
        {"SÃO JOSÉ D'ÁVILA", Field::Text, "SÃO JOSÉ D'ÁVILA"},
        {"", Field::Text, ""},
    };
    for (const C& c : cases) {
        const QString v = QString::fromUtf8(c.value);
        // The semicolon added to the expected text is the one the Terminated shape puts after this
        // single field.
        EXPECT_EQ(line(kSheet, {Field(v, "NOME", c.kind)}), QString::fromUtf8(c.written) + ";") << c.value;
    }
}

TEST(DelimitedText, RefusePolicyNamesTheRowAndTheFieldAndKeepsQuotesAsText) {
    struct C {
        Format format;
        // The DEL case is spelled as two adjacent literals because a hex escape takes in every hex
        // digit that follows it, and the B would count as one.
        const char* value;
        const char* reason;
    } cases[] = {
        {kReturn, "A|B", "contém o separador \"|\""},
        {kReturn, "A\r\nB", "contém uma quebra de linha"},
        {kReturn, "A\rB", "contém uma quebra de linha"},
        {kImportCsv, "PROF; II", "contém o separador \";\""},
        {kImportCsv, "LINHA\n", "contém uma quebra de linha"},
        {kReturn, "A\tB", "contém uma tabulação"},
        {kImportCsv, "ANA\tLIMA", "contém uma tabulação"},
        {kReturn, "A\x7F" "B", "contém um caractere de controle (U+007F)"},
        {kImportCsv, "A\x01", "contém um caractere de controle (U+0001)"},
        {kImportCsv, "A\x1F", "contém um caractere de controle (U+001F)"},
    };
    for (const C& c : cases) {
        QString out;
        delimited::Refusal r;
        // The first field is acceptable, so the refusal has to name the second one and not just
        // the start of the line.
        const Fields fields{Field("000123", "Matrícula"), Field(QString::fromUtf8(c.value), "Categoria")};
        ASSERT_FALSE(delimited::join(c.format, fields, out, "Servidor : 000123", &r)) << c.value;
        EXPECT_EQ(r.row, "Servidor : 000123");
        EXPECT_EQ(r.field, QString::fromUtf8("Categoria"));
        EXPECT_EQ(r.message(), QString::fromUtf8("Servidor : 000123, campo Categoria: ") + QString::fromUtf8(c.reason));
    }
    // A field without a name is named by its position.
    QString out;
    delimited::Refusal r;
    // Positions count from 1: "c|d" is the third field, hence "campo 3".
    ASSERT_FALSE(delimited::join(kReturn, {Field("a"), Field("b"), Field("c|d")}, out, "linha 4", &r));
    EXPECT_EQ(r.message(), "linha 4, campo 3: " + QString::fromUtf8("contém o separador \"|\""));

    // Outside programs read quotes and formula-looking values as they stand.
    EXPECT_EQ(line(kReturn, {Field("O \"X\""), Field("=1"), Field("; ok")}), "O \"X\"|=1|; ok");
}

// A NUL cannot be carried by either policy, nor any control character but
// the line breaks and the tab a spreadsheet reads inside quotes.
TEST(DelimitedText, AControlCharacterOtherThanABreakInQuotesRefusesTheLineNamingTheField) {
    struct C {
        const char* what;
        // A QString and not a C string, because the NUL case would end at its third letter. That
        // is also why its length, 8, is passed by hand.
        QString value;
        const char* refused;   // nullptr: written quoted in a spreadsheet file
    } cases[] = {
        {"LF", QStringLiteral("ANA\nLIMA"), "contém uma quebra de linha"},
        {"CR", QStringLiteral("ANA\rLIMA"), "contém uma quebra de linha"},
        {"tab", QStringLiteral("ANA\tLIMA"), "contém uma tabulação"},
        {"NUL", QString::fromUtf16(u"ANA\0LIMA", 8), "contém um caractere de controle (U+0000)"},
        {"DEL", QStringLiteral("ANA\x7F" "LIMA"), "contém um caractere de controle (U+007F)"},
    };
    for (const Format& f : {kReturn, kImportCsv, kSheet}) {
        for (const C& c : cases) {
            // A new Writer for each case, so that a count of 0 and empty bytes prove that the
            // refused line left nothing behind.
            delimited::Writer w(f);
            delimited::Refusal r;
            const bool written = w.add({Field("000123", "Matrícula"), Field(c.value, "Nome")}, "Servidor : 000123", &r);
            // LF, CR and tab can be written under Quote; NUL and DEL are refused under both
            // policies. The QByteArray makes this a comparison of text, not of pointers.
            const bool quoted = f.policy == Policy::Quote && QByteArray(c.what) != "NUL" && QByteArray(c.what) != "DEL";
            if (quoted) {
                ASSERT_TRUE(written) << c.what;
                // The break stays as it was inside the quotes; the CRLF at the end is the Writer's
                // own line end.
                EXPECT_EQ(w.bytes(), "000123;\"" + c.value.toLatin1() + "\";\r\n") << c.what;
                continue;
            }
            ASSERT_FALSE(written) << c.what;
            EXPECT_EQ(r.message(), QString::fromUtf8("Servidor : 000123, campo Nome: ") + QString::fromUtf8(c.refused)) << c.what;
            EXPECT_EQ(w.count(), 0) << c.what;
            EXPECT_TRUE(w.bytes().isEmpty()) << c.what;
        }
    }
    // A heading taken as it stands is held to the same.
    delimited::Writer w(kReturn);
    delimited::Refusal r;
    // addRaw takes a line that already holds its separators, so the bars pass and only the tab is
    // refused. There are no fields to name, and the message goes from the row straight to the
    // reason.
    EXPECT_FALSE(w.addRaw(u"DIRF|\t|", "Cabeçalho", &r));
    EXPECT_EQ(r.message(), QString::fromUtf8("Cabeçalho: contém uma tabulação"));
}

TEST(DelimitedText, WriterKeepsItsLinesWhenALineIsRefused) {
    delimited::Writer w(kReturn);
    ASSERT_TRUE(w.add({Field("DIRF"), Field("2019")}));
    delimited::Refusal r;
    EXPECT_FALSE(w.add({Field("BPFDEC"), Field("JOSÉ|X", "Nome")}, "Servidor : 7", &r));
    EXPECT_EQ(r.message(), QString::fromUtf8("Servidor : 7, campo Nome: contém o separador \"|\""));
    // A character missing from the code page is reported for the row alone: the message has no
    // "campo Nome", although the field has that name.
    EXPECT_FALSE(w.add({Field("BPFDEC"), Field(QString::fromUtf8("Łukasz"), "Nome")}, "Servidor : 8", &r));
    EXPECT_EQ(r.message(), QString::fromUtf8("Servidor : 8: o caractere “Ł” (U+0141) não existe em Windows-1252"));
    // The Writer can still be used after two refusals, and count() covers only the two lines that
    // were accepted.
    ASSERT_TRUE(w.addRaw(u"FIM|"));
    EXPECT_EQ(w.count(), 2);
    EXPECT_EQ(w.bytes(), QByteArray("DIRF|2019\r\nFIM|\r\n"));
}

TEST(DelimitedText, QuotedFileReadsBackAsTypedInASpreadsheetReader) {
    const QStringList values{QString::fromUtf8("JOSÉ; DA SILVA"), "A \"B\" C", "RUA 1\r\nAPTO 2", "=HYPERLINK(\"x\")",
                             "", QString::fromUtf8("€ 10,00")};
    delimited::Writer w(kSheet);
    Fields fields;
    for (const QString& v : values) fields.emplace_back(v);
    ASSERT_TRUE(w.add({Field("Nome"), Field("Obs")}));
    ASSERT_TRUE(w.add(fields));

    QTemporaryDir dir;
    const QString path = dir.filePath("Cadastro.csv");
    ASSERT_TRUE(w.save(path));
    QFile f(path);
    // Opened without the Text flag, so the CRLF line ends reach the checks below untranslated.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith(";\r\n"));
    EXPECT_TRUE(bytes.contains("\x80 10,00"));   // Windows-1252
    // Neither the group nor other users may read the saved file.
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

    // The reader has to be given the writer's separator and encoding; otherwise the columns or the
    // euro sign would not match.
    const CsvSheet sheet =
        CsvSheet::parse(bytes, CsvSheet::Dialect{QLatin1Char(';'), CsvSheet::Encoding::Windows1252});
    ASSERT_TRUE(sheet.ok()) << sheet.faultReason().toStdString();
    // The break inside "RUA 1\r\nAPTO 2" must not start a new record: the heading is row 1 and the
    // values are row 2.
    ASSERT_EQ(sheet.recordCount(), 2);
    QStringList expected = values;
    expected[2] = "RUA 1\nAPTO 2";   // the reader keeps a cell's line break as LF
    // The apostrophe is part of the written value, so it comes back when the file is read and is
    // not removed as the quotes are.
    expected[3] = "'" + expected[3];
    expected << "";                  // after the last separator
    EXPECT_EQ(sheet.row(2), expected);
}

}  // namespace test_DelimitedText
