// The reserve of the move of a person's taxes between his bonds, one rule
// for the run and the employee form: a bond reserves what the move puts on
// it where its net cannot bear it, or where it reserved in the round before;
// his bonds are calculated again until each reserves what it reserved, ten
// rounds at most; nothing is reserved while no bond nets below zero.
#include <gtest/gtest.h>

#include "payroll/DescontosDoLiquido.h"
#include "payroll/PassosDaVez.h"

namespace test_ReservaDoRepasse {

namespace {

using folha::LiquidoDoVinculo;
using Reservas = std::map<QString, Decimal>;

QString L(const char* s) { return QString::fromUtf8(s); }
Decimal R(std::int64_t centavos) { return Decimal::fromCents(centavos); }

struct CasoDaVolta {
    const char* nome;
    Decimal liquido;       // bond "2"'s net as its last calculation left it
    Reservas acrescimos;   // what the move puts on it, beyond what it withholds
    Reservas reservas;     // what it reserved in the round before
    Reservas querem;
};

// Bond "2" beside a main bond "1" that the move takes nothing off.
TEST(ReservaDoRepasse, ABondReservesWhatItsNetCannotBearOrWhatItReservedBefore) {
    const CasoDaVolta casos[] = {
        {"its net bears it, nothing reserved before", R(50000), {{L("2"), R(30000)}}, {}, {}},
        {"its net cannot bear it", R(20000), {{L("2"), R(30000)}}, {}, {{L("2"), R(30000)}}},
        {"its net bears it exactly", R(30000), {{L("2"), R(30000)}}, {}, {}},
        // Calculated with the reserve, its own deductions gave way: its net
        // now bears it, and the reserve is kept, or the rounds swing.
        {"its net bears it, reserved before", R(50000), {{L("2"), R(30000)}}, {{L("2"), R(20000)}},
         {{L("2"), R(30000)}}},
        {"the move puts nothing on it, its net below zero", R(-10000), {}, {}, {}},
        {"the move puts nothing on it any more, reserved before", R(-10000), {}, {{L("2"), R(20000)}}, {}},
    };
    for (const CasoDaVolta& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::vector<LiquidoDoVinculo> vinculos{{L("1"), R(100000)}, {L("2"), c.liquido}};
        EXPECT_EQ(folha::ReservasDaVolta(vinculos, c.acrescimos, c.reservas), c.querem);
    }
}

// The run read the rounds with a first step of its own: no bond of the
// person netting below zero, nothing reserved. The move takes only from a
// bond whose margin is below zero, so it puts nothing on any bond then, and
// the rule gives nothing without that step; the employee form, which had no
// such step, reserves nothing then too.
TEST(ReservaDoRepasse, NothingIsReservedWhileNoBondNetsBelowZero) {
    const struct {
        const char* nome;
        Decimal principal;
        Reservas querem;
    } casos[] = {
        {"the main bond nets 0,00", R(0), {}},
        {"the main bond nets 100,00", R(10000), {}},
        // 300,00 of its 998 the move puts on the second bond, which nets
        // 200,00 after a loan of 300,00 that gives way to the taxes: it
        // reserves it.
        {"the main bond nets -300,00", R(-30000), {{L("2"), R(30000)}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::vector<LiquidoDoVinculo> vinculos{{L("1"), c.principal, {{L("998"), R(50000)}}},
                                                     {L("2"), R(20000), {}, {}, true, R(30000)}};
        const Reservas acrescimos = folha::AcrescimosDoRepasse(vinculos, folha::RepartePorLiquido(vinculos));
        EXPECT_EQ(folha::ReservasDaVolta(vinculos, acrescimos, {}), c.querem);
    }
}

// The rounds: his bonds calculated again while what each reserves changes,
// at most ten times; what they reserve read once after the last.
TEST(ReservaDoRepasse, TheBondsAreCalculatedAgainUntilEachReservesWhatItReserved) {
    const struct {
        const char* nome;
        std::vector<Reservas> querem;   // what the bonds reserve at each read
        int calculos;
    } casos[] = {
        {"nothing to reserve", {{}}, 0},
        {"settled at the second read", {{{L("2"), R(100)}}, {{L("2"), R(100)}}}, 1},
        {"settled at the third read", {{{L("2"), R(100)}}, {{L("2"), R(150)}}, {{L("2"), R(150)}}}, 2},
        {"never settled", {}, folha::kVoltasDoRepasse},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        int lidos = 0, calculos = 0;
        Reservas ultima;
        folha::ReservaORepasse(
            [&](const Reservas& reservas) {
                EXPECT_EQ(reservas, ultima);
                const size_t i = size_t(lidos++);
                // Never settled: a new amount each read.
                return c.querem.empty() ? Reservas{{L("2"), R(100 + lidos)}} : c.querem.at(i);
            },
            [&](const Reservas& reservas) {
                ultima = reservas;
                ++calculos;
            });
        EXPECT_EQ(calculos, c.calculos);
        EXPECT_EQ(lidos, c.calculos + 1);
    }
}

}  // namespace

}  // namespace test_ReservaDoRepasse
