/*
 * Checks free functions that clean and pad text, round money to cents, format dates, filter
 * keystrokes, validate CPF and PIS numbers and shift password characters. The tests mostly run
 * tables of inputs with literal expected results and add the input to the failure message, so a
 * broken row can be found without a debugger. Rounding is also compared with an independent
 * reference built from the printed decimal digits, over random values and the doubles next to half
 * cents. The tests don't depend on each other's order; the one piece of global state they change,
 * the floating-point rounding mode, is put back inside the loop that sets it.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>

#include "core/uGlobal.h"

namespace test_uGlobalRotinas {

namespace {

// Turns a QString into UTF-8 std::string so it can be streamed into a gtest failure message.
std::string s(const QString& q) { return q.toStdString(); }

// Rows are filled by position, so the input must stay the first member and the expected text the
// second.
struct CasoTexto {
    QString entrada;
    QString esperado;
};

}  // namespace

// Keeps the characters '0' to '9' and drops the rest, sign and decimal comma included: "-1,50"
// becomes "150", so the result is a digit string and not the number's value.
TEST(RotinasTexto, SomenteNumeros) {
    const CasoTexto casos[] = {
        {QStringLiteral("123.456.789-09"), QStringLiteral("12345678909")},
        {QStringLiteral("a1 b2\t3"), QStringLiteral("123")},
        {QStringLiteral(""), QStringLiteral("")},
        {QStringLiteral("sem digitos"), QStringLiteral("")},
        {QStringLiteral("１２3"), QStringLiteral("3")},  // full-width digits are not "0".."9"
        {QStringLiteral("-1,50"), QStringLiteral("150")},
    };
    for (const auto& c : casos) EXPECT_EQ(SomenteNumeros(c.entrada), c.esperado) << s(c.entrada);
}

// Only unaccented Latin letters survive, minus y and Y. In "Ação" the ç and ã are dropped rather
// than converted, leaving "Ao", so accents have to be removed beforehand if their letters matter.
TEST(RotinasTexto, SomenteLetrasDropsYAndAccents) {
    const CasoTexto casos[] = {
        {QStringLiteral("Caixa y Banco 12"), QStringLiteral("CaixaBanco")},
        {QStringLiteral("Ação"), QStringLiteral("Ao")},
        {QStringLiteral("abcdefghijklmnopqrstuvwxyz"), QStringLiteral("abcdefghijklmnopqrstuvwxz")},
        {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXZ")},
        {QStringLiteral("@[`{"), QStringLiteral("")},  // the neighbours of the letter ranges
        {QStringLiteral(""), QStringLiteral("")},
    };
    for (const auto& c : casos) EXPECT_EQ(SomenteLetras(c.entrada), c.esperado) << s(c.entrada);
}

// tamanho is the total width wanted, and blanks already in the text count towards it: " 7" has
// length 2, so width 4 adds two more. A width at or below the current length, zero or negative
// included, returns the text as it came.
TEST(RotinasTexto, CompletaEspacosEsquerdaNeverTrimsOrCuts) {
    struct Caso {
        QString texto;
        int tamanho;
        QString esperado;
    };
    const Caso casos[] = {
        {QStringLiteral(" 7"), 4, QStringLiteral("   7")},
        {QStringLiteral("abc"), 2, QStringLiteral("abc")},
        {QStringLiteral("abc"), 3, QStringLiteral("abc")},
        {QStringLiteral(""), 3, QStringLiteral("   ")},
        {QStringLiteral("x "), 0, QStringLiteral("x ")},
        {QStringLiteral("x"), -1, QStringLiteral("x")},
    };
    for (const auto& c : casos) EXPECT_EQ(CompletaEspacosEsquerda(c.texto, c.tamanho), c.esperado) << s(c.texto);
}

// The width is measured after trimming: " \t12\r\n" shrinks to "12", then three zeros bring it to
// 5. Only the first character of caractere is used, so "*x" pads with "*". "D", "d" and "Direita"
// pad on the right, while "E" and an empty side pad on the left. Text longer than the width is not
// cut.
TEST(RotinasTexto, CompletaTextoTrimsThenPadsOnOneSide) {
    struct Caso {
        QString texto, caractere;
        int tamanho;
        QString lado, esperado;
    };
    const Caso casos[] = {
        {QStringLiteral("12"), QStringLiteral("0"), 5, QStringLiteral("E"), QStringLiteral("00012")},
        {QStringLiteral("12"), QStringLiteral("0"), 5, QStringLiteral("d"), QStringLiteral("12000")},
        {QStringLiteral("123456"), QStringLiteral("0"), 5, QStringLiteral("D"), QStringLiteral("123456")},
        {QStringLiteral(" \t12\r\n"), QStringLiteral("0"), 5, QStringLiteral("E"), QStringLiteral("00012")},
        {QStringLiteral("AB"), QStringLiteral("*x"), 4, QStringLiteral("Direita"), QStringLiteral("AB**")},
        {QStringLiteral("AB"), QStringLiteral(" "), 4, QStringLiteral(""), QStringLiteral("  AB")},
        {QStringLiteral("A B"), QStringLiteral("."), 3, QStringLiteral("E"), QStringLiteral("A B")},
        {QStringLiteral("   "), QStringLiteral("0"), 2, QStringLiteral("E"), QStringLiteral("00")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CompletaTexto(c.texto, c.caractere, c.tamanho, c.lado), c.esperado) << s(c.texto);
}

TEST(RotinasTexto, RemoveEspacosDuplosOnlyBlanksNoTrim) {
    const CasoTexto casos[] = {
        {QStringLiteral("A     B"), QStringLiteral("A B")},
        {QStringLiteral("  A  B  "), QStringLiteral(" A B ")},
        {QStringLiteral("A\t\tB"), QStringLiteral("A\t\tB")},
        {QStringLiteral("A \u00A0 B"), QStringLiteral("A \u00A0 B")},
        {QStringLiteral(""), QStringLiteral("")},
    };
    for (const auto& c : casos) EXPECT_EQ(RemoveEspacosDuplos(c.entrada), c.esperado) << s(c.entrada);
}

// A marker that occurs twice needs two calls, since the second :MES is still there after the
// first. The trim happens even when nothing matches, and an empty search text inserts nothing: "
// abc " with "" and "Z" gives "abc".
TEST(RotinasTexto, SubstituiTextoTrimsAndReplacesOnlyTheFirst) {
    struct Caso {
        QString texto, antigo, novo, esperado;
    };
    const Caso casos[] = {
        {QStringLiteral("  SELECT * FROM MENSAL WHERE MES = :MES OR MESORIGEM = :MES \r\n"), QStringLiteral(":MES"),
         QStringLiteral("'03'"), QStringLiteral("SELECT * FROM MENSAL WHERE MES = '03' OR MESORIGEM = :MES")},
        {QStringLiteral("1234,56"), QStringLiteral(","), QStringLiteral("."), QStringLiteral("1234.56")},
        {QStringLiteral("WHERE ANO = :ano"), QStringLiteral(":ANO"), QStringLiteral("'2019'"),
         QStringLiteral("WHERE ANO = :ano")},  // case-sensitive
        {QStringLiteral(" sem marcador "), QStringLiteral(":X"), QStringLiteral("1"), QStringLiteral("sem marcador")},
        {QStringLiteral(":A:A"), QStringLiteral(":A"), QStringLiteral(""), QStringLiteral(":A")},
        {QStringLiteral(" abc "), QStringLiteral(""), QStringLiteral("Z"), QStringLiteral("abc")},
    };
    for (const auto& c : casos) EXPECT_EQ(SubstituiTexto(c.texto, c.antigo, c.novo), c.esperado) << s(c.texto);
}

TEST(RotinasTexto, RemoveAcentosFollowsItsTableOverLatin1) {
    // Independent statement of the table: the plain letter of every changed character.
    auto esperado = [](char16_t u) -> char16_t {
        if (u == 0xAA) return u'a';
        if (u == 0xBA) return u'o';
        if (u >= 0xC0 && u <= 0xC4) return u'A';
        if (u == 0xC7) return u'C';
        if (u >= 0xC8 && u <= 0xCB) return u'E';
        if (u >= 0xCC && u <= 0xCF) return u'I';
        if (u >= 0xD2 && u <= 0xD6) return u'O';
        if (u >= 0xD9 && u <= 0xDC) return u'U';
        if (u >= 0xE0 && u <= 0xE4) return u'a';
        if (u == 0xE7) return u'c';
        if (u >= 0xE8 && u <= 0xEB) return u'e';
        if (u >= 0xEC && u <= 0xEF) return u'i';
        if (u >= 0xF2 && u <= 0xF6) return u'o';
        if (u >= 0xF9 && u <= 0xFC) return u'u';
        // Letters outside the ranges above must come back unchanged, such as Å (0xC5), Ñ (0xD1)
        // and Ý (0xDD), which sit between or beside changed ones.
        return u;
    };
    // Going up to 0x1FF, past the end of Latin-1, also proves that accented letters beyond the
    // table are left alone.
    for (char16_t u = 0; u < 0x200; ++u)
        EXPECT_EQ(RemoveAcentos(QString(QChar(u))), QString(QChar(esperado(u)))) << "U+" << std::hex << unsigned(u);
    EXPECT_EQ(RemoveAcentos(QStringLiteral("São João, 1ª Seção, nº 5")), QStringLiteral("Sao Joao, 1a Secao, no 5"));
    EXPECT_EQ(RemoveAcentos(QStringLiteral("ÅåÑñÝýÿ")), QStringLiteral("ÅåÑñÝýÿ"));
    EXPECT_EQ(RemoveAcentos(QString()), QString());
}

// The exact cent of a double by its full decimal expansion (glibc prints it
// exactly), rounded half away from zero: a reference that shares no code
// with the routine.
static double centavoDeReferencia(double v) {
    // The longest finite double has 309 integer digits, so with the point and 80 decimals it still
    // fits. The tighter limit is stoll and the multiplication by 100, which need values well below
    // 1e17; the callers stay near 2e7. The search for '.' relies on the C numeric locale.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.80f", std::fabs(v));
    const std::string t(buf);
    const auto ponto = t.find('.');
    long long cents = std::stoll(t.substr(0, ponto)) * 100 + std::stoll(t.substr(ponto + 1, 2));
    // Because the expansion is exact, the third decimal alone decides. The double written 2.675
    // prints as 2.67499..., so the digit is 4 and the cents stay at 267; 0.125 has a 5 and goes up
    // to 13.
    if (t[ponto + 3] >= '5') ++cents;
    if (cents == 0) return 0.0;
    // The sign comes from v because the digits were taken from its absolute value. The two cent
    // digits are written separately so that 5 cents gives ".05" and not ".5".
    const std::string texto = (v < 0 ? "-" : "") + std::to_string(cents / 100) + "." +
                              std::to_string(cents % 100 / 10) + std::to_string(cents % 10);
    // Parsing the text gives the double nearest to that cent, the same one a literal would give,
    // so results can be compared for exact equality. QByteArray parses in the C locale whatever
    // the user's settings.
    return QByteArray::fromStdString(texto).toDouble();
}

// Rounding is half away from zero, applied to the value the double really holds and not to the
// literal as typed. 0.125 is an exact tie and goes to 0.13, while 1.005 is stored slightly below
// the tie and gives 1.00; 2.345 is stored slightly above and gives 2.35.
TEST(ArredondaCentavos, WorkedExamples) {
    struct Caso {
        double valor, esperado;
    };
    const Caso casos[] = {
        {0.125, 0.13},   {-0.125, -0.13}, {2.345, 2.35},  {2.355, 2.35},   {1.005, 1.00},
        {100.0, 100.0},  {1.15, 1.15},    {0.13, 0.13},   {2.675, 2.67},   {-2.675, -2.67},
        {0.005, 0.01},   {-0.005, -0.01}, {0.0049, 0.0},  {-0.004, 0.0},   {0.0, 0.0},
        {123456789.125, 123456789.13},    {1e15, 1e15},   {0x1p60, 0x1p60}, {-99.999, -100.0},
    };
    for (const auto& c : casos) {
        const double r = ArredondaCentavos(c.valor);
        // EXPECT_EQ compares doubles exactly, with no tolerance; hexfloat shows a difference in
        // the last bit that decimal output could hide.
        EXPECT_EQ(r, c.esperado) << std::hexfloat << c.valor << " -> " << r;
    }
    EXPECT_EQ(ArredondaCentavos(100.0), 100.0);  // exactly, not the double below it
    // NaN is unequal to itself, so it can't be a row in the table.
    EXPECT_TRUE(std::isnan(ArredondaCentavos(std::nan(""))));
    EXPECT_EQ(ArredondaCentavos(INFINITY), INFINITY);
}

// Covers each cent from -2000.00 to 2000.00. An amount already at a whole cent must keep its exact
// bits, so rounding it again causes no drift.
TEST(ArredondaCentavos, EveryCentComesBackAsItself) {
    for (int c = -200000; c <= 200000; ++c) {
        const double v = c / 100.0;
        ASSERT_EQ(ArredondaCentavos(v), v) << c;
    }
}

TEST(ArredondaCentavos, AgreesWithTheExactDecimalExpansion) {
    // The fixed seed makes a failure repeatable on the same standard library.
    std::mt19937_64 gerador(20190301);
    // A drawn n becomes the tie (2n + 1) / 200 below: n = 12 gives 25 / 200 = 0.125. The odd
    // numerator guarantees a half cent and never a whole one.
    std::uniform_int_distribution<long long> meioCentavo(-2000000000, 2000000000);
    std::uniform_real_distribution<double> qualquer(-1e7, 1e7);
    for (int i = 0; i < 20000; ++i) {
        // The doubles around a half cent are where the choice is hardest.
        const double meio = (2.0 * static_cast<double>(meioCentavo(gerador)) + 1.0) / 200.0;
        // The tie and its immediate neighbours on both sides must each match the reference, which
        // catches a result that is wrong by a single step; the fourth value samples ordinary
        // amounts.
        for (double v : {meio, std::nextafter(meio, 1e300), std::nextafter(meio, -1e300), qualquer(gerador)})
            ASSERT_EQ(ArredondaCentavos(v), centavoDeReferencia(v)) << std::hexfloat << v;
    }
}

TEST(ArredondaCentavos, KeepsTheCallersRoundingModeAndIgnoresIt) {
    for (int modo : {FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
        ASSERT_EQ(std::fesetround(modo), 0);
        // volatile makes the value be read at run time, so the compiler can't work out the result
        // in advance under the default rounding mode.
        volatile double entrada = 0.125;
        const double r = ArredondaCentavos(entrada);
        // The mode is read before it is reset, otherwise the check would only see FE_TONEAREST.
        // The reset comes before the expectations so that comparisons, message formatting and
        // later tests run in the normal mode.
        const int depois = std::fegetround();
        std::fesetround(FE_TONEAREST);
        EXPECT_EQ(depois, modo);
        EXPECT_EQ(r, 0.13) << modo;
    }
}

TEST(RotinasData, NomeDoMes) {
    // Months count from 1 and this array from 0, hence m - 1. The short form is the first three
    // letters of the full name.
    const char16_t* const nomes[] = {u"janeiro", u"fevereiro", u"março",    u"abril",   u"maio",     u"junho",
                                     u"julho",   u"agosto",    u"setembro", u"outubro", u"novembro", u"dezembro"};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(NomeDoMes(m, false), QString::fromUtf16(nomes[m - 1]));
        EXPECT_EQ(NomeDoMes(m, true), QString::fromUtf16(nomes[m - 1]).left(3));
    }
    EXPECT_EQ(NomeDoMes(3, true), QStringLiteral("mar"));
    // Months outside 1 to 12 throw in both the full and the short form.
    EXPECT_THROW(NomeDoMes(0, false), std::out_of_range);
    EXPECT_THROW(NomeDoMes(13, true), std::out_of_range);
}

// The day has no leading zero but the year is filled to four digits, so 999 prints as 0999. An
// empty city still leaves the comma and blank at the start.
TEST(RotinasData, DataPorExtenso) {
    EXPECT_EQ(DataPorExtenso(QStringLiteral("Cidade (AL)"), QDate(2019, 3, 5)),
              QStringLiteral("Cidade (AL), 5 de março de 2019."));
    EXPECT_EQ(DataPorExtenso(QStringLiteral("Maceió"), QDate(2020, 12, 31)),
              QStringLiteral("Maceió, 31 de dezembro de 2020."));
    EXPECT_EQ(DataPorExtenso(QString(), QDate(999, 1, 1)), QStringLiteral(", 1 de janeiro de 0999."));
}

// Century years need divisibility by 400 for a leap day: 1900 has 28 days in February and 2000 has
// 29. The day within the month has no effect, December is covered at both ends, and an invalid
// date gives 0.
TEST(RotinasData, DiasNoMes) {
    struct Caso {
        QDate data;
        int dias;
    };
    const Caso casos[] = {
        {QDate(2020, 2, 1), 29},  {QDate(2020, 2, 29), 29}, {QDate(2019, 2, 14), 28}, {QDate(2019, 12, 1), 31},
        {QDate(2018, 12, 31), 31}, {QDate(2019, 4, 30), 30}, {QDate(2019, 1, 31), 31}, {QDate(1900, 2, 1), 28},
        {QDate(2000, 2, 1), 29},  {QDate(2019, 11, 5), 30}, {QDate(), 0},
    };
    for (const auto& c : casos) EXPECT_EQ(DiasNoMes(c.data), c.dias) << s(c.data.toString(Qt::ISODate));
}

// Only the listed blank forms of a date mask become empty. The match depends on the exact blanks,
// so "/ /" is returned as is, and so is a half-filled date: the routine doesn't check that the
// text is a real date.
TEST(RotinasData, DataOuVazio) {
    const CasoTexto casos[] = {
        {QStringLiteral("/  /"), QString()},
        {QStringLiteral("  /  /    "), QString()},
        {QStringLiteral(" /  / "), QString()},
        {QStringLiteral("05/03/2019"), QStringLiteral("05/03/2019")},
        {QStringLiteral(" 05/03/2019 "), QStringLiteral(" 05/03/2019 ")},  // untrimmed
        {QStringLiteral("/ /"), QStringLiteral("/ /")},
        {QStringLiteral("05/  /"), QStringLiteral("05/  /")},
        {QString(), QString()},
    };
    for (const auto& c : casos) EXPECT_EQ(DataOuVazio(c.entrada), c.esperado) << s(c.entrada);
}

// A rejected key comes back as character 0 and an accepted one unchanged. Backspace (8) and Enter
// (13) pass both filters, but Tab (9) and Escape (27) don't. '/' and ':' are the neighbours of the
// digit range.
TEST(RotinasTeclas, FiltersLetThroughOnlyTheirKeys) {
    struct Caso {
        char16_t tecla;
        bool numero, virgula;
    };
    const Caso casos[] = {
        {u'0', true, true},   {u'5', true, true},   {u'9', true, true},    {8, true, true},
        {13, true, true},     {u',', false, true},  {u'.', false, false},  {u'-', false, false},
        {u'a', false, false}, {u' ', false, false}, {u'/', false, false},  {u':', false, false},
        {9, false, false},    {27, false, false},   {0x0660, false, false},  // Arabic-Indic zero
    };
    for (const auto& c : casos) {
        const QChar k(c.tecla);
        EXPECT_EQ(TeclaSomenteNumero(k), c.numero ? k : QChar(0)) << unsigned(c.tecla);
        EXPECT_EQ(TeclaNumeroVirgula(k), c.virgula ? k : QChar(0)) << unsigned(c.tecla);
    }
}

// Digits are read by position in the 14-character mask. For 111.444.777-35, weights 10 down to 2
// sum to 162, remainder 8 modulo 11, so the first check digit is 11 - 8 = 3. With it included,
// weights 11 down to 2 sum to 204, remainder 6, giving 5.
TEST(RotinasValidacao, ValidaCPF) {
    struct Caso {
        QString cpf;
        bool valido;
    };
    const Caso casos[] = {
        {QStringLiteral("111.444.777-35"), true},
        {QStringLiteral("529.982.247-25"), true},
        {QStringLiteral("123.456.789-09"), true},   // both remainders below 2
        {QStringLiteral("987.654.321-00"), true},
        {QStringLiteral("000.000.001-91"), true},
        {QStringLiteral("111.444.777-36"), false},  // second digit wrong
        {QStringLiteral("111.444.777-45"), false},  // first digit wrong
        {QStringLiteral("529.982.247-52"), false},
        {QStringLiteral("111x444y777z35"), true},   // separators are not looked at
        {QStringLiteral("111.444.777-35999"), true},  // characters after the 14th are not read
        {QStringLiteral("000.000.000-00"), false},
        {QStringLiteral("111.111.111-11"), false},  // repeated digits, although the digits add up
        {QStringLiteral("999.999.999-99"), false},
        {QStringLiteral("111.444.777-3"), false},   // too short
        {QStringLiteral("11144477735"), false},     // unmasked: the positions read give 9 digits
        {QString(), false},
    };
    for (const auto& c : casos) EXPECT_EQ(ValidaCPF(c.cpf), c.valido) << s(c.cpf);

    // A letter or blank where a digit belongs throws instead of returning false, so callers must
    // handle both outcomes. A repeated letter also throws and is not treated as a repeated digit.
    for (const QString& ruim : {QStringLiteral("111.444.77a-35"), QStringLiteral("abc.def.ghi-jk"),
                                QStringLiteral("111.444.777- 5"), QStringLiteral("aaa.aaa.aaa-aa")})
        EXPECT_THROW(ValidaCPF(ruim), std::invalid_argument) << s(ruim);
}

// One check digit follows ten digits. For 12056412545, weights 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 sum to
// 149, remainder 6 modulo 11, and 11 - 6 = 5 matches the last digit. For 12345678900 the sum is
// 231, remainder 0, and the digit is 0.
TEST(RotinasValidacao, ValidaPIS) {
    struct Caso {
        QString pis;
        bool valido;
    };
    const Caso casos[] = {
        {QStringLiteral("12056412545"), true},
        {QStringLiteral("12345678900"), true},
        {QStringLiteral("17084472337"), true},
        {QStringLiteral("99999999990"), true},
        {QStringLiteral("00000000019"), true},
        {QStringLiteral("12056412546"), false},
        {QStringLiteral("17084472330"), false},
        {QStringLiteral("12056412545999"), true},  // characters after the 11th are ignored
        {QStringLiteral("12056412545abc"), true},
        {QString(), false},
        {QStringLiteral("     "), false},
        {QStringLiteral("\t \r"), false},
    };
    for (const auto& c : casos) EXPECT_EQ(ValidaPIS(c.pis), c.valido) << s(c.pis);

    // Unlike ValidaCPF, text that is too short throws here; only empty or all-whitespace input
    // returns false. Nothing is trimmed or unmasked first, so a leading blank or a dot lands on a
    // digit position and throws.
    for (const QString& ruim : {QStringLiteral("1205641254"), QStringLiteral("123"), QStringLiteral("1205641254x"),
                                QStringLiteral(" 12056412545"), QStringLiteral("120.56412.54-5")})
        EXPECT_THROW(ValidaPIS(ruim), std::invalid_argument) << s(ruim);
}

// The key is added to each UTF-16 unit and wraps at 65536: 0xFFFF plus 1 is 0, and a key of 65537
// acts like 1, turning "A" into "B".
TEST(RotinasSenha, ShiftEveryCodeUnitModulo65536) {
    EXPECT_EQ(CriptografaSenha(QStringLiteral("AB"), 1), QStringLiteral("BC"));
    EXPECT_EQ(DescriptografaSenha(QStringLiteral("BC"), 1), QStringLiteral("AB"));
    EXPECT_EQ(CriptografaSenha(QString(QChar(0xFFFF)), 1), QString(QChar(0)));
    EXPECT_EQ(DescriptografaSenha(QString(QChar(0)), 2), QString(QChar(0xFFFE)));
    EXPECT_EQ(CriptografaSenha(QString(), 5), QString());
    EXPECT_EQ(CriptografaSenha(QStringLiteral("A"), 65536 + 1), QStringLiteral("B"));

    const QString senhas[] = {QStringLiteral("SENHA123"), QStringLiteral("çÃo€"), QString(QChar(0xFFFF)),
                              QStringLiteral("\U0001F600x"), QString(QChar(0)) + QChar(0xFFFE) + QChar(0x8000)};
    // The large keys check the wrap-around; 2147483647 is the largest 32-bit int, so adding a
    // character code to it directly would overflow.
    for (int k : {1, 7, 100, 0x7FFF, 0xFFFF, 0x10000, 70000, 2147483647})
        for (const QString& senha : senhas) {
            const QString c = CriptografaSenha(senha, k);
            // Shifting works unit by unit, so the length is kept even for the emoji, which takes
            // two units. The shifted text may hold unpaired surrogates or U+0000, so it has to be
            // stored in a form that preserves raw units for the reverse shift to work.
            EXPECT_EQ(c.size(), senha.size());
            EXPECT_EQ(DescriptografaSenha(c, k), senha) << k;
        }
    EXPECT_NE(CriptografaSenha(QStringLiteral("SENHA"), 3), QStringLiteral("SENHA"));
}

// The sign of the key itself is what counts, not its value modulo 65536: the round trip above
// accepts 0x10000, but 0 and -65536 throw in both directions.
TEST(RotinasSenha, AnUnsetShiftIsRefused) {
    for (int k : {0, -1, -65536}) {
        EXPECT_THROW(CriptografaSenha(QStringLiteral("x"), k), std::invalid_argument);
        EXPECT_THROW(DescriptografaSenha(QStringLiteral("x"), k), std::invalid_argument);
    }
}

}  // namespace test_uGlobalRotinas
