// The payroll's rules worked by hand, one table of cases per rule family.
#include <gtest/gtest.h>

#include "payroll/Calculo.h"
#include "payroll/DescontosDoLiquido.h"
#include "payroll/FontesMemoria.h"

namespace test_Calculo {

using namespace folha;

namespace {

QDate dia(const char* s) { return QDate::fromString(QString::fromLatin1(s), QStringLiteral("dd/MM/yyyy")); }
QString txt(const Decimal& d) { return d.toString(); }

// ---------------------------------------------------------------- contributions and tax

struct CasoINSS {
    const char* salario;
    const char* valor;
    const char* aliquota;
    const char* excedente;
};

// The run and the employee form date their rows and count their days from
// the competence alone: a period above "12" borrows its SEFIP month, and
// without one there is no period to calculate.
TEST(PeriodoDoCalculo, DateAndDaysFromTheCompetence) {
    const struct {
        const char *mes, *mesSefip, *anoSefip;
        bool comercial;
        const char* data;  // nullptr: refused
        int dias;
    } casos[] = {
        {"02", "", "", false, "29/02/2020", 29},     {"02", "", "", true, "29/02/2020", 30},
        {"13", "12", "2020", false, "31/12/2020", 31}, {"14", "02", "2021", false, "28/02/2021", 28},
        {"13", "", "", false, nullptr, 0},           {"13", "00", "0000", true, nullptr, 0},
    };
    for (const auto& c : casos) {
        const regras::Competencia competencia(QString::fromLatin1(c.mes), QStringLiteral("2020"),
                                              QString::fromLatin1(c.mesSefip), QString::fromLatin1(c.anoSefip));
        const std::optional<Periodo> p = Periodo::De(competencia, QStringLiteral("2019"), c.comercial, 7);
        ASSERT_EQ(p.has_value(), c.data != nullptr) << c.mes;
        if (!p) continue;
        EXPECT_EQ(p->dataLancamento.toString(QStringLiteral("dd/MM/yyyy")), QLatin1String(c.data)) << c.mes;
        EXPECT_EQ(p->dias, c.dias) << c.mes;
        EXPECT_EQ(p->competencia, competencia);
        EXPECT_EQ(p->anoInformacao, QStringLiteral("2019"));
        EXPECT_EQ(p->codigoCliente, 7);
    }
}

TEST(CalculaINSS, SeededTableEveryBandAtBothEnds) {
    const TabelaFaixas t = inss2019();
    const CasoINSS casos[] = {
        {"0", "0.00", "0.00", "0.000000"},          {"0.01", "0.00", "8.00", "0.000000"},
        {"1751.81", "140.14", "8.00", "0.000000"},  {"1751.82", "157.66", "9.00", "0.000000"},
        {"2919.72", "262.77", "9.00", "0.000000"},  {"2919.73", "321.17", "11.00", "0.000000"},
        {"5839.45", "642.34", "11.00", "0.000000"}, {"7000", "642.34", "11.00", "16.579286"},
        {"-10", "0.00", "0.00", "0.000000"},
    };
    for (const CasoINSS& c : casos) {
        const ResultadoINSS r = CalculaINSS(t, reais(c.salario));
        EXPECT_EQ(txt(r.valor), QLatin1String(c.valor)) << c.salario;
        EXPECT_EQ(txt(r.aliquota.rescaled(2)), QLatin1String(c.aliquota)) << c.salario;
        EXPECT_EQ(txt(r.excedente.rescaled(6)), QLatin1String(c.excedente)) << c.salario;
    }
}

TEST(CalculaINSS, TypedLowerBoundsNoLongerLeaveGaps) {
    // Bands typed as 0-1000, 1000,01-2000, 2000,01-3000, 3000,01-5000: a base on
    // a typed lower bound, or between two cents of one, falls in its band.
    const TabelaFaixas t =
        tabelaFaixas({{"1000", "8", "0"}, {"2000", "9", "0"}, {"3000", "10", "0"}, {"5000", "11", "0"}}, 4);
    const CasoINSS casos[] = {
        {"1500", "135.00", "9.00", "0.000000"},   {"1000.01", "90.00", "9.00", "0.000000"},
        {"1000.005", "90.00", "9.00", "0.000000"}, {"7000", "550.00", "11.00", "28.571429"},
    };
    for (const CasoINSS& c : casos) {
        const ResultadoINSS r = CalculaINSS(t, Decimal::parse(QString::fromLatin1(c.salario)));
        EXPECT_EQ(txt(r.valor), QLatin1String(c.valor)) << c.salario;
        EXPECT_EQ(txt(r.aliquota.rescaled(2)), QLatin1String(c.aliquota)) << c.salario;
        EXPECT_EQ(txt(r.excedente.rescaled(6)), QLatin1String(c.excedente)) << c.salario;
    }
}

TEST(CalculaINSS, TableWithoutItsTopLineAppliesNoBand) {
    // A ceiling of 0: nothing is due, and neither the first band's rate nor an
    // excess of 100 % is left for the period row.
    const TabelaFaixas semQuarta = tabelaFaixas({{"1000", "8", "0"}, {"2000", "9", "0"}, {"3000", "10", "0"}}, 4);
    for (const TabelaFaixas& t : {TabelaFaixas{}, semQuarta}) {
        for (const char* salario : {"1000", "2500", "0"}) {
            const ResultadoINSS r = CalculaINSS(t, reais(salario));
            EXPECT_TRUE(r.valor.isZero()) << salario;
            EXPECT_TRUE(r.aliquota.isZero()) << salario;
            EXPECT_TRUE(r.excedente.isZero()) << salario;
        }
    }
}

TEST(CalculaIRRF, SeededTableBandsDependantsAndTop) {
    const TabelaFaixas t = irrf2019();
    struct Caso {
        const char* base;
        int dependentes;
        const char* valor;
        const char* aliquota;
    } casos[] = {
        {"2670", 0, "57.45", "7.50"},      {"1903.98", 0, "0.00", "0.00"},    {"1903.99", 0, "0.00", "0.00"},
        {"2826.65", 0, "69.20", "7.50"},   {"2826.66", 0, "69.20", "15.00"},  {"3751.05", 0, "207.86", "15.00"},
        {"3751.06", 0, "207.86", "22.50"}, {"4664.68", 0, "413.42", "22.50"}, {"4664.69", 0, "413.43", "27.50"},
        {"10000", 0, "1880.64", "27.50"},  {"3000", 2, "53.76", "7.50"},      {"200", 3, "0.00", "0.00"},
    };
    for (const Caso& c : casos) {
        const ResultadoIRRF r = CalculaIRRF(t, c.dependentes, reais(c.base));
        EXPECT_EQ(txt(r.valor), QLatin1String(c.valor)) << c.base << " " << c.dependentes;
        EXPECT_EQ(txt(r.aliquota.rescaled(2)), QLatin1String(c.aliquota)) << c.base;
    }
    // Above the table's last bound there is no tax; an empty table taxes nobody.
    const TabelaFaixas curta = tabelaFaixas({{"1000", "0", "0"}, {"5000", "10", "100"}}, 2);
    EXPECT_TRUE(CalculaIRRF(curta, 0, reais("6000")).valor.isZero());
    EXPECT_EQ(txt(CalculaIRRF(curta, 0, reais("5000")).valor), QLatin1String("400.00"));
    EXPECT_TRUE(CalculaIRRF(TabelaFaixas{.faixas = 5}, 0, reais("6000")).valor.isZero());
}

// What a bond's net cannot cover of the person's taxes goes on his other
// bonds in order, each as far as its net goes, the income tax first; the
// INSS only on a bond that contributes to it; the taxes stay whole as far as
// the nets bear them, and what none can bear is left out, by bond and event.
TEST(RepartePorLiquido, WhatANetCannotCoverGoesOnTheOtherBondsInOrder) {
    auto v = [](const char* id, const char* liquido, std::map<QString, Decimal> retido, bool inss = true) {
        return LiquidoDoVinculo{QString::fromLatin1(id), reais(liquido), std::move(retido), {}, inss};
    };
    auto texto = [](const std::vector<std::map<QString, Decimal>>& r) {
        QStringList l;
        for (const auto& m : r) {
            QStringList b;
            for (const auto& [e, x] : m) b << e + QLatin1Char('=') + txt(x);
            l << b.join(QLatin1Char(' '));
        }
        return l.join(QStringLiteral(" | "));
    };
    const auto q = [](const char* e) { return QString::fromLatin1(e); };
    struct Caso {
        const char* nome;
        std::vector<LiquidoDoVinculo> vinculos;
        const char* esperado;
        const char* naoRetido;
    };
    const Caso casos[] = {
        {"nothing to move", {v("1", "10", {{q("999"), reais("50")}}), v("2", "100", {})}, "999=50.00 | ", " | "},
        {"the income tax first, then the INSS",
         {v("1", "-458.70", {{q("999"), reais("327.70")}, {q("998"), reais("231")}}), v("2", "2000", {})},
         "998=100.00 999=0.00 | 998=131.00 999=327.70", " | "},
        {"the INSS stays off a bond of the own regime only, and what no net bears is left out",
         {v("1", "-458.70", {{q("999"), reais("327.70")}, {q("998"), reais("231")}}), v("2", "2000", {}, false)},
         "998=100.00 999=0.00 | 999=327.70", "998=131.00 | "},
        {"each bond as far as its net goes, in order",
         {v("1", "-300", {{q("999"), reais("250")}, {q("998"), reais("200")}}), v("2", "100", {}), v("3", "1000", {})},
         "998=150.00 999=0.00 | 999=100.00 | 998=50.00 999=150.00", " |  | "},
        {"no other bond has a net: the income tax gives way first",
         {v("1", "-60", {{q("999"), reais("40")}, {q("998"), reais("50")}}), v("2", "0", {})},
         "998=30.00 999=0.00 | ", "998=20.00 999=40.00 | "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<std::map<QString, Decimal>> naoRetido;
        EXPECT_EQ(texto(RepartePorLiquido(c.vinculos, &naoRetido)).toStdString(), c.esperado);
        EXPECT_EQ(texto(naoRetido).toStdString(), c.naoRetido);
    }
}

TEST(CalculaRPPS, BandsTopAndEmptyLines) {
    const TabelaFaixas t =
        tabelaFaixas({{"1000", "11", "0"}, {"2000", "12", "0"}, {"3000", "13", "0"}, {"5000", "14", "0"}}, 4);
    struct Caso {
        const char* base;
        const char* valor;
        const char* aliquota;
        bool acima;
    } casos[] = {
        {"1000", "110.00", "11.00", false}, {"1000.01", "120.00", "12.00", false},
        {"5000", "700.00", "14.00", false}, {"5000.01", "0.00", "0.00", true},
    };
    for (const Caso& c : casos) {
        const ResultadoFaixa r = CalculaRPPS(t, reais(c.base));
        EXPECT_EQ(txt(r.valor), QLatin1String(c.valor)) << c.base;
        EXPECT_EQ(txt(r.aliquota.rescaled(2)), QLatin1String(c.aliquota)) << c.base;
        EXPECT_EQ(r.acimaDoTeto, c.acima) << c.base;
    }
    // Only line 1 filled: line 4's bound is 0, so every base is above the top.
    const TabelaFaixas soUma = tabelaFaixas({{"3000", "11", "0"}}, 4);
    EXPECT_TRUE(CalculaRPPS(soUma, reais("500")).acimaDoTeto);
    const TabelaFaixas naQuarta = tabelaFaixas({{"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, {"3000", "11", "0"}}, 4);
    EXPECT_EQ(txt(CalculaRPPS(naQuarta, reais("500")).valor), QLatin1String("55.00"));
    EXPECT_TRUE(CalculaRPPS(TabelaFaixas{}, reais("500")).acimaDoTeto);
}

TEST(CalculaSalarioFamilia, SeededTable) {
    const TabelaFaixas t = salarioFamilia2019();
    struct Caso {
        const char* base;
        int dependentes;
        const char* valor;
    } casos[] = {
        {"500", 1, "46.54"}, {"907.77", 2, "93.08"}, {"907.78", 2, "65.60"},
        {"1364.43", 1, "32.80"}, {"1364.44", 3, "0.00"}, {"800", 0, "0.00"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(txt(CalculaSalarioFamilia(t, c.dependentes, reais(c.base))), QLatin1String(c.valor)) << c.base;
    // A table whose lines 3 and 4 are empty pays nobody.
    const TabelaFaixas baixa = tabelaFaixas({{"900", "40", "0"}, {"1300", "30", "0"}}, 4);
    EXPECT_TRUE(CalculaSalarioFamilia(baixa, 1, reais("500")).isZero());
}

// ---------------------------------------------------------------- service time and days

TEST(TempoDeServico, WorkedDays) {
    struct Caso {
        const char* admissao;
        const char* data;
        int p;
        int dias;
    } casos[] = {
        {"01/06/2019", "30/06/2019", 30, 30},  // the 1st
        {"16/06/2019", "30/06/2019", 30, 15},  // mid-month
        {"30/06/2019", "30/06/2019", 30, 1},   // the last day
        {"31/07/2019", "31/07/2019", 31, 1},
        {"31/07/2019", "31/07/2019", 30, 1},   // commercial month, 31-day month
        {"15/02/2019", "28/02/2019", 30, 16},  // commercial February
        {"29/02/2020", "29/02/2020", 29, 1},
        {"01/07/2019", "30/06/2019", 30, 0},   // after the row date
        {"10/05/2010", "31/07/2019", 31, 31},  // an earlier month
        {"31/05/2019", "30/06/2019", 30, 30},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DiasTrabalhados(dia(c.admissao), dia(c.data), c.p), c.dias) << c.admissao << " " << c.data;
    EXPECT_EQ(DiasTrabalhados(QDate(), dia("30/06/2019"), 30), 0);
}

TEST(TempoDeServico, YearsAnniversaryAndMonthsToYearEnd) {
    EXPECT_EQ(AnosDeServico(dia("01/03/2010"), dia("30/06/2019")), 9);
    // Years are days / 365,25: five calendar years holding one 29 February
    // (1.826 days) are not yet five; with two they are.
    EXPECT_EQ(AnosDeServico(dia("30/06/2014"), dia("30/06/2019")), 4);
    EXPECT_EQ(AnosDeServico(dia("30/06/2015"), dia("30/06/2020")), 5);
    EXPECT_EQ(AnosDeServico(dia("01/07/2019"), dia("30/06/2019")), 0);
    EXPECT_EQ(DiasDoAniversario(dia("01/03/2010"), dia("30/06/2019")), 121);
    EXPECT_EQ(DiasDoAniversario(dia("15/03/2019"), dia("31/12/2019")), 291);
    EXPECT_EQ(DiasDoAniversario(dia("15/01/2019"), dia("31/12/2019")), 350);
    // 29 February stands as 28 February in a common year, and the run goes on.
    EXPECT_EQ(DiasDoAniversario(dia("29/02/2016"), dia("28/02/2019")), 0);
    EXPECT_EQ(DiasDoAniversario(dia("29/02/2016"), dia("31/03/2019")), 31);
}

// A month counts for the thirteenth with fifteen days of service or more:
// from the admission, up to a dismissal in the thirteenth's own month, and
// less the days away on leave, which the pay does not count either.
TEST(TempoDeServico, ThirteenthMonthsByTheFifteenDayRule) {
    auto a = [](const char* de, const char* ate) { return Afastamento{dia(de), ate ? dia(ate) : QDate()}; };
    const struct {
        const char* admissao;
        const char* demissao;   // nullptr: none
        const char* data;       // the thirteenth's date, its own month
        int meses;
        std::vector<Afastamento> sustados = {};
    } casos[] = {
        {"14/03/2018", nullptr, "31/12/2018", 10},   // 18 days of March
        {"15/03/2018", nullptr, "31/12/2018", 10},   // 17
        {"16/03/2018", nullptr, "31/12/2018", 10},   // 16
        {"27/03/2018", nullptr, "31/12/2018", 9},    // 5: March does not count
        {"16/06/2018", nullptr, "31/12/2018", 7},    // 15 of a 30-day month
        {"17/06/2018", nullptr, "31/12/2018", 6},    // 14
        {"14/02/2019", nullptr, "31/12/2019", 11},   // 15 of 28
        {"15/02/2019", nullptr, "31/12/2019", 10},   // 14 of 28
        {"10/12/2019", nullptr, "31/12/2019", 1},
        {"01/03/2010", nullptr, "31/12/2019", 12},
        {"01/03/2010", "20/11/2019", "30/11/2019", 11},   // dismissed in the thirteenth's month
        {"01/03/2010", "14/11/2019", "30/11/2019", 10},
        {"01/03/2010", "15/11/2019", "30/11/2019", 11},
        {"27/03/2019", "20/11/2019", "30/11/2019", 8},    // April to November
        {"01/03/2010", "10/06/2019", "31/12/2019", 12},   // another month's dismissal does not cut it
        {"02/01/2020", nullptr, "31/12/2019", 0},
        // Away from 01/06 up to the day before 01/12: June to November.
        {"01/03/2010", nullptr, "31/12/2019", 6, {a("01/06/2019", "01/12/2019")}},
        {"01/03/2010", nullptr, "31/12/2019", 11, {a("01/12/2019", "01/01/2020")}},   // December away
        {"01/03/2010", nullptr, "31/12/2019", 11, {a("01/12/2019", nullptr)}},        // not back yet
        {"01/03/2010", nullptr, "31/12/2019", 11, {a("10/10/2018", "01/02/2019")}},   // from the year before
        {"01/03/2010", nullptr, "31/12/2019", 12, {a("01/07/2019", "17/07/2019")}},   // 15 days of July left
        {"01/03/2010", nullptr, "31/12/2019", 11, {a("01/07/2019", "18/07/2019")}},   // 14
        {"01/03/2010", nullptr, "31/12/2019", 12, {a("20/06/2019", "10/07/2019")}},   // 19 of June, 22 of July
        {"01/03/2010", nullptr, "31/12/2019", 11,
         {a("01/07/2019", "10/07/2019"), a("05/07/2019", "20/07/2019")}},               // overlapping: 12 left
        {"01/03/2010", nullptr, "31/12/2019", 12, {Afastamento{QDate(), dia("10/07/2019")}}},  // no start date
        {"10/06/2019", nullptr, "31/12/2019", 6, {a("20/06/2019", "01/07/2019")}},    // 10 days of June served
        {"01/03/2010", "20/11/2019", "30/11/2019", 10, {a("01/11/2019", "10/11/2019")}},  // 11 of November
        {"01/03/2010", "20/11/2019", "30/11/2019", 11, {a("25/11/2019", nullptr)}},   // away after the bond ended
    };
    for (const auto& c : casos)
        EXPECT_EQ(MesesDoDecimo(dia(c.admissao), c.demissao ? dia(c.demissao) : QDate(), dia(c.data), c.sustados),
                  c.meses)
            << c.admissao << " " << (c.demissao ? c.demissao : "") << " " << c.data << " " << c.sustados.size();
}

TEST(TempoDeServico, LeaveDaysInTheMonth) {
    auto a = [](const char* de, const char* ate) { return Afastamento{dia(de), ate ? dia(ate) : QDate()}; };
    struct Caso {
        std::vector<Afastamento> afastamentos;
        const char* data;
        int p;
        bool comercial;
        int dias;
    } casos[] = {
        {{a("05/07/2019", "10/07/2019")}, "31/07/2019", 31, false, 5},   // within the month
        {{a("21/07/2019", nullptr)}, "31/07/2019", 31, false, 11},       // open, its first month
        {{a("21/07/2019", nullptr)}, "31/08/2019", 31, false, 31},       // still away
        {{a("21/07/2019", nullptr)}, "31/07/2019", 30, true, 10},        // commercial: to the 30th
        {{a("15/06/2019", "10/07/2019")}, "31/07/2019", 31, false, 9},   // across months
        {{a("01/07/2019", "12/07/2019"), a("05/07/2019", "16/07/2019")}, "31/07/2019", 31, false, 15},  // overlapping
        {{a("10/06/2019", "05/08/2019")}, "31/07/2019", 31, false, 31},  // the whole month
        {{a("10/06/2019", "05/08/2019")}, "31/07/2019", 30, true, 30},
        {{a("10/01/2019", nullptr)}, "28/02/2019", 30, true, 30},        // commercial February, whole
        {{a("21/07/2019", "01/08/2019")}, "31/07/2019", 31, false, 11},  // back on the 1st
        {{a("05/06/2019", "20/06/2019")}, "31/07/2019", 31, false, 0},   // an earlier month
        {{Afastamento{QDate(), dia("10/07/2019")}}, "31/07/2019", 31, false, 0},  // no start date
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DiasAfastado(c.afastamentos, dia(c.data), c.p, c.comercial), c.dias) << c.data << " " << c.dias;
}

TEST(TempoDeServico, DismissalAndSituation) {
    struct Caso {
        int trabalhados, sustados;
        const char* demissao;
        int dias;
        const char* situacao;
        const char* data = "31/07/2019";
        int periodo = 31;
    } casos[] = {
        {31, 0, "10/07/2019", 10, "ATIVO"},     // dismissed on the 10th
        {31, 0, "10/06/2019", 0, "DEMITIDO"},   // in an earlier month
        {31, 5, "05/08/2019", 26, "ATIVO"},     // in a later month: the leave comes off as without one
        {31, 31, "05/08/2019", 0, "SUSTADO"},
        {31, 31, nullptr, 0, "SUSTADO"},        // away the whole month
        {31, 5, nullptr, 26, "ATIVO"},
        {0, 0, nullptr, 0, "SUSTADO"},          // admitted after the row date
        // A commercial February's 30 days outrun its 28: a January dismissal still leaves none of it.
        {30, 0, "31/01/2019", 0, "DEMITIDO", "28/02/2019", 30},
        {30, 0, "01/02/2019", 1, "ATIVO", "28/02/2019", 30},
        {30, 0, "28/02/2019", 30, "ATIVO", "28/02/2019", 30},
        {31, 4, "10/07/2019", 6, "ATIVO"},      // the leave days up to the dismissal come off too
        {31, 10, "10/07/2019", 0, "DEMITIDO"},  // away up to it
    };
    for (const Caso& c : casos) {
        const Situacao s =
            AplicaDemissao(c.trabalhados, c.sustados, c.demissao ? dia(c.demissao) : QDate(), dia(c.data), c.periodo);
        EXPECT_EQ(s.diasTrabalhados, c.dias) << c.demissao << " " << c.data;
        EXPECT_EQ(s.situacao, QLatin1String(c.situacao)) << c.demissao << " " << c.data;
    }
}

// The dismissal date is the bond's last day and is worked: a dismissal on
// the 1st pays one day. Under a 30-day commercial month the days are the
// dismissal day's number, and 30 from the month's last day. An admission in
// the same month and the leave days up to the dismissal come off as well.
TEST(TempoDeServico, TheDismissalMonthsDays) {
    auto a = [](const char* de, const char* ate) { return Afastamento{dia(de), ate ? dia(ate) : QDate()}; };
    const struct {
        const char* demissao;
        const char* data;        // the period's date, its month's last day
        bool comercial;
        int dias;
        const char* situacao;
        const char* admissao = "01/03/2010";
        std::vector<Afastamento> sustados = {};
        bool decimo = false;
    } casos[] = {
        {"01/02/2019", "28/02/2019", true, 1, "ATIVO"},
        {"01/02/2019", "28/02/2019", false, 1, "ATIVO"},
        {"01/03/2019", "31/03/2019", true, 1, "ATIVO"},
        {"01/03/2019", "31/03/2019", false, 1, "ATIVO"},
        {"27/02/2019", "28/02/2019", true, 27, "ATIVO"},
        {"28/02/2019", "28/02/2019", true, 30, "ATIVO"},    // the month's last day
        {"28/02/2019", "28/02/2019", false, 28, "ATIVO"},
        {"28/02/2020", "29/02/2020", true, 28, "ATIVO"},
        {"29/02/2020", "29/02/2020", true, 30, "ATIVO"},
        {"30/03/2019", "31/03/2019", true, 30, "ATIVO"},
        {"30/03/2019", "31/03/2019", false, 30, "ATIVO"},
        {"31/03/2019", "31/03/2019", true, 30, "ATIVO"},
        {"31/03/2019", "31/03/2019", false, 31, "ATIVO"},
        {"30/06/2019", "30/06/2019", true, 30, "ATIVO"},
        {"15/04/2019", "31/03/2019", true, 30, "ATIVO"},    // a later month's: March whole
        {"28/02/2019", "31/03/2019", true, 0, "DEMITIDO"},  // an earlier month's
        // Admitted in the same month: from the admission to the dismissal.
        {"20/03/2019", "31/03/2019", true, 11, "ATIVO", "10/03/2019"},
        {"20/03/2019", "31/03/2019", false, 11, "ATIVO", "10/03/2019"},
        {"01/03/2019", "31/03/2019", true, 1, "ATIVO", "01/03/2019"},
        {"28/02/2019", "28/02/2019", true, 16, "ATIVO", "15/02/2019"},
        {"28/02/2019", "28/02/2019", false, 14, "ATIVO", "15/02/2019"},
        // Leaves: the days away up to the dismissal, not after it.
        {"20/03/2019", "31/03/2019", true, 15, "ATIVO", "01/03/2010", {a("05/03/2019", "10/03/2019")}},
        {"20/03/2019", "31/03/2019", false, 14, "ATIVO", "01/03/2010", {a("15/03/2019", nullptr)}},
        {"20/03/2019", "31/03/2019", true, 20, "ATIVO", "01/03/2010", {a("25/03/2019", nullptr)}},
        {"28/02/2019", "28/02/2019", true, 9, "ATIVO", "01/03/2010", {a("10/02/2019", nullptr)}},
        {"28/02/2019", "28/02/2019", false, 9, "ATIVO", "01/03/2010", {a("10/02/2019", nullptr)}},
        {"15/03/2019", "31/03/2019", true, 0, "DEMITIDO", "01/03/2010", {a("01/02/2019", nullptr)}},
        {"10/04/2019", "31/03/2019", false, 21, "ATIVO", "01/03/2010", {a("01/03/2019", "11/03/2019")}},
        // The thirteenth of a dismissal on December's 1st is paid: the month has its day.
        {"01/12/2019", "31/12/2019", true, 1, "ATIVO", "01/03/2010", {}, true},
    };
    for (const auto& c : casos) {
        Periodo p;
        const QDate data = dia(c.data);
        p.competencia = c.decimo ? regras::Competencia(QStringLiteral("13"), QString::number(data.year()),
                                                       ReferenciaDias(data.month()), QString::number(data.year()))
                                 : regras::Competencia(ReferenciaDias(data.month()), QString::number(data.year()));
        p.dataLancamento = data;
        p.mesComercial = c.comercial;
        p.dias = c.comercial ? 30 : data.daysInMonth();
        const Situacao s = DiasDoMes(dia(c.admissao), dia(c.demissao), c.sustados, data, p);
        EXPECT_EQ(s.diasTrabalhados, c.dias) << c.demissao << (c.comercial ? " commercial " : " calendar ") << c.admissao;
        EXPECT_EQ(s.situacao, QLatin1String(c.situacao)) << c.demissao << " " << c.admissao;
    }
}

TEST(TempoDeServico, Dependants) {
    const std::vector<Dependente> ds = {
        {true, {}, {}, {}},                                            // permanent
        {false, dia("31/07/2019"), dia("01/08/2019"), dia("30/07/2019")},  // IRRF ended the day before
        {false, {}, {}, {}},
    };
    const Dependentes d = ContaDependentes(ds, dia("31/07/2019"));
    EXPECT_EQ(d.inss, 2);
    EXPECT_EQ(d.rpps, 2);
    EXPECT_EQ(d.irrf, 1);
}

// ---------------------------------------------------------------- special base

TEST(BaseEspecial, CareerPlanClass) {
    const std::vector<Referencia> classes = {{reais("1000"), 0, 5}, {reais("2000"), 5, 10}, {reais("500"), 20, 30}};
    struct Caso {
        int anos, aniversario;
        const char* salario;
    } casos[] = {
        {5, 0, "1000.00"},   // on the anniversary itself: the lower class
        {5, 10, "2000.00"},  // after it: the next one
        {3, 40, "1000.00"},
        {12, 40, "500.00"},  // none qualifies: the oldest (last) reference
    };
    for (const Caso& c : casos)
        EXPECT_EQ(txt(SalarioDaClasse(classes, c.anos, c.aniversario)), QLatin1String(c.salario)) << c.anos;
    // Classes that do not overlap: in the last year of a class (4 years and 149
    // days) no class qualifies by the anniversary rule; the one holding the
    // years serves, not the top class the oldest reference would give.
    const std::vector<Referencia> separadas = {{reais("2400"), 0, 4}, {reais("2700"), 5, 9}, {reais("3000"), 10, 99}};
    const Caso semSobreposicao[] = {
        {4, 149, "2400.00"}, {4, 0, "2400.00"}, {5, 1, "2700.00"}, {9, 200, "2700.00"}, {10, 0, "3000.00"},
    };
    for (const Caso& c : semSobreposicao)
        EXPECT_EQ(txt(SalarioDaClasse(separadas, c.anos, c.aniversario)), QLatin1String(c.salario)) << c.anos;
    const std::vector<Referencia> zero = {{reais("0"), 0, 5}, {reais("800"), 5, 10}};
    EXPECT_EQ(txt(SalarioDaClasse(zero, 2, 0)), QLatin1String("800.00"));   // value 0: the oldest
    EXPECT_TRUE(SalarioDaClasse({}, 2, 0).isZero());
}

TEST(BaseEspecial, Proration) {
    EXPECT_EQ(txt(Centavos(Proporcional(reais("2000"), 31, 1))), QLatin1String("64.52"));
    EXPECT_EQ(txt(Centavos(Proporcional(reais("3000"), 30, 15))), QLatin1String("1500.00"));
    EXPECT_EQ(txt(Centavos(Proporcional(reais("3000"), 28, 28))), QLatin1String("3000.00"));   // February in full
    EXPECT_EQ(txt(Centavos(Proporcional(reais("3000"), 30, 0))), QLatin1String("0.00"));
}

// ---------------------------------------------------------------- event rules

TEST(RegraDoEvento, ByEvent) {
    Periodo p;
    p.competencia = regras::Competencia(QStringLiteral("07"), QStringLiteral("2019"));
    p.dataLancamento = dia("31/07/2019");
    p.dias = 31;
    Mensal semFaltas;
    Mensal comFaltas;
    comFaltas.faltas = reais("3");
    struct Caso {
        const char* evento;
        const char* valor;
        int anos;
        int trabalhados;
        const char* admissao;
        bool faltas;
        const char* esperado;
        const char* referencia;   // nullptr: unchanged
    } casos[] = {
        {"101", "1500", 9, 15, "01/03/2010", false, "1500.00", "15"},
        {"191", "1000", 7, 31, "01/03/2010", false, "70.00", "007"},
        {"191", "1000", 0, 31, "01/03/2019", false, "0.00", "000"},
        {"192", "1000", 7, 31, "01/03/2010", false, "60.00", "002"},
        {"193", "1000", 4, 31, "01/03/2010", false, "0.00", "000"},
        {"194", "1000", 23, 31, "01/03/1996", false, "200.00", "002"},
        {"991", "3100", 9, 31, "01/03/2010", true, "300.00", nullptr},
        {"991", "3100", 9, 31, "01/03/2010", false, "0.00", nullptr},
        {"200", "1200", 0, 31, "15/03/2019", false, "1000.00", "10 - 1/12"},
        {"200", "1200", 0, 31, "10/12/2019", false, "100.00", "01 - 1/12"},
        {"200", "1200", 2, 31, "15/03/2017", false, "1200.00", "12-1/12"},
        {"201", "1200", 0, 31, "15/03/2019", false, "1000.00", "10 - 1/12"},
        {"201", "1200", 0, 31, "20/03/2019", false, "900.00", "09 - 1/12"},
        {"150", "123.45", 0, 31, "15/03/2019", false, "123.45", nullptr},
    };
    for (const Caso& c : casos) {
        Servidor servidor;
        servidor.admissao = dia(c.admissao);
        const Regra r = RegraDoEvento(QString::fromLatin1(c.evento), reais(c.valor), c.anos, c.trabalhados, servidor,
                                      {}, c.faltas ? comFaltas : semFaltas, p);
        EXPECT_EQ(txt(r.valor), QLatin1String(c.esperado)) << c.evento;
        if (c.referencia) {
            EXPECT_EQ(r.referencia.value_or(QStringLiteral("?")), QString::fromLatin1(c.referencia)) << c.evento;
        } else {
            EXPECT_FALSE(r.referencia.has_value()) << c.evento;
        }
    }
    Periodo trinta = p;
    trinta.dias = 30;
    Mensal meia;
    meia.faltas = reais("2.5");
    EXPECT_EQ(txt(RegraDoEvento(QStringLiteral("991"), reais("3000"), 9, 30, Servidor{}, {}, meia, trinta).valor),
              QLatin1String("250.00"));
    // More absences than the period's days deduct the whole period, never more;
    // the largest count the column holds does not overflow the calculation.
    for (const char* faltas : {"30", "31", "1000000", "9999999999999.99"}) {
        Mensal muitas;
        muitas.faltas = reais(faltas);
        EXPECT_EQ(txt(RegraDoEvento(QStringLiteral("991"), reais("3000"), 9, 30, Servidor{}, {}, muitas, trinta).valor),
                  QLatin1String("3000.00"))
            << faltas;
    }
}

TEST(Referencias, Texts) {
    EXPECT_EQ(ReferenciaPercentual(reais("11")), QStringLiteral("11,00%"));
    EXPECT_EQ(ReferenciaPercentual(reais("7.5")), QStringLiteral("7,50%"));
    EXPECT_EQ(ReferenciaPercentual(reais("0")), QStringLiteral("0,00%"));
    EXPECT_EQ(ReferenciaPercentual(reais("27.5")), QStringLiteral("27,50%"));
    EXPECT_EQ(ReferenciaFaltas(reais("3")), QStringLiteral("3,00"));
    EXPECT_EQ(ReferenciaFaltas(reais("1234.5")), QStringLiteral("1.234,50"));
    EXPECT_EQ(ReferenciaDias(1), QStringLiteral("01"));
    EXPECT_EQ(ReferenciaContagem(2), QStringLiteral("002"));
    EXPECT_EQ(ReferenciaDecimo(7), QStringLiteral("07 - 1/12"));
    EXPECT_EQ(ReferenciaDecimoInteiro(), QStringLiteral("12-1/12"));
}

// ---------------------------------------------------------------- the automatic list

Cadastro cadastroDoSistema() {
    Cadastro c;
    const char* const sistema[][3] = {
        {"100", "C", "0"}, {"101", "C", "0"}, {"102", "C", "0"}, {"103", "C", "0"}, {"191", "C", "2"},
        {"192", "C", "2"}, {"193", "C", "2"}, {"194", "C", "2"}, {"200", "C", "2"}, {"887", "C", "0"},
        {"888", "C", "3"}, {"897", "C", "3"}, {"898", "C", "3"}, {"991", "D", "3"}, {"994", "D", "6"},
        {"995", "D", "6"}, {"996", "D", "9"}, {"997", "D", "6"}, {"998", "D", "6"}, {"999", "D", "9"},
    };
    for (const auto& e : sistema) {
        c.eventosSistema << QString::fromLatin1(e[0]);
        Evento ev;
        ev.tipo = QString::fromLatin1(e[1]);
        ev.prioridade = QString::fromLatin1(e[2]).toInt();
        c.eventos.insert(QString::fromLatin1(e[0]), ev);
    }
    return c;
}

QString codigos(const std::vector<Entrada>& l) {
    QStringList s;
    for (const Entrada& e : l) s << e.idevento;
    return s.join(QLatin1Char(' '));
}

TEST(ListaAutomatica, SourcesInOrder) {
    const Cadastro c = cadastroDoSistema();
    auto periodo = [](const char* mes) {
        Periodo p;
        p.competencia = regras::Competencia(QString::fromLatin1(mes), QStringLiteral("2019"));
        return p;
    };
    struct Caso {
        const char* nome;
        const char* mes;
        const char* vinculo;
        const char* principal;   // VINCULO_PRINCIPAL
        const char* decimo;      // SERVIDORES.DECIMO
        const char* nascimento;
        const char* switches;    // S salary, F function, I INSS, R RPPS, T IRRF, A anniversary 13th, 1/3/5/0 bonuses
        const char* lista;
    } casos[] = {
        {"bond 6 salary and function", "07", "6", "", "N", "10/01/1980", "SF", "102"},
        {"bond 3", "07", "3", "", "N", "10/01/1980", "SF", "100 103"},
        {"bond 1", "07", "1", "", "N", "10/01/1980", "SF", "101 103"},
        {"monthly contributions", "07", "1", "", "N", "10/01/1980", "SIRT", "101 898 998 897 997 999"},
        {"period 13", "13", "1", "", "S", "10/01/1980", "SFIRT1A", "200 998 997 999"},
        {"period 13 without DECIMO", "13", "1", "", "N", "10/01/1980", "SFIRT1", ""},
        // A complementary payroll withholds its contributions; the family
        // allowances are the monthly payroll's.
        {"period 14", "14", "1", "", "N", "10/01/1980", "IR", "998 997"},
        {"birth month", "07", "1", "", "N", "10/07/1980", "SAIRT", "101 200 994 995 996 898 998 897 997 999"},
        {"birth month, second bond", "07", "1", "00000001", "N", "10/07/1980", "SAIRT", "101 200 994 898 897 997"},
        {"second bond", "07", "1", "00000001", "N", "10/01/1980", "SIRT", "101 898 897 997"},
        {"bonuses", "07", "1", "", "N", "10/01/1980", "1350", "191 192 193 194"},
    };
    for (const Caso& k : casos) {
        Instantaneo s;
        s.servidor.idvinculo = QString::fromLatin1(k.vinculo);
        s.servidor.vinculoPrincipal = QString::fromLatin1(k.principal);
        s.servidor.decimo = QString::fromLatin1(k.decimo);
        s.servidor.nascimento = dia(k.nascimento);
        const QString sw = QString::fromLatin1(k.switches);
        auto liga = [&](char ch) { return sw.contains(QLatin1Char(ch)) ? QStringLiteral("S") : QStringLiteral("N"); };
        s.mensal.lancaSalario = liga('S');
        s.mensal.lancaFuncao = liga('F');
        s.mensal.descontaInss = liga('I');
        s.mensal.descontaRpps = liga('R');
        s.mensal.descontaIrrf = liga('T');
        s.mensal.decimoAniv = liga('A');
        s.mensal.lancaAnuenio = liga('1');
        s.mensal.lancaTrienio = liga('3');
        s.mensal.lancaQuinquenio = liga('5');
        s.mensal.lancaDecenio = liga('0');
        EXPECT_EQ(codigos(ListaAutomatica(s, periodo(k.mes), c)), QString::fromLatin1(k.lista)) << k.nome;
    }
}

TEST(ListaAutomatica, KeptRowsAbsencesAndMissingEvents) {
    Cadastro c = cadastroDoSistema();
    Evento proprio;
    proprio.tipo = QStringLiteral("C");
    c.eventos.insert(QStringLiteral("150"), proprio);   // no priority
    Instantaneo s;
    s.servidor.idvinculo = QStringLiteral("1");
    s.mensal.lancaSalario = QStringLiteral("S");
    s.mensal.descontaInss = QStringLiteral("S");
    s.mensal.faltas = reais("3");
    Lancamento kept;
    kept.idevento = QStringLiteral("150");
    kept.automatica = QStringLiteral("S");
    kept.prazo = 3;
    kept.prazoT = std::nullopt;
    Lancamento sistema = kept;
    sistema.idevento = QStringLiteral("101");
    s.lancamentos = {kept, sistema};
    c.eventos.remove(QStringLiteral("898"));
    Periodo p;
    p.competencia = regras::Competencia(QStringLiteral("07"), QString());
    QStringList ausentes;
    const std::vector<Entrada> l = ListaAutomatica(s, p, c, &ausentes);
    EXPECT_EQ(codigos(l), QStringLiteral("150 101 998 991"));
    EXPECT_EQ(ausentes, QStringList{QStringLiteral("898")});
    EXPECT_EQ(l[0].prazo, 3);
    EXPECT_FALSE(l[0].prazoT.has_value());   // an empty instalment stays empty
    EXPECT_EQ(l[0].prioridade, 0);           // an empty priority reads 0
    EXPECT_EQ(l[3].referencia, QStringLiteral("3,00"));
    EXPECT_EQ(l[3].prazo, 1);
    EXPECT_EQ(l[1].prazo, 999);
}

// ---------------------------------------------------------------- one employee

struct Empregado {
    Cadastro cadastro = cadastroDoSistema();
    FontesMemoria fontes;
    Instantaneo s;
    Periodo p;

    Empregado(const char* mes, const char* ano) {
        p.competencia = regras::Competencia(QString::fromLatin1(mes), QString::fromLatin1(ano));
        p.dataLancamento = QDate(p.competencia.numeroAno(), p.competencia.numeroMes(), 1);
        p.dataLancamento = p.dataLancamento.addDays(p.dataLancamento.daysInMonth() - 1);
        p.dias = p.dataLancamento.daysInMonth();
        p.anoInformacao = p.competencia.ano();
        fontes.tabelas[TabelaLegal::INSS] = inss2019();
        fontes.tabelas[TabelaLegal::IRRF] = irrf2019();
        fontes.tabelas[TabelaLegal::SFamiliaINSS] = salarioFamilia2019();
        s.servidor.id = QStringLiteral("00000001");
        s.servidor.idvinculo = QStringLiteral("1");
        s.mensal.idpccs = QStringLiteral("0001");
        ligaSementes(cadastro, false);
    }
    void classe(const char* valor) { fontes.planos[QStringLiteral("0001")] = {{reais(valor), 0, 99}}; }
    Alteracoes calcula() { return CalculaServidor(s, p, cadastro, fontes); }
};

const Lancamento* linha(const Alteracoes& a, const char* evento) {
    for (const Lancamento& l : a.linhas)
        if (l.idevento == QLatin1String(evento)) return &l;
    return nullptr;
}

TEST(CalculaServidor, SeededCaseFullMonth) {
    Empregado e("06", "2019");
    e.s.servidor.admissao = dia("01/03/2010");
    e.classe("3000");
    e.s.mensal.lancaSalario = e.s.mensal.descontaInss = e.s.mensal.descontaIrrf = QStringLiteral("S");
    const Alteracoes a = e.calcula();
    ASSERT_EQ(a.incluir.size(), 4u);
    EXPECT_EQ(txt(linha(a, "101")->valor), QLatin1String("3000.00"));
    EXPECT_EQ(linha(a, "101")->referencia, QStringLiteral("30"));
    EXPECT_EQ(txt(linha(a, "898")->valor), QLatin1String("0.00"));
    EXPECT_EQ(txt(linha(a, "998")->valor), QLatin1String("330.00"));
    EXPECT_EQ(linha(a, "998")->referencia, QStringLiteral("11,00%"));
    EXPECT_EQ(txt(linha(a, "999")->valor), QLatin1String("57.45"));
    EXPECT_EQ(linha(a, "999")->referencia, QStringLiteral("7,50%"));
    EXPECT_EQ(txt(linha(a, "999")->saldo), QLatin1String("2670.00"));
    EXPECT_EQ(txt(a.mensal.inssAliquota.rescaled(2)), QLatin1String("11.00"));
    EXPECT_EQ(txt(a.mensal.bruto), QLatin1String("3000.00"));
    EXPECT_EQ(txt(a.mensal.descontos), QLatin1String("387.45"));
    EXPECT_EQ(txt(a.mensal.liquido), QLatin1String("2612.55"));
    EXPECT_EQ(a.mensal.situacao, QStringLiteral("ATIVO"));
}

TEST(CalculaServidor, SeededCaseAdmittedOnTheLastDay) {
    Empregado e("07", "2019");
    e.s.servidor.admissao = dia("31/07/2019");
    e.classe("2000");
    e.s.mensal.lancaSalario = e.s.mensal.descontaInss = e.s.mensal.descontaIrrf = QStringLiteral("S");
    const Alteracoes a = e.calcula();
    EXPECT_EQ(txt(linha(a, "101")->valor), QLatin1String("64.52"));
    EXPECT_EQ(linha(a, "101")->referencia, QStringLiteral("01"));
    EXPECT_EQ(txt(linha(a, "998")->valor), QLatin1String("5.16"));
    EXPECT_EQ(linha(a, "998")->referencia, QStringLiteral("8,00%"));
    EXPECT_EQ(txt(linha(a, "999")->valor), QLatin1String("0.00"));
    EXPECT_EQ(linha(a, "999")->referencia, QStringLiteral("0,00%"));
    EXPECT_EQ(a.mensal.situacao, QStringLiteral("ATIVO"));
    EXPECT_EQ(txt(a.mensal.bruto), QLatin1String("64.52"));
    EXPECT_EQ(txt(a.mensal.descontos), QLatin1String("5.16"));
    EXPECT_EQ(txt(a.mensal.liquido), QLatin1String("59.36"));
}

TEST(CalculaServidor, AbsencesAllowanceAndOtherBonds) {
    Empregado e("07", "2019");
    e.s.servidor.admissao = dia("01/03/2010");
    e.classe("3100");
    e.s.mensal.lancaSalario = e.s.mensal.descontaInss = e.s.mensal.descontaIrrf = QStringLiteral("S");
    e.s.mensal.faltas = reais("3");
    e.s.dependentes = {{true, {}, {}, {}}, {false, dia("31/12/2025"), {}, {}}};
    e.fontes.creditos[e.s.servidor.id] = reais("1000");
    const Alteracoes a = e.calcula();
    // 3100 / 31 x 3 absences; the allowance's base (3100) is above every band.
    EXPECT_EQ(txt(linha(a, "991")->valor), QLatin1String("300.00"));
    EXPECT_EQ(linha(a, "991")->referencia, QStringLiteral("3,00"));
    EXPECT_EQ(txt(linha(a, "898")->valor), QLatin1String("0.00"));
    EXPECT_EQ(linha(a, "898")->referencia, QStringLiteral("002"));
    // INSS on 3100 - 300 + 1000 from the second bond: 3800 at 11 %.
    EXPECT_EQ(txt(linha(a, "998")->valor), QLatin1String("418.00"));
    // IRRF on 3100 - 300 - 418 + 1000 = 3382, one dependant: 3192,41 at 15 % - 354,80.
    EXPECT_EQ(txt(linha(a, "999")->valor), QLatin1String("124.06"));
    EXPECT_EQ(txt(a.mensal.liquido), QLatin1String("2257.94"));
}

TEST(CalculaServidor, HandPostingsReplacedOrKept) {
    Empregado e("07", "2019");
    e.s.servidor.admissao = dia("01/03/2010");
    e.classe("3000");
    e.s.mensal.lancaSalario = QStringLiteral("S");
    Lancamento manual;
    manual.idevento = QStringLiteral("991");   // absences typed by hand, none in the period row
    manual.tipo = QStringLiteral("D");
    manual.automatica = QStringLiteral("N");
    manual.valor = reais("50");
    manual.prioridade = 3;
    Lancamento velho = manual;                 // last run's salary
    velho.idevento = QStringLiteral("101");
    velho.tipo = QStringLiteral("C");
    velho.automatica = QStringLiteral("S");
    velho.valor = reais("2800");
    velho.prioridade = 0;
    e.s.lancamentos = {velho, manual};
    Alteracoes a = e.calcula();
    EXPECT_EQ(a.apagar, QStringList{QStringLiteral("101")});
    EXPECT_EQ(txt(a.mensal.liquido), QLatin1String("2950.00"));   // the hand row stays and counts
    e.s.mensal.faltas = reais("1");
    a = e.calcula();
    EXPECT_EQ(a.apagar, (QStringList{QStringLiteral("101"), QStringLiteral("991")}));
    EXPECT_EQ(txt(linha(a, "991")->valor), QLatin1String("96.77"));   // 3000 / 31
}

TEST(CalculaServidor, ThirteenthFromTheYear) {
    // Salary 1000 from January to June, 1200 from July; a bonus of 120 a month.
    Empregado e("13", "2019");
    e.p.competencia = regras::Competencia(QStringLiteral("13"), QStringLiteral("2019"), QStringLiteral("12"),
                                          QStringLiteral("2019"));
    e.p.dataLancamento = dia("31/12/2019");
    e.p.dias = 31;
    e.s.servidor.admissao = dia("01/03/2010");
    e.s.servidor.decimo = QStringLiteral("S");
    e.s.mensal.descontaInss = QStringLiteral("S");
    e.cadastro.base.insert(QStringLiteral("200150"));
    e.cadastro.desconto.insert(QStringLiteral("200160"));
    std::vector<Lancamento> ano;
    for (int mes = 12; mes >= 1; --mes) {
        Lancamento sal;
        sal.mes = ReferenciaDias(mes);
        sal.idevento = QStringLiteral("101");
        sal.valor = reais(mes >= 7 ? "1200" : "1000");
        ano.push_back(sal);
        Lancamento bonus = sal;
        bonus.idevento = QStringLiteral("150");
        bonus.valor = reais("120");
        ano.push_back(bonus);
    }
    Lancamento adiantamento;
    adiantamento.mes = QStringLiteral("06");
    adiantamento.idevento = QStringLiteral("160");
    adiantamento.valor = reais("300");
    ano.push_back(adiantamento);
    e.fontes.ano[e.s.servidor.id] = ano;
    Lancamento outro;   // event 205 posted by hand: the year's bonuses, whole
    outro.idevento = QStringLiteral("205");
    outro.tipo = QStringLiteral("C");
    outro.automatica = QStringLiteral("N");
    outro.prioridade = 2;
    outro.data = dia("31/12/2019");
    e.s.lancamentos = {outro};
    e.cadastro.base.insert(QStringLiteral("205150"));
    const Alteracoes a = e.calcula();
    ASSERT_EQ(a.alterar.size(), 1u);
    EXPECT_EQ(a.alterar[0].idevento, QStringLiteral("205"));
    EXPECT_EQ(txt(a.alterar[0].valor), QLatin1String("1440.00"));
    // No December rows in the SEFIP month, so the year scan stands:
    // 1200 + 12 x 120 / 12 - 300.
    const Lancamento* decimo = linha(a, "200");
    ASSERT_NE(decimo, nullptr);
    EXPECT_EQ(txt(decimo->base), QLatin1String("1320.00"));
    EXPECT_EQ(txt(decimo->desconto), QLatin1String("300.00"));
    EXPECT_EQ(txt(decimo->valor), QLatin1String("1020.00"));
    EXPECT_EQ(decimo->referencia, QStringLiteral("12-1/12"));
    EXPECT_EQ(decimo->prazo, 1);
    // The period's INSS takes the thirteenth as its base (period rows, a deduction).
    EXPECT_EQ(txt(linha(a, "998")->valor), QLatin1String("81.60"));
    EXPECT_EQ(txt(a.mensal.liquido), QLatin1String("2378.40"));

    // Admitted on 15/03 of the year: ten twelfths.
    e.s.servidor.admissao = dia("15/03/2019");
    const Alteracoes p = e.calcula();
    EXPECT_EQ(txt(linha(p, "200")->valor), QLatin1String("850.00"));
    EXPECT_EQ(linha(p, "200")->referencia, QStringLiteral("10 - 1/12"));
    // Admitted on 15/01: seventeen days of January count, the whole of it.
    e.s.servidor.admissao = dia("15/01/2019");
    EXPECT_EQ(linha(e.calcula(), "200")->referencia, QStringLiteral("12-1/12"));

    // December's amounts in the SEFIP month overwrite the year scan.
    e.s.servidor.admissao = dia("01/03/2010");
    Lancamento dezembro;
    dezembro.idevento = QStringLiteral("101");
    dezembro.valor = reais("1500");
    e.s.lancamentosSefip = {dezembro};
    EXPECT_EQ(txt(linha(e.calcula(), "200")->valor), QLatin1String("1500.00"));
}

TEST(CalculaServidor, TotalsAndMaternity) {
    Empregado e("07", "2019");
    e.s.servidor.admissao = dia("01/03/2010");
    e.classe("3000");
    e.s.mensal.lancaSalario = QStringLiteral("S");
    Lancamento familia;   // an allowance posted by hand, outside the maternity base
    familia.idevento = QStringLiteral("898");
    familia.tipo = QStringLiteral("C");
    familia.valor = reais("90");
    familia.prioridade = 3;
    Lancamento semTipo;   // an empty type counts as a deduction
    semTipo.idevento = QStringLiteral("700");
    semTipo.valor = reais("500");
    semTipo.prioridade = 5;
    e.s.lancamentos = {familia, semTipo};
    e.s.maternidades = {{dia("17/07/2019"), dia("10/11/2019")}};
    Alteracoes a = e.calcula();
    EXPECT_EQ(txt(a.mensal.bruto), QLatin1String("3090.00"));
    EXPECT_EQ(txt(a.mensal.descontos), QLatin1String("500.00"));
    EXPECT_EQ(txt(a.mensal.liquido), QLatin1String("2590.00"));
    EXPECT_EQ(a.mensal.diasMaternidade, 15);
    EXPECT_EQ(txt(a.mensal.vlrMaternidade), QLatin1String("1451.61"));   // 3000 / 31 x 15
    e.s.maternidades = {{dia("10/06/2019"), {}}};
    a = e.calcula();
    EXPECT_EQ(a.mensal.diasMaternidade, 31);
    EXPECT_EQ(txt(a.mensal.vlrMaternidade), QLatin1String("3000.00"));   // the whole base
}

// Both calculations, the run over every employee and the employee on screen:
// a month without a day worked (after the dismissal, before the admission,
// away the whole of it) pays and charges nothing and keeps what was typed by
// hand exactly as typed, naming it: as not paid what nothing carries on (all
// of someone dismissed, since the next month carries nothing of his), and as
// carried the instalment the next month takes at the same instalment; the
// dismissal month itself is paid, and so is a month of maternity leave.
TEST(CalculaServidor, AMonthNotWorkedPaysNothingAndKeepsWhatWasTyped) {
    struct Caso {
        const char* mes;
        const char* admissao;
        const char* demissao;
        const char* sustado;     // a leave from this day, no return
        const char* maternidade;
        bool comercial;
        const char* situacao;
        const char* bruto;
        const char* descontos;
        const char* naoPagos;    // the gratification 300 and the loan 301 named as not paid ...
        const char* levados;    // ... or as carried to the next month
    } casos[] = {
        {"04", "01/03/2010", "15/04/2019", nullptr, nullptr, false, "ATIVO", "2000.00", "320.00", "", ""},   // 3000 / 30 x 15 + 500; 8 % of 1500 + 200
        {"05", "01/03/2010", "15/04/2019", nullptr, nullptr, false, "DEMITIDO", "0.00", "0.00", "300 301", ""},
        {"05", "01/03/2010", "30/04/2019", nullptr, nullptr, false, "DEMITIDO", "0.00", "0.00", "300 301", ""},
        {"02", "01/03/2010", "31/01/2019", nullptr, nullptr, true, "DEMITIDO", "0.00", "0.00", "300 301", ""},
        {"05", "17/06/2019", nullptr, nullptr, nullptr, false, "SUSTADO", "0.00", "0.00", "300", "301"},   // not yet admitted
        {"05", "01/03/2010", nullptr, "01/04/2019", nullptr, false, "SUSTADO", "0.00", "0.00", "300", "301"},
        // Away the whole month and dismissed on its last day: the next month carries nothing of his.
        {"05", "01/03/2010", "31/05/2019", "01/04/2019", nullptr, false, "DEMITIDO", "0.00", "0.00", "300 301", ""},
        {"05", "01/03/2010", nullptr, nullptr, "01/04/2019", false, "ATIVO", "3500.00", "530.00", "", ""},
        {"05", "01/03/2010", nullptr, nullptr, nullptr, false, "ATIVO", "3500.00", "530.00", "", ""},
    };
    for (const Modo* modo : {&Modo::Todos, &Modo::UmServidor}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.mes) + " " + c.situacao + (modo == &Modo::Todos ? " todos" : " um servidor"));
            Empregado e(c.mes, "2019");
            if (c.comercial) {
                e.p.mesComercial = true;
                e.p.dias = 30;
            }
            e.s.servidor.admissao = dia(c.admissao);
            if (c.demissao) e.s.servidor.demissao = dia(c.demissao);
            if (c.sustado) e.s.sustados = {{dia(c.sustado), {}}};
            if (c.maternidade) e.s.maternidades = {{dia(c.maternidade), {}}};
            e.classe("3000");
            e.s.mensal.situacao = QStringLiteral("ATIVO");
            e.s.mensal.lancaSalario = e.s.mensal.descontaInss = QStringLiteral("S");
            Lancamento gratificacao, emprestimo, velho;   // typed in, carried from month to month
            gratificacao.idevento = QStringLiteral("300");
            gratificacao.tipo = QStringLiteral("C");
            gratificacao.valor = reais("500");
            emprestimo.idevento = QStringLiteral("301");
            emprestimo.tipo = QStringLiteral("D");
            emprestimo.valor = reais("200");
            emprestimo.prazo = 3;
            emprestimo.prazoT = 12;
            for (Lancamento* l : {&gratificacao, &emprestimo}) {
                l->automatica = QStringLiteral("N");
                l->prioridade = 5;
                l->data = dia("30/04/2019");
                e.s.lancamentos.push_back(*l);
            }
            velho.idevento = QStringLiteral("101");   // the last calculation's salary
            velho.automatica = QStringLiteral("S");
            velho.tipo = QStringLiteral("C");
            velho.valor = reais("3000");
            velho.prioridade = 0;
            e.s.lancamentos.insert(e.s.lancamentos.begin(), velho);
            const Alteracoes a = CalculaServidor(e.s, e.p, e.cadastro, e.fontes, *modo);
            EXPECT_EQ(a.mensal.situacao, QLatin1String(c.situacao));
            EXPECT_EQ(txt(a.mensal.bruto), QLatin1String(c.bruto));
            EXPECT_EQ(txt(a.mensal.descontos), QLatin1String(c.descontos));
            EXPECT_EQ(txt(a.mensal.liquido), (reais(c.bruto) - reais(c.descontos)).toString());
            auto eventos = [](const std::vector<Lancamento>& v) {
                QStringList l;
                for (const Lancamento& x : v) l << x.idevento;
                return l.join(QLatin1Char(' '));
            };
            EXPECT_EQ(eventos(a.naoPagos), QLatin1String(c.naoPagos));
            EXPECT_EQ(eventos(a.levados), QLatin1String(c.levados));
            if (QLatin1String(c.situacao) == QLatin1String("ATIVO")) continue;
            EXPECT_TRUE(a.situacaoAlterada);
            EXPECT_EQ(a.mensal.diasMaternidade, 0);
            EXPECT_TRUE(a.mensal.vlrMaternidade.isZero());
            // Nothing typed is touched: the hand rows are neither rewritten nor
            // deleted, and the period's rows hold them as typed.
            EXPECT_TRUE(a.alterar.empty());
            EXPECT_EQ(a.apagar, QStringList{QStringLiteral("101")});
            QStringList linhas;
            for (const Lancamento& l : a.linhas)
                linhas << l.idevento + QLatin1Char('|') + txt(l.valor) + QLatin1Char('|') +
                              QString::number(l.prazo.value_or(-1));
            EXPECT_EQ(linhas.join(QLatin1Char(' ')),
                      QStringLiteral("101|0.00|999 898|0.00|999 300|500.00|-1 301|200.00|3 998|0.00|999"));
        }
    }
}

// The thirteenth of someone dismissed in its own month: the months of
// fifteen days or more up to the dismissal, of the month's whole pay.
TEST(CalculaServidor, ThirteenthOfADismissalInItsOwnMonth) {
    Empregado e("13", "2019");
    e.p.competencia = regras::Competencia(QStringLiteral("13"), QStringLiteral("2019"), QStringLiteral("11"),
                                          QStringLiteral("2019"));
    e.p.dataLancamento = dia("30/11/2019");
    e.p.dias = 30;
    e.s.servidor.admissao = dia("01/03/2010");
    e.s.servidor.demissao = dia("20/11/2019");
    e.s.servidor.decimo = QStringLiteral("S");
    e.classe("3000");
    // November as its own calculation left it: 20 days of 3000.
    Lancamento novembro;
    novembro.idevento = QStringLiteral("101");
    novembro.automatica = QStringLiteral("S");
    novembro.tipo = QStringLiteral("C");
    novembro.mes = QStringLiteral("11");
    novembro.valor = reais("2000");
    novembro.baseEspecial = reais("2000");
    novembro.saldo = reais("2000");
    novembro.percentual = reais("100");
    novembro.referencia = QStringLiteral("20");
    novembro.anos = 9;
    novembro.data = dia("30/11/2019");
    Lancamento outubro = novembro;
    outubro.mes = QStringLiteral("10");
    outubro.valor = outubro.baseEspecial = outubro.saldo = reais("3000");
    outubro.referencia = QStringLiteral("31");
    outubro.data = dia("31/10/2019");
    e.fontes.ano[e.s.servidor.id] = {novembro, outubro};
    for (bool comMesSefip : {false, true}) {
        SCOPED_TRACE(comMesSefip ? "from the SEFIP month" : "from the year");
        e.s.lancamentosSefip.clear();
        if (comMesSefip) e.s.lancamentosSefip = {novembro};
        const Alteracoes a = e.calcula();
        EXPECT_EQ(a.mensal.situacao, QStringLiteral("ATIVO"));
        const Lancamento* decimo = linha(a, "200");
        ASSERT_NE(decimo, nullptr);
        EXPECT_EQ(txt(decimo->valor), QLatin1String("2750.00"));   // 3000 / 12 x 11
        EXPECT_EQ(decimo->referencia, QStringLiteral("11 - 1/12"));
    }
    // Dismissed before the thirteenth's month: none, as the month is not worked.
    e.s.servidor.demissao = dia("20/10/2019");
    const Alteracoes a = e.calcula();
    EXPECT_EQ(a.mensal.situacao, QStringLiteral("DEMITIDO"));
    EXPECT_EQ(txt(linha(a, "200")->valor), QLatin1String("0.00"));
}

// The thirteenth counts the months served: a leave takes its days off the
// count as it takes them off the pay, a maternity leave is paid and counts.
// The run and the employee form count alike, the birth month's thirteenth too.
TEST(CalculaServidor, TheThirteenthCountsTheMonthsServed) {
    auto a = [](const char* de, const char* ate) { return Afastamento{dia(de), ate ? dia(ate) : QDate()}; };
    const struct {
        const char* nome;
        std::vector<Afastamento> sustados, maternidades;
        const char* decimo;
        bool aniversario = false;   // July's birth-month thirteenth instead of period "13"
    } casos[] = {
        {"six months away", {a("01/06/2019", "01/12/2019")}, {}, "1500.00 06 - 1/12"},
        {"away the whole of December", {a("01/12/2019", "01/01/2020")}, {}, "2750.00 11 - 1/12"},
        {"a maternity leave of 120 days", {}, {a("01/06/2019", "29/09/2019")}, "3000.00 12-1/12"},
        {"February to April away, in the birth month", {a("01/02/2019", "01/05/2019")}, {}, "2250.00 09 - 1/12", true},
        {"a maternity leave, in the birth month", {}, {a("01/02/2019", "01/06/2019")}, "3000.00 12-1/12", true},
    };
    for (const auto& c : casos) {
        Empregado e(c.aniversario ? "07" : "13", "2019");
        if (!c.aniversario) {
            e.p.competencia = regras::Competencia(QStringLiteral("13"), QStringLiteral("2019"), QStringLiteral("12"),
                                                  QStringLiteral("2019"));
            e.p.dataLancamento = dia("31/12/2019");
            e.p.dias = 31;
            Lancamento dezembro;
            dezembro.idevento = QStringLiteral("101");
            dezembro.valor = reais("3000");
            e.s.lancamentosSefip = {dezembro};
        } else {
            e.classe("3000");
            e.s.mensal.lancaSalario = e.s.mensal.decimoAniv = QStringLiteral("S");
            e.s.servidor.nascimento = dia("10/07/1980");
        }
        e.s.servidor.admissao = dia("01/03/2010");
        e.s.servidor.decimo = QStringLiteral("S");
        e.s.sustados = c.sustados;
        e.s.maternidades = c.maternidades;
        for (const Modo* modo : {&Modo::Todos, &Modo::UmServidor}) {
            const Alteracoes r = CalculaServidor(e.s, e.p, e.cadastro, e.fontes, *modo);
            const Lancamento* decimo = linha(r, "200");
            ASSERT_NE(decimo, nullptr) << c.nome;
            EXPECT_EQ(txt(decimo->valor) + QLatin1Char(' ') + decimo->referencia, QLatin1String(c.decimo))
                << c.nome << (modo == &Modo::Todos ? " (run)" : " (employee form)");
            EXPECT_EQ(r.mensal.situacao, QStringLiteral("ATIVO")) << c.nome;
        }
    }
}

// The bonds of one person: the INSS gathers only the bonds that pay it, the
// income tax all of them, each row storing the base it was taken on; a
// second bond in the place of a main bond not calculated withholds both.
TEST(CalculaServidor, OtherBondsGatheredByTheBondThatWithholds) {
    const struct {
        const char* nome;
        bool segundo;          // a second bond standing in for its main bond
        const char* creditos;  // the other bonds' pay
        const char* inss;      // of which, of INSS bonds
        const char* saldo998;
        const char* valor998;
        const char* saldo999;
        const char* valor999;
    } casos[] = {
        // 3000 + 1000 at 11 %; tax on 4000 - 440 = 3560 at 15 % - 354,80.
        {"INSS second bond", false, "1000", "1000", "4000.00", "440.00", "3560.00", "179.20"},
        // The INSS on 3000 alone; the tax on 3000 - 330 + 1000 = 3670.
        {"RPPS second bond", false, "1000", "0", "3000.00", "330.00", "3670.00", "195.70"},
        {"in the main bond's place", true, "1000", "1000", "4000.00", "440.00", "3560.00", "179.20"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Empregado e("05", "2019");
        e.s.servidor.admissao = dia("01/03/2010");
        if (c.segundo) {
            e.s.servidor.id = QStringLiteral("00000029");
            e.s.servidor.vinculoPrincipal = QStringLiteral("00000001");
            e.s.noLugarDoPrincipal.inss = e.s.noLugarDoPrincipal.irrf = true;
        }
        e.classe("3000");
        e.s.mensal.lancaSalario = e.s.mensal.descontaInss = e.s.mensal.descontaIrrf = QStringLiteral("S");
        e.fontes.creditos[e.s.servidor.id] = reais(c.creditos);
        e.fontes.creditosInss[e.s.servidor.id] = reais(c.inss);
        const Alteracoes a = e.calcula();
        ASSERT_NE(linha(a, "998"), nullptr);
        ASSERT_NE(linha(a, "999"), nullptr);
        EXPECT_EQ(txt(linha(a, "998")->saldo), QLatin1String(c.saldo998));
        EXPECT_EQ(txt(linha(a, "998")->valor), QLatin1String(c.valor998));
        EXPECT_EQ(txt(linha(a, "999")->saldo), QLatin1String(c.saldo999));
        EXPECT_EQ(txt(linha(a, "999")->valor), QLatin1String(c.valor999));
    }
    // A second bond that does not stand in withholds nothing of its own.
    Empregado e("05", "2019");
    e.s.servidor.admissao = dia("01/03/2010");
    e.s.servidor.vinculoPrincipal = QStringLiteral("00000009");
    e.classe("1000");
    e.s.mensal.lancaSalario = e.s.mensal.descontaInss = e.s.mensal.descontaIrrf = QStringLiteral("S");
    const Alteracoes a = e.calcula();
    EXPECT_EQ(linha(a, "998"), nullptr);
    EXPECT_EQ(linha(a, "999"), nullptr);
}

TEST(CalculaServidor, NoAdmissionDateLeavesSituation) {
    Empregado e("07", "2019");
    e.classe("3000");
    e.s.mensal.situacao = QStringLiteral("DEMITIDO");
    e.s.mensal.lancaSalario = QStringLiteral("S");
    const Alteracoes a = e.calcula();
    EXPECT_EQ(a.mensal.situacao, QStringLiteral("DEMITIDO"));
    EXPECT_EQ(txt(linha(a, "101")->valor), QLatin1String("0.00"));   // no worked days
    EXPECT_EQ(txt(linha(a, "101")->baseEspecial), QLatin1String("0.00"));
}

}  // namespace

}  // namespace test_Calculo
