// The pure parts of the payroll procedures: amounts, reference ids, the date
// typed into the adjustment forms, the priority of an event, the filter codes.
#include <gtest/gtest.h>

#include "payroll/Procedimentos.h"

namespace test_ProcedimentosRegras {

using namespace procedimentos;

namespace {

// Decodes literals as UTF-8, so accented text compares correctly. The cases below write amounts
// with a decimal comma and D passes them through here to Decimal::parse, so that reading of typed
// text is exercised along with the rules.
QString L(const char* s) { return QString::fromUtf8(s); }
Decimal D(const char* s) { return Decimal::parse(L(s)); }

TEST(ProcedimentosRegras, AmountsToTheCentHalfAwayFromZero) {
    // The adjusted amount agrees with the base plus the already rounded increase: 3,33 % of
    // 1000,01 is 33,300333, posted as 33.30, and 1000.01 + 33.30 gives 1033.31. Results are
    // compared as text, so the two decimal places are checked too.
    const struct {
        const char *base, *percentual, *lancado, *reajustado;
    } casos[] = {
        {"2000", "10", "200.00", "2200.00"},
        {"1000,01", "3,33", "33.30", "1033.31"},
        {"1500", "5", "75.00", "1575.00"},
        {"0,10", "5", "0.01", "0.11"},        // 0,005 goes up
        {"0,30", "15", "0.05", "0.35"},       // 0,045 goes up
        {"1234,56", "12,5", "154.32", "1388.88"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.base) + " " + c.percentual);
        EXPECT_EQ(ValorPercentual(D(c.base), D(c.percentual)).toString(), L(c.lancado));
        EXPECT_EQ(ValorReajustado(D(c.base), D(c.percentual)).toString(), L(c.reajustado));
    }
}

TEST(ProcedimentosRegras, NextReferenceId) {
    EXPECT_EQ(ProximaReferencia(L("0007")), std::optional<QString>(L("0008")));
    EXPECT_EQ(ProximaReferencia(L("0099")), std::optional<QString>(L("0100")));
    // The result is padded to four digits even when the input is shorter.
    EXPECT_EQ(ProximaReferencia(L("0")), std::optional<QString>(L("0001")));
    // Four digits are the limit: after 9999 there is no next id, rather than 10000 or a wrap to
    // 0000.
    EXPECT_EQ(ProximaReferencia(L("9999")), std::nullopt);
    EXPECT_EQ(ProximaReferencia(L("A1")), std::nullopt);
}

TEST(ProcedimentosRegras, TypedDateCompletion) {
    // A fixed today keeps the century chosen for two-digit years independent of the day the test
    // runs: from 2026, year 99 is 27 years back as 1999 but 73 ahead as 2099.
    const QDate hoje(2026, 12, 14);
    // Text and date are separate results. Six or eight digits get their slashes even when the day
    // does not exist (31/02/19), with a null date; other digit counts come back as typed, also
    // with a null date.
    const struct {
        const char* digitado;
        const char* texto;
        QDate data;
    } casos[] = {
        {"010519", "01/05/19", QDate(2019, 5, 1)},
        {"01052019", "01/05/2019", QDate(2019, 5, 1)},
        {"01/05/2019", "01/05/2019", QDate(2019, 5, 1)},
        {"311299", "31/12/99", QDate(1999, 12, 31)},    // nearer than 2099
        {"010170", "01/01/70", QDate(2070, 1, 1)},       // 44 years ahead, 56 behind
        {"310219", "31/02/19", QDate()},
        {"1505", "1505", QDate()},
        {"0105201", "0105201", QDate()},
        {"", "", QDate()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        const DataDigitada d = CompletaData(L(c.digitado), hoje);
        EXPECT_EQ(d.texto, L(c.texto));
        EXPECT_EQ(d.data, c.data);
    }
}

TEST(ProcedimentosRegras, PriorityOfAnEvent) {
    // A code with a priority of its own replaces the current one, as 998 turns 1 into 6 and 106
    // turns 7 into 2. Other codes keep what they had, so 887 stays at 4, and having none gives 0.
    // 887 lies between 888 and 788, which both give 3, so a rule written as one range would fail
    // here.
    const struct {
        const char* codigo;
        std::optional<int> atual;
        int nova;
    } casos[] = {
        {"999", 0, 9}, {"996", std::nullopt, 9}, {"998", 1, 6}, {"997", 0, 6}, {"995", 0, 6}, {"994", 0, 6},
        {"991", 0, 3}, {"898", 0, 3}, {"897", 0, 3}, {"888", 0, 3}, {"788", 0, 3}, {"787", 0, 3},
        {"201", 0, 2}, {"200", 0, 2}, {"194", 0, 2}, {"193", 0, 2}, {"192", 0, 2}, {"191", 0, 2},
        {"106", 7, 2}, {"110", std::nullopt, 2},
        {"887", 0, 0}, {"887", 4, 4}, {"050", 5, 5}, {"051", std::nullopt, 0}, {"100", std::nullopt, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(PrioridadeDoEvento(L(c.codigo), c.atual), c.nova);
    }
}

TEST(ProcedimentosRegras, FilterCodesAndCodeLists) {
    EXPECT_EQ(filtro::valorCodigo(L("")), L("0"));
    EXPECT_EQ(filtro::valorCodigo(L("0003")), L("0003"));
    EXPECT_EQ(filtro::valorSituacao(L("TODOS")), L("0"));
    EXPECT_EQ(filtro::valorSituacao(L("")), L(""));
    EXPECT_EQ(filtro::valorSituacao(L("ATIVO")), L("ATIVO"));
    // Twelve codes pass the limit of ten, so the last two are only counted; the two-code list
    // below gets no suffix.
    QStringList muitos;
    for (int i = 1; i <= 12; ++i) muitos << QString::number(i);
    EXPECT_EQ(ListaCodigos(muitos), L("1, 2, 3, 4, 5, 6, 7, 8, 9, 10 e mais 2"));
    EXPECT_EQ(ListaCodigos(muitos.mid(0, 2)), L("1, 2"));
}

}  // namespace

}  // namespace test_ProcedimentosRegras
