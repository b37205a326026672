// The CSV reader: the dialect spreadsheets write (separator, quoting, line
// breaks, code page) and the cells a load reads by row number and column letter.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "platform/text/CsvSheet.h"

namespace {

struct Celula {
    int linha;
    const char* coluna;
    const char* texto;   // UTF-8
};

struct CasoCsv {
    const char* nome;
    QByteArray bytes;
    char separador;
    CsvSheet::Encoding codificacao;
    int ultimaLinha;
    std::vector<Celula> celulas;
};

const CasoCsv kCasos[] = {
    {"ponto e vírgula, CR LF", QByteArray("1;Escola\r\n2;Creche\r\n"), ';', CsvSheet::Encoding::Windows1252, 2,
     {{1, "A", "1"}, {1, "B", "Escola"}, {2, "A", "2"}, {2, "B", "Creche"}, {3, "A", ""}}},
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
    {"aspas nunca fechadas vão até o fim", QByteArray("1;\"aberto;\nresto"), ';', CsvSheet::Encoding::Windows1252, 1,
     {{1, "B", "aberto;\nresto"}, {2, "A", ""}}},
    {"Windows-1252", QByteArray("1;Educa\xE7\xE3o \x80 \x96 fim\r\n"), ';', CsvSheet::Encoding::Windows1252, 1,
     {{1, "B", "Educa\xC3\xA7\xC3\xA3o \xE2\x82\xAC \xE2\x80\x93 fim"}}},
    {"UTF-8 com marca", QByteArray("\xEF\xBB\xBF" "1;Educa\xC3\xA7\xC3\xA3o \xE2\x82\xAC\r\n"), ';',
     CsvSheet::Encoding::Utf8, 1, {{1, "A", "1"}, {1, "B", "Educa\xC3\xA7\xC3\xA3o \xE2\x82\xAC"}}},
    {"marca UTF-8 seguida de aspas", QByteArray("\xEF\xBB\xBF\"1\",\"a\"\n"), ',', CsvSheet::Encoding::Utf8, 1,
     {{1, "A", "1"}, {1, "B", "a"}}},
    {"sem marca, bytes UTF-8 lidos como Windows-1252", QByteArray("1;\xC3\xA7\n"), ';',
     CsvSheet::Encoding::Windows1252, 1, {{1, "B", "\xC3\x83\xC2\xA7"}}},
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
    {"colunas além de Z", QByteArray(";;;;;;;;;;;;;;;;;;;;;;;;;;aa;ab\n"), ';', CsvSheet::Encoding::Windows1252, 1,
     {{1, "AA", "aa"}, {1, "ab", "ab"}, {1, "Z", ""}}},
};

}  // namespace

TEST(CsvSheet, ReadsTheDialectSpreadsheetsWrite) {
    for (const CasoCsv& c : kCasos) {
        SCOPED_TRACE(c.nome);
        const CsvSheet s = CsvSheet::parse(c.bytes);
        EXPECT_EQ(s.separator(), QLatin1Char(c.separador));
        EXPECT_EQ(s.encoding(), c.codificacao);
        EXPECT_EQ(s.lastRow(), c.ultimaLinha);
        for (const Celula& cel : c.celulas)
            EXPECT_EQ(s.cell(cel.linha, QString::fromLatin1(cel.coluna)), QString::fromUtf8(cel.texto))
                << cel.linha << cel.coluna;
    }
}

TEST(CsvSheet, RecordsKeepTheirPlaceAndLength) {
    const CsvSheet s = CsvSheet::parse("a;b;c\n\n\"x\ny\";\n;;\n");
    EXPECT_EQ(s.recordCount(), 4);
    EXPECT_EQ(s.row(1), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(s.row(2), QStringList{""});
    EXPECT_EQ(s.row(3), (QStringList{"x\ny", ""}));
    EXPECT_EQ(s.row(4), (QStringList{"", "", ""}));
    EXPECT_EQ(s.row(5), QStringList{});
    EXPECT_EQ(s.lastRow(), 3);
    EXPECT_EQ(s.lastColumn(), 3);
    EXPECT_EQ(s.cell(0, 1), QString());
    EXPECT_EQ(s.cell(1, 0), QString());
    EXPECT_EQ(s.cell(-1, u"A"), QString());
}

TEST(CsvSheet, ColumnLetters) {
    const struct {
        const char* letras;
        int numero;
    } casos[] = {{"A", 1}, {"b", 2}, {"Z", 26}, {"AA", 27}, {"AZ", 52}, {"BA", 53}, {"ZZ", 702},
                 {"AAA", 703}, {"XFD", 16384}, {"XFE", 0}, {"", 0}, {"1", 0}, {"A1", 0}, {"AAAA", 0}, {"Ç", 0}};
    for (const auto& c : casos) EXPECT_EQ(CsvSheet::columnNumber(QString::fromUtf8(c.letras)), c.numero) << c.letras;
    const CsvSheet s = CsvSheet::parse("a\n");
    EXPECT_THROW(s.cell(1, u"1"), std::invalid_argument);
    EXPECT_THROW(s.cell(1, u""), std::invalid_argument);
}

TEST(CsvSheet, DialectTheCallerImposes) {
    CsvSheet::Dialect tab;
    tab.separator = QLatin1Char('\t');
    const CsvSheet t = CsvSheet::parse("1\tx;y\n", tab);
    EXPECT_EQ(t.cell(1, u"B"), QStringLiteral("x;y"));

    CsvSheet::Dialect utf8;
    utf8.encoding = CsvSheet::Encoding::Utf8;
    const CsvSheet u = CsvSheet::parse("1;\xC3\xA7\xFF\n", utf8);
    EXPECT_EQ(u.encoding(), CsvSheet::Encoding::Utf8);
    EXPECT_EQ(u.cell(1, u"B").left(1), QStringLiteral("ç"));
    EXPECT_TRUE(u.hasDecodingErrors());

    // The byte-order mark wins over what the caller expected.
    CsvSheet::Dialect cp;
    cp.encoding = CsvSheet::Encoding::Windows1252;
    const CsvSheet m = CsvSheet::parse("\xEF\xBB\xBF\xC3\xA7\n", cp);
    EXPECT_EQ(m.cell(1, u"A"), QStringLiteral("ç"));
    EXPECT_FALSE(m.hasDecodingErrors());
}

TEST(CsvSheet, LoadsFilesAndRefusesWhatCannotBeRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString arquivo = dir.filePath(QStringLiteral("planilha.csv"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1;Educa\xE7\xE3o\r\n");
    f.close();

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
}
