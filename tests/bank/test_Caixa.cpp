// Caixa's three files, each line typed from the bank's tables.
#include <gtest/gtest.h>

#include <functional>

#include "bank/Caixa.h"
#include "bank/EntradaExemplo.h"
#include "bank/LinhaEsperada.h"
#include "support/Controles.h"

namespace test_Caixa {

using namespace exemplo;
using namespace esperado;

namespace {

// A valid input for all three writers: Entrada leaves nsa empty, which they refuse, and Angela has
// the CPF that segment B carries. Tests start from it and change one thing.
remessa::Entrada entradaCaixa(std::vector<remessa::Favorecido> f = {Angela()}) {
    remessa::Entrada e = Entrada(Convenio002(), std::move(f));
    e.nsa = "000007";
    return e;
}

// Passed to GeraSIACC240 alone. It differs from the agreement's RUA A, CENTRO, EXEMPLO on purpose
// of the comparison: an expected line shows which of the two addresses went into segment B.
const caixa::EnderecoSIACC240 kEndereco{"AV DA PAZ", "JARAGUA", "MACEIO", "57022"};

const QString kEmpresa30 = "PREFEITURA DE EXEMPLO" + b(9);
// The 240-column files drop the accents: 24 letters and spaces, then 6 blanks to fill the 30
// columns. The SIACC 150 file keeps them.
const QString kNomeSemAcentos = "ANGELA IRIS DA CONCEICAO" + b(6);

// Shared by NSGD and SIACC 240, whose file headers are equal. Columns 144 and 152 come from the
// input's momento, 5 June 2019 at 10:30:15, and not from the payment date.
QString headerArquivo(const char* nsa) {
    return linha(240, {{1, "104"}, {4, "0000"}, {8, "0"}, {9, b(9)}, {18, "2"}, {19, "12345678000190"},
                       {33, "123456"}, {39, "01"}, {41, "P"}, {42, " "}, {43, b(3)}, {46, "0000"}, {50, b(3)},
                       {53, "01234"}, {58, "5"}, {59, "000000067890"}, {71, "1"}, {72, " "}, {73, kEmpresa30},
                       {103, "CAIXA" + b(25)}, {133, b(10)}, {143, "1"}, {144, "05062019"}, {152, "103015"},
                       {158, nsa}, {164, "080"}, {167, "01600"}, {172, b(20)}, {192, b(20)}, {212, b(11)},
                       {223, b(3)}, {226, "000"}, {229, b(2)}, {231, b(10)}});
}
// The batch header differs between the two files just in columns 39 and 41, hence the parameters.
// The address here is the agreement's in both, even where SIACC 240 uses another one in segment B.
QString headerLote(const char* tipo, const char* codigo) {
    return linha(240, {{1, "104"}, {4, "0001"}, {8, "1"}, {9, "C"}, {10, "30"}, {12, "01"}, {14, "041"}, {17, " "},
                       {18, "2"}, {19, "12345678000190"}, {33, "123456"}, {39, tipo}, {41, codigo}, {45, "01" + b(6)},
                       {53, "01234"}, {58, "5"}, {59, "000000067890"}, {71, "1"}, {72, " "}, {73, kEmpresa30},
                       {103, b(40)}, {143, "RUA A" + b(25)}, {173, "00100"}, {178, "CENTRO" + b(9)},
                       {193, "EXEMPLO" + b(13)}, {213, "57000"}, {218, "000"}, {221, "AL"}, {223, b(8)}, {231, b(10)}});
}
// Totals for a single payee. The batch counts its own header and trailer as well as the two
// segments, 1 + 2 + 1 = 4, and the amount 1000,00 is 100000 cents in 18 digits.
const QString kTrailerLote = linha(240, {{1, "104"}, {4, "0001"}, {8, "5"}, {9, b(9)}, {18, "000004"},
                                         {24, "000000000000100000"}, {42, z(18)}, {60, "000000"}, {66, b(165)},
                                         {231, b(10)}});
// One batch, and six records in the whole file: the four of the batch plus the file's header and
// trailer.
const QString kTrailerArquivo = linha(240, {{1, "104"}, {4, "9999"}, {8, "9"}, {9, b(9)}, {18, "000001"},
                                            {24, "000006"}, {30, "000000"}, {36, b(205)}});

// A refusal has to satisfy all three at once: the result tests false, no bytes are left that could
// be saved as a partial file, and the message is exactly the expected one.
void confereRecusa(const remessa::Gerado& g, const QString& mensagem, const char* what) {
    EXPECT_FALSE(g) << what;
    EXPECT_TRUE(g.bytes.isEmpty()) << what;
    EXPECT_EQ(g.recusa, mensagem) << what;
}

}  // namespace

// One payee gives six records: file header, batch header, segments A and B, batch trailer, file
// trailer. The typed lines cover all 240 columns, so a shifted field fails even if its own text is
// right.
TEST(RemessaCaixaNSGD, TheWholeFileFromThePartsTables) {
    const remessa::Gerado g = caixa::GeraCNAB240NSGD(entradaCaixa());
    ASSERT_TRUE(g) << g.recusa.toStdString();
    const QStringList l = linhasDe(g.bytes);
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[0], headerArquivo("000007"));
    EXPECT_EQ(l[1], headerLote("01", "0001"));
    // Segment A takes the account as stored, 12 digits, with its check digit in column 42, and the
    // full eight-digit registration at column 74. The SIACC 240 test expects other values in some
    // of these columns.
    EXPECT_EQ(l[2], linha(240, {{1, "104"}, {4, "0001"}, {8, "3"}, {9, "00001"}, {14, "A"}, {15, "0"}, {16, "00"},
                                {18, "700"}, {21, "104"}, {24, "00456"}, {29, "7"}, {30, "000087654321"}, {42, "2"},
                                {43, " "}, {44, kNomeSemAcentos}, {74, "00000006" + b(11) + "1"}, {94, "10062019"},
                                {102, "BRL"}, {105, z(15)}, {120, "000000000100000"}, {135, "000000000   01N10000"},
                                {155, z(8)}, {163, z(15)}, {178, "PAGAMENTO DE PRESTACAO DE SERVICO " + b(6)},
                                {218, "00" + b(10)}, {230, "0"}, {231, b(10)}}));
    // The CPF 111.444.777-35 loses its punctuation and is filled with zeros on the left to 14
    // digits. The address is the agreement's, left-aligned.
    EXPECT_EQ(l[3], linha(240, {{1, "104"}, {4, "0001"}, {8, "3"}, {9, "00002"}, {14, "B"}, {15, b(3)}, {18, "1"},
                                {19, "00011144477735"}, {33, "RUA A" + b(25)}, {63, "00100"}, {68, b(15)},
                                {83, "CENTRO" + b(9)}, {98, "EXEMPLO" + b(13)}, {118, "57000"}, {123, "000"},
                                {126, "AL"}, {128, "10062019"}, {136, "000000000100000"}, {151, z(15)}, {166, z(15)},
                                {181, z(15)}, {196, z(15)}, {211, b(15)}, {226, b(15)}}));
    EXPECT_EQ(l[4], kTrailerLote);
    EXPECT_EQ(l[5], kTrailerArquivo);
}

// Two payees show what one cannot: whether the segment number restarts for each payee, and whether
// the trailers add up. Amounts with cents, 0,50 and 1234,56, must give 50 + 123456 = 123506.
TEST(RemessaCaixaNSGD, PairsAreNumberedTogetherAndAmountsInCents) {
    remessa::Favorecido f = Angela();
    f.COD_FUNCIONARIO = "00000009";
    f.NOME = u("ÁGUA É VIDA");
    f.LIQUIDO = Decimal::parse("0,50");
    remessa::Favorecido g = Angela();
    g.LIQUIDO = Decimal::parse("1234,56");
    const remessa::Gerado r = caixa::GeraCNAB240NSGD(entradaCaixa({f, g}));
    ASSERT_TRUE(r) << r.recusa.toStdString();
    const QStringList l = linhasDe(r.bytes);
    ASSERT_EQ(l.size(), 8);
    QStringList segmentos;
    for (int i = 2; i < 6; ++i) segmentos << l[i].mid(8, 6);
    EXPECT_EQ(segmentos, (QStringList{"00001A", "00002B", "00003A", "00004B"}));
    EXPECT_EQ(l[2].mid(43, 30), "AGUA E VIDA" + b(19));
    EXPECT_EQ(l[2].mid(119, 15), "000000000000050");
    EXPECT_EQ(l[5].mid(135, 15), "000000000123456");
    EXPECT_EQ(l[6].mid(17, 24), "000006000000000000123506");   // 2N + 2 and the sum
    EXPECT_EQ(l[7].mid(23, 6), "000008");                       // 2N + 4
}

// File header and trailers equal those of NSGD. The batch header takes "06" and "0003", although
// the agreement's own commitment fields hold "01" and "0001".
TEST(RemessaCaixaSIACC240, TheFieldsThatDifferFromNSGD) {
    const remessa::Gerado g = caixa::GeraSIACC240(entradaCaixa(), kEndereco);
    ASSERT_TRUE(g) << g.recusa.toStdString();
    const QStringList l = linhasDe(g.bytes);
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[0], headerArquivo("000007"));
    EXPECT_EQ(l[1], headerLote("06", "0003"));
    // Columns 30 to 41 hold 0001 and then positions 5 to 12 of the account, so 000087654321
    // becomes 000187654321. The registration is cut to its last six digits, 00000006 to 000006,
    // and the text at column 178 is blank.
    EXPECT_EQ(l[2], linha(240, {{1, "104"}, {4, "0001"}, {8, "3"}, {9, "00001"}, {14, "A"}, {15, "0"}, {16, "00"},
                                {18, "018"}, {21, "104"}, {24, "00456"}, {29, "7"}, {30, "0001" "87654321"}, {42, "2"},
                                {43, " "}, {44, kNomeSemAcentos}, {74, "000006" + b(13) + "1"}, {94, "10062019"},
                                {102, "BRL"}, {105, z(15)}, {120, "000000000100000"}, {135, "000000000   01N10001"},
                                {155, z(8)}, {163, z(15)}, {178, b(40)}, {218, "00" + b(10)}, {230, "0"},
                                {231, b(10)}}));
    // The address comes from kEndereco and is right-aligned: 21 blanks before the 9 letters of AV
    // DA PAZ fill 30 columns. The house number is zeros, not the agreement's 00100.
    EXPECT_EQ(l[3], linha(240, {{1, "104"}, {4, "0001"}, {8, "3"}, {9, "00002"}, {14, "B"}, {15, b(3)}, {18, "1"},
                                {19, "00011144477735"}, {33, b(21) + "AV DA PAZ"}, {63, "00000"}, {68, b(15)},
                                {83, b(8) + "JARAGUA"}, {98, b(14) + "MACEIO"}, {118, "57022"}, {123, "000"},
                                {126, "AL"}, {128, "10062019"}, {136, "000000000100000"}, {151, z(15)}, {166, z(15)},
                                {181, z(15)}, {196, z(15)}, {211, b(15)}, {226, b(15)}}));
    EXPECT_EQ(l[4], kTrailerLote);
    EXPECT_EQ(l[5], kTrailerArquivo);
}

TEST(RemessaCaixaSIACC150, TheWholeFileFromTheLayoutTable) {
    const remessa::Gerado g = caixa::GeraSIACC150(entradaCaixa());
    ASSERT_TRUE(g) << g.recusa.toStdString();
    // Looks at the raw Windows-1252 bytes, one per accented letter. linhasDe decodes before
    // comparing, so a mistake shared by the encoder and the decoder would not show in the lines
    // below.
    EXPECT_TRUE(g.bytes.contains(QByteArray("E\xC2NGELA \xCDRIS DA CONCEI\xC7\xC3O ")));
    const QStringList l = linhasDe(g.bytes);
    ASSERT_EQ(l.size(), 3);
    // Narrower fields than in the 240-column files: the organisation's name is cut at 20
    // characters and loses its last letter, and agency 01234 goes as 1234. Dates are year first,
    // 20190605.
    EXPECT_EQ(l[0], linha(150, {{1, "A"}, {2, "1"}, {3, "123456"}, {9, "01"}, {11, "0001"}, {15, b(8)},
                                {23, "PREFEITURA DE EXEMPL"}, {43, "104"}, {46, "CAIXA ECONOM FEDERAL"},
                                {66, "20190605"}, {74, "000007"}, {80, "05"}, {82, "FOLHA PAGAMENTO  "}, {99, "1234"},
                                {103, "000000067890"}, {115, "1"}, {116, "P"}, {117, "P"}, {118, b(27)},
                                {145, "000000"}}));
    // The name appears twice, in 25 and in 33 columns. Agency 00456 loses its first zero, while
    // the 12-digit account gains one to fill 13 columns. The registration keeps its last seven
    // digits.
    EXPECT_EQ(l[1], linha(150, {{1, "E"}, {2, u("ÂNGELA ÍRIS DA CONCEIÇÃO") + b(1)}, {27, "0456"},
                                {31, "0000087654321"}, {44, "2"}, {45, "20190610"}, {53, "000000000100000"},
                                {68, "03"}, {70, "0000006"}, {77, u("ÂNGELA ÍRIS DA CONCEIÇÃO") + b(9)},
                                {110, "PRESTACAO DE SERVICO"}, {130, "000001"}, {136, b(8)}, {144, "000001"},
                                {150, "0"}}));
    // The trailer counts all records, 3 here, but its own sequence number is 2, because numbering
    // starts at the first payee and skips the header.
    EXPECT_EQ(l[2], linha(150, {{1, "Z"}, {2, "000003"}, {8, "00000000000100000"}, {25, b(119)}, {144, "000002"},
                                {150, " "}}));
}

// With two payees the second line carries 000002 in both of its number fields, columns 130 and
// 144. The trailer then counts 4 records, sums 100000 + 100000 cents and takes number 3.
TEST(RemessaCaixaSIACC150, SequenceNumbersRunOverThePayees) {
    remessa::Favorecido f = Angela();
    f.COD_FUNCIONARIO = "00000009";
    const remessa::Gerado g = caixa::GeraSIACC150(entradaCaixa({Angela(), f}));
    ASSERT_TRUE(g) << g.recusa.toStdString();
    const QStringList l = linhasDe(g.bytes);
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[2].mid(129, 6) + l[2].mid(143, 6), "000002000002");
    EXPECT_EQ(l[3].left(24), "Z000004" "00000000000200000");
    EXPECT_EQ(l[3].mid(143, 6), "000003");
}

TEST(RemessaCaixa, RefusalsGiveTheirMessageAndNoFile) {
    // Most refusals put this prefix and a carriage return before the detail. The NSA message and
    // the two fixed ones for the CNPJ and the agreement number do not, so those are typed whole.
    const QString c = u("Atenção, procedimento cancelado!\r");
    const QString nsa = u("Atenção, procedimento cancelado! Informe NSA - Número Sequencial do Arquivo");
    enum Arquivo { NSGD, S240, S150 };
    using Muda = std::function<void(remessa::Entrada&)>;
    // Each case spoils a valid input in one place, through muda or through endereco, which counts
    // just for S240. Two SIACC 150 cases spoil two fields to fix the order of the checks: NSA,
    // then CNPJ, then agreement number. Values that do not fit are refused rather than cut:
    // registration 01000006 would lose its leading 1 in six digits, and JARAGUA DO NORTE has 16
    // characters for 15 columns.
    struct C {
        const char* what;
        Arquivo arquivo;
        Muda muda;
        QString mensagem;
        caixa::EnderecoSIACC240 endereco = kEndereco;
    } cases[] = {
        {"NSA 000000", NSGD, [](auto& e) { e.nsa = "000000"; }, nsa},
        {"NSA 0001A1", S240, [](auto& e) { e.nsa = "0001A1"; }, nsa},
        {"NSA 7 not left", S150, [](auto& e) { e.nsa = "7"; }, nsa},
        {"NSA before CNPJ", S150, [](auto& e) { e.nsa = ""; e.convenio.EMPRESA_CNPJ = "123"; }, nsa},
        {"short CNPJ before the agreement number", S150,
         [](auto& e) { e.convenio.EMPRESA_CNPJ = "1234567800019"; e.convenio.EMPRESA_NUMEROCONVENIO = "12345"; },
         u("CNPJ Inválida, Procedimento cancelado!")},
        {"agreement number 12345", S150, [](auto& e) { e.convenio.EMPRESA_NUMEROCONVENIO = "12345"; },
         u("Convênio inválido, Procedimento cancelado!")},
        {"agreement of another bank", NSGD, [](auto& e) { e.convenio = Convenio001(); e.nsa = "000007"; },
         c + u("O convênio 001 é do banco 001; este arquivo é do banco 104.")},
        {"agreement of another bank (SIACC 150)", S150, [](auto& e) { e.convenio.EMPRESA_BANCO_CODIGO = "237"; },
         c + u("O convênio 002 é do banco 237; este arquivo é do banco 104.")},
        {"no commitment type", NSGD, [](auto& e) { e.convenio.TIPO_COMPROMISSO.clear(); },
         c + u("Convênio 002: TIPO_COMPROMISSO vazio")},
        {"CPF without 11 digits", NSGD, [](auto& e) { e.favorecidos[0].CPF = "111.444.777"; },
         c + u("00000006 - ÂNGELA ÍRIS DA CONCEIÇÃO: CPF \"111.444.777\" sem 11 dígitos")},
        {"no CPF", S240, [](auto& e) { e.favorecidos[0].CPF.clear(); },
         c + u("00000006 - ÂNGELA ÍRIS DA CONCEIÇÃO: sem CPF")},
        {"SIACC 240 account 123487654321", S240, [](auto& e) { e.favorecidos[0].BANCO_CONTA = "123487654321"; },
         c + u("00000006 - ÂNGELA ÍRIS DA CONCEIÇÃO: conta \"123487654321\": o arquivo leva só as posições 5 a 12")},
        {"SIACC 240 registration 01000006", S240, [](auto& e) { e.favorecidos[0].COD_FUNCIONARIO = "01000006"; },
         c + u("01000006 - ÂNGELA ÍRIS DA CONCEIÇÃO: matrícula \"01000006\": o arquivo leva só as posições 3 a 8")},
        {"SIACC 240 without its street", S240, [](auto&) {},
         c + u("O perfil do órgão não tem EnderecoSIACC240 de até 30 caracteres (o endereço do segmento B do SIACC 240)."),
         {"", "JARAGUA", "MACEIO", "57022"}},
        {"SIACC 240 district too long", S240, [](auto&) {},
         c + u("O perfil do órgão não tem BairroSIACC240 de até 15 caracteres (o endereço do segmento B do SIACC 240)."),
         {"AV DA PAZ", "JARAGUA DO NORTE", "MACEIO", "57022"}},
        {"SIACC 240 CEP of four digits", S240, [](auto&) {},
         c + u("O perfil do órgão não tem CEPSIACC240 de cinco dígitos (o CEP do segmento B do SIACC 240)."),
         {"AV DA PAZ", "JARAGUA", "MACEIO", "5702"}},
        {"SIACC 150 payee agency 12345", S150, [](auto& e) { e.favorecidos[0].BANCO_AGENCIA = "12345"; },
         c + u("00000006 - ÂNGELA ÍRIS DA CONCEIÇÃO: agência \"12345\": o arquivo leva só as posições 2 a 5")},
        {"SIACC 150 registration 10000006", S150, [](auto& e) { e.favorecidos[0].COD_FUNCIONARIO = "10000006"; },
         c + u("10000006 - ÂNGELA ÍRIS DA CONCEIÇÃO: matrícula \"10000006\": o arquivo leva só as posições 2 a 8")},
        {"SIACC 150 agreement agency 11234", S150, [](auto& e) { e.convenio.AGENCIA = "11234"; },
         c + u("Convênio 002: AGENCIA \"11234\": o arquivo leva só as posições 2 a 5")},
        {"SIACC 150 empty account digit", S150, [](auto& e) { e.favorecidos[0].BANCO_CONTA_DIGITO.clear(); },
         c + u("00000006 - ÂNGELA ÍRIS DA CONCEIÇÃO: BANCO_CONTA_DIGITO \"\": vazio")},
        {"payment date 31/02/2019", S150, [](auto& e) { e.pagamento = "31022019"; },
         c + u("Data prevista para pagamento inválida: 31/02/2019")},
    };
    for (const C& k : cases) {
        // A new input for each case, so that one change does not carry over and hide the next
        // refusal.
        remessa::Entrada e = entradaCaixa();
        k.muda(e);
        const remessa::Gerado g = k.arquivo == NSGD   ? caixa::GeraCNAB240NSGD(e)
                                  : k.arquivo == S240 ? caixa::GeraSIACC240(e, k.endereco)
                                                      : caixa::GeraSIACC150(e);
        confereRecusa(g, k.mensagem, k.what);
    }
}

// The SIACC 150 file got three broken lines from a name with a line break.
TEST(RemessaCaixa, AControlCharacterInAPayeeTheAgreementOrTheProfileIsRefusedAndNoFile) {
    const QString c = u("Atenção, procedimento cancelado!\r");
    const QString angela = u("00000006 - ÂNGELA ÍRIS DA CONCEIÇÃO: ");
    enum Arquivo { NSGD, S240, S150 };
    for (const testsupport::Controle& k : testsupport::Controles()) {
        for (const Arquivo arquivo : {NSGD, S240, S150}) {
            // Gives the three writers one signature; the address is ignored except for S240.
            const auto gera = [arquivo](const remessa::Entrada& e, const caixa::EnderecoSIACC240& endereco) {
                return arquivo == NSGD ? caixa::GeraCNAB240NSGD(e)
                       : arquivo == S240 ? caixa::GeraSIACC240(e, endereco)
                                         : caixa::GeraSIACC150(e);
            };
            // The number in a failure text is the enum's: 0 for NSGD, 1 for S240, 2 for S150.
            const std::string what = std::string(k.nome) + " in file " + std::to_string(arquivo);
            // Returns the message for the caller to compare and checks on the way that no bytes
            // came with it. The address defaults to a valid one, so just the profile case needs to
            // pass its own.
            auto recusa = [&](const remessa::Entrada& e, const caixa::EnderecoSIACC240& endereco = kEndereco) {
                const remessa::Gerado g = gera(e, endereco);
                EXPECT_TRUE(g.bytes.isEmpty()) << what;
                return g.recusa.toStdString();
            };
            remessa::Entrada e = entradaCaixa();
            e.favorecidos[0].NOME = k.entre(u("ÂNGELA ÍRIS"), u("DA CONCEIÇÃO"));
            // The name is reported without quoting it again, since the prefix already shows it,
            // and the expected prefix has a plain space where the control character was.
            EXPECT_EQ(recusa(e), (c + angela + u("o nome ") + u(k.motivo)).toStdString()) << what;

            e = entradaCaixa();
            // The character goes after the digit. The message quotes the value as "9 ", with a
            // blank in its place, and gives the control character as the reason.
            e.favorecidos[0].BANCO_CONTA_DIGITO = k.entre("9", "");
            EXPECT_EQ(recusa(e), (c + angela + u("BANCO_CONTA_DIGITO \"9 \": ") + u(k.motivo)).toStdString()) << what;

            e = entradaCaixa();
            e.convenio.EMPRESA = k.entre("PREFEITURA", "DE EXEMPLO");
            // Searches inside the message instead of comparing it whole, so the test fixes the
            // field, the quoted value and the reason but not the text around them.
            EXPECT_NE(recusa(e).find((u("Convênio 002: EMPRESA \"PREFEITURA DE EXEMPLO\": ") + u(k.motivo)).toStdString()),
                      std::string::npos)
                << what;

            // The other two writers receive no address, so there is nothing for them to refuse
            // here.
            if (arquivo == S240) {
                caixa::EnderecoSIACC240 endereco = kEndereco;
                endereco.bairro = k.entre("JARA", "GUA");
                EXPECT_EQ(recusa(entradaCaixa(), endereco),
                          (c + u("O perfil do órgão tem BairroSIACC240 que ") + u(k.motivo) + ".").toStdString())
                    << what;
            }
        }
    }
}

// The date is an argument, so the result does not depend on the clock. It is written day first: 5
// December gives 05122019. The NSA is copied with its zeros.
TEST(RemessaCaixa, FileNameCarriesTodayAndTheNsa) {
    EXPECT_EQ(caixa::NomeArquivo(QDate(2019, 12, 5), "000001"), "FOL_05122019_000001.REM");
    EXPECT_EQ(caixa::NomeArquivo(QDate(2019, 6, 5), "000012"), "FOL_05062019_000012.REM");
}

}  // namespace test_Caixa
