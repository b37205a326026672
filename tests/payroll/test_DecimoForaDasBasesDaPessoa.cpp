// An advance of the thirteenth paid by an event of the organisation's own
// (201) left out of the base of one of the thirteenth's contributions or
// tax, for a person that base does not read the same way all year: his
// regime switched between the month that paid the advance and the
// thirteenth's payroll, the payroll that paid it closed before the message
// was followed, the thirteenth's payroll closed before the advance was
// typed, or the person held on a second bond. Each case is judged by every
// payroll's own 201/205/994 to 999 and the year's totals once every message
// was followed: the year withholds what it does with 201 on every base from
// the start, or a run or "Parâmetros" names the difference.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "payroll/DecimoFechadoFixture.h"

namespace test_DecimoForaDasBasesDaPessoa {

using folha::Processamento;

namespace {

class ForaDasBases : public DecimoFechadoFixture {
protected:
    // The bond's switches as mensal() takes them ("SIT", "SRT"), on his rows
    // of the months from `desde` on.
    void chaves(const char* id, const char* ch, const char* desde = "01") {
        const QString s = L(ch);
        exec(L("UPDATE MENSAL SET DESCONTA_INSS = ?, DESCONTA_RPPS = ?, DESCONTA_IRRF = ? WHERE IDSERVIDOR = ?"
               " AND ANO = '2019' AND MES >= ? AND MES <= '12'"),
             {s.contains(u'I') ? L("S") : L("N"), s.contains(u'R') ? L("S") : L("N"), s.contains(u'T') ? L("S") : L("N"),
              L(id), L(desde)});
    }
    std::string comAdiantamento(const char* id = kId) { return doDecimoCom(id, L("201")); }
    // What the year's payrolls paid of the person's thirteenth and withheld
    // on it: "paid|INSS|RPPS|income tax".
    std::string doAno() {
        db::Transaction t(conexao(), {.readOnly = true});
        const auto pago = folha::anodecimo::PagoNoAno(t, L("2019"), {L(kId), L(kPrincipal)});
        t.commit();
        Decimal decimo = Decimal::fromCents(0), inss = decimo, proprio = decimo, imposto = decimo;
        for (const auto& [id, d] : pago) {
            decimo += d.pago;
            for (const auto& [e, v] : d.retido)
                (e == L("996") || e == L("999") ? imposto : e == L("994") || e == L("997") ? proprio : inss) += v;
        }
        return (decimo.toString() + L("|") + inss.toString() + L("|") + proprio.toString() + L("|") + imposto.toString())
            .toStdString();
    }
    // What the runs named of the thirteenth, each month's.
    static std::string nomeados(const Ditos& d) {
        QStringList r;
        for (const auto& [m, x] : d)
            for (const QStringList* l : {&x.decimosSem205, &x.decimosForaDo205, &x.decimosAPagar, &x.decimosAcimaDoAno,
                                         &x.decimosAMaior, &x.retidosAMaior, &x.decimosAMenor, &x.decimosADescontar,
                                         &x.retidosNoDecimoFechado})
                for (const QString& y : *l) r << m + L(": ") + y;
        return r.join(L("; ")).toStdString();
    }
};

}  // namespace

// Salary 3.100,00, born on 15/06; the advance of 1.550,00 by 201 in June,
// while his switches have him contribute to one regime; from July on, and
// so in 13/2019, to the other. 201 is on the bases of 205, 996 and the
// base of the regime of December, left out of the one he contributed to in
// June: June withholds nothing on it. 13/2019 holds him by December's
// switches alone, so it does not: it pays 200 3.100,00 less 205 1.550,00,
// "Parâmetros" closes it and nothing is named. With 201 on every base
// from the start, June withholds 124,00 of INSS (or 170,50 of the own
// regime, 11 %) on it, and the year's income tax is on the thirteenth less
// both contributions.
TEST_F(ForaDasBases, AnAdvanceLeftOutOfTheBaseOfTheRegimeItWasPaidUnderIsTaxedOrNamed) {
    struct Caso {
        const char* nome;
        const char* junho, * dezembro;   // his switches
        const char* fora;                // the base 201 is left out of
        const char* devido;              // the year with 201 on every base
    };
    const Caso casos[] = {
        {"on the INSS in June, on the own regime from July", "SIT", "SRT", "995", "3100.00|124.00|170.50|67.61"},
        {"on the own regime in June, on the INSS from July", "SRT", "SIT", "994", "3100.00|124.00|170.50|67.61"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        pagos.clear();
        proxima = 14;
        com205();
        rppsDeOnzePorCento();
        std::vector<const char*> bases;
        for (const char* e : {"205", "994", "995", "996"})
            if (QByteArray(e) != c.fora) bases.push_back(e);
        evento201(bases);
        prepara(NoAno::Nada, [&] { chaves(kId, c.junho); });
        chaves(kId, c.dezembro, "07");
        calculaMes(L("07"));
        lancamento(kId, "06", "2019", "201", "N", "C", "1550", 1, 1, 2);
        Ditos ditos = balconista({L("06")});
        calculaMes(L("13"), Processamento::Decimo);
        ditos.merge(balconista({L("13")}));
        const std::string nomes = nomeados(ditos);
        const QString fecha = recusa("13");
        EXPECT_TRUE(!nomes.empty() || !fecha.isEmpty() || doAno() == c.devido)
            << "year " << doAno() << " (due " << c.devido << ") | " << comAdiantamento() << " | " << avisos(ditos);
        if (nomes.empty() && fecha.isEmpty()) continue;
        // Held or named: followed as told, June and then 13/2019 run again.
        evento201EmTodasAsBases();
        balconista({L("06"), L("13")});
        EXPECT_EQ(doAno(), c.devido) << comAdiantamento();
        EXPECT_EQ(recusa("13"), QString());
    }
}

// The person on two bonds: the main bond 00000006 (2.000,00) on the own
// regime, the second 00000005 on the INSS, both with income tax withheld,
// the person's on the main bond's rows; the advance by 201 on the second
// bond in June, 201 left out of 996's base. 13/2019 holds the second bond,
// "00000005 (201 1.550,00)", and pays the main bond. "Parâmetros" refuses
// to close it for the same cause, naming the same bond held: not the main
// bond it paid.
TEST_F(ForaDasBases, TheClosingNamesTheBondTheThirteenthsPayrollHolds) {
    com205();
    rppsDeOnzePorCento();
    evento201({"205", "994", "995"});
    prepara(NoAno::Nada, [this] {
        segundoVinculo();
        chaves(kId, "SIT");
        chaves(kPrincipal, "SRT");
    });
    lancamento(kId, "06", "2019", "201", "N", "C", "1550", 1, 1, 2);
    balconista({L("06")});
    calculaMes(L("13"), Processamento::Decimo);
    const folha::RelatorioFolha r = calculaMes(L("13"));
    ASSERT_EQ(T(r.decimosForaDo205), "00000005 (201 1.550,00)") << qPrintable(r.avisos());
    EXPECT_EQ(totais(kPrincipal, "13", "2019").section(u'|', 3).toStdString(), "ATIVO");
    const QString fecha = recusa("13");
    EXPECT_TRUE(fecha.contains(L("fora da base de cálculo do evento 205, que não os desconta: 00000005.")))
        << qPrintable(fecha);
}

// On the INSS all year, income tax withheld; in 13/2019's own row, as the
// clerk edits it, he contributes to the own regime (11 %) instead, or to
// none. The advance of 1.550,00 by 201 in June. With 201 on every base,
// nothing is held, and the year withholds 124,00 of INSS (June's), 170,50
// of the own regime (13/2019's) and 67,61 of income tax; or 124,00 and
// 91,60 where 13/2019 withholds no contribution. With 201 on the bases of
// 205, 994 and 995 but not 996's: his income tax is not taken from the
// INSS row's base (his row of 13/2019 pays no INSS), so 13/2019 holds him
// for 996's base, "00000005 (201 1.550,00)". "Parâmetros" must refuse to
// close it for that cause, with the message that tells to put 201 on the
// bases; where it tells something else, the clerk does that, and the year
// must still end as due, or he be held or named.
TEST_F(ForaDasBases, TheClosingGivesTheCauseTheRunHeldHimForWhenHisThirteenthsRowPaysNoInss) {
    struct Caso {
        const char* treze;   // 13/2019's switches
        bool em996;
        const char* devido;
    };
    const Caso casos[] = {
        {"SRT", true, "3100.00|124.00|170.50|67.61"},
        {"ST", true, "3100.00|124.00|0.00|91.60"},
        {"SRT", false, "3100.00|124.00|170.50|67.61"},
        {"ST", false, "3100.00|124.00|0.00|91.60"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("13/2019's row ") + c.treze + (c.em996 ? ", 201 on every base" : ", 201 off 996's base"));
        pagos.clear();
        proxima = 14;
        com205();
        rppsDeOnzePorCento();
        evento201(c.em996 ? std::vector<const char*>{"205", "994", "995", "996"}
                          : std::vector<const char*>{"205", "994", "995"});
        prepara(NoAno::Nada);
        lancamento(kId, "06", "2019", "201", "N", "C", "1550", 1, 1, 2);
        balconista({L("06")});
        calculaMes(L("13"), Processamento::Decimo);
        exec(L("UPDATE MENSAL SET DESCONTA_INSS = 'N', DESCONTA_RPPS = ?, DESCONTA_IRRF = 'S' WHERE IDSERVIDOR = ?"
               " AND MES = '13' AND ANO = '2019'"),
             {L(c.treze).contains(u'R') ? L("S") : L("N"), L(kId)});
        const folha::RelatorioFolha r = calculaMes(L("13"));
        if (c.em996) {
            EXPECT_EQ(T(r.decimosForaDo205), "") << qPrintable(r.avisos());
            EXPECT_EQ(doAno(), c.devido) << comAdiantamento();
            EXPECT_EQ(recusa("13"), QString());
            continue;
        }
        ASSERT_EQ(T(r.decimosForaDo205), "00000005 (201 1.550,00)") << qPrintable(r.avisos());
        const QString fecha = recusa("13");
        EXPECT_TRUE(fecha.contains(L("fora da base de cálculo do evento 205, que não os desconta: 00000005. Inclua-os")))
            << qPrintable(fecha);
        if (!fecha.contains(L("até o cálculo de uma folha do ano"))) continue;
        // Done as that message tells: 13/2019 run again.
        const folha::RelatorioFolha x = calculaMes(L("13"));
        EXPECT_TRUE(!x.decimosForaDo205.isEmpty() || !recusa("13").isEmpty() || doAno() == c.devido)
            << "year " << doAno() << " (due " << c.devido << ") | " << comAdiantamento() << " | "
            << qPrintable(totais(kId, "13", "2019")) << " | " << qPrintable(x.avisos());
    }
}

// 201 on the bases of 205, 994 and 995 but not 996's; the advance of
// 1.550,00 paid by June, or by a complementary payroll 14/2019 standing for
// June, closed before 13/2019 runs, or run before it and closed after the
// advance was paid. The person on the own regime (11 %),
// income tax withheld; or on two bonds: the main bond 00000006 (2.000,00)
// on the own regime, the second 00000005, which the advance paid, on the
// INSS, both withholding income tax, the person's on the main bond's rows.
// 13/2019 holds 00000005, "00000005 (201 1.550,00)", and tells to put 201
// on those bases, run again the open payrolls of the year that paid it,
// then 13/2019: the one that paid it is closed, so 201 is put on 996's base
// and 13/2019 run again. With 201 on every base from the start, the year
// withholds the due: 341,00 of the own regime and 64,13 (June or 14/2019
// 170,50, 13/2019 170,50 and 64,13); on two bonds 341,00 of INSS, 220,00 of
// the own regime and 385,15. Done as told, it must end the same, or name
// the income tax it owes.
TEST_F(ForaDasBases, AnAdvanceOutside996sBaseInAClosedPayrollEndsWithTheYearsIncomeTaxOrNamesIt) {
    struct Caso {
        const char* nome;
        const char* folha;
        bool doisVinculos;
        const char* devido;
        bool decimoAntes = false;   // 13/2019 run before the advance was paid
    };
    const Caso casos[] = {
        {"one bond, paid by June", "06", false, "3100.00|0.00|341.00|64.13"},
        {"one bond, paid by 14/2019", "14", false, "3100.00|0.00|341.00|64.13"},
        {"two bonds, paid by 14/2019", "14", true, "5100.00|341.00|220.00|385.15"},
        {"one bond, 13/2019 run, then paid by June", "06", false, "3100.00|0.00|341.00|64.13", true},
        {"one bond, 13/2019 run, then paid by 14/2019", "14", false, "3100.00|0.00|341.00|64.13", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        pagos.clear();
        proxima = 15;
        com205();
        rppsDeOnzePorCento();
        evento201({"205", "994", "995"});
        prepara(NoAno::Nada, [&] {
            if (!c.doisVinculos) return chaves(kId, "SRT");
            segundoVinculo();
            chaves(kId, "SIT");
            chaves(kPrincipal, "SRT");
        });
        if (QByteArray(c.folha) == "14") {
            periodo("14", "2019", "ABERTA", "06", "2019", "06", "2019");
            calculaMes(L("14"), Processamento::Complementar);
        }
        if (c.decimoAntes) decimo();
        lancamento(kId, c.folha, "2019", "201", "N", "C", "1550", 1, 1, 2);
        balconista({L(c.folha)});
        fecha(c.folha);
        if (!c.decimoAntes) calculaMes(L("13"), Processamento::Decimo);
        const folha::RelatorioFolha r = calculaMes(L("13"));
        ASSERT_EQ(T(r.decimosForaDo205), "00000005 (201 1.550,00)") << qPrintable(r.avisos());
        evento201EmTodasAsBases();
        const Ditos ditos = balconista({L("13")});
        const std::string nomes = nomeados(ditos);
        const QString fecha = recusa("13");
        EXPECT_TRUE(!nomes.empty() || !fecha.isEmpty() || doAno() == c.devido)
            << "year " << doAno() << " (due " << c.devido << ") | " << comAdiantamento() << " || "
            << comAdiantamento(kPrincipal) << " | " << avisos(ditos);
    }
}

// The person on two bonds: the main bond 00000006 (2.000,00) on the own
// regime with income tax withheld, the person's; the second, 00000005, on
// the INSS with no income tax of its own ("IRRF" off). The advance of
// 1.550,00 by 201, on the bases of 205, 994 and 995 but not 996's, paid to
// the second bond by a complementary payroll 14/2019 standing for June,
// open or closed. The person's income tax is not taken from the INSS row's
// base (the main bond pays no INSS), so it reads 996's: 13/2019 must hold
// the second bond as it does where its switch withholds income tax, or
// withhold the person's due. With 201 on every base from the start the
// year withholds 341,00, 220,00 and 385,15 (13/2019's 999 on the main
// bond); the same where June paid it. Left out, 13/2019 holds nobody,
// withholds 93,55 on the main bond, names nothing, and closes.
TEST_F(ForaDasBases, AnAdvanceOutside996sBaseOnASecondBondWithoutIncomeTaxIsTaxedOnThePersonsThirteenth) {
    for (const bool fechada : {false, true}) {
        SCOPED_TRACE(fechada ? "14/2019 closed" : "14/2019 open");
        pagos.clear();
        proxima = 15;
        com205();
        rppsDeOnzePorCento();
        evento201({"205", "994", "995"});
        prepara(NoAno::Nada, [&] {
            segundoVinculo();
            chaves(kId, "SI");
            chaves(kPrincipal, "SRT");
        });
        periodo("14", "2019", "ABERTA", "06", "2019", "06", "2019");
        calculaMes(L("14"), Processamento::Complementar);
        lancamento(kId, "14", "2019", "201", "N", "C", "1550", 1, 1, 2);
        Ditos ditos = balconista({L("14")});
        if (fechada) fecha("14");
        calculaMes(L("13"), Processamento::Decimo);
        ditos.merge(balconista({L("13")}));
        const std::string nomes = nomeados(ditos);
        const QString fecha = recusa("13");
        EXPECT_TRUE(!nomes.empty() || !fecha.isEmpty() || doAno() == "5100.00|341.00|220.00|385.15")
            << "year " << doAno() << " (due 5100.00|341.00|220.00|385.15) | " << comAdiantamento() << " || "
            << comAdiantamento(kPrincipal) << " | " << avisos(ditos);
        if (nomes.empty() && fecha.isEmpty()) continue;
        // Held or named: followed as told.
        evento201EmTodasAsBases();
        balconista(fechada ? QStringList{L("13")} : QStringList{L("14"), L("13")});
        EXPECT_EQ(doAno(), "5100.00|341.00|220.00|385.15") << comAdiantamento() << " || " << comAdiantamento(kPrincipal);
        EXPECT_EQ(recusa("13"), QString());
    }
}

}  // namespace test_DecimoForaDasBasesDaPessoa
