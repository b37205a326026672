// A rescission's thirteenth stands on the pay its month would give worked
// whole, whether that month gives him pay or not, is generated yet or not; a
// month not worked pays it and nothing else the run calculates; and the
// person's thirteenth is taxed over his bonds in either order. The 2019
// tables: INSS 8/9/11 % up to 1.751,81/2.919,72/5.839,45; IRRF 7,5/15/22,5 %
// above 1.903,98/2.826,65/3.751,05 less 142,80/354,80/636,13.
#include <functional>

#include "payroll/DecimoFixture.h"

namespace test_DecimoDoMesInteiro {

using folha::Desfecho;
using folha::Processamento;

namespace {

// Salary 3.100,00 a month; January to April generated and run, each from the
// one before; May (from April) and 14/2019 (standing for May) open, not
// generated; dismissed on 20/05/2019.
class RescisaoNoMesInteiro : public DecimoFixture {
protected:
    static constexpr const char* kId = "00000007";

    struct Ano {
        const char* admissao = "2010-03-01";
        bool quinquenio = false;          // LANCA_QUINQUENIO on all year
        bool licencaEmFevereiro = false;  // away 01/02 to 10/02: 18 days served, February counts
        bool comissaoAteFevereiro = false;  // a function's commission of 500,00 paid in January and February only
    };
    void prepara(const Ano& a) {
        apagaTudo();
        exec(L("DELETE FROM SUSTADO"));
        plano("3100");
        if (a.comissaoAteFevereiro && linhas(L("SELECT IDFUNCAO FROM FUNCOES WHERE IDFUNCAO = '0001'")).isEmpty())
            funcao("0001", "500");
        servidor(kId, a.admissao, "111.111.111-11", nullptr, "1", "S");
        periodo("01", "2019");
        mensal(kId, "01", "2019", a.comissaoAteFevereiro ? "SFIT" : "SIT");
        if (a.quinquenio) exec(L("UPDATE MENSAL SET LANCA_QUINQUENIO = 'S'"));
        if (a.comissaoAteFevereiro) exec(L("UPDATE MENSAL SET IDFUNCAO = '0001'"));
        if (a.licencaEmFevereiro)
            exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES (?, '01',"
                   " '2019-02-01', '2019-02-11')"),
                 {L(kId)});
        ASSERT_EQ(roda("01", "2019").desfecho, Desfecho::Concluido);
        for (const char* m : {"02", "03", "04"}) {
            const QByteArray antes = QByteArray::number(QByteArray(m).toInt() - 1).rightJustified(2, '0');
            periodo(m, "2019", "ABERTA", antes.constData(), "2019");
            ASSERT_EQ(roda(m, "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
            if (a.comissaoAteFevereiro && QByteArray(m) == "03") {
                exec(L("UPDATE MENSAL SET LANCA_FUNCAO = 'N' WHERE MES = '03'"));
                ASSERT_EQ(roda("03", "2019").desfecho, Desfecho::Concluido);
            }
        }
        periodo("05", "2019", "ABERTA", "04", "2019");
        periodo("14", "2019", "ABERTA", "04", "2019", "05", "2019");
        demite(kId, "2019-05-20");
    }
    void afastadoEmMaio() {
        exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO) VALUES (?, '02', '2019-05-01')"), {L(kId)});
    }
    void geraMaio() { ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido); }
    void geraComplementar() { ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido); }
    QString referencia(const char* mes) {
        return linhas(L("SELECT REFERENCIA FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND ANO = '2019'"
                        " AND IDEVENTO = '200'"),
                      {L(kId), L(mes)})
            .value(0);
    }
};

}  // namespace

// The thirteenth is a twelfth of the month's whole pay for each month served,
// the pay as his record and switches stand in May, whether May gives him pay
// or not and whether May exists yet when 14/2019 pays it:
// - a quinquênio reached in March 2019 (admitted 01/03/2014) counts at its
//   value in May, 155,00, not averaged with the months before it had none;
// - a February cut short by a leave counts its bonus whole;
// - a commission paid in January and February and switched off since is no
//   pay of May's.
// Away from 01/05 until the dismissal, four months; working up to it, five.
TEST_F(RescisaoNoMesInteiro, TheThirteenthTakesTheMonthsWholePayByEveryPath) {
    enum class Caminho { Maio, ComplementarAntesDeMaio, ComplementarDepoisDeMaio };
    struct Caso {
        const char* nome;
        Ano ano;
        bool afastado;
        Caminho caminho;
        const char* decimo;
        const char* referencia;
    };
    const Ano quinquenioEmMarco{.admissao = "2014-03-01", .quinquenio = true};
    const Ano fevereiroCortado{.quinquenio = true, .licencaEmFevereiro = true};
    const Ano comissaoDesligada{.comissaoAteFevereiro = true};
    const Caso casos[] = {
        {"quinquênio from March, away, in May", quinquenioEmMarco, true, Caminho::Maio, "1085.00", "04 - 1/12"},
        {"quinquênio from March, away, in 14/2019 before May", quinquenioEmMarco, true,
         Caminho::ComplementarAntesDeMaio, "1085.00", "04 - 1/12"},
        {"quinquênio from March, away, in 14/2019 after May", quinquenioEmMarco, true,
         Caminho::ComplementarDepoisDeMaio, "1085.00", "04 - 1/12"},
        {"quinquênio from March, working, in 14/2019 before May", quinquenioEmMarco, false,
         Caminho::ComplementarAntesDeMaio, "1356.25", "05 - 1/12"},
        {"quinquênio from March, working, in May", quinquenioEmMarco, false, Caminho::Maio, "1356.25", "05 - 1/12"},
        {"February cut short, away, in May", fevereiroCortado, true, Caminho::Maio, "1085.00", "04 - 1/12"},
        {"February cut short, away, in 14/2019 before May", fevereiroCortado, true,
         Caminho::ComplementarAntesDeMaio, "1085.00", "04 - 1/12"},
        {"February cut short, working, in 14/2019 before May", fevereiroCortado, false,
         Caminho::ComplementarAntesDeMaio, "1356.25", "05 - 1/12"},
        {"February cut short, working, in 14/2019 after May", fevereiroCortado, false,
         Caminho::ComplementarDepoisDeMaio, "1356.25", "05 - 1/12"},
        {"commission switched off, away, in May", comissaoDesligada, true, Caminho::Maio, "1033.33", "04 - 1/12"},
        {"commission switched off, away, in 14/2019 before May", comissaoDesligada, true,
         Caminho::ComplementarAntesDeMaio, "1033.33", "04 - 1/12"},
        {"commission switched off, working, in May", comissaoDesligada, false, Caminho::Maio, "1291.67", "05 - 1/12"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        prepara(c.ano);
        if (c.afastado) afastadoEmMaio();
        const char* paga = c.caminho == Caminho::Maio ? "05" : "14";
        switch (c.caminho) {
        case Caminho::Maio:
            geraMaio();
            lancaDecimo(kId, "05");
            break;
        case Caminho::ComplementarAntesDeMaio:
            geraComplementar();
            lancaDecimo(kId, "14");
            break;
        case Caminho::ComplementarDepoisDeMaio:
            geraMaio();
            geraComplementar();
            lancaDecimo(kId, "14");
            break;
        }
        const folha::RelatorioFolha r = roda(paga, "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        EXPECT_EQ(T(valor(kId, paga, "200")), c.decimo) << T(pelaFolha(kId, paga));
        EXPECT_EQ(T(referencia(paga)), c.referencia);
        EXPECT_EQ(T(peloFormulario(kId, paga)), T(pelaFolha(kId, paga)));
        // 14/2019 run before May: generated and run afterwards, May names no
        // thirteenth paid short or over by it.
        if (c.caminho == Caminho::ComplementarAntesDeMaio) {
            fecha("14");
            geraMaio();
            const folha::RelatorioFolha maio = roda("05", "2019");
            ASSERT_EQ(maio.desfecho, Desfecho::Concluido);
            EXPECT_TRUE(maio.decimosAMenor.isEmpty() && maio.decimosPagosAMaior.isEmpty()) << T(maio.avisos());
        }
    }
}

// Away from 01/05 until the dismissal, May pays the rescission's thirteenth
// posted into it, and nothing else the run calculates: a gratification on a
// fixed base (150, 500,00, posted as an automatic event) it pays in a month
// worked stays at 0,00, as it does for a month not worked. Gross 1.085,00,
// INSS 86,80 apart, net 998,20.
TEST_F(RescisaoNoMesInteiro, AMonthNotWorkedPaysTheThirteenthAndNothingElseTheRunCalculates) {
    exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('150', 'GRATIFICAÇÃO', 'C', 1)"));
    exec(L("INSERT INTO BASE_FIXA (IDBASE_FIXA, BASE_FIXA) VALUES ('0001', 'GRATIFICAÇÃO')"));
    exec(L("INSERT INTO FIXAS (IDBASE_FIXA, IDFIXA, FIXA, D_DATA, N_VALOR) VALUES ('0001', '0001', 'G', '2010-01-01',"
           " 500)"));
    exec(L("INSERT INTO EVENTOS_BASEFIXA (IDEVENTO, IDBASE_FIXA) VALUES ('150', '0001')"));
    prepara({.quinquenio = true});
    lancamento(kId, "04", "2019", "150", "S", "C", "0");
    ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(valor(kId, "04", "150")), "500.00");
    afastadoEmMaio();
    geraMaio();
    demite(kId, nullptr);
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(totais(kId, "05", "2019")), "0.00|0.00|0.00|SUSTADO");
    demite(kId, "2019-05-20");
    lancaDecimo(kId, "05");
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
        EXPECT_EQ(T(valor(kId, "05", "150")), "0.00");
        EXPECT_EQ(T(decimoDe(kId, "05")), "1085.00|86.80|0.00");
        EXPECT_EQ(T(totais(kId, "05", "2019")), "1085.00|86.80|998.20|ATIVO");
        EXPECT_EQ(T(peloFormulario(kId, "05")), T(pelaFolha(kId, "05")));
    }
}

namespace {

// One CPF, two bonds of 3.100,00 since 2010, each with a thirteenth of its
// own: 00000001 the main bond, 00000002 naming it. The second bond is
// dismissed on 20/05/2019; April to December generated and run, each from
// the one before; 13/2019 (from December) and 14/2019 (standing for May)
// open. Posted in May, or in 14/2019, 200 pays the second bond 5/12,
// 1.291,67, whose INSS and income tax the main bond's rows gather.
class DecimoDaPessoa : public DecimoFixture {
protected:
    static constexpr const char* kPrincipal = "00000001";
    static constexpr const char* kSegundo = "00000002";
    // The second bond's switches: the INSS's, or the own regime's.
    virtual const char* chavesDoSegundo() const { return "SIT"; }
    void SetUp() override {
        DecimoFixture::SetUp();
        plano("3100");
        servidor(kPrincipal, "2010-03-01", "111.111.111-11", nullptr, "1", "S");
        servidor(kSegundo, "2010-03-01", "111.111.111-11", kPrincipal, "1", "S");
        periodo("04", "2019");
        mensal(kPrincipal, "04", "2019", "SIT");
        mensal(kSegundo, "04", "2019", chavesDoSegundo());
        ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
        demite(kSegundo, "2019-05-20");
        for (int m = 5; m <= 12; ++m) {
            const QByteArray mes = QByteArray::number(m).rightJustified(2, '0');
            const QByteArray antes = QByteArray::number(m - 1).rightJustified(2, '0');
            periodo(mes.constData(), "2019", "ABERTA", antes.constData(), "2019");
            ASSERT_EQ(roda(mes.constData(), "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        }
        periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
        periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
    }
    // The person's thirteenth, its INSS and its income tax over his bonds in
    // the payrolls given: 200|995|996, and in the thirteenth's payroll
    // 200|998|999.
    QString daPessoa(const QStringList& meses) {
        Decimal decimo = Decimal::fromCents(0), inss = decimo, irrf = decimo;
        for (const QString& m : meses) {
            const bool treze = m == L("13");
            const QString mes = L("'%1'").arg(m);
            decimo = decimo + Decimal::parse(soma(mes, "'200'"));
            inss = inss + Decimal::parse(soma(mes, treze ? "'998'" : "'995'"));
            irrf = irrf + Decimal::parse(soma(mes, treze ? "'999'" : "'996'"));
        }
        return decimo.rescaled(2).toString() + L("|") + inss.rescaled(2).toString() + L("|") +
               irrf.rescaled(2).toString();
    }
    struct Ordem {
        const char* nome;
        bool rescisaoAntes;
        bool trezeFechada;   // 13/2019, run first, closed before the rescission is paid
        const char* rescisao;  // what the rescission withheld of the person's thirteenth: "200|995|996"
        const char* treze;     // ... and 13/2019: "200|998|999"
    };
    // The second bond's rescission posted in May before 13/2019 is run, or
    // in 14/2019 after it; judged by what each payroll withheld and what
    // the person's year did.
    void pagaNaOrdem(const Ordem& c, const char* doAno) {
        SCOPED_TRACE(c.nome);
        exec(L("DELETE FROM FINANCEIRO WHERE MES IN ('13', '14') OR MES = '05' AND IDEVENTO = '200'"));
        exec(L("DELETE FROM MENSAL WHERE MES IN ('13', '14')"));
        exec(L("UPDATE PARAMETROS SET SITUACAO = 'ABERTA'"));
        ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
        const char* rescisao = c.rescisaoAntes ? "05" : "14";
        auto pagaRescisao = [&] {
            if (!c.rescisaoAntes) {
                ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
            }
            lancaDecimo(kSegundo, rescisao);
            ASSERT_EQ(roda(rescisao, "2019").desfecho, Desfecho::Concluido);
        };
        auto pagaTreze = [&] { ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido); };
        if (c.rescisaoAntes) {
            pagaRescisao();
            pagaTreze();
        } else {
            pagaTreze();
            if (c.trezeFechada) fecha("13");
            pagaRescisao();
        }
        EXPECT_EQ(T(daPessoa({L(rescisao)})), c.rescisao) << T(pelaFolha(kPrincipal, rescisao)) << " / "
                                                         << T(pelaFolha(kSegundo, rescisao));
        EXPECT_EQ(T(daPessoa({L("13")})), c.treze) << T(pelaFolha(kPrincipal, "13"));
        EXPECT_EQ(T(daPessoa({L(rescisao), L("13")})), doAno);
        // The employee form reckons the thirteenth's payroll as the run left it.
        EXPECT_EQ(T(peloFormulario(kPrincipal, "13")), T(pelaFolha(kPrincipal, "13")));
    }
};

}  // namespace

// The person's thirteenth is 3.100,00 + 1.291,67 = 4.391,67: INSS 11 %,
// 483,08, and income tax on 4.391,67 less 483,08 (22,5 %), 243,30. Paid by
// May's rescission first, then the thirteenth's payroll, that payroll
// withholds what May did not on it: 379,75 and 243,30. Paid the other way
// round (the stayer's thirteenth closed first, the rescission's paid by a
// complementary payroll of May afterwards), the rescission withholds the
// rest; left open, that payroll is calculated again after the rescission.
// Every way the person's year withholds the same.
TEST_F(DecimoDaPessoa, ThePersonsThirteenthIsTaxedOverHisBondsInEitherOrder) {
    const Ordem ordens[] = {
        {"the rescission first", true, false, "1291.67|103.33|0.00", "3100.00|379.75|243.30"},
        {"the thirteenth's payroll first, closed", false, true, "1291.67|142.08|179.17", "3100.00|341.00|64.13"},
        // Left open, the rescission's run calculates it again.
        {"the thirteenth's payroll first, open", false, false, "1291.67|103.33|0.00", "3100.00|379.75|243.30"},
    };
    for (const Ordem& c : ordens) pagaNaOrdem(c, "4391.67|483.08|243.30");
}

namespace {

// The second bond of the own regime (11 %), which the INSS rows do not
// gather and the income-tax rows do.
class DecimoDaPessoaNoRegimeProprio : public DecimoDaPessoa {
protected:
    const char* chavesDoSegundo() const override { return "SRT"; }
    void SetUp() override {
        exec(L("INSERT INTO RPPS (IDRPPS, N_INICIAL1, N_FINAL1, N_ALIQUOTA1, N_INICIAL2, N_FINAL2, N_ALIQUOTA2,"
               " N_INICIAL3, N_FINAL3, N_ALIQUOTA3, N_INICIAL4, N_FINAL4, N_ALIQUOTA4, N_RPPS_PATRONAL, D_DATA)"
               " VALUES ('0001', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9999999999999.99, 11, 22, '2019-01-01')"));
        DecimoDaPessoa::SetUp();
    }
};

}  // namespace

// The main bond's thirteenth pays INSS, 341,00, the second bond's its own
// regime's, 142,08 (11 % of 1.291,67); the income tax is on the person's
// thirteenth less both, 3.908,59: 243,30, in either order.
TEST_F(DecimoDaPessoaNoRegimeProprio, ThePersonsThirteenthIsTaxedOverBondsOfBothRegimesInEitherOrder) {
    const Ordem ordens[] = {
        {"the rescission first", true, false, "1291.67|0.00|0.00", "3100.00|341.00|243.30"},
        {"the thirteenth's payroll first, closed", false, true, "1291.67|0.00|179.17", "3100.00|341.00|64.13"},
        {"the thirteenth's payroll first, open", false, false, "1291.67|0.00|0.00", "3100.00|341.00|243.30"},
    };
    for (const Ordem& c : ordens) {
        pagaNaOrdem(c, "4391.67|341.00|243.30");
        EXPECT_EQ(T(soma(L("'05', '14'"), "'994'", kSegundo)), "142.08") << c.nome;
    }
}

}  // namespace test_DecimoDoMesInteiro

namespace test_DecimoDoMesInteiro {

namespace {

// Salary 3.100,00 since 2010; January to April generated and run, each from
// the one before; May (from April) and 14/2019 (standing for May) open, not
// generated; dismissed on 20/05/2019.
class RescisaoNoMesDaDemissao : public DecimoFixture {
protected:
    static constexpr const char* kId = "00000007";
    // `antes`: what the organisation and the clerk typed before January's run.
    void prepara(const std::function<void()>& antes = {}) {
        apagaTudo();
        exec(L("DELETE FROM SUSTADO"));
        plano("3100");
        servidor(kId, "2010-03-01", "111.111.111-11", nullptr, "1", "S");
        periodo("01", "2019");
        mensal(kId, "01", "2019", "SIT");
        if (antes) antes();
        ASSERT_EQ(roda("01", "2019").desfecho, Desfecho::Concluido);
        for (const char* m : {"02", "03", "04"}) {
            const QByteArray anterior = QByteArray::number(QByteArray(m).toInt() - 1).rightJustified(2, '0');
            periodo(m, "2019", "ABERTA", anterior.constData(), "2019");
            ASSERT_EQ(roda(m, "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        }
        periodo("05", "2019", "ABERTA", "04", "2019");
        periodo("14", "2019", "ABERTA", "04", "2019", "05", "2019");
        demite(kId, "2019-05-20");
    }
    void afastadoEmMaio() {
        exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO) VALUES (?, '02', '2019-05-01')"), {L(kId)});
    }
    void geraMaio() { ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido); }
    void geraComplementar() {
        ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    }
    // A fee of 30,00 a month, 720, on a fixed base, posted as an automatic event.
    void taxaAutomatica() {
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('720', 'ASSOCIAÇÃO', 'D', 3)"));
        exec(L("INSERT INTO BASE_FIXA (IDBASE_FIXA, BASE_FIXA) VALUES ('0002', 'ASSOCIAÇÃO')"));
        exec(L("INSERT INTO FIXAS (IDBASE_FIXA, IDFIXA, FIXA, D_DATA, N_VALOR) VALUES ('0002', '0001', 'A',"
               " '2010-01-01', 30)"));
        exec(L("INSERT INTO EVENTOS_BASEFIXA (IDEVENTO, IDBASE_FIXA) VALUES ('720', '0002')"));
        lancamento(kId, "01", "2019", "720", "S", "D", "0", 999, 999, 3);
    }
};

}  // namespace

// A gratification of 500,00 a month on a fixed base (250), which the
// organisation links to 200's base, with 200's priority (2): a colleague who
// stays gets (3.100,00 + 500,00) in 13/2019. Working up to 20/05 the
// rescission's thirteenth is 5/12 of 3.600,00, 1.500,00; away from 01/05,
// 4/12, 1.200,00; by every path, as 14/2019 pays it before and after May is
// generated, and as May pays it away.
// The fault: posted into May, worked, 200 is calculated before 250 (same
// priority, event after it), while 250 is still at 0,00: 1.291,67, 208,33
// short, and nothing names it. The same gratification typed by hand counts.
TEST_F(RescisaoNoMesDaDemissao, AnEarningAfterTheThirteenthInTheOrderCountsInItsBaseByEveryPath) {
    enum class Caminho { Maio, ComplementarAntesDeMaio, ComplementarDepoisDeMaio };
    struct Caso {
        const char* nome;
        bool automatica;   // 250 posted as an automatic event; else typed, 500,00, 999 of 999
        bool afastado;
        Caminho caminho;
        const char* decimo;
    };
    const Caso casos[] = {
        {"working, in 14/2019 before May", true, false, Caminho::ComplementarAntesDeMaio, "1500.00"},
        {"working, in 14/2019 after May", true, false, Caminho::ComplementarDepoisDeMaio, "1500.00"},
        {"working, typed, in May", false, false, Caminho::Maio, "1500.00"},
        {"working, in May", true, false, Caminho::Maio, "1500.00"},
        {"away, in May", true, true, Caminho::Maio, "1200.00"},
        {"away, in 14/2019 before May", true, true, Caminho::ComplementarAntesDeMaio, "1200.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        prepara([&] {
            exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('250', 'GRATIFICAÇÃO', 'C', 2)"));
            exec(L("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('200', '250')"));
            if (c.automatica) {
                exec(L("INSERT INTO BASE_FIXA (IDBASE_FIXA, BASE_FIXA) VALUES ('0001', 'GRATIFICAÇÃO')"));
                exec(L("INSERT INTO FIXAS (IDBASE_FIXA, IDFIXA, FIXA, D_DATA, N_VALOR) VALUES ('0001', '0001', 'G',"
                       " '2010-01-01', 500)"));
                exec(L("INSERT INTO EVENTOS_BASEFIXA (IDEVENTO, IDBASE_FIXA) VALUES ('250', '0001')"));
                lancamento(kId, "01", "2019", "250", "S", "C", "0", 999, 999, 2);
            } else {
                lancamento(kId, "01", "2019", "250", "N", "C", "500", 999, 999, 2);
            }
        });
        ASSERT_EQ(T(valor(kId, "04", "250")), "500.00");
        if (c.afastado) afastadoEmMaio();
        const char* paga = c.caminho == Caminho::Maio ? "05" : "14";
        if (c.caminho != Caminho::ComplementarAntesDeMaio) geraMaio();
        if (c.caminho != Caminho::Maio) geraComplementar();
        lancaDecimo(kId, paga);
        ASSERT_EQ(roda(paga, "2019").desfecho, Desfecho::Concluido);
        EXPECT_EQ(T(valor(kId, paga, "200")), c.decimo) << T(pelaFolha(kId, paga));
        for (const char* t : {"EVENTOS_BASE WHERE IDEVENTO = '200' AND IDEVENTO_BASE = '250'", "EVENTOS_BASEFIXA",
                              "FIXAS", "BASE_FIXA", "EVENTOS WHERE IDEVENTO = '250'"})
            exec(L("DELETE FROM %1").arg(L(t)));
    }
}

// Away from 01/05 until the dismissal on 20/05, with a fee of 30,00 a month
// on a fixed base (720, automatic) and the same fee typed by hand (721,
// 30,00, 999 of 999): without the dismissal May charges neither
// ("SUSTADO", 0,00). Dismissed, with 200 posted, May pays the thirteenth,
// 1.033,33 (4/12 of 3.100,00), INSS 82,67 apart, and charges no fee for a
// month not worked: 721 is left out, as a permanent row is, and so should
// 720 be; net 950,66, by the run and by the employee form.
// The fault: 720 is calculated and charged, 30,00, net 920,66: the
// thirteenth posted makes a month not worked charge an automatic fee.
TEST_F(RescisaoNoMesDaDemissao, AMonthNotWorkedChargesNoAutomaticFeeForPayingTheThirteenth) {
    prepara([&] {
        taxaAutomatica();
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('721', 'SINDICATO', 'D', 3)"));
        lancamento(kId, "01", "2019", "721", "N", "D", "30", 999, 999, 3);
    });
    ASSERT_EQ(T(valor(kId, "04", "720")), "30.00");
    ASSERT_EQ(T(valor(kId, "04", "721")), "30.00");
    afastadoEmMaio();
    demite(kId, nullptr);
    geraMaio();
    ASSERT_EQ(T(totais(kId, "05", "2019")), "0.00|0.00|0.00|SUSTADO");
    demite(kId, "2019-05-20");
    lancaDecimo(kId, "05");
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(pelaFolha(kId, "05")), "200|1033.33; 995|82.67; líquido 950.66");
    EXPECT_EQ(T(totais(kId, "05", "2019")), "1033.33|82.67|950.66|ATIVO");
    EXPECT_EQ(T(peloFormulario(kId, "05")), "200|1033.33; 995|82.67; líquido 950.66") << "the employee form";
}

// Away from 01/05 until the dismissal, 200 posted in May: May pays the
// thirteenth only, and leaves the permanent rows typed by hand out, their
// amounts kept (a gratification 300 of 400,00, a fee 721 of 30,00). The
// leave then removed (he worked up to 20/05), May's run pays and charges
// them again, as a month worked does, and has nothing to say of them: no
// calculation named them for the clerk to settle elsewhere.
// The fault: the run says the gratification and the fee are deductions an
// earlier calculation left out, "agora cobrados nesta folha", and asks the
// clerk to undo what he charged elsewhere "como o aviso de então pedia",
// though no notice asked him anything.
TEST_F(RescisaoNoMesDaDemissao, TheLeaveRemovedNamesNothingAsChargedNowThatNoRunNamed) {
    prepara([&] {
        lancamento(kId, "01", "2019", "300", "N", "C", "400", 999, 999, 0);
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('721', 'SINDICATO', 'D', 3)"));
        lancamento(kId, "01", "2019", "721", "N", "D", "30", 999, 999, 3);
    });
    afastadoEmMaio();
    geraMaio();
    lancaDecimo(kId, "05");
    const folha::RelatorioFolha antes = roda("05", "2019");
    ASSERT_EQ(antes.desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(pelaFolha(kId, "05")), "200|1033.33; 995|82.67; líquido 950.66");
    ASSERT_FALSE(antes.avisos().contains(L("300"))) << T(antes.avisos());
    exec(L("DELETE FROM SUSTADO"));
    const folha::RelatorioFolha r = roda("05", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(valor(kId, "05", "300")), "400.00");
    ASSERT_EQ(T(valor(kId, "05", "721")), "30.00");
    EXPECT_FALSE(r.avisos().contains(L("agora cobrados"))) << T(r.avisos());
}

namespace {

// One CPF, two bonds of 3.100,00 since 2010, each with a thirteenth of its
// own: 00000001 the main bond, born in May, 00000002 naming it, dismissed on
// 20/05/2019 (5/12: 1.291,67). The organisation takes the year's advance of
// the thirteenth back in 13/2019 (205, typed there at 0,00 as it posts it).
// April to December generated and run; 13/2019 (from December) and
// 14/2019 (standing for May) open.
class AdiantamentoDeQuemFica : public DecimoFixture {
protected:
    static constexpr const char* kPrincipal = "00000001";
    static constexpr const char* kSegundo = "00000002";
    enum class Adiantamento { AniversarioEmMaio, DigitadoEmMaio, DigitadoEmAbril };
    enum class Ordem { RescisaoAntes, DecimoFechadoAntes, DecimoAbertoAntes };
    // Everything run in the order given: the rescission's 200 posted in May
    // before 13/2019 is run, or in 14/2019 after it. The runs' messages.
    QString paga(Adiantamento a, Ordem o) {
        apagaTudo();
        exec(L("DELETE FROM EVENTOS_BASE WHERE IDEVENTO = '205'"));
        exec(L("DELETE FROM EVENTOS WHERE IDEVENTO = '205'"));
        adiantamento();
        plano("3100");
        servidor(kPrincipal, "2010-03-01", "111.111.111-11", nullptr, "1", "S", "1985-05-15");
        servidor(kSegundo, "2010-03-01", "111.111.111-11", kPrincipal, "1", "S", "1985-05-15");
        periodo("04", "2019");
        mensal(kPrincipal, "04", "2019", "SIT");
        mensal(kSegundo, "04", "2019", "SIT");
        if (a == Adiantamento::AniversarioEmMaio)
            exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'S' WHERE IDSERVIDOR = ?"), {L(kPrincipal)});
        if (a == Adiantamento::DigitadoEmAbril) decimoDigitado(kPrincipal, "04", "1550");
        QStringList ditos;
        auto corre = [&](const char* mes, Processamento tipo = Processamento::Atualizar) {
            const folha::RelatorioFolha r = roda(mes, "2019", tipo);
            EXPECT_EQ(r.desfecho, Desfecho::Concluido);
            ditos << r.avisos();
        };
        corre("04");
        demite(kSegundo, "2019-05-20");
        for (int m = 5; m <= 12; ++m) {
            const QByteArray mes = QByteArray::number(m).rightJustified(2, '0');
            const QByteArray anterior = QByteArray::number(m - 1).rightJustified(2, '0');
            periodo(mes.constData(), "2019", "ABERTA", anterior.constData(), "2019");
            corre(mes.constData(), Processamento::Mensal);
            if (m == 5) {
                if (a == Adiantamento::DigitadoEmMaio) decimoDigitado(kPrincipal, "05", "1550");
                if (o == Ordem::RescisaoAntes) lancaDecimo(kSegundo, "05");
                corre("05");
            }
        }
        periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
        periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
        corre("13", Processamento::Decimo);
        lancamento(kPrincipal, "13", "2019", "205", "N", "D", "0", 1, 1, 2);
        corre("13");
        if (o != Ordem::RescisaoAntes) {
            if (o == Ordem::DecimoFechadoAntes) fecha("13");
            corre("14", Processamento::Complementar);
            lancaDecimo(kSegundo, "14");
            corre("14");
        }
        return ditos.join(L("\n"));
    }
    // The person's INSS and income tax on his thirteenth over the year:
    // 995 and 996 of the months and of 14/2019, 998 and 999 of 13/2019.
    QString impostosDoDecimo() {
        const Decimal inss = Decimal::parse(soma(L("'04', '05', '14'"), "'995'")) + Decimal::parse(soma(L("'13'"), "'998'"));
        const Decimal irrf = Decimal::parse(soma(L("'04', '05', '14'"), "'996'")) + Decimal::parse(soma(L("'13'"), "'999'"));
        return inss.rescaled(2).toString() + L("|") + irrf.rescaled(2).toString();
    }
    QString porFolha() {
        QStringList r;
        for (const char* m : {"04", "05", "14", "13"})
            r << L("%1: %2").arg(L(m), pelaFolha(kPrincipal, m).join(L(", ")));
        r << L("second's 05: ") + pelaFolha(kSegundo, "05").join(L(", "))
          << L("second's 14: ") + pelaFolha(kSegundo, "14").join(L(", "));
        return r.join(L(" | "));
    }
};

}  // namespace

// The stayer's thirteenth, 3.100,00, partly advanced during the year (the
// birth month's, whole, in May; or 1.550,00 typed into May, or into April)
// and the rest paid by 13/2019, which takes the advance back by 205; the
// second bond's rescission, 1.291,67. The person's thirteenth is 4.391,67:
// INSS 11 %, 483,08, and income tax 22,5 % of 3.908,59 less 636,13, 243,30;
// the same whatever the order of the payments, and nothing named as owed by
// him beyond it.
// The faults. 13/2019 reckons the person's thirteenth on its own 200 plus
// the whole 995/996 base of the month of the other bond's rescission, and
// an advance of the stayer's own paid in that month is in both:
// - birth month in May, the rescission first: the totals are right, but
//   13/2019 names "999 527,61" as owed by him;
// - birth month in May, 13/2019 closed first: the rescission withholds
//   116,21 of income tax for 179,17: 62,96 neither withheld nor named;
// - typed into May: 642,34|587,96 rescission first, 483,08|243,30 with
//   13/2019 closed first, 607,08|243,30 with it open;
// - typed into April: 607,08 of INSS rescission first or 13/2019 open,
//   483,08 with it closed: 124,00 by the order alone.
TEST_F(AdiantamentoDeQuemFica, ThePersonsThirteenthIsTaxedOnceOverHisBondsWhateverTheAdvanceAndTheOrder) {
    struct Caso {
        const char* nome;
        Adiantamento adiantamento;
        Ordem ordem;
    };
    const Caso casos[] = {
        {"birth month in May, the rescission first", Adiantamento::AniversarioEmMaio, Ordem::RescisaoAntes},
        {"birth month in May, 13/2019 closed first", Adiantamento::AniversarioEmMaio, Ordem::DecimoFechadoAntes},
        {"birth month in May, 13/2019 open first", Adiantamento::AniversarioEmMaio, Ordem::DecimoAbertoAntes},
        {"typed into May, the rescission first", Adiantamento::DigitadoEmMaio, Ordem::RescisaoAntes},
        {"typed into May, 13/2019 closed first", Adiantamento::DigitadoEmMaio, Ordem::DecimoFechadoAntes},
        {"typed into May, 13/2019 open first", Adiantamento::DigitadoEmMaio, Ordem::DecimoAbertoAntes},
        {"typed into April, the rescission first", Adiantamento::DigitadoEmAbril, Ordem::RescisaoAntes},
        {"typed into April, 13/2019 closed first", Adiantamento::DigitadoEmAbril, Ordem::DecimoFechadoAntes},
        {"typed into April, 13/2019 open first", Adiantamento::DigitadoEmAbril, Ordem::DecimoAbertoAntes},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString ditos = paga(c.adiantamento, c.ordem);
        EXPECT_EQ(T(impostosDoDecimo()), "483.08|243.30") << T(porFolha());
        EXPECT_FALSE(ditos.contains(L("não descontados"))) << T(ditos);
    }
}

// ------------------------------------------------------------ a person's bonds

namespace {

// A person with two bonds (same CPF): main bond 00000020, which withholds
// his INSS and income tax, and second bond 00000021, the one with the
// thirteenth; beside them 00000030, one bond, paid as the second bond is.
class DecimoDaPessoaNaRescisao : public DecimoFixture {
protected:
    static constexpr const char* kPrincipal = "00000020";
    static constexpr const char* kSegundo = "00000021";
    static constexpr const char* kSozinho = "00000030";
};

}  // namespace

// A person with a main bond (salary 3.000,00) and a second bond (2.000,00),
// both since 2010; one or both dismissed on 20/05/2019, 200 posted without an
// amount on each bond dismissed, in May or in complementary payroll 14/2019
// of May. Each bond's thirteenth is 5/12 of its salary: 1.250,00 and 833,33;
// the person's thirteenth is taxed as one on the bond that withholds: INSS
// 8 % of 833,33 = 66,67, 8 % of 1.250,00 = 100,00, 9 % of 2.083,33 = 187,50;
// no income tax (2.083,33 - 187,50 = 1.895,83, below 1.903,98). The employee
// form gives each bond what the run stored.
TEST_F(DecimoDaPessoaNaRescisao, ARescissionOnAPersonsBonds) {
    plano("3000", "0002");
    plano("2000", "0003");
    struct Caso {
        const char* principal, *segundo;
        const char* nome;
        bool principalDemitido, segundoDemitido;
        const char* onde;   // the payroll 200 is posted in
        const char* esperado;   // the person's 200|995|996 over May and 14/2019
    };
    const Caso casos[] = {
        {"00000061", "00000062", "the second bond, in May", false, true, "05", "833.33|66.67|0.00"},
        {"00000063", "00000064", "the second bond, in 14/2019", false, true, "14", "833.33|66.67|0.00"},
        {"00000065", "00000066", "the main bond, in May", true, false, "05", "1250.00|100.00|0.00"},
        {"00000067", "00000068", "the main bond, in 14/2019", true, false, "14", "1250.00|100.00|0.00"},
        {"00000069", "00000070", "both, in May", true, true, "05", "2083.33|187.50|0.00"},
        {"00000071", "00000072", "both, in 14/2019", true, true, "14", "2083.33|187.50|0.00"},
    };
    periodo("04", "2019");
    periodo("05", "2019", "ABERTA", "04", "2019");
    periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
    int n = 0;
    for (const Caso& c : casos) {
        const QByteArray cpf = QByteArray::number(++n).repeated(3) + ".777.777-77";
        servidor(c.principal, "2010-03-01", cpf.left(14).constData());
        servidor(c.segundo, "2010-03-01", cpf.left(14).constData(), c.principal);
        mensal(c.principal, "04", "2019", "SIT", "0002");
        mensal(c.segundo, "04", "2019", "SIT", "0003");
    }
    ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        if (c.principalDemitido) {
            demite(c.principal, "2019-05-20");
            lancaDecimo(c.principal, c.onde);
        }
        if (c.segundoDemitido) {
            demite(c.segundo, "2019-05-20");
            lancaDecimo(c.segundo, c.onde);
        }
    }
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto daPessoa = [&](const char* eventos) {
            return Decimal::parse(soma("'05', '14'", eventos, c.principal)) +
                   Decimal::parse(soma("'05', '14'", eventos, c.segundo));
        };
        EXPECT_EQ(T(daPessoa("'200'").rescaled(2).toString() + L("|") + daPessoa("'995'").rescaled(2).toString() +
                    L("|") + daPessoa("'996'").rescaled(2).toString()),
                  c.esperado);
        for (const char* id : {c.principal, c.segundo}) {
            SCOPED_TRACE(id);
            for (const char* mes : {"05", "14"})
                EXPECT_EQ(T(peloFormulario(id, mes)), T(pelaFolha(id, mes))) << mes;
        }
    }
}

// A person with a main bond (3.000,00) and a second bond (2.000,00); one of
// them dismissed on 15/12/2019 with 200 posted without an amount in
// December, which pays that bond's whole thirteenth (12/12). The thirteenth's
// payroll pays the other bond's, and the person's thirteenth, 5.000,00, is
// taxed as one over both payrolls: INSS 11 % = 550,00, income tax 22,5 % of
// 4.450,00 less 636,13 = 365,12. December withheld on 2.000,00 INSS 180,00
// (9 %) and no income tax (1.820,00); on 3.000,00 INSS 330,00 and income tax
// 57,45. 13/2019 was generated and run first: December's run calculates it
// again, and running it once more changes nothing.
TEST_F(DecimoDaPessoaNaRescisao, ADecemberRescissionOnOneOfAPersonsBonds) {
    plano("3000", "0002");
    plano("2000", "0003");
    struct Caso {
        const char* principal, *segundo;
        const char* nome;
        bool principalDemitido;   // else the second bond
        const char* dezembro;     // the person's 200|995|996 in December
        const char* treze;        // ... 200|998|999 in 13/2019
    };
    const Caso casos[] = {
        {"00000081", "00000082", "the second bond", false, "2000.00|180.00|0.00", "3000.00|370.00|365.12"},
        {"00000083", "00000084", "the main bond", true, "3000.00|330.00|57.45", "2000.00|220.00|307.67"},
    };
    periodo("11", "2019");
    periodo("12", "2019", "ABERTA", "11", "2019");
    periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
    int n = 0;
    for (const Caso& c : casos) {
        const QByteArray cpf = QByteArray::number(++n).repeated(3) + ".888.888-88";
        servidor(c.principal, "2010-03-01", cpf.left(14).constData(), nullptr, "1", "S");
        servidor(c.segundo, "2010-03-01", cpf.left(14).constData(), c.principal, "1", "S");
        mensal(c.principal, "11", "2019", "SIT", "0002");
        mensal(c.segundo, "11", "2019", "SIT", "0003");
    }
    ASSERT_EQ(roda("11", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        const char* id = c.principalDemitido ? c.principal : c.segundo;
        demite(id, "2019-12-15");
        lancaDecimo(id, "12");
    }
    for (const char* depois : {"December's run", "13/2019 run again"}) {
        SCOPED_TRACE(depois);
        ASSERT_EQ(roda(depois[0] == 'D' ? "12" : "13", "2019").desfecho, Desfecho::Concluido);
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            auto daPessoa = [&](const char* mes, const char* eventos) {
                return (Decimal::parse(soma(mes, eventos, c.principal)) + Decimal::parse(soma(mes, eventos, c.segundo)))
                    .rescaled(2)
                    .toString();
            };
            EXPECT_EQ(T(daPessoa("'12'", "'200'") + L("|") + daPessoa("'12'", "'995'") + L("|") +
                        daPessoa("'12'", "'996'")),
                      c.dezembro);
            EXPECT_EQ(T(daPessoa("'13'", "'200'") + L("|") + daPessoa("'13'", "'998'") + L("|") +
                        daPessoa("'13'", "'999'")),
                      c.treze);
            for (const char* id : {c.principal, c.segundo}) {
                SCOPED_TRACE(id);
                EXPECT_FALSE(liquido(id, "13").startsWith(QLatin1Char('-'))) << T(liquido(id, "13"));
                for (const char* mes : {"12", "13"})
                    EXPECT_EQ(T(peloFormulario(id, mes)), T(pelaFolha(id, mes))) << "the employee form, " << mes;
            }
        }
    }
}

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
TEST_F(DecimoDaPessoaNaRescisao, ASecondBondsRescissionIsTaxedOverTheYearAsOneBondIs) {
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
TEST_F(DecimoDaPessoaNaRescisao, WhatTheTaxesMovedOntoABondLeaveOfTheAdvanceIsNamed) {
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

// ------------------------------------------------------------ the year's base

namespace {

class BaseDoDecimoNoAno : public DecimoFixture {
protected:
    // Each month from `primeiro` to `ultimo` generated from the one before
    // (its generation calculates it); January is typed and run.
    void meses(int primeiro, int ultimo) {
        for (int m = primeiro; m <= ultimo; ++m) {
            const QByteArray mes = QByteArray::number(m).rightJustified(2, '0');
            if (m == 1) {
                ASSERT_EQ(roda("01", "2019").desfecho, Desfecho::Concluido);
                continue;
            }
            const QByteArray antes = QByteArray::number(m - 1).rightJustified(2, '0');
            periodo(mes.constData(), "2019", "ABERTA", antes.constData(), "2019");
            ASSERT_EQ(roda(mes.constData(), "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        }
    }
};

}  // namespace

// The thirteenth of a month's pay of a salary of 3.100,00 and a function's
// commission of 1.000,00 (event 103, LANCA_FUNCAO), both since 2010. Where
// the payroll's month gives the pay, the thirteenth is 4.100,00 a year, as
// the thirteenth's payroll pays a colleague who stays (12/12: 4.100,00). Where
// the month gives nothing, the year's rows do; the commission must count
// once there too:
// - away from 01/04/2019 until the dismissal on 20/05/2019, the rescission's
//   thirteenth paid by complementary payroll 14/2019 of May: January to March,
//   3/12 of 4.100,00 = 1.025,00, INSS 8 % = 82,00;
// - away the whole of December (back on 01/01/2020), the thirteenth's payroll:
//   January to November, 11/12 of 4.100,00 = 3.758,33, INSS 11 % = 413,42,
//   income tax 15 % of 3.344,91 less 354,80 = 146,94.
// The year's rows already hold the commission as event 103 (a twelfth of each
// month's), and the calculation adds the function's commission once more on
// top as the special base: 3/12 of 4.350,00 (3.100,00 + 1.000,00 + 3 x
// 1.000,00 / 12) = 1.087,50; 11/12 of 5.016,67 = 4.598,61. Read literally, the
// year's base of the newest salary and a twelfth of the other events would be
// 3/12 of 3.350,00 = 837,50: the figure paid is neither.
TEST_F(BaseDoDecimoNoAno, TheFunctionsCommissionCountsOnceInTheYearsBase) {
    plano("3100");
    funcao("0001", "1000");
    struct Caso {
        const char* id;
        const char* nome;
        const char* afastamento;   // a leave: its first day and the day back (none: still away)
        const char* retorno;
        const char* demissao;
        const char* folha;       // the payroll that pays the thirteenth
        const char* esperado;    // its 200|INSS|income tax
    };
    const Caso casos[] = {
        {"00000301", "away until the dismissal, a complementary payroll of May", "2019-04-01", nullptr, "2019-05-20",
         "14", "1025.00|82.00|0.00"},
        {"00000302", "dismissed working, a complementary payroll of May", nullptr, nullptr, "2019-05-20", "14",
         "1708.33|136.67|0.00"},
        {"00000303", "away the whole of December, the thirteenth's payroll", "2019-12-01", "2020-01-01", nullptr, "13",
         "3758.33|413.42|146.94"},
        {"00000304", "working all year, the thirteenth's payroll", nullptr, nullptr, nullptr, "13",
         "4100.00|451.00|192.55"},
    };
    periodo("01", "2019");
    int n = 0;
    for (const Caso& c : casos) {
        const QByteArray cpf = QByteArray::number(++n).repeated(3) + ".444.444-44";
        servidor(c.id, "2010-03-01", cpf.left(14).constData(), nullptr, "1", "S");
        mensal(c.id, "01", "2019", "SFIT");
        exec(L("UPDATE MENSAL SET IDFUNCAO = '0001' WHERE IDSERVIDOR = ?"), {L(c.id)});
        if (c.afastamento)
            exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES (?, '01', ?, ?)"),
                 {L(c.id), QDate::fromString(L(c.afastamento), Qt::ISODate),
                  c.retorno ? db::Value(QDate::fromString(L(c.retorno), Qt::ISODate)) : db::Value()});
    }
    meses(1, 5);
    for (const Caso& c : casos)
        if (c.demissao) demite(c.id, c.demissao);
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos)
        if (QByteArray(c.folha) == "14") lancaDecimo(c.id, "14");
    ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
    meses(6, 12);
    periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(T(decimoDe(c.id, c.folha)), c.esperado)
            << T(linhas(L("SELECT N_BASEESPECIAL, N_BASE, REFERENCIA FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ?"
                          " AND ANO = '2019' AND IDEVENTO = '200'"),
                        {L(c.id), L(c.folha)}));
    }
}

namespace {

// The quinquênio of a bond dismissed in May (DemitidoEmMaio).
using QuinquenioEmMaio = DemitidoEmMaio;

}  // namespace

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

}  // namespace test_DecimoDoMesInteiro
