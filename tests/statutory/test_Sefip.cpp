/*
 * Checks the SEFIP writer by comparing its fixed-width records with expected ones, either whole or
 * cut to a single field. Most tests take a fresh copy of the shared example input, change what the
 * case is about and hand it to Escreve, which returns the bytes in memory, or to Grava, which also
 * takes a folder and a sink. Accepted runs are split into lines and read by index, so the order of
 * the records is part of what is tested. Refused runs must give the exact message and no bytes,
 * and must leave an earlier SEFIP.RE in the folder untouched. The rules for leaves, pay,
 * thirteenth salary, shared INSS and form dates are also tested directly on their own functions.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <functional>

#include "statutory/EntradaSefip.h"
#include "statutory/LinhaSefip.h"
#include "support/Controles.h"
#include "support/SinkFalho.h"

namespace test_Sefip {

using namespace sefip;
using namespace exemplo_sefip;
using namespace linha_sefip;

namespace {

// EXPECT rather than ASSERT, because an ASSERT cannot return from a function that has a result.
// After a refusal the caller still gets whatever lines the bytes hold, so a test should check the
// size before it indexes the list.
QStringList gera(const Entrada& e) {
    const Gerado g = Escreve(e);
    EXPECT_TRUE(g) << g.recusa.toStdString();
    return linhasDe(g.bytes);
}

// positions first..first+width-1 of a record, as the tables count them
QString campo(const QString& linha, int first, int width) { return linha.mid(first - 1, width); }

// The expected record 00, given as pairs of 1-based position and text. Only the competence and the
// FGTS and social-security indicators and dates vary; everything else must match the example
// input. The dates are 8 characters wide, so a missing one is passed as b(8) to keep the columns
// in place.
QString registro00(const char* competencia, const char* fgts, const QString& dataFgts, const char* prev,
                   const QString& dataPrev) {
    // Each text has to end where the next position begins: the competence takes 292 to 297, "115"
    // takes 298 to 300, and the 18 blanks from 342 end just before the closing "*" at 360. A
    // change in one width must be matched in its neighbours.
    return linha({{1, "00"}, {3, b(51)}, {54, "1"}, {55, "1"}, {56, kCnpj}, {70, pad("JOSE DA SILVA", 30)},
                  {100, pad("MARIA", 20)}, {120, pad("RUA B, 20", 50)}, {170, pad("FAROL", 20)}, {190, "57050100"},
                  {198, pad("MACEIO", 20)}, {218, "AL"}, {220, "  8299991234"}, {232, pad("rh@exemplo.al.gov.br", 60)},
                  {292, competencia}, {298, "115"}, {301, fgts}, {302, " "}, {303, dataFgts}, {311, prev},
                  {312, dataPrev}, {320, b(7)}, {327, "1"}, {328, kCnpj}, {342, b(18)}, {360, "*"}});
}

// The expected record 10. The parameters are the alteration flag at 214 and two 15-digit amounts
// in centavos, family allowance at 235 and maternity at 250. The "20" at 215 is the RAT with one
// implied decimal, so it stands for 2,0.
QString registro10(const char* alteracao, const QString& familia, const QString& maternidade) {
    return linha({{1, "10"}, {3, "1"}, {4, kCnpj}, {18, z(36)}, {54, pad("PREFEITURA MUNICIPAL DE EXEMPLO", 40)},
                  {94, pad("RUA DA CONCEICAO, 100", 50)}, {144, pad("CENTRO", 20)}, {164, "57000000"},
                  {172, pad("MACEIO", 20)}, {192, "AL"}, {194, "  8233334444"}, {206, "N"}, {207, "8411600"},
                  {214, alteracao}, {215, "20"}, {217, "0"}, {218, "1"}, {219, "582"}, {222, "0000"}, {226, "2402"},
                  {230, b(5)}, {235, familia}, {250, maternidade}, {265, z(15)}, {280, "0"}, {281, z(14)}, {295, b(3)},
                  {298, b(4)}, {302, b(9)}, {311, z(45)}, {356, b(4)}, {360, "*"}});
}

}  // namespace

TEST(SefipArquivo, MonthlyFileRecordByRecordFromTheTables) {
    const QStringList l = gera(entrada());
    // Records 00, 10 and 12, then each worker's record 30 followed by his records 32, then record
    // 90: 3 + (1 + 2) + (1 + 1) + 1 = 9. ASSERT stops the test here, because the lines below index
    // up to l[8].
    ASSERT_EQ(l.size(), 9);
    EXPECT_EQ(l[0], registro00("201903", "1", b(8), "1", b(8)));
    // Both totals are in centavos padded to 15 digits: 40,00 of family allowance becomes 4000 and
    // 1.500,00 of maternity becomes 150000.
    EXPECT_EQ(l[1], registro10("A", "000000000004000", "000000000150000"));
    EXPECT_EQ(l[2], kRegistro12);
    // 2.500,00 + 1.000,00 + 40,00 of credits less the 40,00 of family allowance.
    EXPECT_EQ(l[3], registro30("12345678901", "01022010", "12", "ANTONIO PEREIRA", "00000000001", b(7), b(5), b(8),
                               "10051980", "04110", QStringLiteral("000000000350000"), QStringLiteral("000000000100000"), "  ", z(15)));
    EXPECT_EQ(l[4], registro32("12345678901", "01022010", "12", "ANTONIO PEREIRA", "P1", "20022019"));
    EXPECT_EQ(l[5], registro32("12345678901", "01022010", "12", "ANTONIO PEREIRA", "P1", "10032019"));
    EXPECT_EQ(l[6], registro30("98765432109", "15062018", "01", "MARIA DAS DORES", "00000000002", "0000123", "00012",
                               "01012015", "31121990", "00041", "000000000000007", z(15), "05",
                               z(15)));
    EXPECT_EQ(l[7], registro32("98765432109", "15062018", "01", "MARIA DAS DORES", "Q1", "05032019"));
    EXPECT_EQ(l[8], kRegistro90);
    const QByteArray bytes = Escreve(entrada()).bytes;
    // As many line ends as records, so the last record is closed by CR LF too.
    EXPECT_EQ(bytes.count("\r\n"), 9);
}

TEST(SefipArquivo, ThirteenthSalaryFileDiffersWhereItsTableSays) {
    Entrada e = entrada();
    e.variante = Variante::Decimo;
    // The month and the variant are separate inputs and nothing here derives one from the other. A
    // thirteenth-salary case has to set both.
    e.mes = QStringLiteral("13");
    e.escolhas.Campo1 = QStringLiteral("2 - GRF em atraso");
    e.escolhas.Data_FGTS = QStringLiteral("15/01/2020");
    e.percentual = 80;
    const QStringList l = gera(e);
    ASSERT_EQ(l.size(), 6);   // no records 32
    // The competence takes 13 as its month. The FGTS indicator is blank even though a late payment
    // was chosen, yet its date is still written, unlike the monthly file, where the indicator
    // carries the digit of the choice.
    EXPECT_EQ(l[0], registro00("201913", " ", QStringLiteral("15012020"), "1", b(8)));
    // The thirteenth file has the flag N and zeros in both amounts, although the workers are the
    // same ones that give 40,00 and 1.500,00 in the monthly file.
    EXPECT_EQ(l[1], registro10("N", z(15), z(15)));
    EXPECT_EQ(l[2], kRegistro12);
    // Blanks stay as typed; (3.540,00 × 80 %) − 40,00 = 2.792,00 in field 22 only.
    EXPECT_EQ(l[3], registro30("12345678901", "01022010", "12", QStringLiteral("ANTONIO  PEREIRA"), "00000000001", b(7),
                               b(5), b(8), "10051980", "04110", z(15), z(15), "  ",
                               "000000000279200"));
    EXPECT_EQ(campo(l[4], 232, 15), QStringLiteral("000000000000006"));   // 0,07 × 80 % = 0,056
    EXPECT_EQ(l[5], kRegistro90);
}

TEST(SefipArquivo, EmptySelectionGivesFourRecords) {
    Entrada e = entrada();
    e.trabalhadores.clear();
    const QStringList l = gera(e);
    // Without workers only the records 00, 10, 12 and 90 remain. An empty selection is accepted,
    // not refused, and the amounts of record 10 drop to zero because they are summed from the
    // workers.
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[1], registro10("A", z(15), z(15)));
    EXPECT_EQ(l[3], kRegistro90);
}

TEST(SefipArquivo, MixedWriterAndIndicators) {
    Entrada e = entrada();
    // One worker marked S is enough to make the whole month mixed; a null mark takes it back to
    // the plain monthly variant.
    e.trabalhadores[1].FGTS = QStringLiteral("S");
    EXPECT_EQ(VarianteMensal(e.trabalhadores), Variante::MensalMisto);
    e.trabalhadores[1].FGTS = QString();
    EXPECT_EQ(VarianteMensal(e.trabalhadores), Variante::Mensal);
    // Set by hand, since no worker is marked S any longer. The writer follows the variant it is
    // given, so the caller has to choose it beforehand.
    e.variante = Variante::MensalMisto;
    e.escolhas.Campo1 = QStringLiteral("3 - GRF em atraso - Ação Fiscal");
    e.escolhas.Data_FGTS = QStringLiteral("02/04/2019");
    e.escolhas.Campo2 = QStringLiteral("2 - Em atraso");
    e.escolhas.Data_Previdencia = QStringLiteral("11/04/2019");
    // Only the leading digit of the choice reaches the file: the 9 lands at position 302, between
    // the FGTS indicator and its date.
    e.escolhas.Campo3 = QStringLiteral("9 - Confirmação Informações anteriores - Rec/Decl ao FGTS e Decl à Previdência ");
    const QStringList l = gera(e);
    EXPECT_EQ(campo(l[1], 214, 1), QStringLiteral("N"));
    // FGTS indicator, modality, FGTS date, social-security indicator and date
    EXPECT_EQ(campo(l[0], 301, 19), QStringLiteral("3902042019211042019"));
    // "3 - Não gera GPS": the date is asked by the form but not written.
    e.escolhas.Campo2 = QStringLiteral("3 - Não gera GPS");
    // Data_Previdencia still holds 11/04/2019 from above, so the eight blanks come from the choice
    // of 3 and not from a missing date.
    EXPECT_EQ(campo(gera(e)[0], 311, 9), QStringLiteral("3") + b(8));
}

// One field of one record, for the Part's edge cases.
struct CasoCampo {
    const char* nome;
    // Applied to a fresh example input for each case, so that no change leaks into the next one.
    std::function<void(Entrada&)> muda;
    int registro;   // line index
    // The position is 1-based, as campo expects, while registro above is a 0-based index into the
    // lines.
    int first, width;
    QString esperado;
};

TEST(SefipArquivo, EdgeCasesOfTheLayout) {
    const QString nome55 = QStringLiteral("SECRETARIA MUNICIPAL DE EDUCAÇÃO DE SÃO JOSÉ DA LAJE AL");
    // Guards the test data itself: if an edit shortened the name to 40 or less, the case below
    // would no longer show any cut.
    ASSERT_EQ(nome55.size(), 55);
    const CasoCampo casos[] = {
        {"company name of 55 cut to 40, accents out", [&](Entrada& e) { e.empresa.EMPRESA = nome55; }, 1, 54, 40,
         QStringLiteral("SECRETARIA MUNICIPAL DE EDUCACAO DE SAO ")},
        {"CPF registration in field 5", [](Entrada& e) { e.empresa.INSCRICAO_RESPONSAVEL = QStringLiteral("52998224725"); }, 0, 56,
         14, QStringLiteral("   52998224725")},
        {"CPF registration in field 24", [](Entrada& e) { e.empresa.INSCRICAO_RESPONSAVEL = QStringLiteral("529.982.247-25"); }, 0,
         328, 14, QStringLiteral("   52998224725")},
        {"category 12 keeps its card out", [](Entrada&) {}, 3, 135, 12, b(12)},
        {"category 13 gets no option date",
         [](Entrada& e) { e.trabalhadores[1].CATEGORIA_SEFIP = QStringLiteral("13 - TRABALHADOR AVULSO"); }, 6, 147, 8, b(8)},
        {"category 01 gets its option date", [](Entrada&) {}, 6, 147, 8, QStringLiteral("01012015")},
        // The occurrence takes two digits, whatever form is stored.
        {"occurrence 5", [](Entrada&) {}, 6, 200, 2, QStringLiteral("05")},
        {"occurrence stored as \" 5\"", [](Entrada& e) { e.trabalhadores[1].OCORRENCIA = QStringLiteral(" 5"); }, 6, 200, 2,
         QStringLiteral("05")},
        {"occurrence 05", [](Entrada& e) { e.trabalhadores[1].OCORRENCIA = QStringLiteral("05"); }, 6, 200, 2,
         QStringLiteral("05")},
        {"empty occurrence", [](Entrada&) {}, 3, 200, 2, b(2)},
        {"CBO 41", [](Entrada&) {}, 6, 163, 5, QStringLiteral("00041")},
        {"CBO 4110.10", [](Entrada&) {}, 3, 163, 5, QStringLiteral("04110")},
        {"empty CBO", [](Entrada& e) { e.trabalhadores[0].CBO.clear(); }, 3, 163, 5, QStringLiteral("00000")},
        {"0,07", [](Entrada&) {}, 6, 168, 15, QStringLiteral("000000000000007")},
        {"zero", [](Entrada& e) { e.trabalhadores[1].rubricas.clear(); }, 6, 168, 15, z(15)},
        {"movement Y", [](Entrada& e) { e.trabalhadores[0].afastamentos[0].MOVIMENTO_SEFIP = QStringLiteral("Y"); }, 4, 124, 2,
         QStringLiteral("Y ")},
        {"name over 70 cut", [](Entrada& e) { e.trabalhadores[0].SERVIDOR = QString(75, QLatin1Char('A')); }, 3, 54, 70,
         QString(70, QLatin1Char('A'))},
        {"telephone of eleven digits", [](Entrada& e) { e.empresa.TELEFONE_EMPRESA = QStringLiteral("(82) 99999-4444"); }, 1,
         194, 12, QStringLiteral(" 82999994444")},
        {"empty telephone", [](Entrada& e) { e.empresa.TELEFONE_RESPONSAVEL.clear(); }, 0, 220, 12, b(12)},
        {"CEP stored without its dash", [](Entrada& e) { e.empresa.CEP_EMPRESA = QStringLiteral("57000001"); }, 1, 164, 8,
         QStringLiteral("57000001")},
        {"RAT 1,5", [](Entrada& e) { e.rat = Decimal::parse(QStringLiteral("1.5")); }, 1, 215, 2, QStringLiteral("15")},
        {"RAT 0,5", [](Entrada& e) { e.rat = Decimal::parse(QStringLiteral("0.5")); }, 1, 215, 2, QStringLiteral("05")},
        {"RAT 9,99", [](Entrada& e) { e.rat = Decimal::parse(QStringLiteral("9.99")); }, 1, 215, 2, QStringLiteral("99")},
    };
    for (const CasoCampo& c : casos) {
        Entrada e = entrada();
        c.muda(e);
        const QStringList l = gera(e);
        // Keeps the index below in range. A failure here leaves the whole test, so the cases after
        // it do not run.
        ASSERT_GT(l.size(), c.registro) << c.nome;
        EXPECT_EQ(campo(l[c.registro], c.first, c.width), c.esperado) << c.nome;
        // Checks each record and not just the one under test, because a field written too long or
        // too short would move everything behind it.
        for (const QString& r : l) EXPECT_EQ(r.size(), 360) << c.nome;
    }
}

TEST(SefipArquivo, MaternityReturnsAsZ1) {
    Entrada e = entrada();
    e.trabalhadores[1].afastamentos = {{true, {}, QDate(2018, 11, 20), QDate(2019, 3, 20)}};
    const QStringList l = gera(e);
    EXPECT_EQ(campo(l[7], 124, 10), QStringLiteral("Q120112018"));
    EXPECT_EQ(campo(l[8], 124, 10), QStringLiteral("Z120032019"));
}

TEST(SefipMovimentos, WhichLeavesAMonthDeclares) {
    // Movimentos is given only the last day of the month. A leave counts when it starts on or
    // before that day and did not end before the month began; its start is declared whatever its
    // age, its return only if it falls within the month.
    const QDate dt1(2019, 3, 31);
    struct Caso {
        const char* nome;
        Afastamento a;
        std::vector<Movimento> esperado;
    };
    // The edges are tested to the day: an end on 31/03 still gives a return, one on 01/04 gives
    // only the start, and one on 28/02 drops the leave altogether. A null QDate as the end means
    // the leave is still open.
    const Caso casos[] = {
        {"started before, ended within", {false, "P2", QDate(2019, 1, 5), QDate(2019, 3, 4)},
         {{"P2", QDate(2019, 1, 5)}, {"P2", QDate(2019, 3, 4)}}},
        {"started and ended within", {false, "X", QDate(2019, 3, 2), QDate(2019, 3, 31)},
         {{"X", QDate(2019, 3, 2)}, {"X", QDate(2019, 3, 31)}}},
        {"open", {false, "P1", QDate(2018, 5, 1), QDate()}, {{"P1", QDate(2018, 5, 1)}}},
        {"runs past the month", {false, "P3", QDate(2019, 2, 1), QDate(2019, 4, 1)}, {{"P3", QDate(2019, 2, 1)}}},
        {"closed in an earlier month", {false, "P1", QDate(2018, 5, 1), QDate(2019, 2, 28)}, {}},
        {"starts after the month", {false, "P1", QDate(2019, 4, 1), QDate()}, {}},
        {"maternity closed earlier", {true, {}, QDate(2018, 9, 1), QDate(2018, 12, 29)}, {}},
        {"maternity open", {true, {}, QDate(2019, 1, 1), QDate()}, {{"Q1", QDate(2019, 1, 1)}}},
    };
    for (const Caso& c : casos) EXPECT_EQ(Movimentos({c.a}, dt1), c.esperado) << c.nome;

    // Maternity first, then the other leaves; starts before returns; by date, then code.
    const std::vector<Afastamento> varios = {
        {false, "P2", QDate(2019, 3, 10), QDate(2019, 3, 12)},
        {false, "P1", QDate(2019, 3, 10), QDate(2019, 3, 11)},
        {true, {}, QDate(2019, 3, 20), QDate()},
        {false, "Y", QDate(2019, 1, 10), QDate()},
    };
    // Q1 comes first although its start, 20/03, is the latest date of all. P1 and P2 both start on
    // 10/03 and are put in code order, although the input lists P2 first. The returns of 11/03 and
    // 12/03 follow all the starts; Q1 and Y are open and have none.
    const std::vector<Movimento> esperado = {
        {"Q1", QDate(2019, 3, 20)}, {"Y", QDate(2019, 1, 10)},  {"P1", QDate(2019, 3, 10)},
        {"P2", QDate(2019, 3, 10)}, {"P1", QDate(2019, 3, 11)}, {"P2", QDate(2019, 3, 12)},
    };
    EXPECT_EQ(Movimentos(varios, dt1), esperado);
    // Only maternity changes its code on return; the other leaves repeat the code they started
    // with, as P1 does.
    EXPECT_EQ(CodigoDeRetorno(QStringLiteral("Q1")), QStringLiteral("Z1"));
    EXPECT_EQ(CodigoDeRetorno(QStringLiteral("P1")), QStringLiteral("P1"));
}

TEST(SefipSomas, ExactAmounts) {
    using exemplo_sefip::rubrica;
    struct Caso {
        const char* nome;
        std::vector<Rubrica> rubricas;
        int percentual;
        qint64 centavos;   // after the record's rounding
    };
    // The percentage is applied to all the credits, family allowance included, and the allowance
    // is then taken off in full: (960,00 + 40,00) × 50 % − 40,00 = 460,00. Taking it off first
    // would give 480,00. Rows of type D are left out, while a credit with a negative value does
    // lower the sum: 1.000,00 − 200,00 = 800,00.
    const Caso casos[] = {
        {"50 % with 40,00 of family allowance", {rubrica("101", "C", 96000), rubrica("898", "C", 4000)}, 50, 46000},
        {"deductions do not count", {rubrica("101", "C", 100000), rubrica("998", "D", 11000)}, 100, 100000},
        {"a DEDUZSEFIP row lowers the sum", {rubrica("101", "C", 100000), rubrica("150", "C", -20000)}, 100, 80000},
        {"0,01 at 50 % rounds half away from zero", {rubrica("101", "C", 1)}, 50, 1},
        {"thirteenth at 100 %", {rubrica("200", "C", 150000), rubrica("995", "D", 13500)}, 100, 150000},
        {"thirteenth at 80 %", {rubrica("200", "C", 150000), rubrica("995", "D", 13500)}, 80, 120000},
        {"0,03 at 50 % is 0,015", {rubrica("101", "C", 3)}, 50, 2},
    };
    for (const Caso& c : casos) {
        Trabalhador t;
        t.rubricas = c.rubricas;
        EXPECT_EQ(Remuneracao(t, c.percentual).cents(), c.centavos) << c.nome;
    }
    Trabalhador t = antonio();
    EXPECT_EQ(DecimoMensal(t).cents(), 100000);
    // Clearing rubricasC alone brings the amount to zero, so the monthly thirteenth is read from
    // that list and not from rubricas, which Remuneracao uses.
    t.rubricasC.clear();
    EXPECT_EQ(DecimoMensal(t).cents(), 0);
}

// One insured's withheld INSS shared by his records' pay: the shares add up
// to what was withheld, to the cent, whatever the rounding.
TEST(SefipDescontado, SharesAddUpToWhatWasWithheld) {
    struct Caso {
        const char* nome;
        qint64 retido;
        std::vector<qint64> remuneracoes;
        // Index into remuneracoes of the bond that takes the remainder.
        size_t detentor;
        std::vector<qint64> esperado;
    };
    // Every bond but the holder gets its rounded share and the holder gets what is left. With
    // 400,01 over 3.500,00 and 1.500,00, the second share is 120,003, written 120,00, and the
    // holder keeps 280,01. With 3 centavos over two equal pays, 1,5 each would round to 2 and 2
    // and leave the holder with −1, so both are cut to 1. When no pay is positive there is nothing
    // to divide by, and the holder takes the whole.
    const Caso casos[] = {
        {"120,003 on the second bond, the cent on the main one", 40001, {350000, 150000}, 0, {28001, 12000}},
        {"half a cent rounds away from zero, the holder takes the rest", 10001, {100000, 100000}, 0, {5000, 5001}},
        {"the second bond holds the row", 10001, {100000, 100000}, 1, {5001, 5000}},
        {"no pay at all: the whole on the holder", 5000, {0, 0}, 1, {0, 5000}},
        {"a negative pay weighs nothing", 9000, {-5000, 300000}, 0, {0, 9000}},
        {"rounded shares would leave the holder below zero: cut instead", 3, {0, 100, 100}, 0, {1, 1, 1}},
        {"nothing withheld", 0, {100000, 50000}, 0, {0, 0}},
    };
    for (const Caso& c : casos) {
        std::vector<Decimal> remuneracoes;
        for (qint64 r : c.remuneracoes) remuneracoes.push_back(Decimal::fromCents(r));
        const std::vector<Decimal> partes = RateiaDescontado(Decimal::fromCents(c.retido), remuneracoes, c.detentor);
        std::vector<qint64> centavos;
        // Compared in centavos, so that a failed case shows whole numbers that can be added up by
        // hand.
        for (const Decimal& p : partes) centavos.push_back(p.cents());
        EXPECT_EQ(centavos, c.esperado) << c.nome;
    }
}

// Field 20 of each record 30: antonio's main bond (3.500,00) and his second
// bond (1.500,00) with occurrence 05, his INSS row of 400,01 on the main one;
// maria between them, occurrence 5 and no INSS row.
TEST(SefipDescontado, EachRecordDeclaresItsShare) {
    // A lambda and not a shared object, so each case starts from its own copy.
    auto base = [] {
        Entrada e = entrada();
        Trabalhador& a = e.trabalhadores[0];
        a.CPF = QStringLiteral("123.456.789-09");
        a.OCORRENCIA = QStringLiteral("05");
        a.N_INSS = Decimal::fromCents(40001);
        // A copy, so the second bond keeps the same CPF and occurrence, and only what sets the two
        // bonds apart is changed below. It must be finished before the push_back: that call may
        // move the vector's elements, after which the reference a can no longer be used.
        Trabalhador s = a;
        s.IDSERVIDOR = QStringLiteral("00000003");
        // Points the second bond at the main one, as two bonds of one insured person.
        s.VINCULO_PRINCIPAL = a.IDSERVIDOR;
        s.N_INSS = Decimal::fromCents(0);
        // Both lists are set, otherwise rubricasC would still hold the rows copied from the main
        // bond.
        s.rubricas = s.rubricasC = {rubrica("101", "C", 150000)};
        s.afastamentos.clear();
        e.trabalhadores.push_back(s);
        return e;
    };
    // Gives the second bond the main one's 3.500,00 and places the INSS row on either of them. It
    // relies on base() having put the second bond at index 2, after maria.
    auto iguais = [](Entrada& e, qint64 inssPrincipal, qint64 inssSegundo) {
        e.trabalhadores[0].N_INSS = Decimal::fromCents(inssPrincipal);
        e.trabalhadores[2].N_INSS = Decimal::fromCents(inssSegundo);
        e.trabalhadores[2].rubricas = e.trabalhadores[2].rubricasC = {rubrica("101", "C", 350000)};
    };
    const QString zero = z(15);
    const struct {
        const char* nome;
        std::function<void(Entrada&)> muda;
        QStringList esperado;   // field 20 of the records 30, in file order
    } casos[] = {
        {"two bonds add up to 400,01", [](Entrada&) {}, {"000000000028001", zero, "000000000012000"}},
        {"the occurrence stored as 5",
         [](Entrada& e) { e.trabalhadores[0].OCORRENCIA = e.trabalhadores[2].OCORRENCIA = QStringLiteral("5"); },
         {"000000000028001", zero, "000000000012000"}},
        {"equal pay: the main bond takes the rounding", [&](Entrada& e) { iguais(e, 10001, 0); },
         {"000000000005000", zero, "000000000005001"}},
        {"equal pay: the second bond holds the row and takes it", [&](Entrada& e) { iguais(e, 0, 10001); },
         {"000000000005001", zero, "000000000005000"}},
        {"occurrence 05 alone declares its own row", [](Entrada& e) { e.trabalhadores.pop_back(); },
         {"000000000040001", zero}},
        {"a single bond declares nothing",
         [](Entrada& e) {
             e.trabalhadores.pop_back();
             // The row of 400,01 is still there, so the zero in field 20 comes from the empty
             // occurrence. The case before this one keeps 05 and declares the full amount.
             e.trabalhadores[0].OCORRENCIA.clear();
         },
         {zero, zero}},
        {"the main bond left out by the run's filters still weighs",
         [](Entrada& e) {
             // Copied before the erase, which would otherwise destroy it. The main bond then has
             // no record 30 of its own but still counts in the division, so the second declares
             // 120,00 and not the whole 400,01.
             e.outrosVinculos.push_back(e.trabalhadores[0]);
             e.trabalhadores.erase(e.trabalhadores.begin());
         },
         {zero, "000000000012000"}},
        // (3.540,00 × 80 % − 40,00) and 1.500,00 × 80 %: 120,2435 on the second bond.
        {"thirteenth: shared by the thirteenth's base",
         [](Entrada& e) {
             // The bases are 2.792,00 and 1.200,00, together 3.992,00. The second bond gets 400,01
             // × 1.200 / 3.992 = 120,2435, written 120,24, and the main one the remaining 279,77.
             e.variante = Variante::Decimo;
             e.mes = QStringLiteral("13");
             e.percentual = 80;
         },
         {"000000000027977", zero, "000000000012024"}},
    };
    for (const auto& c : casos) {
        Entrada e = base();
        c.muda(e);
        QStringList descontados;
        // The first two characters give the record type, so records 32 and the header and closing
        // records are passed over, and the list keeps the order of the workers.
        for (const QString& l : gera(e))
            if (l.startsWith(QLatin1String("30"))) descontados << campo(l, 202, 15);
        EXPECT_EQ(descontados, c.esperado) << c.nome;
    }
}

namespace {

using Falha = testsupport::SinkFalho;

struct CasoRecusa {
    const char* nome;
    std::function<void(Entrada&)> muda;
    // Compared as a whole, accents and punctuation included, so rewording a message means changing
    // it here too.
    QString mensagem;
};

// A folder holding an earlier SEFIP.RE, which a refused run must leave as it
// was, with nothing beside it.
struct PastaComAnterior {
    // The members are declared further down but are already set when this body runs, so the folder
    // and the old bytes are ready. ASSERT cannot be used in a constructor, hence EXPECT. The file
    // is closed when f goes out of scope, before a test can reach it.
    PastaComAnterior() {
        QFile f(Caminho(pasta.path()));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(antigo);
    }
    QString path() const { return pasta.path(); }
    // Reads the file back and lists the folder; caso only labels a failure.
    void intacta(const std::string& caso) const {
        QFile f(Caminho(pasta.path()));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caso;
        EXPECT_EQ(f.readAll(), antigo) << caso;
        // Hidden and system files are listed as well, so that a temporary file left by an aborted
        // save would be noticed.
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"SEFIP.RE"}) << caso;
    }
    QTemporaryDir pasta;
    const QByteArray antigo = "um SEFIP.RE anterior\r\n";
};

}  // namespace

// Every refusal in the order the records are built; after each one an older
// SEFIP.RE is as it was and nothing new lies beside it.
TEST(SefipRecusas, TheFirstFailureInFileOrderAndNothingWritten) {
    // The variant and the month have to change together, as the writer takes them separately.
    auto decimo = [](Entrada& e) {
        e.variante = Variante::Decimo;
        e.mes = QStringLiteral("13");
    };
    // Chooses a late social-security payment with the given date. The date goes in as text, the
    // way the form stores it.
    auto atraso = [](Entrada& e, const char* data) {
        e.escolhas.Campo2 = QStringLiteral("2 - Em atraso");
        e.escolhas.Data_Previdencia = QString::fromLatin1(data);
    };
    const QString cep = QStringLiteral("Atenção, Procedimento cancelado, nescessário informar CEP do Responsável!");
    // Cases follow the order of the checks, and most break a single thing so that the message can
    // only come from that one. The monthly and thirteenth files word several refusals differently,
    // so those fields appear twice.
    const CasoRecusa casos[] = {
        // the form's dates
        {"FGTS date missing", [](Entrada& e) { e.escolhas.Campo1 = QStringLiteral("2 - GRF em atraso"); },
         QStringLiteral("Atenção, informe data para recolhimento do FGTS")},
        {"FGTS date before the next competence",
         [](Entrada& e) {
             e.escolhas.Campo1 = QStringLiteral("2 - GRF em atraso");
             // The last day of the competence itself. The earliest date accepted is the first day
             // of the following month, 01/04/2019.
             e.escolhas.Data_FGTS = QStringLiteral("31/03/2019");
         },
         QStringLiteral("Atenção, data para recolhimento do FGTS inválida. A data informada deve ser maior que a competência.")},
        {"social-security date missing", [](Entrada& e) { e.escolhas.Campo2 = QStringLiteral("3 - Não gera GPS"); },
         QStringLiteral("Atenção, informe data para recolhimento da PREVIDÊNCIA SOCIAL")},
        {"31/03/2019 refused by the form", [&](Entrada& e) { atraso(e, "31/03/2019"); },
         QStringLiteral("Atenção, data para recolhimento da PREVIDÊNCIA SOCIAL inválida. A data informada deve ser maior que a competência.")},
        {"10/04/2019 refused by the writer", [&](Entrada& e) { atraso(e, "10/04/2019"); },
         QStringLiteral("Atenção, Procedimento cancelado, Data para recolhimento da Previdência Social deve ser posterior a 10/04/2019")},
        {"December: 31/12/2019 before 01/01/2020",
         [&](Entrada& e) {
             // For December the following competence falls in the next year, so the limit is
             // 01/01/2020. The thirteenth has the same limit.
             e.mes = QStringLiteral("12");
             atraso(e, "31/12/2019");
         },
         QStringLiteral("Atenção, data para recolhimento da PREVIDÊNCIA SOCIAL inválida. A data informada deve ser maior que a competência.")},
        {"thirteenth: 31/12/2019 before 01/01/2020",
         [&](Entrada& e) {
             decimo(e);
             atraso(e, "31/12/2019");
         },
         QStringLiteral("Atenção, data para recolhimento da PREVIDÊNCIA SOCIAL inválida. A data informada deve ser maior que a competência.")},
        // record 00, monthly and thirteenth texts
        {"registration", [](Entrada& e) { e.empresa.INSCRICAO_RESPONSAVEL = QStringLiteral("..-/"); },
         QStringLiteral("Atenção, necessário informar Inscrição do Responsável")},
        {"responsible", [](Entrada& e) { e.empresa.NOME_RESPONSAVEL = QStringLiteral("  "); },
         QStringLiteral("Atenção, necessário informar dados do Responsável")},
        {"contact", [](Entrada& e) { e.empresa.NOME_CONTATO_RESP.clear(); },
         QStringLiteral("Atenção, necessário informar dados do Contato Responsável")},
        {"address", [](Entrada& e) { e.empresa.ENDERECO_RESPONSAVEL.clear(); },
         QStringLiteral("Atenção, necessário informar dados do Endereço do Responsável")},
        {"district", [](Entrada& e) { e.empresa.BAIRRO_RESPONSAVEL.clear(); },
         QStringLiteral("Atenção, necessário informar dados do Bairro do Responsável")},
        {"CEP", [](Entrada& e) { e.empresa.CEP_RESPONSAVEL = QStringLiteral("57050-1"); }, cep},
        {"city", [](Entrada& e) { e.empresa.CIDADE_RESPONSAVEL.clear(); },
         QStringLiteral("Atenção, necessário informar dados da Cidade do Responsável")},
        {"e-mail", [](Entrada& e) { e.empresa.EMAIL_RESPONSAVEL.clear(); },
         QStringLiteral("Atenção, necessário informar dados do Email do Responsável")},
        {"thirteenth responsible",
         [&](Entrada& e) {
             decimo(e);
             e.empresa.NOME_RESPONSAVEL.clear();
         },
         QStringLiteral("Atenção, necessário informar Nome do Responsável")},
        {"thirteenth contact",
         [&](Entrada& e) {
             decimo(e);
             e.empresa.NOME_CONTATO_RESP.clear();
         },
         QStringLiteral("Atenção, necessário informar Nome Contato do Responsável")},
        {"thirteenth address",
         [&](Entrada& e) {
             decimo(e);
             e.empresa.ENDERECO_RESPONSAVEL.clear();
         },
         QStringLiteral("Atenção, necessário informar Endereço do Responsável")},
        {"thirteenth district",
         [&](Entrada& e) {
             decimo(e);
             e.empresa.BAIRRO_RESPONSAVEL.clear();
         },
         QStringLiteral("Atenção, necessário informar Bairro do Responsável")},
        {"thirteenth city",
         [&](Entrada& e) {
             decimo(e);
             e.empresa.CIDADE_RESPONSAVEL.clear();
         },
         QStringLiteral("Atenção, necessário informar Cidade do Responsável")},
        {"thirteenth e-mail",
         [&](Entrada& e) {
             decimo(e);
             e.empresa.EMAIL_RESPONSAVEL.clear();
         },
         QStringLiteral("Atenção, necessário informar Email do Responsável")},
        {"registration type", [](Entrada& e) { e.empresa.TIPO_INSC_RESPONSAVEL_SEFIP = QStringLiteral("4 - OUTRO"); },
         QStringLiteral("Atenção, necessário informar Tipo de Inscrição do Responsável")},
        {"registration type before the company's name",
         [](Entrada& e) {
             // Two faults at once: the registration type belongs to record 00 and the company's
             // name to record 10, so the first of them must be the one reported.
             e.empresa.TIPO_INSC_RESPONSAVEL_SEFIP.clear();
             e.empresa.EMPRESA.clear();
         },
         QStringLiteral("Atenção, necessário informar Tipo de Inscrição do Responsável")},
        {"telephone of 13 digits", [](Entrada& e) { e.empresa.TELEFONE_RESPONSAVEL = QStringLiteral("+55 (82) 99999-1234"); },
         QStringLiteral("Atenção, Telefone do Responsável com mais de 12 dígitos")},
        // record 10
        {"company name", [](Entrada& e) { e.empresa.EMPRESA.clear(); },
         QStringLiteral("Atenção, necessário informar nome da Empresa")},
        {"company address", [](Entrada& e) { e.empresa.ENDERECO.clear(); },
         QStringLiteral("Atenção, necessário informar Endereco da Empresa")},
        {"company district", [](Entrada& e) { e.empresa.BAIRRO.clear(); },
         QStringLiteral("Atenção, necessário informar Bairro da Empresa")},
        {"company CEP", [](Entrada& e) { e.empresa.CEP_EMPRESA.clear(); }, cep},
        {"company city", [](Entrada& e) { e.empresa.CIDADE.clear(); },
         QStringLiteral("Atenção, necessário informar Cidade da Empresa")},
        {"thirteenth company name",
         [&](Entrada& e) {
             decimo(e);
             e.empresa.EMPRESA.clear();
         },
         QStringLiteral("Atenção, necessário informar nome Empresa")},
        {"thirteenth company address",
         [&](Entrada& e) {
             decimo(e);
             e.empresa.ENDERECO.clear();
         },
         QStringLiteral("Atenção, necessário informar Endereço Empresa")},
        {"thirteenth company district",
         [&](Entrada& e) {
             decimo(e);
             e.empresa.BAIRRO.clear();
         },
         QStringLiteral("Atenção, necessário informar Bairro Empresa")},
        {"thirteenth company CEP",
         [&](Entrada& e) {
             decimo(e);
             // Seven digits. A CEP of the wrong length is refused with the same text as an empty
             // one.
             e.empresa.CEP_EMPRESA = QStringLiteral("5700-000");
         },
         cep},
        {"thirteenth company city",
         [&](Entrada& e) {
             decimo(e);
             e.empresa.CIDADE.clear();
         },
         QStringLiteral("Atenção, necessário informar Cidade Empresa")},
        {"FPAS", [](Entrada& e) { e.empresa.CODIGO_FPAS = QStringLiteral("58"); },
         QStringLiteral("Atenção, necessário informar código FPAS da Empresa")},
        {"CNAE", [](Entrada& e) { e.empresa.CODIGO_CNAE = QStringLiteral("8411-6"); },
         QStringLiteral("Atenção, necessário informar código CNAE da Empresa")},
        {"no INSS row", [](Entrada& e) { e.rat.reset(); },
         QStringLiteral("Atenção, informe alíquota RAT válida na tabela do INSS em vigor em 31/03/2019")},
        {"RAT zero", [](Entrada& e) { e.rat = Decimal::fromCents(0); },
         QStringLiteral("Atenção, informe alíquota RAT válida na tabela do INSS em vigor em 31/03/2019")},
        {"RAT 10", [](Entrada& e) { e.rat = Decimal::fromInt(10); },
         QStringLiteral("Atenção, informe alíquota RAT válida na tabela do INSS em vigor em 31/03/2019")},
        {"RAT negative, thirteenth",
         [&](Entrada& e) {
             // The message names 31/12/2019 instead of 31/03/2019: for the thirteenth the RAT is
             // the one in force at the end of the year.
             decimo(e);
             e.rat = Decimal::fromCents(-100);
         },
         QStringLiteral("Atenção, informe alíquota RAT válida na tabela do INSS em vigor em 31/12/2019")},
        {"period 14 without a SEFIP month", [](Entrada& e) { e.mes = QStringLiteral("14"); },
         QStringLiteral("Atenção, informe mês e ano SEFIP para a folha 13 em diante! (folha 14/2019)")},
        {"period 14 read on its SEFIP month's last day",
         [](Entrada& e) {
             e.mes = QStringLiteral("14");
             // A period from 14 on has no calendar month of its own, so the date comes from dt1.
             // The rate is removed only to make the message show which day was used.
             e.dt1 = QDate(2019, 11, 30);
             e.rat.reset();
         },
         QStringLiteral("Atenção, informe alíquota RAT válida na tabela do INSS em vigor em 30/11/2019")},
        // record 30
        {"blank name", [](Entrada& e) { e.trabalhadores[1].SERVIDOR = QStringLiteral(" "); },
         QStringLiteral("Atenção, necessário informar Nome do Servidor : 00000002")},
        {"thirteenth blank name",
         [&](Entrada& e) {
             decimo(e);
             e.trabalhadores[0].SERVIDOR.clear();
         },
         QStringLiteral("Atenção, necessário informar Nome do Servidor : 00000001")},
        {"PIS of ten digits", [](Entrada& e) { e.trabalhadores[0].PISPASEP = QStringLiteral("123.45678.90"); },
         QStringLiteral("Atenção, PIS/PASEP inválido do Servidor : 00000001")},
        {"category", [](Entrada& e) { e.trabalhadores[1].CATEGORIA_SEFIP = QStringLiteral("DEMAIS"); },
         QStringLiteral("Atenção, necessário informar Categoria SEFIP do Servidor : 00000002")},
        {"option date", [](Entrada& e) { e.trabalhadores[1].D_OPCAOFGTS = QDate(); },
         QStringLiteral("Atenção, necessário informar data de opção do FGTS do Servidor : 00000002")},
        {"option date, category 05",
         [](Entrada& e) {
             // Under his own category 12 this worker's record is accepted with a blank option
             // date; category 05 requires the date, so the same data is refused.
             e.trabalhadores[0].CATEGORIA_SEFIP = QStringLiteral("05");
         },
         QStringLiteral("Atenção, necessário informar data de opção do FGTS do Servidor : 00000001")},
        {"DEDUZSEFIP larger than the credits",
         [](Entrada& e) { e.trabalhadores[1].rubricas.push_back(exemplo_sefip::rubrica("150", "C", -8)); },
         QStringLiteral("Atenção, remuneração SEFIP negativa do Servidor : 00000002")},
        {"negative percentage", [](Entrada& e) { e.percentual = -5; },
         QStringLiteral("Atenção, remuneração SEFIP negativa do Servidor : 00000001")},
        {"zero percentage with family allowance, thirteenth",
         [&](Entrada& e) {
             decimo(e);
             // Nothing is left of the pay, but the family allowance is still taken off in full:
             // 3.540,00 × 0 % − 40,00 = −40,00, which is refused.
             e.percentual = 0;
         },
         QStringLiteral("Atenção, remuneração SEFIP negativa do Servidor : 00000001")},
    };

    // One folder serves all the cases, as no refusal may change it. Should one of them write, the
    // cases after it would fail too, so look at the first failure.
    const PastaComAnterior pasta;
    for (const CasoRecusa& c : casos) {
        Entrada e = entrada();
        c.muda(e);
        // Uses the real sink, so the old file survives because the run stops before writing and
        // not because the write fails.
        const Gerado g = Grava(e, pasta.path(), textfile::systemSink());
        EXPECT_EQ(g.recusa, c.mensagem) << c.nome;
        EXPECT_TRUE(g.bytes.isEmpty()) << c.nome;
        pasta.intacta(c.nome);
    }
    // The input is valid here, and only the sink fails, once while writing and once while
    // confirming. The test asks for some message without fixing its text, and for the old file to
    // be whole in both cases.
    for (bool naEscrita : {true, false}) {
        Falha falha;
        (naEscrita ? falha.falhaEscrita : falha.falhaConfirmacao) = true;
        const Gerado g = Grava(entrada(), pasta.path(), falha);
        EXPECT_FALSE(g);
        EXPECT_FALSE(g.recusa.isEmpty());
        pasta.intacta(naEscrita ? "write fails" : "commit fails");
    }
}

// A line break in a name would split its 360-character record; a tab or a
// NUL would land in it. The record, the field and the employee are named.
TEST(SefipRecusas, AControlCharacterInATextIsRefusedNamingItAndNothingWritten) {
    const PastaComAnterior pasta;
    // Runs each control character through a text of records 30, 00 and 10. The table is built
    // inside the loop because its lambdas and messages use the current character.
    for (const testsupport::Controle& k : testsupport::Controles()) {
        const QString motivo = QString::fromUtf8(k.motivo);
        const struct {
            const char* onde;
            std::function<void(Entrada&)> muda;
            // The quoted value shows a blank where the control character stood, so the message
            // itself stays on one line. The employee's number is added only for record 30.
            QString mensagem;
        } casos[] = {
            {"employee's name", [&](Entrada& e) { e.trabalhadores[1].SERVIDOR = k.entre("MARIA", "DAS DORES"); },
             QString::fromUtf8("Atenção, registro 30 do arquivo SEFIP: NOME \"MARIA DAS DORES\": ") + motivo +
                 " (Servidor : 00000002)"},
            {"responsible's name", [&](Entrada& e) { e.empresa.NOME_RESPONSAVEL = k.entre("JOSE", "DA SILVA"); },
             QString::fromUtf8("Atenção, registro 00 do arquivo SEFIP: NOME_RESPONSAVEL \"JOSE DA SILVA\": ") + motivo},
            {"company's address", [&](Entrada& e) { e.empresa.ENDERECO = k.entre("RUA", "DO COMERCIO"); },
             QString::fromUtf8("Atenção, registro 10 do arquivo SEFIP: ENDERECO \"RUA DO COMERCIO\": ") + motivo},
        };
        for (const auto& c : casos) {
            // Both variants must give the same message here, unlike the refusals for missing
            // fields, whose wording differs.
            for (const bool decimo : {false, true}) {
                Entrada e = entrada();
                if (decimo) {
                    e.variante = Variante::Decimo;
                    e.mes = QStringLiteral("13");
                }
                c.muda(e);
                const Gerado g = Grava(e, pasta.path(), textfile::systemSink());
                EXPECT_EQ(g.recusa, c.mensagem) << k.nome << " in the " << c.onde << (decimo ? ", thirteenth" : "");
                EXPECT_TRUE(g.bytes.isEmpty()) << k.nome << " " << c.onde;
                pasta.intacta(std::string(k.nome) + " " + c.onde);
            }
        }
    }
}

TEST(SefipRecusas, DatesTheFormAccepts) {
    struct Caso {
        const char* mes;
        const char* campo1;
        const char* dataFgts;
        const char* campo2;
        const char* dataPrev;
    };
    // The earliest dates that pass. The form takes any day from the first of the next month, but
    // for March the writer wants a late social-security payment after 10/04, hence 11/04/2019. The
    // thirteenth takes 01/01/2020 for the same choice. A payment on time needs no FGTS date, so
    // the empty one is accepted.
    const Caso aceitos[] = {
        {"03", "2 - GRF em atraso", "01/04/2019", "2 - Em atraso", "11/04/2019"},
        {"12", "1 - GRF no prazo", "", "3 - Não gera GPS", "01/01/2020"},
        {"13", "3 - GRF em atraso - Ação Fiscal", "01/01/2020", "2 - Em atraso", "01/01/2020"},
    };
    for (const Caso& c : aceitos) {
        Entrada e = entrada();
        e.mes = QString::fromLatin1(c.mes);
        if (e.mes == QLatin1String("13")) e.variante = Variante::Decimo;
        // The choices carry accents and are read as UTF-8; the dates are plain digits and slashes.
        e.escolhas.Campo1 = QString::fromUtf8(c.campo1);
        e.escolhas.Data_FGTS = QString::fromLatin1(c.dataFgts);
        e.escolhas.Campo2 = QString::fromUtf8(c.campo2);
        e.escolhas.Data_Previdencia = QString::fromLatin1(c.dataPrev);
        // This result is true when a date is refused, the reverse of Gerado below, which is true
        // when the file was accepted. The two are checked one after the other because the writer
        // has limits of its own.
        EXPECT_FALSE(ChecaDatasFormulario(e.mes, e.ano, e.escolhas)) << c.mes;
        const Gerado g = Escreve(e);
        EXPECT_TRUE(g) << c.mes << ": " << g.recusa.toStdString();
    }
    Escolhas x;
    x.Campo1 = QStringLiteral("1 - GRF no prazo");
    x.Campo2 = QStringLiteral("2 - Em atraso");
    // Has the shape of a date but names no real day, so it is refused, and campo tells the form
    // which field to go back to.
    x.Data_Previdencia = QStringLiteral("99/99/9999");
    EXPECT_EQ(ChecaDatasFormulario(QStringLiteral("03"), QStringLiteral("2019"), x).campo, QStringLiteral("Data_Previdencia"));
    // Now both dates are wrong, FGTS missing and social security invalid, and the FGTS field must
    // be the one named because it is checked first.
    x.Campo1 = QStringLiteral("2 - GRF em atraso");
    EXPECT_EQ(ChecaDatasFormulario(QStringLiteral("03"), QStringLiteral("2019"), x).campo, QStringLiteral("Data_FGTS"));
}

}  // namespace test_Sefip
