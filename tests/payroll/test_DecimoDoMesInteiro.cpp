// A rescission's thirteenth stands on the pay its month would give worked
// whole, whether that month gives him pay or not, is generated yet or not; a
// month not worked pays it and nothing else the run calculates; and the
// person's thirteenth is taxed over his bonds in either order. The 2019
// tables: INSS 8/9/11 % up to 1.751,81/2.919,72/5.839,45; IRRF 7,5/15/22,5 %
// above 1.903,98/2.826,65/3.751,05 less 142,80/354,80/636,13.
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
