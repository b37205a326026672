/*
 * Tests a reader of INI files. Bytes are decoded by a given or detected encoding and split into
 * sections and keys, which keep the order of the file and are found without regard to case. Typed
 * reads work on the stored text and fall back to the caller's default when the key is missing or
 * the text does not fit the type. The fixtures are byte strings parsed in memory; only the last
 * test goes through a file on disk.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/text/IniFile.h"

namespace test_IniFile {

namespace {

// Decoding trouble is not reported here: a test that cares asks hasDecodingErrors() on the result.
IniFile parse(const QByteArray& bytes, IniFile::Encoding e = IniFile::Encoding::Windows1252) {
    IniFile ini;
    ini.parse(bytes, e);
    return ini;
}

}  // namespace

TEST(IniFile, NamesMatchWithoutCaseAndAreTrimmed) {
    const IniFile ini = parse(
        "[Dados_Cliente]\r\n"
        "  Codigo  =  12  \r\n"
        "IPNOME=servidor\r\n"
        "[ outra ]\r\n"
        "codigo=3\r\n");
    EXPECT_EQ(ini.readString(QStringLiteral("dados_cliente"), QStringLiteral("codigo")), QStringLiteral("12"));
    EXPECT_EQ(ini.readString(QStringLiteral("DADOS_CLIENTE"), QStringLiteral("ipnome")), QStringLiteral("servidor"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("OUTRA"), QStringLiteral("CODIGO"), 0), 3);
    // Names come back trimmed but in the spelling of the file, so the lookups ignore case without
    // changing what is listed.
    EXPECT_EQ(ini.sections(), (QStringList{QStringLiteral("Dados_Cliente"), QStringLiteral("outra")}));
    EXPECT_TRUE(ini.hasSection(QStringLiteral("Outra")));
    EXPECT_FALSE(ini.hasSection(QStringLiteral("terceira")));
}

// Quotes go only when the same mark stands at both ends, so the unequal pair in c and the single
// mark in d stay, as do the quotes inside e. A line is split at its first equals sign, which
// leaves x=y as the value of g.
TEST(IniFile, ValuesLoseMatchingQuotesOnly) {
    const IniFile ini = parse(
        "[s]\n"
        "a=\"com aspas\"\n"
        "b='simples'\n"
        "c=\"desiguais'\n"
        "d=\"\n"
        "e=  meio \"x\" meio  \n"
        "f=\n"
        "g=x=y\n");
    const struct {
        const char* chave;
        const char* valor;
    } casos[] = {{"a", "com aspas"}, {"b", "simples"}, {"c", "\"desiguais'"}, {"d", "\""},
                 {"e", "meio \"x\" meio"}, {"f", ""}, {"g", "x=y"}};
    for (const auto& c : casos)
        EXPECT_EQ(ini.value(QStringLiteral("s"), QLatin1String(c.chave)), QString::fromLatin1(c.valor)) << c.chave;
}

// The key before the first section belongs nowhere and is dropped, and so are lines without an
// equals sign or without a name. A key repeated in another case does not replace the first.
TEST(IniFile, FirstSectionAndFirstKeyWin) {
    const IniFile ini = parse(
        "orfa=1\n"
        "[s]\n"
        "k=primeiro\n"
        "K=segundo\n"
        "; comentario=1\n"
        "# outro=2\n"
        "linha sem igual\n"
        "=sem chave\n"
        "[S]\n"
        "k=terceiro\n"
        "novo=4\n");
    EXPECT_EQ(ini.readString(QStringLiteral("s"), QStringLiteral("k")), QStringLiteral("primeiro"));
    EXPECT_EQ(ini.keys(QStringLiteral("s")), QStringList{QStringLiteral("k")});
    // A repeated section is passed over whole, not merged: even a key that the first one lacks is
    // not found.
    EXPECT_FALSE(ini.value(QStringLiteral("s"), QStringLiteral("novo")).has_value());
    // The comment line holds an equals sign, so it would turn up as a key if it were not skipped.
    EXPECT_FALSE(ini.value(QStringLiteral("s"), QStringLiteral("; comentario")).has_value());
    EXPECT_EQ(ini.sections().size(), 1);
}

TEST(IniFile, KeysKeepFileOrder) {
    const IniFile ini = parse("[p]\nZ=1\nb=2\nA=3\n");
    // Sorting would put A first, with or without regard to case, so this order can only come from
    // the file.
    EXPECT_EQ(ini.keys(QStringLiteral("P")), (QStringList{QStringLiteral("Z"), QStringLiteral("b"), QStringLiteral("A")}));
    EXPECT_TRUE(ini.keys(QStringLiteral("nenhuma")).isEmpty());
}

TEST(IniFile, Encodings) {
    // Windows-1252: ã is 0xE3, € is 0x80.
    const IniFile cp = parse("[s]\r\nnome=Jo\xE3o \x80 1\r\n");
    EXPECT_EQ(cp.readString(QStringLiteral("s"), QStringLiteral("nome")), QStringLiteral("João € 1"));
    EXPECT_FALSE(cp.hasDecodingErrors());

    const IniFile utf8 = parse("[s]\nnome=Jo\xC3\xA3o\n", IniFile::Encoding::Utf8);
    EXPECT_EQ(utf8.readString(QStringLiteral("s"), QStringLiteral("nome")), QStringLiteral("João"));
    EXPECT_FALSE(utf8.hasDecodingErrors());

    // An editor's UTF-8 mark wins over the expected code page.
    const IniFile bom = parse("\xEF\xBB\xBF[s]\r\nnome=Jo\xC3\xA3o\r\n");
    EXPECT_EQ(bom.readString(QStringLiteral("s"), QStringLiteral("nome")), QStringLiteral("João"));

    // In UTF-8 the byte E3 opens a sequence of three, and the letter o cannot continue it, so the
    // text is reported as wrongly encoded.
    const IniFile ruim = parse("[s]\nnome=Jo\xE3o\n", IniFile::Encoding::Utf8);
    EXPECT_TRUE(ruim.hasDecodingErrors());

    // Detected: an editor's UTF-8 without the mark, or Windows-1252 as before.
    const struct {
        const char* nome;
        // The letter a is written as \x61 because a plain a after \xA7 would be read as another
        // digit of the escape.
        QByteArray bytes;
        QString valor;
    } detectados[] = {
        {"UTF-8 sem marca", "[s]\r\nnome=A\xC3\xA7\x61\xC3\xAD \xE2\x82\xAC\r\n", QStringLiteral("Açaí €")},
        {"UTF-8 com marca", "\xEF\xBB\xBF[s]\nnome=A\xC3\xA7\x61\xC3\xAD\n", QStringLiteral("Açaí")},
        {"Windows-1252", "[s]\r\nnome=A\xE7\x61\xED \x80\r\n", QStringLiteral("Açaí €")},
        // One byte that UTF-8 does not allow makes the whole file Windows-1252.
        {"Windows-1252 com bytes que parecem UTF-8", "[s]\r\nnome=\xC3\xA7\r\noutro=\xE9\r\n",
         QStringLiteral("Ã§")},
        {"só ASCII", "[s]\nnome=Acai\n", QStringLiteral("Acai")},
    };
    for (const auto& c : detectados) {
        // In the mixed case C3 A7 alone would be a valid ç, but the lone E9 is not UTF-8, so both
        // bytes are read as separate Windows-1252 characters, Ã§.
        const IniFile ini = parse(c.bytes, IniFile::Encoding::Detect);
        EXPECT_EQ(ini.readString(QStringLiteral("s"), QStringLiteral("nome")), c.valor) << c.nome;
        // Falling back to Windows-1252 is a result of the detection, not a decoding error.
        EXPECT_FALSE(ini.hasDecodingErrors()) << c.nome;
    }
}

// The whole trimmed text has to be a number that fits 32 bits: an optional sign, then decimal
// digits, or hexadecimal ones after $ or 0x. The sign comes before the prefix, so -$10 is -16.
// Hexadecimal digits without a prefix, as in 1F, are refused, and a number past the range gives no
// value rather than a wrapped one.
TEST(IniFile, IntegersFollowTheClassicReader) {
    struct Caso {
        const char* texto;
        std::optional<int> valor;
    };
    // The smallest int is written as a subtraction because 2147483648 by itself does not fit an
    // int before the minus is applied.
    const Caso casos[] = {
        {"12", 12},
        {"0", 0},
        {"-3", -3},
        {"+4", 4},
        {" 7 ", 7},
        {"007", 7},
        {"$1F", 31},
        {"0x1f", 31},
        {"0X1F", 31},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"sim", std::nullopt},
        {"true", std::nullopt},
        {"", std::nullopt},
        {"1.5", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"1F", std::nullopt},
        {"\xD9\xA1", std::nullopt},  // a non-ASCII digit
    };
    for (const Caso& c : casos) EXPECT_EQ(IniFile::toInteger(QString::fromUtf8(c.texto)), c.valor) << c.texto;
}

// A boolean is read as an integer, and whatever is not zero is true, -1 included. Words are not
// understood: "sim" and "true" give the caller's default, just as an empty or missing key does.
TEST(IniFile, IntegerAndBooleanDefaults) {
    const IniFile ini = parse("[s]\nsim=sim\ntrue=true\num=1\ndois=2\nmenos=-1\nzero=0\nvazio=\n");
    const QString s = QStringLiteral("s");
    struct Caso {
        const char* chave;
        bool padrao, esperado;
    };
    const Caso casos[] = {
        {"sim", false, false},  {"sim", true, true},   {"true", false, false}, {"um", false, true},
        {"dois", false, true},  {"menos", false, true}, {"zero", true, false},  {"vazio", true, true},
        {"ausente", false, false}, {"ausente", true, true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ini.readBool(s, QLatin1String(c.chave), c.padrao), c.esperado) << c.chave << " " << c.padrao;
    EXPECT_EQ(ini.readInteger(s, QStringLiteral("sim"), 42), 42);
    EXPECT_EQ(ini.readInteger(s, QStringLiteral("dois"), 42), 2);
    EXPECT_EQ(ini.readInteger(QStringLiteral("outra"), QStringLiteral("dois"), 42), 42);
    EXPECT_EQ(ini.readString(s, QStringLiteral("ausente"), QStringLiteral("padrao")), QStringLiteral("padrao"));
    // A key that is present but empty gives an empty string, not the default. That differs from
    // readBool, where the same key falls back to it.
    EXPECT_EQ(ini.readString(s, QStringLiteral("vazio"), QStringLiteral("padrao")), QString());
}

TEST(IniFile, LoadReportsAMissingFileAndReadsTheRest) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    IniFile ini;
    QString erro;
    // A missing file returns false, fills in the error text and leaves no sections.
    EXPECT_FALSE(ini.load(dir.filePath(QStringLiteral("nao_existe.ini")), IniFile::Encoding::Utf8, &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_TRUE(ini.sections().isEmpty());

    QFile f(dir.filePath(QStringLiteral("a.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[a]\r\nx=1\r\n[b]\r\ny=2");  // no line end at the end
    // Closing writes out what is still buffered, so that load() finds the whole file.
    f.close();
    EXPECT_TRUE(ini.load(f.fileName(), IniFile::Encoding::Windows1252));
    // The last line has no line end and must still be read.
    EXPECT_EQ(ini.readInteger(QStringLiteral("b"), QStringLiteral("y"), 0), 2);
    // Loading again starts from nothing.
    EXPECT_FALSE(ini.load(dir.filePath(QStringLiteral("nao_existe.ini")), IniFile::Encoding::Utf8));
    // Even a load that fails drops what the one before had read, so the caller cannot go on with
    // old settings by mistake.
    EXPECT_FALSE(ini.hasSection(QStringLiteral("a")));
}

}  // namespace test_IniFile
