// An auditor's cases of a rescission's thirteenth: what is taken back of an
// advance over it (event 205), by which payroll and how far its net bears
// it; the thirteenth's taxes over the year, for a person with one bond or
// two; what a closed payroll of the month paid over it; the year's base in a
// month not worked; and a deduction a month left out and a closed month
// charged. Each case is judged by what the payrolls paid and withheld, and by
// what the runs told the clerk, followed to the letter. The 2019 tables: INSS 8/9/11 % up to
// 1.751,81/2.919,72/5.839,45 (on the whole base); IRRF 7,5/15/22,5/27,5 %
// above 1.903,98/2.826,65/3.751,05/4.664,68 less 142,80/354,80/636,13/869,36.
#include "payroll/CalculoUmServidor.h"
#include "payroll/DecimoFixture.h"

namespace test_AuditoriaRescisao {

using folha::Desfecho;
using folha::Processamento;

namespace {

// The birth month's advance of a bond dismissed in November (DemitidoEmNovembro).
using AdiantamentoEmMarco = DemitidoEmNovembro;

}  // namespace

// November's run cannot take the advance over the due back, and tells the
// clerk: "desconte-o com o evento 205 (débito; cadastre-o, se não existir)
// numa folha complementar do mês que o comporte; esta folha o considera
// descontado ao ser calculada outra vez". The reasons:
// - no 205 in the registry: 258,33 over the 2.841,67 due;
// - no day of November worked (away from 01/11 until the dismissal), so
//   November pays nothing to take it from: ten months served, 2.583,33 due,
//   516,67 over.
// The clerk does as told: 205 registered if need be, the amount named typed
// as a 205 into 15/2019, which pays the rescission's indemnity (300,
// 1.000,00) and bears it; 15/2019 run, closed or not, and November run again.
// Over November and 15/2019 the amount is taken back once, and November names
// it no more.
// The fault: the year's count of what was taken back leaves out a 205 typed
// by the clerk outside the thirteenth's payroll. With 205 newly registered,
// November, run again, takes 258,33 back itself beside 15/2019's: 516,66.
// Away in November, it names the 516,67 again for a complementary payroll to
// take back: followed, twice.
TEST_F(AdiantamentoEmMarco, AnAdvanceTakenBackAsTheRunToldIsTakenBackOnce) {
    struct Caso {
        const char* nome;
        bool registrado;   // 205 in the registry before November's first run
        bool afastado;     // away from 01/11 until the dismissal
        bool fechada;      // 15/2019 closed before November is run again
        const char* aMaior, *digitado;   // named, and typed into 15/2019 as told
    };
    const Caso casos[] = {
        {"no 205 in the registry", false, false, false, "258,33", "258.33"},
        {"no 205 in the registry, 15/2019 closed", false, false, true, "258,33", "258.33"},
        {"November not worked", true, true, false, "516,67", "516.67"},
        {"November not worked, 15/2019 closed", true, true, true, "516,67", "516.67"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(L("DELETE FROM FINANCEIRO WHERE MES IN ('11', '15')"));
        exec(L("DELETE FROM MENSAL WHERE MES IN ('11', '15')"));
        exec(L("DELETE FROM SUSTADO"));
        exec(L("UPDATE PARAMETROS SET SITUACAO = 'ABERTA'"));
        exec(L("DELETE FROM EVENTOS_BASE WHERE IDEVENTO = '205'"));
        exec(L("DELETE FROM EVENTOS WHERE IDEVENTO = '205'"));
        if (c.registrado) adiantamento();
        if (c.afastado)
            exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO) VALUES (?, '01', '2019-11-01')"), {L(kId)});
        ASSERT_EQ(roda("11", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        lancaDecimo(kId, "11");
        folha::RelatorioFolha r = roda("11", "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        ASSERT_EQ(T(r.decimosAMaior), "00000010 (" + std::string(c.aMaior) + ")") << T(r.avisos());

        // As told.
        if (!c.registrado) adiantamento();
        ASSERT_EQ(roda("15", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
        lancamento(kId, "15", "2019", "300", "N", "C", "1000", 1, 1);
        lancamento(kId, "15", "2019", "205", "N", "D", c.digitado, 1, 1, 2);
        ASSERT_EQ(roda("15", "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(T(valor(kId, "15", "205")), c.digitado);
        if (c.fechada) fecha("15");
        r = roda("11", "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);

        EXPECT_EQ(T(soma("'11', '15'", "'205'", kId)), c.digitado)
            << "November " << T(pelaFolha(kId, "11")) << "; 15/2019 " << T(pelaFolha(kId, "15"));
        EXPECT_TRUE(r.decimosAMaior.isEmpty()) << T(r.avisos());
        EXPECT_EQ(T(soma("'03', '11', '15'", "'200'", kId)), "3100.00");
    }
}

// Dismissed on 03/11/2019 instead, 205 registered: ten months served,
// 2.583,33 due, 516,67 over. The thirteenth's taxes on the due are INSS 9 % =
// 232,50 and income tax 7,5 % of 2.350,83 less 142,80 = 33,51: March
// withheld 108,50 and 30,62 above them, whoever takes the advance back.
// November pays three days, 310,00, less INSS 24,80, and takes back 285,20
// by 205; it names the 231,47 left and the 108,50 and 30,62, and is closed.
// The rescission's indemnity (300, 1.000,00) is paid by 15/2019, with 200
// posted there too: it takes back the 231,47. The 108,50 and 30,62 are the
// person's once: November, first in the month, named them, and 15/2019 names
// nothing more; its own 995 and 996 withhold nothing.
// The fault: 15/2019 reckoned the year's thirteenth as March's 3.100,00 less
// its own 231,47 alone, 2.868,53, leaving out what November took back, and
// named 82,83 and 11,15 beside November's 108,50 and 30,62.
TEST_F(AdiantamentoEmMarco, EachPayrollOfTheMonthNamesTheSameTaxesWithheldOverTheDue) {
    adiantamento();
    demite(kId, "2019-11-03");
    ASSERT_EQ(roda("11", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    lancaDecimo(kId, "11");
    folha::RelatorioFolha r = roda("11", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(pelaFolha(kId, "11")), "101|310.00; 205|285.20; 998|24.80; líquido 0.00");
    ASSERT_EQ(T(r.decimosAMaior), "00000010 (231,47)") << T(r.avisos());
    ASSERT_EQ(T(r.retidosAMaior), "00000010 (995 108,50; 996 30,62)") << T(r.avisos());
    fecha("11");
    ASSERT_EQ(roda("15", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    lancamento(kId, "15", "2019", "300", "N", "C", "1000", 1, 1);
    lancaDecimo(kId, "15");
    r = roda("15", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(soma("'11', '15'", "'205'", kId)), "516.67");
    EXPECT_TRUE(r.retidosAMaior.isEmpty()) << T(r.avisos());
    EXPECT_EQ(T(soma("'15'", "'995', '996'", kId)), "0.00");
}

namespace {

// Salary 3.100,00 since 2010, born in March with the birth month's
// thirteenth (March paid 3.100,00); 205 registered. March to December
// generated, the thirteenth's payroll 13/2019 generated from December with
// 205 posted, as the organisation posts it for everyone; dismissed on
// 10/12/2019. December has ten days served: the year's thirteenth is 11/12,
// 2.841,67, and March paid 258,33 over it.
class AdiantamentoEmDezembro : public DecimoFixture {
protected:
    static constexpr const char* kId = "00000010";
    void SetUp() override {
        DecimoFixture::SetUp();
        adiantamento();
        plano("3100");
        aniversarianteAte(kId, 12);
        periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
        ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
        lancamento(kId, "13", "2019", "205", "N", "D", "0", 1, 1, 2);
        demite(kId, "2019-12-10");
    }
};

}  // namespace

// The thirteenth's payroll pays him 200 of 2.841,67 and takes back by 205 no
// more than it pays: it nets 0,00, never below. The 258,33 over is December's
// to take back or is named. The clerk runs 13/2019 before December (the
// thirteenth is paid before the month's pay), then December, then 13/2019
// again:
// - December's 200 not posted (no run names it missing: December's is the
//   thirteenth's payroll's);
// - December's 200 posted: December pays ten days, 1.000,00 less INSS 80,00,
//   and bears the 258,33;
// - away from 01/12 until the dismissal, December's 200 posted: December
//   pays nothing and names the 258,33 for a complementary payroll of the
//   month to take back; the clerk types it as a 205 into 14/2019, which pays
//   the rescission's indemnity (300, 1.000,00), and runs it.
// Over the year he nets 2.841,67 of the thirteenth (March's 3.100,00 and
// 13/2019's 2.841,67 less every 205), or 3.100,00 with the 258,33 named.
// The fault: 13/2019 deducts the whole 3.100,00 March paid: 200 2.841,67,
// 205 3.100,00, net -258,33 when run first and whenever December takes
// nothing back; beside 14/2019's 205, the 258,33 is taken back twice, and the
// year nets 2.583,34.
TEST_F(AdiantamentoEmDezembro, TheThirteenthsPayrollOfADecemberDismissalNetsNoLessThanZero) {
    struct Caso {
        const char* nome;
        bool emDezembro;   // 200 posted in December
        bool afastado;     // away from 01/12 until the dismissal, the rest typed into 14/2019
    };
    const Caso casos[] = {
        {"200 not posted in December", false, false},
        {"200 posted in December", true, false},
        {"December not worked, the rest taken back by 14/2019", true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(L("DELETE FROM FINANCEIRO WHERE MES = '12' AND IDEVENTO IN ('200', '205')"));
        exec(L("DELETE FROM SUSTADO"));
        if (c.emDezembro) lancaDecimo(kId, "12");
        if (c.afastado)
            exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO) VALUES (?, '01', '2019-12-01')"), {L(kId)});
        QStringList ditos;
        auto calcula = [&](const char* mes) {
            const folha::RelatorioFolha r = roda(mes, "2019");
            EXPECT_EQ(r.desfecho, Desfecho::Concluido);
            ditos << r.avisos();
        };
        calcula("13");
        const QString primeiro = liquido(kId, "13");
        calcula("12");
        if (c.afastado) {
            ASSERT_TRUE(ditos.last().contains(L("00000010 (258,33)"))) << T(ditos.last());
            periodo("14", "2019", "ABERTA", "12", "2019", "12", "2019");
            ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
            lancamento(kId, "14", "2019", "300", "N", "C", "1000", 1, 1);
            lancamento(kId, "14", "2019", "205", "N", "D", "258.33", 1, 1, 2);
            calcula("14");
            ASSERT_EQ(T(valor(kId, "14", "205")), "258.33");
        }
        calcula("13");

        EXPECT_FALSE(primeiro.startsWith(L("-"))) << "13/2019 run first nets " << T(primeiro);
        EXPECT_FALSE(liquido(kId, "13").startsWith(L("-"))) << T(pelaFolha(kId, "13"));
        EXPECT_EQ(T(valor(kId, "13", "200")), "2841.67");
        const Decimal liquidoDoDecimo = Decimal::parse(soma("'03', '12', '13', '14'", "'200'", kId)) -
                                        Decimal::parse(soma("'12', '13', '14'", "'205'", kId));
        const QString noAno = liquidoDoDecimo.rescaled(2).toString();
        const bool nomeado = ditos.last().contains(L("258,33"));
        EXPECT_TRUE(noAno == L("2841.67") || (noAno == L("3100.00") && nomeado))
            << T(noAno) << "\n" << T(ditos);
        // The year's thirteenth taxes come to the tables on 2.841,67 (INSS
        // 255,75, income tax 51,14): what March withheld above them is named
        // once, by the first payroll that holds the rescission's thirteenth,
        // and none is named as owed by him.
        const QString todos = ditos.join(L("\n"));
        EXPECT_FALSE(todos.contains(L("não comporta, não descontados: 00000010"))) << T(todos);
        const QString ultimo13 = ditos.last();
        EXPECT_EQ(ultimo13.contains(L("00000010 (998 85,25; 999 12,99)")), !c.emDezembro) << T(ultimo13);
        exec(L("DELETE FROM FINANCEIRO WHERE MES = '14'"));
        exec(L("DELETE FROM MENSAL WHERE MES = '14'"));
        exec(L("DELETE FROM PARAMETROS WHERE MES = '14'"));
    }
}

// Not dismissed after all, he is as every colleague with a birth month's
// thirteenth: 13/2019 pays 200 of 3.100,00 and takes the advance back by
// 205, netting 0,00; its INSS and income tax on the whole thirteenth, 341,00
// and 64,13, are left out for the net. March withheld them already, apart:
// no debt of his, nothing named for the clerk to charge. Where March
// withheld none (no INSS there), the INSS is his to pay, and named.
// The fault: 13/2019 named 998 341,00 and 999 64,13 as "devidos pelo
// servidor": charged as told, twice.
TEST_F(AdiantamentoEmDezembro, TheThirteenthsPayrollNamesNoTaxTheAdvanceWithheld) {
    demite(kId, nullptr);
    const struct {
        const char* nome;
        bool inssEmMarco;
        const char* naoRetidos;
    } casos[] = {
        {"March withheld both", true, ""},
        {"March withheld no INSS", false, "00000010 (998 341,00)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (!c.inssEmMarco)
            exec(L("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = '03' AND IDEVENTO = '995'"), {L(kId)});
        const folha::RelatorioFolha r = roda("13", "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        EXPECT_EQ(T(pelaFolha(kId, "13")), "200|3100.00; 205|3100.00; líquido 0.00");
        EXPECT_EQ(T(r.naoRetidos), c.naoRetidos) << T(r.avisos());
    }
}

namespace {

// A person with two bonds (same CPF): main bond 00000020, which withholds
// his INSS and income tax, and second bond 00000021, the one with the
// thirteenth; beside them 00000030, one bond, paid as the second bond is.
class DoisVinculos : public DecimoFixture {
protected:
    static constexpr const char* kPrincipal = "00000020";
    static constexpr const char* kSegundo = "00000021";
    static constexpr const char* kSozinho = "00000030";
};

}  // namespace

// Salary 3.100,00 on every bond since 2010. The second bond and the colleague
// with one bond were each paid part of the thirteenth in June, and are
// dismissed on 20/11/2019, 200 posted in November without an amount: 11/12
// is due, 2.841,67. The thirteenth's taxes are the tables on it, INSS 9 % =
// 255,75 and income tax 7,5 % of 2.585,92 less 142,80 = 51,14, whichever
// bond withholds them, less what June withheld; what June withheld above
// them is named.
// - 1.550,00 typed into June (INSS 8 % = 124,00, no income tax): November
//   pays 1.291,67 and withholds 131,75 and 51,14.
// - the birth month's thirteenth, born in June: June paid 3.100,00, INSS
//   341,00 and income tax 64,13; November takes 258,33 back by 205,
//   withholds nothing and names 85,25 and 12,99.
// The fault: the second bond's rescission is taxed on November's 200 alone,
// on the main bond's rows: 103,33 (8 % of 1.291,67) and no income tax where
// 131,75 and 51,14 are owed; and nothing is named of the 85,25 and 12,99 the
// person is owed back.
TEST_F(DoisVinculos, ASecondBondsRescissionIsTaxedOverTheYearAsOneBondIs) {
    struct Caso {
        const char* nome;
        bool aniversario;   // the birth month's thirteenth; else 1.550,00 typed
        const char* novembro;  // 200|205|995|996 November paid and withheld, each person
        const char* nomeado;   // what the year withheld above what is due
    };
    const Caso casos[] = {
        {"part typed into June", false, "1291.67|0.00|131.75|51.14", ""},
        {"the birth month's", true, "0.00|258.33|0.00|0.00", "995 85,25; 996 12,99"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apagaTudo();
        exec(L("DELETE FROM EVENTOS_BASE WHERE IDEVENTO = '205'"));
        exec(L("DELETE FROM EVENTOS WHERE IDEVENTO = '205'"));
        adiantamento();
        plano("3100");
        const char* nascimento = c.aniversario ? "1985-06-15" : "1980-01-10";
        servidor(kPrincipal, "2010-03-01", "222.222.222-22", nullptr, "1", "N");
        servidor(kSegundo, "2010-03-01", "222.222.222-22", kPrincipal, "1", "S", nascimento);
        servidor(kSozinho, "2010-03-01", "333.333.333-33", nullptr, "1", "S", nascimento);
        periodo("06", "2019");
        for (const char* id : {kPrincipal, kSegundo, kSozinho}) mensal(id, "06", "2019", "SIT");
        for (const char* id : {kSegundo, kSozinho}) {
            if (c.aniversario)
                exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'S' WHERE IDSERVIDOR = ?"), {L(id)});
            else
                decimoDigitado(id, "06", "1550");
        }
        ASSERT_EQ(roda("06", "2019").desfecho, Desfecho::Concluido);
        periodo("11", "2019", "ABERTA", "06", "2019");
        ASSERT_EQ(roda("11", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        for (const char* id : {kSegundo, kSozinho}) {
            demite(id, "2019-11-20");
            lancaDecimo(id, "11");
        }
        const folha::RelatorioFolha r = roda("11", "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);

        auto novembro = [&](const QString& quem) {
            return linhas(L("SELECT"
                " COALESCE(SUM(CASE WHEN IDEVENTO = '200' THEN N_VALOR END), 0),"
                " COALESCE(SUM(CASE WHEN IDEVENTO = '205' THEN N_VALOR END), 0),"
                " COALESCE(SUM(CASE WHEN IDEVENTO = '995' THEN N_VALOR END), 0),"
                " COALESCE(SUM(CASE WHEN IDEVENTO = '996' THEN N_VALOR END), 0)"
                " FROM FINANCEIRO WHERE MES = '11' AND ANO = '2019' AND IDSERVIDOR IN (%1)").arg(quem)).value(0);
        };
        const QString pessoa = L("'%1', '%2'").arg(L(kPrincipal), L(kSegundo));
        EXPECT_EQ(T(novembro(L("'%1'").arg(L(kSozinho)))), c.novembro) << "one bond";
        EXPECT_EQ(T(novembro(pessoa)), c.novembro) << "two bonds\n" << T(pelaFolha(kPrincipal, "11")) << "\n"
                                                    << T(pelaFolha(kSegundo, "11"));
        auto nomeado = [&](const char* id) {
            for (const QString& x : r.retidosAMaior)
                if (x.startsWith(L(id))) return x.section(L("("), 1).chopped(1);
            return QString();
        };
        EXPECT_EQ(T(nomeado(kSozinho)), c.nomeado) << "one bond";
        const QString daPessoa = nomeado(kPrincipal) + nomeado(kSegundo);
        EXPECT_EQ(T(daPessoa), c.nomeado) << "two bonds\n" << T(r.avisos());
    }
}

// Main bond 00000020 with a salary of 500,00; second bond 00000021 with a
// salary of 10.000,00, born in March with the birth month's thirteenth (March
// paid 10.000,00), dismissed on 03/04/2019 with 200 posted in April and the
// rescission's indemnity (300, 5.000,00) typed; 205 registered. Three months
// served: 2.500,00 is due, and 7.500,00 is to be taken back. April pays the
// second bond three days, 1.000,00, and 5.000,00: 6.000,00. The person's
// taxes, on 6.500,00: INSS at the ceiling, 642,34, and income tax 27,5 % of
// 5.857,66 less 869,36 = 741,50; the main bond bears 500,00 of them, and
// 883,84 go on the second bond, before its other deductions. So 205 takes
// back 6.000,00 - 883,84 = 5.116,16, and the 2.383,84 left is named for the
// clerk to take back, by the run as by the employee form.
// The fault: the run names 1.500,00 alone, what the second bond's own
// calculation left: the 883,84 the taxes moved onto it took from 205 is
// neither taken back nor named.
TEST_F(DoisVinculos, WhatTheTaxesMovedOntoABondLeaveOfTheAdvanceIsNamed) {
    adiantamento();
    plano("10000");
    plano("500", "0002");
    servidor(kPrincipal, "2010-03-01", "222.222.222-22", nullptr, "1", "N");
    servidor(kSegundo, "2010-03-01", "222.222.222-22", kPrincipal, "1", "S", "1985-03-15");
    periodo("03", "2019");
    mensal(kPrincipal, "03", "2019", "SIT", "0002");
    mensal(kSegundo, "03", "2019", "SIT");
    exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'S' WHERE IDSERVIDOR = ?"), {L(kSegundo)});
    ASSERT_EQ(roda("03", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(valor(kSegundo, "03", "200")), "10000.00");
    periodo("04", "2019", "ABERTA", "03", "2019");
    ASSERT_EQ(roda("04", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    demite(kSegundo, "2019-04-03");
    lancaDecimo(kSegundo, "04");
    lancamento(kSegundo, "04", "2019", "300", "N", "C", "5000", 1, 1);
    for (int vez = 0; vez < 2; ++vez) {
        const folha::RelatorioFolha r = roda("04", "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        EXPECT_EQ(T(pelaFolha(kSegundo, "04")), "101|1000.00; 205|5116.16; 300|5000.00; 998|142.34; 999|741.50; líquido 0.00");
        EXPECT_EQ(T(r.decimosAMaior), "00000021 (2.383,84)") << T(r.avisos());
    }
    folha::ContextoFolha c;
    c.competencia = regras::Competencia(L("04"), L("2019"));
    c.eventosSistema = opcoes("04", "2019").eventosSistema;
    const folha::Alteracoes a = folha::CalculaUmServidor(conexao(), c, instantaneo(L(kSegundo), "04", "2019"));
    EXPECT_EQ(T(a.decimoAMaior.rescaled(2).toString()), "2383.84") << "the employee form";
}

namespace {

// The quinquênio of a bond dismissed in May (DemitidoEmMaio).
using QuinquenioEmMaio = DemitidoEmMaio;

}  // namespace

// 14/2019 pays the rescission and its thirteenth, 5/12 of 3.255,00 =
// 1.356,25 (INSS 8 % = 108,50), and is closed with its bank file. A leave
// from 01/05 until the dismissal is typed afterwards: May was not served, and
// the thirteenth due is 4/12, 1.085,00 (INSS 86,80). May's run, which holds
// no 200, names the 271,25 the closed payroll paid over it, as it names a
// thirteenth a closed payroll paid short, for the clerk to take back.
// The fault: May's run says nothing of it; only a 200 posted in May, which
// no run asks for, would name it. 271,25 paid and never taken back.
TEST_F(QuinquenioEmMaio, AThirteenthAClosedPayrollPaidOverIsNamed) {
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    lancaDecimo(kId, "14");
    ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(decimoDe(kId, "14")), "1356.25|108.50|0.00");
    fecha("14");
    ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO) VALUES (?, '01', '2019-05-01')"), {L(kId)});
    for (int vez = 0; vez < 2; ++vez) {
        const folha::RelatorioFolha r = roda("05", "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        EXPECT_EQ(T(soma("'05'", "'200', '205'", kId)), "0.00");
        EXPECT_TRUE(r.avisos().contains(L("00000007 (271,25)"))) << T(r.avisos());
    }
}

// His function (commission 1.000,00) stays on his period rows while its
// commission is switched off: January to April paid him the salary alone,
// 3.100,00, and no quinquênio either. The rescission's thirteenth is a
// twelfth of that pay for each month served, whichever way May goes:
// - May worked up to the dismissal: five months, 1.291,67;
// - away from 01/05 until the dismissal: four months, 1.033,33.
// The fault: with May not worked, the year's base takes the function's
// commission, which no payroll paid him, whole: 4/12 of 4.100,00, 1.366,67,
// 333,34 over.
TEST_F(QuinquenioEmMaio, ACommissionNeverPaidIsNoPartOfTheRescissionsThirteenth) {
    funcao("0001", "1000");
    exec(L("UPDATE MENSAL SET LANCA_QUINQUENIO = 'N', LANCA_FUNCAO = 'N', IDFUNCAO = '0001'"));
    for (const char* m : {"01", "02", "03", "04"}) ASSERT_EQ(roda(m, "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(pelaFolha(kId, "04")), "101|3100.00; 998|341.00; 999|64.13; líquido 2694.87");
    ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    lancaDecimo(kId, "05");
    struct Caso {
        const char* nome;
        bool afastado;
        const char* decimo;
    };
    const Caso casos[] = {
        {"May worked", false, "1291.67"},
        {"May not worked", true, "1033.33"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(L("DELETE FROM SUSTADO"));
        if (c.afastado)
            exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO) VALUES (?, '01', '2019-05-01')"), {L(kId)});
        ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
        EXPECT_EQ(T(valor(kId, "05", "200")), c.decimo) << T(pelaFolha(kId, "05"));
    }
}

}  // namespace test_AuditoriaRescisao

namespace test_AuditoriaRescisao {

namespace {

// Salary 3.100,00 since 2010, INSS on; April run; May (from April) open. A
// deduction of 500,00 typed into May, and he is away from 05/05 to 31/05:
// May pays 4 days, 400,00, less INSS 32,00, and cannot bear it.
class DeixadoEmMaio : public DecimoFixture {
protected:
    static constexpr const char* kId = "00000005";
    void SetUp() override {
        DecimoFixture::SetUp();
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, CONSIGNADO) VALUES ('751', 'EMPRÉSTIMO',"
               " 'D', 9, 'S')"));
        plano("3100");
        periodo("04", "2019");
        for (const char* m : {"05", "06", "07"}) {
            const QByteArray antes = QByteArray::number(QByteArray(m).toInt() - 1).rightJustified(2, '0');
            periodo(m, "2019", "ABERTA", antes.constData(), "2019");
        }
        servidor(kId, "2010-03-01");
        mensal(kId, "04", "2019", "SI");
        ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    }
    void licenca() {
        exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES (?, '01', '2019-05-05',"
               " '2019-06-01')"),
             {L(kId)});
    }
};

}  // namespace

// May leaves the deduction out; June, generated from May, charges it and is
// closed with its bank file. The leave was a mistake: removed, May is run
// again, then July generated and run. Whatever May's run does, each charge
// is made once over May to July:
// - a deduction of that month alone (1 of 1): 500,00 once;
// - a loan at 3 of 10: three instalments, 1.500,00, July at 5 of 10.
TEST_F(DeixadoEmMaio, ADeductionLeftOutAndChargedByAClosedNextMonthIsChargedOnceWhenTheMonthIsWorkedAgain) {
    struct Caso {
        const char* nome;
        int prazo, prazoT;
        const char* cobrado;   // charged over May to July
        const char* julho;     // July's instalment
    };
    const Caso casos[] = {
        {"of that month alone", 1, 1, "500.00", ""},
        {"a loan at 3 of 10", 3, 10, "1500.00", "5/10"},
    };
    bool primeiro = true;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (!primeiro) {
            exec(L("DELETE FROM LANCAMENTOS_DEIXADOS"));
            exec(L("DELETE FROM FINANCEIRO WHERE MES IN ('06', '07') OR IDEVENTO = '751'"));
            exec(L("DELETE FROM MENSAL WHERE MES IN ('06', '07')"));
            exec(L("UPDATE PARAMETROS SET SITUACAO = 'ABERTA'"));
        }
        primeiro = false;
        lancamento(kId, "05", "2019", "751", "N", "D", "500", c.prazo, c.prazoT, 9);
        licenca();
        ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(T(valor(kId, "05", "751")), "0.00");
        ASSERT_EQ(roda("06", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        ASSERT_EQ(roda("06", "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(T(valor(kId, "06", "751")), "500.00");
        fecha("06");
        exec(L("DELETE FROM SUSTADO"));
        ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(roda("07", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        ASSERT_EQ(roda("07", "2019").desfecho, Desfecho::Concluido);
        EXPECT_EQ(T(soma("'05', '06', '07'", "'751'", kId)), c.cobrado);
        EXPECT_EQ(T(linhas(L("SELECT I_PRAZO || '/' || I_PRAZOT FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = '07'"
                             " AND IDEVENTO = '751'"),
                           {L(kId)})
                        .join(L(";"))),
                  c.julho);
    }
}

}  // namespace test_AuditoriaRescisao
