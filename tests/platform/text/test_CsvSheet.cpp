// The CSV reader: the dialect spreadsheets write (separator, quoting, line
// breaks, code page), the cells a load reads by row number and column letter,
// and the files it refuses rather than read into something else.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "platform/text/CsvSheet.h"

namespace test_CsvSheet {

namespace {

// The text expected at one position. linha counts records from 1, not physical lines, so a line
// break inside quotes does not advance it.
struct Celula {
    int linha;
    const char* coluna;
    const char* texto;   // UTF-8
};

// The text (UTF-8 here) as UTF-16 with its byte-order mark.
QByteArray utf16(const char* texto, bool littleEndian) {
    QByteArray b = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    // The loop runs over UTF-16 units, so a character beyond U+FFFF is written as its two
    // surrogates, the high one first in either byte order. Only the two bytes inside a unit change
    // places.
    for (QChar c : QString::fromUtf8(texto)) {
        const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
        // For the euro sign, 0x20AC, little endian writes AC 20 and big endian 20 AC.
        b += littleEndian ? lo : hi;
        b += littleEndian ? hi : lo;
    }
    return b;
}

// One input and what parse must work out from its bytes alone. celulas holds only the cells that
// matter to the case, and may name positions outside the data, which are expected to be empty.
struct CasoCsv {
    const char* nome;
    QByteArray bytes;
    // A comma is also the answer when there is nothing to judge by, as in an empty file or one
    // with only blank lines.
    char separador;
    // Plain ASCII is expected as Windows1252, since its bytes read the same either way. Without a
    // mark, Utf8 is expected only where there are bytes above 0x7F and they form valid sequences.
    CsvSheet::Encoding codificacao;
    // The last record with text in it, not the number of records: seven lines ending in ";", a
    // blank one and ";;;" give 4 when the fourth holds "3;c". A cell of spaces counts as text
    // here.
    int ultimaLinha;
    std::vector<Celula> celulas;
};

// The separator is judged on the first record that is more than blanks: a semicolon outside quotes
// wins there, otherwise it is a comma, whatever later rows hold. Quotes have meaning only at the
// start of a field, so tubo 5" keeps its mark, while "ab"cd loses the pair and reads abcd. In the
// case beyond Z, 26 separators put "aa" in column 27, AA, and the lower-case "ab" is accepted as
// column 28.
const CasoCsv kCasos[] = {
    {"ponto e vírgula, CR LF", QByteArray("1;Escola\r\n2;Creche\r\n"), ';', CsvSheet::Encoding::Windows1252, 2,
     {{1, "A", "1"}, {1, "B", "Escola"}, {2, "A", "2"}, {2, "B", "Creche"}, {3, "A", ""}}},
    {"linha em branco antes da primeira: o separador vem da primeira com texto",
     QByteArray("\r\n1;Escola, anexo\r\n2;Creche\r\n"), ';', CsvSheet::Encoding::Windows1252, 3,
     {{1, "A", ""}, {2, "A", "1"}, {2, "B", "Escola, anexo"}, {3, "B", "Creche"}}},
    {"linhas só de brancos antes da primeira", QByteArray(" \t \n\n1,Escola\n"), ',',
     CsvSheet::Encoding::Windows1252, 3, {{1, "A", " \t "}, {3, "A", "1"}, {3, "B", "Escola"}}},
    {"vírgula quando a primeira linha não tem ponto e vírgula", QByteArray("1,Escola\n2,Creche; integral\n"), ',',
     CsvSheet::Encoding::Windows1252, 2, {{1, "B", "Escola"}, {2, "B", "Creche; integral"}}},
    {"ponto e vírgula só entre aspas na primeira linha", QByteArray("\"a;b\",c\n"), ',',
     CsvSheet::Encoding::Windows1252, 1, {{1, "A", "a;b"}, {1, "B", "c"}}},
    {"vírgula dentro de um campo com ponto e vírgula", QByteArray("1;Rua A, 5\n"), ';',
     CsvSheet::Encoding::Windows1252, 1, {{1, "B", "Rua A, 5"}}},
    {"aspas, aspas dobradas e separador entre aspas",
     QByteArray("\"1\";\"Escola \"\"Modelo\"\"; anexo\"\r\n\"\";\"\"\"\"\r\n"), ';', CsvSheet::Encoding::Windows1252, 2,
     {{1, "A", "1"}, {1, "B", "Escola \"Modelo\"; anexo"}, {2, "A", ""}, {2, "B", "\""}}},
    {"quebra de linha entre aspas: CR LF, LF e CR viram LF",
     QByteArray("1;\"linha um\r\nlinha dois\nlinha tr\xEAs\rquatro\"\r\n2;fim\r\n"), ';',
     CsvSheet::Encoding::Windows1252, 2,
     {{1, "B", "linha um\nlinha dois\nlinha tr\xC3\xAAs\nquatro"}, {2, "A", "2"}, {2, "B", "fim"}}},
    {"aspas no meio de um campo sem aspas e texto após o fecho", QByteArray("tubo 5\";\"ab\"cd;x\n"), ';',
     CsvSheet::Encoding::Windows1252, 1, {{1, "A", "tubo 5\""}, {1, "B", "abcd"}, {1, "C", "x"}}},
    {"Windows-1252", QByteArray("1;Educa\xE7\xE3o \x80 \x96 fim\r\n"), ';', CsvSheet::Encoding::Windows1252, 1,
     {{1, "B", "Educa\xC3\xA7\xC3\xA3o \xE2\x82\xAC \xE2\x80\x93 fim"}}},
    {"UTF-8 com marca", QByteArray("\xEF\xBB\xBF" "1;Educa\xC3\xA7\xC3\xA3o \xE2\x82\xAC\r\n"), ';',
     CsvSheet::Encoding::Utf8, 1, {{1, "A", "1"}, {1, "B", "Educa\xC3\xA7\xC3\xA3o \xE2\x82\xAC"}}},
    {"marca UTF-8 seguida de aspas", QByteArray("\xEF\xBB\xBF\"1\",\"a\"\n"), ',', CsvSheet::Encoding::Utf8, 1,
     {{1, "A", "1"}, {1, "B", "a"}}},
    {"UTF-8 sem marca", QByteArray("1;Educa\xC3\xA7\xC3\xA3o \xE2\x82\xAC \xF0\x9F\x98\x80\n"), ';',
     CsvSheet::Encoding::Utf8, 1, {{1, "B", "Educa\xC3\xA7\xC3\xA3o \xE2\x82\xAC \xF0\x9F\x98\x80"}}},
    {"Windows-1252 cujos bytes não formam UTF-8", QByteArray("1;S\xE3o Jo\xE3o\n2;\xC3\n"), ';',
     CsvSheet::Encoding::Windows1252, 2, {{1, "B", "S\xC3\xA3o Jo\xC3\xA3o"}, {2, "B", "\xC3\x83"}}},
    {"só ASCII", QByteArray("1;Escola\n"), ';', CsvSheet::Encoding::Windows1252, 1, {{1, "B", "Escola"}}},
    {"UTF-16 LE com marca", utf16("1;Educa\xC3\xA7\xC3\xA3o \xE2\x82\xAC\r\n2;\xF0\x9F\x98\x80", true), ';',
     CsvSheet::Encoding::Utf16LE, 2,
     {{1, "A", "1"}, {1, "B", "Educa\xC3\xA7\xC3\xA3o \xE2\x82\xAC"}, {2, "B", "\xF0\x9F\x98\x80"}}},
    {"UTF-16 BE com marca", utf16("1,\xC3\x87\n2,b", false), ',', CsvSheet::Encoding::Utf16BE, 2,
     {{1, "A", "1"}, {1, "B", "\xC3\x87"}, {2, "B", "b"}}},
    {"tabulação é texto da célula", QByteArray("1;a\tb\n"), ';', CsvSheet::Encoding::Windows1252, 1,
     {{1, "B", "a\tb"}}},
    {"CR sozinho termina a linha", QByteArray("1;a\r2;b\r"), ';', CsvSheet::Encoding::Windows1252, 2,
     {{1, "B", "a"}, {2, "A", "2"}, {2, "B", "b"}}},
    {"última linha sem quebra", QByteArray("1;a\n2;b"), ';', CsvSheet::Encoding::Windows1252, 2, {{2, "B", "b"}}},
    {"linhas vazias e só com separadores não contam no fim", QByteArray("1;a\n\n;;\n3;c\n;\n\n;;;\n"), ';',
     CsvSheet::Encoding::Windows1252, 4, {{2, "A", ""}, {3, "B", ""}, {4, "A", "3"}, {4, "B", "c"}, {5, "A", ""}}},
    {"célula vazia no meio e coluna que falta", QByteArray("1;;x\n2\n;b\n"), ';', CsvSheet::Encoding::Windows1252, 3,
     {{1, "B", ""}, {1, "C", "x"}, {2, "A", "2"}, {2, "B", ""}, {2, "Z", ""}, {3, "A", ""}, {3, "B", "b"}}},
    {"célula só de brancos é usada e mantida", QByteArray("1;a\n  ;\n"), ';', CsvSheet::Encoding::Windows1252, 2,
     {{2, "A", "  "}, {1, "B", "a"}}},
    {"arquivo vazio", QByteArray(""), ',', CsvSheet::Encoding::Windows1252, 0, {{1, "A", ""}}},
    {"só uma marca UTF-8", QByteArray("\xEF\xBB\xBF"), ',', CsvSheet::Encoding::Utf8, 0, {{1, "A", ""}}},
    {"só uma marca UTF-16", QByteArray("\xFF\xFE"), ',', CsvSheet::Encoding::Utf16LE, 0, {{1, "A", ""}}},
    {"só linhas em branco", QByteArray("\r\n\r\n"), ',', CsvSheet::Encoding::Windows1252, 0, {{1, "A", ""}}},
    {"colunas além de Z", QByteArray(";;;;;;;;;;;;;;;;;;;;;;;;;;aa;ab\n"), ';', CsvSheet::Encoding::Windows1252, 1,
     {{1, "AA", "aa"}, {1, "ab", "ab"}, {1, "Z", ""}}},
};

}  // namespace

TEST(CsvSheet, ReadsTheDialectSpreadsheetsWrite) {
    for (const CasoCsv& c : kCasos) {
        // The cases share the same assertions, so the name in the trace is what tells which one
        // failed.
        SCOPED_TRACE(c.nome);
        const CsvSheet s = CsvSheet::parse(c.bytes);
        EXPECT_TRUE(s.ok()) << s.faultRecord() << ": " << s.faultReason().toStdString();
        EXPECT_EQ(s.separator(), QLatin1Char(c.separador));
        EXPECT_EQ(s.encoding(), c.codificacao);
        EXPECT_EQ(s.lastRow(), c.ultimaLinha);
        // A row past the end or a column its row lacks gives empty text and no error, as row 3 of
        // the first case shows.
        for (const Celula& cel : c.celulas)
            EXPECT_EQ(s.cell(cel.linha, QString::fromLatin1(cel.coluna)), QString::fromUtf8(cel.texto))
                << cel.linha << cel.coluna;
        // Read in place, every cell is the same text.
        for (int r = 0; r <= s.recordCount() + 1; ++r)
            for (int col = 0; col <= s.lastColumn() + 1; ++col)
                EXPECT_EQ(s.cellView(r, col), s.cell(r, col)) << r << ',' << col;
    }
}

// Each refusal names the record as the clerk counts rows (and the column where it is one), and leaves no rows behind.
TEST(CsvSheet, RefusesWhatWouldNotReadAsSaved) {
    using F = CsvSheet::Fault;
    const struct {
        const char* nome;
        // Inputs with a NUL inside pass their length, because the constructor would otherwise stop
        // at the first NUL. The length must follow any edit to the bytes: "1;a\n2;b\n3;c\0\n" is
        // 13, with the NUL and the final break counted.
        QByteArray bytes;
        // An unclosed quote is placed at the record where it opens, not at the end of the file
        // where it is found out: the first case gives record 1 of three lines.
        F falha;
        // Breaks inside quotes do not count: in the second case the open quote is on the fourth
        // physical line but in record 3. Text that cannot be decoded is placed just as closely, so
        // the odd last byte of the 15-byte UTF-16 input gives record 2, column 2.
        int registro;
        int coluna;           // 0: the fault spans the rest of the file
        const char* motivo;   // UTF-8
    } casos[] = {
        {"aspas nunca fechadas", QByteArray("1;\"aberto;\n2;resto\n3;fim\n"), F::UnclosedQuote, 1, 0,
         "as aspas abertas nesta linha não se fecham até o fim do arquivo."},
        {"aspas abertas depois de uma célula de duas linhas",
         QByteArray("1;\"duas\r\nlinhas\"\r\n2;ok\r\n3;\"aberto\r\n4;x\r\n"), F::UnclosedQuote, 3, 0,
         "as aspas abertas nesta linha não se fecham até o fim do arquivo."},
        {"UTF-16 sem marca: NUL", QByteArray("1\0;\0a\0\r\0\n\0", 10), F::ControlCharacter, 1, 1,
         "o caractere de controle U+0000 (nulo) não é aceito."},
        {"NUL na terceira linha", QByteArray("1;a\n2;b\n3;c\0\n", 13), F::ControlCharacter, 3, 2,
         "o caractere de controle U+0000 (nulo) não é aceito."},
        {"controle entre aspas", QByteArray("1;a\n2;\"b\x07\"\n"), F::ControlCharacter, 2, 2,
         "o caractere de controle U+0007 não é aceito."},
        {"controle depois de uma célula de duas linhas", QByteArray("1;\"a\nb\";c;d\x01\n"), F::ControlCharacter, 1, 4,
         "o caractere de controle U+0001 não é aceito."},
        {"fim de arquivo do DOS", QByteArray("1;a\r\n\x1A"), F::ControlCharacter, 2, 1,
         "o caractere de controle U+001A não é aceito."},
        {"DEL", QByteArray("1;a\x7F\n"), F::ControlCharacter, 1, 2, "o caractere de controle U+007F não é aceito."},
        {"byte que o Windows-1252 não define", QByteArray("1;S\xE3o\n2;\x81\n"), F::ControlCharacter, 2, 2,
         "o caractere de controle U+0081 não é aceito."},
        {"marca UTF-8 e bytes Windows-1252", QByteArray("\xEF\xBB\xBF" "1;Educa\xC3\xA7\xC3\xA3o\n2;S\xE3o\n"),
         F::InvalidText, 2, 2, "há bytes que não formam texto UTF-8 válido."},
        {"marca UTF-8 e sequência cortada no fim", QByteArray("\xEF\xBB\xBF" "1;a\n2;\xE2\x82"), F::InvalidText, 2, 2,
         "há bytes que não formam texto UTF-8 válido."},
        {"UTF-16 com um byte a mais", QByteArray("\xFF\xFE" "1\0;\0a\0\n\0" "2\0;\0b", 15), F::InvalidText, 2, 2,
         "há bytes que não formam texto UTF-16 válido."},
        {"UTF-16 com metade de um par", QByteArray("\xFE\xFF\0\x31\0;\xD8\x3D\0\n", 10), F::InvalidText, 1, 2,
         "há bytes que não formam texto UTF-16 válido."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const CsvSheet s = CsvSheet::parse(c.bytes);
        EXPECT_FALSE(s.ok());
        EXPECT_EQ(s.fault(), c.falha);
        // Record and column stay readable after a refusal although the rows are gone, so a message
        // can still point at the place.
        EXPECT_EQ(s.faultRecord(), c.registro);
        EXPECT_EQ(s.faultColumn(), c.coluna);
        EXPECT_EQ(s.faultReason(), QString::fromUtf8(c.motivo));
        EXPECT_EQ(s.recordCount(), 0);
        EXPECT_EQ(s.lastRow(), 0);
        // Reading a refused sheet gives empty text, the same as reading an empty file. Only ok()
        // or fault() tells the two apart, so a caller has to ask before using the cells.
        EXPECT_EQ(s.cell(1, u"A"), QString());
    }
}

// What the loads check in a cell the reader keeps: a tab, a quoted line break.
TEST(CsvSheet, ControlCharactersInACellAndHowARefusalQuotesIt) {
    // The break is inside quotes, so this is a single record of three cells. Tabs and quoted
    // breaks are the controls parse lets through, which leaves it to the caller to look for them.
    const CsvSheet s = CsvSheet::parse("a\tb;\"ANA\r\nLIMA\";ok\n");
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(CsvSheet::firstControl(s.cellView(1, 1)), 1);
    // The CR LF was already turned into one LF, so the control is at index 3, right after "ANA",
    // and the quotation below shows one question mark, not two.
    EXPECT_EQ(CsvSheet::firstControl(s.cellView(1, 2)), 3);
    EXPECT_EQ(CsvSheet::firstControl(s.cellView(1, 3)), -1);
    // The sentence has the same form as the reason parse gives for a refused control, with a name
    // in brackets after the code.
    EXPECT_EQ(CsvSheet::controlReason(u'\n'), QStringLiteral("o caractere de controle U+000A (quebra de linha) não é aceito."));
    EXPECT_EQ(CsvSheet::controlReason(u'\t'), QStringLiteral("o caractere de controle U+0009 (tabulação) não é aceito."));

    EXPECT_EQ(CsvSheet::quoted(s.cellView(1, 2)), QStringLiteral("'ANA?LIMA'"));
    // An empty cell still gets its quotation marks, so the message shows that something empty was
    // there.
    EXPECT_EQ(CsvSheet::quoted(u""), QStringLiteral("''"));
    // A text of exactly the limit is quoted whole; the ellipsis appears only when something was
    // cut.
    const QString cem(CsvSheet::kQuotedLength, u'x');
    EXPECT_EQ(CsvSheet::quoted(cem), u'\'' + cem + u'\'');
    // A cell of megabytes is quoted by its first hundred characters.
    const QString enorme(5'000'000, u'y');
    EXPECT_EQ(CsvSheet::quoted(enorme), u'\'' + enorme.left(CsvSheet::kQuotedLength) + QChar(0x2026) + u'\'');
    // Never half a character.
    const QString par = QString(CsvSheet::kQuotedLength - 1, u'z') + QString::fromUcs4(U"\U0001F600");
    // par has kQuotedLength + 1 units: the z's, then a surrogate pair lying across the limit.
    // Cutting at the limit would keep the first half alone, so the cut goes back one unit and
    // kQuotedLength - 1 characters remain before the ellipsis.
    EXPECT_EQ(CsvSheet::quoted(par), u'\'' + par.left(CsvSheet::kQuotedLength - 1) + QChar(0x2026) + u'\'');
}

TEST(CsvSheet, RecordsKeepTheirPlaceAndLength) {
    // Five physical lines make four records, as the third record holds a quoted break. That record
    // also ends in a separator, which gives it a second, empty cell.
    const CsvSheet s = CsvSheet::parse("a;b;c\n\n\"x\ny\";\n;;\n");
    EXPECT_EQ(s.recordCount(), 4);
    EXPECT_EQ(s.row(1), (QStringList{"a", "b", "c"}));
    // A blank line keeps its place as a record with one empty cell, so the rows after it keep
    // their numbers. Row 5 does not exist and gives a list with no cells at all.
    EXPECT_EQ(s.row(2), QStringList{""});
    EXPECT_EQ(s.row(3), (QStringList{"x\ny", ""}));
    EXPECT_EQ(s.row(4), (QStringList{"", "", ""}));
    EXPECT_EQ(s.row(5), QStringList{});
    EXPECT_EQ(s.rowLength(3), 2);
    EXPECT_EQ(s.rowLength(5), 0);
    // One less than recordCount, because the fourth record holds only separators.
    EXPECT_EQ(s.lastRow(), 3);
    EXPECT_EQ(s.lastColumn(), 3);
    // Rows and columns count from 1. Zero and negative positions read as empty and do not throw,
    // which lets a loop run over the edges.
    EXPECT_EQ(s.cell(0, 1), QString());
    EXPECT_EQ(s.cell(1, 0), QString());
    EXPECT_EQ(s.cell(-1, u"A"), QString());
    EXPECT_EQ(s.cellView(3, 1), u"x\ny");
    // Column 3 exists in the sheet but not in this record, which is two cells long.
    EXPECT_TRUE(s.cellView(3, 3).isEmpty());
}

TEST(CsvSheet, ColumnLetters) {
    const struct {
        const char* letras;
        // Letters count in base 26 with A as 1 and no zero: AZ is 1 * 26 + 26 = 52, and XFD is 24
        // * 676 + 6 * 26 + 4 = 16384. That is the highest column accepted, so XFE gives 0, the
        // same answer as for text that is no column.
        int numero;
    } casos[] = {{"A", 1}, {"b", 2}, {"Z", 26}, {"AA", 27}, {"AZ", 52}, {"BA", 53}, {"ZZ", 702},
                 {"AAA", 703}, {"XFD", 16384}, {"XFE", 0}, {"", 0}, {"1", 0}, {"A1", 0}, {"AAAA", 0}, {"Ç", 0}};
    for (const auto& c : casos) EXPECT_EQ(CsvSheet::columnNumber(QString::fromUtf8(c.letras)), c.numero) << c.letras;
    const CsvSheet s = CsvSheet::parse("a\n");
    // Letters that name no column throw, unlike a valid column outside the data, which reads as
    // empty. A mistyped column therefore cannot pass for an empty cell.
    EXPECT_THROW(s.cell(1, u"1"), std::invalid_argument);
    EXPECT_THROW(s.cell(1, u""), std::invalid_argument);
}

TEST(CsvSheet, DialectTheCallerImposes) {
    CsvSheet::Dialect tab;
    tab.separator = QLatin1Char('\t');
    const CsvSheet t = CsvSheet::parse("1\tx;y\n", tab);
    // Left to detection, the semicolon would have been taken as the separator. With the tab
    // imposed it is ordinary text.
    EXPECT_EQ(t.cell(1, u"B"), QStringLiteral("x;y"));

    // An imposed code page is taken as it stands, refusals included.
    CsvSheet::Dialect utf8;
    utf8.encoding = CsvSheet::Encoding::Utf8;
    // With no code page imposed, the 0xFF would make the whole input read as Windows-1252.
    // Imposing UTF-8 turns the same byte into a refusal at record 2.
    const CsvSheet u = CsvSheet::parse("1;\xC3\xA7\n2;\xFF\n", utf8);
    EXPECT_EQ(u.encoding(), CsvSheet::Encoding::Utf8);
    EXPECT_EQ(u.fault(), CsvSheet::Fault::InvalidText);
    EXPECT_EQ(u.faultRecord(), 2);

    CsvSheet::Dialect cp;
    cp.encoding = CsvSheet::Encoding::Windows1252;
    const CsvSheet c = CsvSheet::parse("\xC3\xA7\n", cp);
    // These two bytes are valid UTF-8 for ç and would be detected as such. The imposed code page
    // reads them as two characters.
    EXPECT_EQ(c.cell(1, u"A"), QStringLiteral("Ã§"));

    // A byte-order mark wins over what the caller expected.
    const CsvSheet m = CsvSheet::parse("\xEF\xBB\xBF\xC3\xA7\n", cp);
    EXPECT_EQ(m.encoding(), CsvSheet::Encoding::Utf8);
    EXPECT_EQ(m.cell(1, u"A"), QStringLiteral("ç"));
    // The length is given because the UTF-16 bytes contain NULs: two for the mark, two for the
    // letter and two for the line break.
    const CsvSheet w = CsvSheet::parse(QByteArray("\xFF\xFE\xE7\0\n\0", 6), cp);
    EXPECT_EQ(w.encoding(), CsvSheet::Encoding::Utf16LE);
    EXPECT_EQ(w.cell(1, u"A"), QStringLiteral("ç"));
}

TEST(CsvSheet, LoadsFilesAndRefusesWhatCannotBeRead) {
    // The folder and the files in it are removed when dir goes out of scope, so it has to outlive
    // every load below.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString arquivo = dir.filePath(QStringLiteral("planilha.csv"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1;Educa\xE7\xE3o\r\n");
    // QFile buffers what is written; without closing, the load below could find the file still
    // empty.
    f.close();

    // The same sheet goes through every load below, since what one load leaves to the next is part
    // of the check.
    CsvSheet s;
    QString erro;
    ASSERT_TRUE(s.load(arquivo, &erro));
    EXPECT_EQ(s.cell(1, u"B"), QStringLiteral("Educação"));

    // A failed load leaves nothing of an earlier one.
    EXPECT_FALSE(s.load(dir.filePath(QStringLiteral("falta.csv")), &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(s.lastRow(), 0);
    EXPECT_EQ(s.cell(1, u"B"), QString());
    EXPECT_FALSE(s.load(dir.path(), &erro));   // a folder is no file

    // A file read but refused loads as read, with the refusal and no rows.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("1;\"aberto\r\n2;b\r\n");
    f.close();
    // The return value says only that the file could be read. Whether its content was accepted is
    // in fault(), so a caller needs both.
    ASSERT_TRUE(s.load(arquivo, &erro));
    EXPECT_EQ(s.fault(), CsvSheet::Fault::UnclosedQuote);
    EXPECT_EQ(s.recordCount(), 0);
    // The error text is optional, and here it is left out.
    EXPECT_FALSE(s.load(dir.filePath(QStringLiteral("falta.csv"))));
    // The failed load also clears the fault of the load before it. ok() is thus true after a load
    // that returned false, and cannot replace the return value.
    EXPECT_TRUE(s.ok());
}

}  // namespace test_CsvSheet
