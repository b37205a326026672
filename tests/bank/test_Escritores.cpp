/*
 * Checks the bank remittance writers byte position by byte position: a 240-column file for Banco
 * do Brasil and a 200-column one for Bradesco. A test builds an Entrada from a sample agreement
 * and payees, passes it to a writer and gets a Gerado, which holds either the file's bytes or a
 * refusal text. Accepted files are split into records and compared with lines assembled from
 * position tables; refused ones must have no bytes and the expected message. The cases cover
 * complete files, empty lists, name conversion, bad input, control characters, long offender lists
 * and a dialect with a second segment per payee.
 */
#include <gtest/gtest.h>

#include "bank/Bradesco.h"
#include "bank/Cnab240.h"
#include "bank/EntradaExemplo.h"
#include "bank/LinhaEsperada.h"
#include "support/Controles.h"

namespace test_Escritores {

using namespace exemplo;
using namespace esperado;

namespace {

// Each pair is a 1-based column and the text that starts there, so a field's width can be checked
// against the next column: 59 plus the 12 digits of the account gives 71. The same line serves the
// full and the empty file, since nothing in it depends on the payees.
const QString kHeaderArquivoBB = linha(240, {
    {1, "001"}, {4, "0000"}, {8, "0"}, {9, b(9)}, {18, "2"}, {19, "12345678000190"}, {33, "000"}, {36, "123456"},
    {42, "0126       "}, {53, "01234"}, {58, "5"}, {59, "000000067890"}, {71, "1"}, {72, " "},
    {73, "PREFEITURA DE EXEMPLO" + b(9)}, {103, "BANCO DO BRASIL" + b(15)}, {133, b(10)}, {143, "1"},
    {144, "05062019"}, {152, "103015"}, {158, "000001"}, {164, "030"}, {167, "00000"}, {172, b(51)},
    {223, "CSP"}, {226, "000"}, {229, b(12)}});
// Repeats the agreement's account fields at the same columns as the file header, from 53 to 71,
// but the number at 33 is here one run of nine digits where the file header has 000 and 123456
// apart.
const QString kHeaderLoteBB = linha(240, {
    {1, "001"}, {4, "0001"}, {8, "1"}, {9, "C"}, {10, "30"}, {12, "01"}, {14, "020"}, {17, " "}, {18, "2"},
    {19, "12345678000190"}, {33, "000123456"}, {42, "0126       "}, {53, "01234"}, {58, "5"}, {59, "000000067890"},
    {71, "1"}, {72, " "}, {73, "PREFEITURA DE EXEMPLO" + b(9)}, {103, b(40)}, {143, "RUA A" + b(25)},
    {173, "00100"}, {178, "CENTRO" + b(9)}, {193, "EXEMPLO" + b(13)}, {213, "57000"}, {218, "000"}, {221, "AL"},
    {223, b(18)}});
// Only what differs between payees is a parameter. The caller passes values already in file form:
// the name at exactly 30 characters, and the amount as 15 digits in cents, so 2.445,00 is
// 000000000244500.
QString segmentoA(const char* numero, const char* agencia, const char* dvAg, const char* conta, const char* dvConta,
                  const QString& nome30, const char* matricula, const char* valor15) {
    return linha(240, {{1, "001"}, {4, "0001"}, {8, "3"}, {9, numero}, {14, "A"}, {15, "0"}, {16, "00"}, {18, "018"},
                       {21, "001"}, {24, agencia}, {29, dvAg}, {30, conta}, {42, dvConta}, {43, " "}, {44, nome30},
                       {74, QString(matricula) + b(12)}, {94, "10062019"}, {102, "BRL"}, {105, z(15)}, {120, valor15},
                       {135, b(43)}, {178, "Salario 05/2019" + b(25)}, {218, b(12)}, {230, "0"}, {231, b(10)}});
}

}  // namespace

TEST(RemessaBancoDoBrasil, TheWholeFileFromThePartsTables) {
    const remessa::Gerado g = cnab240::GeraBancoDoBrasil(Entrada(Convenio001(), {Ana(), Maria()}));
    // The refusal text is printed on failure because it says why no file was made; the size check
    // after it stops the test before a missing record is indexed.
    ASSERT_TRUE(g) << g.recusa.toStdString();
    const QStringList l = linhasDe(g.bytes);
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[0], kHeaderArquivoBB);
    EXPECT_EQ(l[1], kHeaderLoteBB);
    EXPECT_EQ(l[2], segmentoA("00001", "01234", "5", "000012345678", "9", "ANA SOUZA" + b(21), "00000001",
                              "000000000244500"));
    // The name is cut at 30 characters, which leaves only the first letter of ARAÚJO, and its
    // accents are gone.
    EXPECT_EQ(l[3], segmentoA("00002", "00077", "0", "000000004321", "0", u("MARIA DA CONCEICAO DOS ANJOS A"),
                              "00000004", "000000000000007"));
    // The batch count of 4 is the two payees plus the batch's own header and trailer. The total is
    // 244500 + 7 = 244507 cents, over 18 digits.
    EXPECT_EQ(l[4], linha(240, {{1, "001"}, {4, "0001"}, {8, "5"}, {9, b(9)}, {18, "000004"},
                                {24, "000000000000244507"}, {42, z(18)}, {60, b(181)}}));
    // One batch and six records: the four of the batch plus the file header and this trailer.
    EXPECT_EQ(l[5], linha(240, {{1, "001"}, {4, "9999"}, {8, "9"}, {9, b(9)}, {18, "000001"}, {24, "000006"},
                                {30, "000000"}, {36, b(205)}}));
    // Sizes are counted after decoding, so an accented letter counts as one column.
    for (const QString& s : l) EXPECT_EQ(s.size(), 240);
}

TEST(RemessaBancoDoBrasil, AnEmptyListWritesHeadersAndTrailersWithZeroTotal) {
    const remessa::Gerado g = cnab240::GeraBancoDoBrasil(Entrada(Convenio001(), {}));
    ASSERT_TRUE(g) << g.recusa.toStdString();
    const QStringList l = linhasDe(g.bytes);
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[0], kHeaderArquivoBB);
    // mid() counts from 0, so 17 is column 18 of the tables. With no payees the batch still counts
    // its header and trailer, 2 records.
    EXPECT_EQ(l[2].mid(17, 6), "000002");
    EXPECT_EQ(l[2].mid(23, 18), z(18));
    // Two adjacent fields read at once: 000001 batch, then 000004 records.
    EXPECT_EQ(l[3].mid(17, 12), "000001000004");
}

TEST(RemessaBancoDoBrasil, NamesAreCutThenLoseTheirAccentsAndEnyeStays) {
    remessa::Favorecido f = Ana();
    f.NOME = u("JOÃO DA CONCEIÇÃO");
    remessa::Favorecido g = Ana();
    g.NOME = u("SEBASTIÃO ÑANDU");
    // Both payees are copies of Ana with another name, so the name is the only thing that varies
    // between the two records.
    const remessa::Gerado r = cnab240::GeraBancoDoBrasil(Entrada(Convenio001(), {f, g}));
    ASSERT_TRUE(r) << r.recusa.toStdString();
    const QStringList l = linhasDe(r.bytes);
    EXPECT_EQ(l[2].mid(43, 30), "JOAO DA CONCEICAO" + b(13));
    // The tilde is dropped from à but kept on Ñ, so the same name shows both rules.
    EXPECT_EQ(l[3].mid(43, 30), u("SEBASTIAO ÑANDU") + b(15));
    // Looks at the raw bytes, where Ñ must be the single byte D1 of Windows-1252. The literal is
    // split because a hex escape takes in all the hex digits that follow, and the A of ANDU is
    // one.
    EXPECT_TRUE(r.bytes.contains("SEBASTIAO \xD1" "ANDU"));
}

TEST(RemessaBradesco, TheWholeFileFromThePartsTables) {
    // The two codes are different so that a swap shows: the first belongs in the header at column
    // 32, the second in the payee record at 68.
    const bradesco::Razoes razoes{"11111", "22222"};
    const remessa::Gerado g = bradesco::GeraRemessaBradesco(Entrada(Convenio003(), {Sebastiao()}), razoes);
    ASSERT_TRUE(g) << g.recusa.toStdString();
    const QStringList l = linhasDe(g.bytes);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0], linha(200, {{1, "0"}, {2, "1"}, {3, "REMESSA"}, {10, "03"}, {12, "CREDITO C/C    "},
                                {27, "01234"}, {32, "11111"}, {37, "0033333"}, {44, "3"}, {45, b(2)}, {47, "12345"},
                                {52, "PREFEITURA" + b(15)}, {77, "237"}, {80, "BRADESCO" + b(7)}, {95, "05062019"},
                                {103, "01600"}, {108, "BPI"}, {111, "10062019"}, {119, " "}, {120, "N"},
                                {121, b(74)}, {195, "000001"}}));
    // Fields narrower than the stored ones keep the right-hand digits: the account takes 7 columns
    // and the registration 6, so 00000005 becomes 000005. The amount 1.876,43 is 0000000187643,
    // and the name keeps its accents, unlike in the Banco do Brasil file.
    EXPECT_EQ(l[1], linha(200, {{1, "1"}, {2, b(61)}, {63, "02345"}, {68, "22222"}, {73, "1234567"}, {80, "8"},
                                {81, b(2)}, {83, u("SEBASTIÃO ÑANDU") + b(23)}, {121, "000005"},
                                {127, "0000000187643"}, {140, "298"}, {143, b(52)}, {195, "000002"}}));
    // The total of the single payee equals its amount. The last field numbers the records through
    // the whole file, so the trailer is 3 here.
    EXPECT_EQ(l[2], linha(200, {{1, "9"}, {2, "0000000187643"}, {15, b(180)}, {195, "000003"}}));
    // The name as Windows-1252 bytes at 83-120.
    const QByteArray detalhe = g.bytes.mid(202, 200);
    // The payee record starts at byte 202: 200 columns of header and a two-byte line end. Checking
    // bytes proves the encoding, which the decoded lines above cannot.
    EXPECT_EQ(detalhe.mid(82, 38), QByteArray("SEBASTI\xC3O \xD1" "ANDU") + QByteArray(23, ' '));
}

TEST(RemessaBradesco, EmptyListAndLongNames) {
    const bradesco::Razoes razoes{"11111", "22222"};
    remessa::Gerado g = bradesco::GeraRemessaBradesco(Entrada(Convenio003(), {}), razoes);
    ASSERT_TRUE(g) << g.recusa.toStdString();
    QStringList l = linhasDe(g.bytes);
    ASSERT_EQ(l.size(), 2);
    // With no payees the trailer follows the header directly, carrying a zero total and record
    // number 2.
    EXPECT_EQ(l[1], "9" + z(13) + b(180) + "000002");

    remessa::Favorecido f = Lucas();
    f.NOME = u("JOSÉ DA SILVA XAVIER DE ALBUQUERQUE MARANHÃO");   // 44 characters
    f.COD_FUNCIONARIO = "00001234";
    g = bradesco::GeraRemessaBradesco(Entrada(Convenio003(), {f}), razoes);
    ASSERT_TRUE(g) << g.recusa.toStdString();
    l = linhasDe(g.bytes);
    // The name field has 38 columns, so the last word, MARANHÃO, keeps just its first two letters.
    // The next field must still start at column 121.
    EXPECT_EQ(l[1].mid(82, 38), u("JOSÉ DA SILVA XAVIER DE ALBUQUERQUE MA"));
    EXPECT_EQ(l[1].mid(120, 6), "001234");
}

TEST(Remessas, RefusalsGiveTheirMessageAndNoFile) {
    // The heading shared by nearly all the refusals; the carriage return separates it from the
    // lines that name the offenders.
    const QString c = u("Atenção, procedimento cancelado!\r");
    using Muda = std::function<void(remessa::Entrada&)>;
    // One row spoils one thing in an otherwise valid input. The flag picks both the writer and the
    // sample agreement and payees, so a change must fit the payees of its bank: index 1 is Maria
    // in the Banco do Brasil input.
    struct C {
        const char* what;
        bool bradesco;
        Muda muda;
        QString mensagem;
    } cases[] = {
        {"agreement of another bank (BB)", false, [](auto& e) { e.convenio = Convenio003(); },
         c + u("O convênio 003 é do banco 237; este arquivo é do banco 001.")},
        {"agreement of another bank (Bradesco)", true, [](auto& e) { e.convenio = Convenio001(); },
         c + u("O convênio 001 é do banco 001; este arquivo é do banco 237.")},
        {"missing agency digit", false, [](auto& e) { e.convenio.AGENCIA_DIGITO.clear(); },
         c + u("Convênio 001: AGENCIA_DIGITO vazio")},
        {"short agreement account", false, [](auto& e) { e.convenio.CONTACORRENTE = "67890"; },
         c + u("Convênio 001: CONTACORRENTE \"67890\" não tem as 12 posições guardadas")},
        {"empty account", false, [](auto& e) { e.favorecidos[0].BANCO_CONTA.clear(); },
         c + u("00000001 - ANA SOUZA: conta vazia ou zerada")},
        {"agency 00000", false, [](auto& e) { e.favorecidos[1].BANCO_AGENCIA = "00000"; },
         c + u("00000004 - MARIA DA CONCEIÇÃO DOS ANJOS ARAÚJO: agência vazia ou zerada")},
        {"a name with Ł", false, [](auto& e) { e.favorecidos[0].NOME = u("ANA ŁUKASZ"); },
         c + u("00000001 - ANA ŁUKASZ: o nome tem o caractere “Ł” (U+0141), que não existe em Windows-1252")},
        {"an account too long", false, [](auto& e) { e.favorecidos[0].BANCO_CONTA = "0000123456789"; },
         c + u("00000001 - ANA SOUZA: BANCO_CONTA \"0000123456789\": não cabe em 12 posições")},
        {"a Bradesco account 123451234567", true, [](auto& e) { e.favorecidos[0].BANCO_CONTA = "123451234567"; },
         c + u("00000005 - SEBASTIÃO ÑANDU: conta \"123451234567\": o arquivo leva só as posições 6 a 12")},
        {"Bradesco empty account digit", true, [](auto& e) { e.favorecidos[0].BANCO_CONTA_DIGITO.clear(); },
         c + u("00000005 - SEBASTIÃO ÑANDU: dígito da conta vazio")},
        {"Bradesco registration 10000005", true, [](auto& e) { e.favorecidos[0].COD_FUNCIONARIO = "10000005"; },
         c + u("10000005 - SEBASTIÃO ÑANDU: matrícula \"10000005\": o arquivo leva só as posições 3 a 8")},
        {"payment date 31/02/2019", false, [](auto& e) { e.pagamento = "31022019"; },
         c + u("Data prevista para pagamento inválida: 31/02/2019")},
        {"payment date not numeric", true, [](auto& e) { e.pagamento = "1O062019"; },
         c + u("Data prevista para pagamento inválida: 1O/06/2019")},
        {"agreement number 12345", true, [](auto& e) { e.convenio.EMPRESA_NUMEROCONVENIO = "12345"; },
         u("Convênio inválido, Procedimento cancelado!")},
        {"a negative net", false, [](auto& e) { e.favorecidos[0].LIQUIDO = Decimal::parse("-1,00"); },
         c + u("00000001 - ANA SOUZA: LIQUIDO \"-1.00\": valor negativo")},
    };
    for (const C& k : cases) {
        // A new input is built for each row, so one row's damage cannot reach the next.
        remessa::Entrada e = k.bradesco ? Entrada(Convenio003(), {Sebastiao(), Lucas()}) : Entrada(Convenio001(), {Ana(), Maria()});
        k.muda(e);
        const remessa::Gerado g = k.bradesco ? bradesco::GeraRemessaBradesco(e, {"11111", "22222"}) : cnab240::GeraBancoDoBrasil(e);
        EXPECT_FALSE(g) << k.what;
        EXPECT_TRUE(g.bytes.isEmpty()) << k.what;
        // The message is compared whole: an extra offender or a second complaint about the same
        // payee would fail the row. Names are quoted with their accents and uncut, as stored and
        // not as the file would carry them.
        EXPECT_EQ(g.recusa, k.mensagem) << k.what;
    }
}

// A name stored from a sheet with a line break split its record in two (the
// Banco do Brasil file had 7 lines, not 6); a tab or a NUL went in as it was.
TEST(Remessas, AControlCharacterInAPayeeOrTheAgreementIsRefusedNamingItAndNoFile) {
    const QString c = u("Atenção, procedimento cancelado!\r");
    for (const testsupport::Controle& k : testsupport::Controles()) {
        for (const bool bradesco : {false, true}) {
            const std::string what = std::string(k.nome) + (bradesco ? " Bradesco" : " BB");
            // Uses EXPECT and not ASSERT, because a fatal assertion returns void and this lambda
            // returns the message. The checks that no file came out therefore run for each input
            // passed through it.
            auto recusa = [&](const remessa::Entrada& e) {
                const remessa::Gerado g =
                    bradesco ? bradesco::GeraRemessaBradesco(e, {"11111", "22222"}) : cnab240::GeraBancoDoBrasil(e);
                EXPECT_FALSE(g) << what;
                EXPECT_TRUE(g.bytes.isEmpty()) << what;
                return g.recusa.toStdString();
            };
            const remessa::Entrada limpa = bradesco ? Entrada(Convenio003(), {Lucas()}) : Entrada(Convenio001(), {Ana()});
            // Taken from the untouched payee, because the message is expected to show an ordinary
            // space where the control character stood.
            const QString quem = limpa.favorecidos[0].COD_FUNCIONARIO + " - " + limpa.favorecidos[0].NOME + ": ";

            remessa::Entrada e = limpa;
            const QString nome = e.favorecidos[0].NOME;
            // Splits the name at its first space and puts the control character in place of that
            // space, so the text shown in the message reads like the clean name.
            e.favorecidos[0].NOME = k.entre(nome.section(' ', 0, 0), nome.section(' ', 1));
            EXPECT_EQ(recusa(e), (c + quem + u("o nome ") + u(k.motivo)).toStdString()) << what;

            // The account digit, a field of its own.
            e = limpa;
            // Nothing follows the character here, so it ends the field and the message shows the
            // value as 9 and a space.
            e.favorecidos[0].BANCO_CONTA_DIGITO = k.entre("9", "");
            EXPECT_EQ(recusa(e), (c + quem + u("BANCO_CONTA_DIGITO \"9 \": ") + u(k.motivo)).toStdString()) << what;

            // The agreement's own texts.
            e = limpa;
            e.convenio.CONTACORRENTE_DIGITO = k.entre("1", "");
            // Only searched for, not compared whole, so the refusal may hold other text around
            // this line. The code comes from the agreement because the two banks use different
            // ones.
            EXPECT_NE(recusa(e).find(u("Convênio %1: CONTACORRENTE_DIGITO \"1 \": %2").arg(e.convenio.COD_CONVENIO, u(k.motivo)).toStdString()),
                      std::string::npos)
                << what;
            if (!bradesco) {   // the Bradesco header carries no name
                e = limpa;
                e.convenio.EMPRESA = k.entre("PREFEITURA", "DE EXEMPLO");
                EXPECT_NE(recusa(e).find((u("Convênio 001: EMPRESA \"PREFEITURA DE EXEMPLO\": ") + u(k.motivo)).toStdString()),
                          std::string::npos)
                    << what;
            }
        }
    }
}

TEST(Remessas, OffendersAreListedTwentyThenTheRest) {
    std::vector<remessa::Favorecido> muitos;
    // Registrations run from 00000001 to 00000023, padded to eight digits, so the position of a
    // payee in the message can be read from its number. An account made up of zeros is refused in
    // the same way as an empty one.
    for (int i = 1; i <= 23; ++i) {
        remessa::Favorecido f = Ana();
        f.COD_FUNCIONARIO = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
        f.BANCO_CONTA = "000000000000";
        muitos.push_back(f);
    }
    const remessa::Gerado g = cnab240::GeraBancoDoBrasil(Entrada(Convenio001(), muitos));
    const QStringList l = g.recusa.split(QLatin1Char('\r'));
    // 22 pieces: the heading, 20 payees and the closing count. That count is 23 - 20 = 3.
    ASSERT_EQ(l.size(), 22);
    EXPECT_EQ(l[1], u("00000001 - ANA SOUZA: conta vazia ou zerada"));
    EXPECT_EQ(l[20], u("00000020 - ANA SOUZA: conta vazia ou zerada"));
    EXPECT_EQ(l[21], "e mais 3");
}

TEST(RemessaBradesco, MissingOrBadLedgerCodesAreRefusedNamingTheKey) {
    // An empty code, one of four digits and one with a letter. Each pair has a single bad code, so
    // the refusal can be tied to one key.
    for (const bradesco::Razoes& r : {bradesco::Razoes{"", "22222"}, bradesco::Razoes{"1111", "22222"},
                                      bradesco::Razoes{"11111", "2222A"}}) {
        const remessa::Gerado g = bradesco::GeraRemessaBradesco(Entrada(Convenio003(), {Lucas()}), r);
        EXPECT_FALSE(g);
        // When the first code has its five characters it is the good one, and the second is to
        // blame: with 11111 and 2222A the message must name the payee key.
        EXPECT_TRUE(g.recusa.contains(r.empresa.size() == 5 ? "RazaoContaFavorecidoBradesco" : "RazaoContaEmpresaBradesco"))
            << g.recusa.toStdString();
    }
}

TEST(RemessaCnab240, WithSegmentBThePairsAreNumberedTogether) {
    // A dialect that sends segment B after each A, as the Caixa files do.
    cnab240::Dialeto d = cnab240::BancoDoBrasil();
    // The fields cover the 240 columns without a gap: 3 + 5 + 5 + 1 + 226. The number uses the
    // kSequencial name, so the writer fills it with its running count, and the B at column 14 sits
    // where segment A has its letter.
    d.segmentoB = fixedrec::Layout(
        "teste: segmento B", 240,
        {{"EMPRESA_BANCO_CODIGO", 1, 3, fixedrec::Kind::Text}, {"4-8", 4, 5, fixedrec::Kind::Literal, 0, "00013"},
         {cnab240::kSequencial, 9, 5, fixedrec::Kind::ZerosLeft, fixedrec::Digits},
         {"14", 14, 1, fixedrec::Kind::Literal, 0, "B"}, {"15-240", 15, 226, fixedrec::Kind::Literal, 0, QString(226, ' ')}});
    const remessa::Gerado g = cnab240::Escreve(d, Entrada(Convenio001(), {Ana(), Maria()}));
    ASSERT_TRUE(g) << g.recusa.toStdString();
    const QStringList l = linhasDe(g.bytes);
    ASSERT_EQ(l.size(), 8);
    QStringList segmentos;
    // Records 2 to 5 are the payee segments, after the two headers. Six characters from column 9
    // take the number and the segment letter together, so both order and numbering are checked.
    for (int i = 2; i < 6; ++i) segmentos << l[i].mid(8, 6);
    EXPECT_EQ(segmentos, (QStringList{"00001A", "00002B", "00003A", "00004B"}));
    EXPECT_EQ(l[6].mid(17, 6), "000006");   // 2N + 2
    EXPECT_EQ(l[7].mid(23, 6), "000008");   // 2N + 4
    // The second segment adds records but no money: the total is the same as in the file without
    // it.
    EXPECT_EQ(l[6].mid(23, 18), "000000000000244507");
}

}  // namespace test_Escritores
