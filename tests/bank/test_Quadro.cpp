/*
 * Checks the plain functions behind the remittance screens: completing and judging date parts,
 * normalising and parsing the NSA, writing filter texts and reading their kind back, and deriving
 * Bradesco file names. Literal tables drive the cases, pairing an input with the exact text,
 * number or flag expected. The failure messages carry the row's text, so a broken row can be found
 * without a debugger.
 */
#include <gtest/gtest.h>

#include "bank/Quadro.h"

namespace test_Quadro {

using namespace remessa;

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
}  // namespace

// Completion comes before judgement: "0" returns as "00" together with its error, and "x" as "0x"
// although the message quotes the raw 'x'. Years are filled from the left out of "2000", so "9"
// gives 2009 and "019" gives 2019.
TEST(QuadroRemessa, DatePartsAreCompletedAndChecked) {
    struct C {
        ParteData (*f)(const QString&);
        const char* in;
        const char* out;
        const char* mensagem;
        // Expected true here just for a day or month above its range (32, 13). Zero and unreadable
        // text give a message with this flag false.
        bool volta;
    } cases[] = {
        {CompletaDia, "7", "07", "", false},
        {CompletaDia, "31", "31", "", false},
        {CompletaDia, "0", "00", "Dia Inválido !!!", false},
        {CompletaDia, "32", "32", "Dia Inválido !!!", true},
        {CompletaMes, "5", "05", "", false},
        {CompletaMes, "00", "00", "Mês Inválido !!!", false},
        {CompletaMes, "13", "13", "Mês Inválido !!!", true},
        {CompletaAno, "9", "2009", "", false},
        {CompletaAno, "19", "2019", "", false},
        {CompletaAno, "019", "2019", "", false},
        {CompletaAno, "2019", "2019", "", false},
        {CompletaAno, "0", "2000", "Ano Inválido !!!", false},
        {CompletaAno, "0000", "0000", "Ano Inválido !!!", false},
        {CompletaAno, "", "", "'' não é um número inteiro válido.", false},
        {CompletaDia, "x", "0x", "'x' não é um número inteiro válido.", false},
    };
    for (const C& c : cases) {
        const ParteData p = c.f(u(c.in));
        EXPECT_EQ(p.texto, u(c.out)) << c.in;
        EXPECT_EQ(p.mensagem, u(c.mensagem)) << c.in;
        EXPECT_EQ(p.volta, c.volta) << c.in;
    }
    // Completeness goes by length, two, two and four digits, so a date still being typed does not
    // pass.
    EXPECT_TRUE(DataCompleta("10", "06", "2019"));
    EXPECT_FALSE(DataCompleta("1", "06", "2019"));
    EXPECT_FALSE(DataCompleta("10", "06", "201"));
}

TEST(QuadroRemessa, NsaNormalisedParsedAndSuggested) {
    EXPECT_EQ(NormalizaNSA(""), "000000");
    EXPECT_EQ(NormalizaNSA("7"), "000007");
    EXPECT_EQ(NormalizaNSA("123456"), "123456");
    struct C {
        const char* in;
        std::optional<qint64> n;
    } cases[] = {{"12", 12}, {"000000", 0}, {"999999", 999999}, {"", std::nullopt}, {"1;X", std::nullopt},
                 {"-1", std::nullopt}, {"1234567", std::nullopt}, {" 12", std::nullopt}};
    // "000000" parses to 0 and not to nullopt, so a caller that refuses zero must test for it. A
    // sign, a leading space, a letter or a seventh digit gives nullopt.
    for (const C& c : cases) EXPECT_EQ(NumeroNSA(c.in), c.n) << c.in;
    Convenio conv;
    EXPECT_EQ(SugereNSA(conv), "000001");
    // The suggestion is the stored number plus one: 5 gives "000006".
    conv.REMESSA = 5;
    EXPECT_EQ(SugereNSA(conv), "000006");
}

TEST(QuadroRemessa, FilterTextsAndTheKindTheLetterReads) {
    struct C {
        TipoFiltro tipo;
        const char* texto;
    } cases[] = {
        {TipoFiltro::Centro, "1 - Centro de Custo : 0001 - ADMINISTRACAO"},
        {TipoFiltro::Locacao, "2 - Locação : 0001 - ADMINISTRACAO"},
        {TipoFiltro::Matricula, "3 - Matricula : 0001 - ADMINISTRACAO"},
        {TipoFiltro::Grupo, "4 - Grupo de Servidores : 0001 - ADMINISTRACAO"},
        {TipoFiltro::Nenhum, "Filtro"},
    };
    for (const C& c : cases) {
        const QString t = TextoFiltro(c.tipo, "0001", "ADMINISTRACAO");
        EXPECT_EQ(t, u(c.texto));
        // The kind is read back from the text alone, so changing a prefix in one function breaks
        // the other.
        EXPECT_EQ(TipoDoTextoFiltro(t), c.tipo) << c.texto;
    }
    EXPECT_EQ(TipoDoTextoFiltro(""), TipoFiltro::Nenhum);
    EXPECT_EQ(TipoDoTextoFiltro("5 - x"), TipoFiltro::Nenhum);

    Favorecido f;
    f.COD_FUNCIONARIO = "00000006";
    f.NOME = u("ÂNGELA ÍRIS DA CONCEIÇÃO");
    f.CPF = "111.444.777-35";
    EXPECT_EQ(TextoFiltroMatricula({f}), u("3 - Matricula : 00000006 - ÂNGELA ÍRIS DA CONCEIÇÃO - 111.444.777-35"));
    EXPECT_EQ(TextoFiltroMatricula({}), u("3 - Matricula :  -  - "));
}

TEST(QuadroRemessa, BradescoFileNames) {
    EXPECT_EQ(NomeBradesco("10", "06", "000005"), "FP1006000005.REM");
    struct C {
        const char* escolhido;
        qint64 nsa;
        bool comNome;
        Grupo grupo;
        const char* nome;
    } cases[] = {
        {"/r/FP1006000005.REM", 6, true, {"0001", "SEDE"}, "/r/FP1006000006__0001 - SEDE.REM"},
        {"/r/FP1006000005.REM", 7, false, {"0002", "ESCOLA"}, "/r/FP1006000007.REM"},
        {"/r/FP1006000005.rem", 8, true, {"0003", "SAUDE/PSF"}, "/r/FP1006000008__0003 - SAUDEPSF.REM"},
        {"/r/FP1006000005.REM", 9, true, {"0004", "..\\X"}, "/r/FP1006000009__0004 - ..X.REM"},
        // A shortened name no longer cuts into the folder.
        {"/pasta/x.REM", 6, false, {"0001", "SEDE"}, "/pasta/x000006.REM"},
        {"/pasta/x", 6, false, {"0001", "SEDE"}, "/pasta/x000006.REM"},
    };
    // The last six characters before the extension give way to the new number: FP1006000005 with 7
    // becomes FP1006000007. A base as short as "x" is kept and the number appended. Slashes and
    // backslashes leave the group name, so it cannot add a folder level.
    for (const C& c : cases)
        EXPECT_EQ(NomeArquivoGrupo(u(c.escolhido), c.nsa, c.comNome, c.grupo), u(c.nome)) << c.escolhido;
}

}  // namespace test_Quadro
