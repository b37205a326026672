// A rescission's thirteenth is one figure, whichever payroll of the dismissal
// month pays it, in whatever order the clerk runs them, the month given pay
// or not; an advance over it comes back; and a rescission without it posted is
// named. The 2019 tables: INSS 8/9/11 % up to 1.751,81/2.919,72/5.839,45;
// IRRF 7,5/15 % above 1.903,98/2.826,65 less 142,80/354,80.
#include "payroll/DecimoFixture.h"

namespace test_DecimoPorTodosOsCaminhos {

using folha::Desfecho;
using folha::Processamento;

namespace {

// The quinquênio of a bond dismissed in May (DemitidoEmMaio).
class Quinquenio : public DemitidoEmMaio {
protected:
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

// The same thirteenth, 3.255,00 a month for the months served, whichever
// payroll of May pays it and whatever order the clerk takes: away from 01/05
// until the dismissal, four months, 1.085,00 (INSS 86,80 apart); working up to
// it, five, 1.356,25 (INSS 108,50). Posted in both payrolls, May's, first in
// the month, pays it and 14/2019 nothing.
TEST_F(Quinquenio, TheThirteenthIsTheSameByEveryPath) {
    struct Caso {
        const char* nome;
        bool afastado;          // away from 01/05 until the dismissal
        bool emMaio, naComplementar;
        bool complementarAntes;  // 14/2019 generated and run before May is generated
        const char* maio;        // 200|995|996 May paid
        const char* complementar;  // ... and 14/2019
        const char* referencia;
    };
    const Caso casos[] = {
        {"away, in May", true, true, false, false, "1085.00|86.80|0.00", "0.00|0.00|0.00", "04 - 1/12"},
        {"away, in 14/2019 before May", true, false, true, true, "0.00|0.00|0.00", "1085.00|86.80|0.00", "04 - 1/12"},
        {"away, in 14/2019 after May", true, false, true, false, "0.00|0.00|0.00", "1085.00|86.80|0.00", "04 - 1/12"},
        {"away, in both, 14/2019 first", true, true, true, true, "1085.00|86.80|0.00", "0.00|0.00|0.00", "04 - 1/12"},
        {"away, in both, May first", true, true, true, false, "1085.00|86.80|0.00", "0.00|0.00|0.00", "04 - 1/12"},
        {"working, in 14/2019 before May", false, false, true, true, "0.00|0.00|0.00", "1356.25|108.50|0.00", "05 - 1/12"},
        {"working, in 14/2019 after May", false, false, true, false, "0.00|0.00|0.00", "1356.25|108.50|0.00", "05 - 1/12"},
        {"working, in May", false, true, false, false, "1356.25|108.50|0.00", "0.00|0.00|0.00", "05 - 1/12"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(L("DELETE FROM FINANCEIRO WHERE MES IN ('05', '14')"));
        exec(L("DELETE FROM MENSAL WHERE MES IN ('05', '14')"));
        exec(L("DELETE FROM SUSTADO"));
        if (c.afastado)
            exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO) VALUES (?, '01', '2019-05-01')"), {L(kId)});
        auto maio = [&] {
            geraMaio();
            if (c.emMaio) lancaDecimo(kId, "05");
        };
        auto complementar = [&] {
            geraComplementar();
            if (c.naComplementar) lancaDecimo(kId, "14");
        };
        if (c.complementarAntes) {
            complementar();
            ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
            maio();
        } else {
            maio();
            complementar();
        }
        for (int vez = 0; vez < 2; ++vez) {
            const folha::RelatorioFolha r = roda("05", "2019");
            ASSERT_EQ(r.desfecho, Desfecho::Concluido);
            EXPECT_TRUE(r.decimosNaoCalculados.isEmpty()) << T(r.avisos());
            ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
            EXPECT_EQ(T(decimoDe(kId, "05")), c.maio);
            EXPECT_EQ(T(decimoDe(kId, "14")), c.complementar);
        }
        EXPECT_EQ(T(referencia(c.emMaio ? "05" : "14")), c.referencia);
        // The payroll that pays him lists him: paid, whatever the days of May.
        const char* paga = QByteArray(c.maio).startsWith("0.00") ? "14" : "05";
        EXPECT_EQ(T(totais(kId, paga, "2019").section(L("|"), 3)), "ATIVO");
        // ... and a run of another month does not take May's paying him for a
        // month to correct.
        const folha::RelatorioFolha abril = roda("04", "2019");
        EXPECT_TRUE(abril.posteriores.isEmpty() && abril.anteriores.isEmpty()) << T(abril.avisos());
    }
}

// Away from 01/05 until the dismissal, May pays the rescission's thirteenth
// posted into it and the rescission's item typed into it, but not his
// permanent gratification (114, 999 of 999), which is not owed for a month
// not worked: it stays, its amount kept, at 0,00.
TEST_F(Quinquenio, AMonthNotWorkedPaysTheRescissionNotThePermanentRows) {
    exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO) VALUES (?, '01', '2019-05-01')"), {L(kId)});
    geraMaio();
    lancamento(kId, "05", "2019", "114", "N", "C", "114.26");
    lancamento(kId, "05", "2019", "300", "N", "C", "1000", 1, 1);
    lancaDecimo(kId, "05");
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
        EXPECT_EQ(T(linhas(L("SELECT N_VALOR, N_NAOCOBRADO FROM FINANCEIRO WHERE MES = '05' AND IDEVENTO = '114'"))),
                  "0.00|114.26");
        EXPECT_EQ(T(decimoDe(kId, "05")), "1085.00|86.80|0.00");
        EXPECT_EQ(T(totais(kId, "05", "2019").section(L("|"), 0, 0)), "2085.00");
        EXPECT_EQ(T(peloFormulario(kId, "05")), T(pelaFolha(kId, "05")));
    }
}

// 14/2019, run before May was generated, paid 5/12 of 3.255,00, 1.356,25,
// and was closed with its bank file. A raise in May (3.300,00 from 01/05),
// typed afterwards, makes it 5/12 of 3.465,00, 1.443,75: May's run names the
// 87,50 short, and the clerk, posting 200 without an amount in May as told,
// is paid it, once, with the INSS on it (8 % of the whole, less what 14/2019
// withheld), and is named no more.
TEST_F(Quinquenio, AThirteenthAClosedPayrollPaidShortIsNamed) {
    geraComplementar();
    lancaDecimo(kId, "14");
    ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(decimoDe(kId, "14")), "1356.25|108.50|0.00");
    fecha("14");
    exec(L("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, N_VALOR, D_DATA) VALUES ('0001', '0001', '0002',"
           " 3300, '2019-05-01')"));
    geraMaio();
    folha::RelatorioFolha r = roda("05", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(r.decimosAMenor), "00000007 (87,50)");
    EXPECT_TRUE(r.avisos().contains(L("Atenção, décimo terceiro da rescisão pago a menor por folha fechada do mês:"
                                      " 00000007 (87,50). Para pagar a diferença, lance nesta folha o evento 200 sem"
                                      " valor")))
        << T(r.avisos());
    EXPECT_EQ(T(peloFormulario(kId, "05")), T(pelaFolha(kId, "05")));

    lancaDecimo(kId, "05");
    for (int vez = 0; vez < 2; ++vez) {
        r = roda("05", "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        EXPECT_TRUE(r.decimosAMenor.isEmpty()) << T(r.avisos());
        EXPECT_EQ(T(decimoDe(kId, "05")), "87.50|7.00|0.00");
    }
    EXPECT_EQ(T(soma("'05', '14'", "'200'", kId)), "1443.75");
}

// Two colleagues dismissed on 20/05, the thirteenth posted for one only: each
// run of a payroll of May names the other, whatever it is, and posting it as
// told pays it once.
TEST_F(Quinquenio, ARescissionWithoutItsThirteenthIsNamed) {
    servidor("00000008", "2010-03-01", "222.222.222-22", nullptr, "1", "S");
    exec(L("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDPCCS, LANCA_SALARIO, LANCA_FUNCAO, DESCONTA_INSS,"
           " DESCONTA_RPPS, DESCONTA_IRRF, N_FALTAS, DECIMO_ANIV, LANCA_ANUENIO, LANCA_TRIENIO, LANCA_QUINQUENIO,"
           " LANCA_DECENIO) SELECT '00000008', MES, ANO, SITUACAO, IDPCCS, LANCA_SALARIO, LANCA_FUNCAO, DESCONTA_INSS,"
           " DESCONTA_RPPS, DESCONTA_IRRF, N_FALTAS, DECIMO_ANIV, LANCA_ANUENIO, LANCA_TRIENIO, LANCA_QUINQUENIO,"
           " LANCA_DECENIO FROM MENSAL WHERE IDSERVIDOR = ? AND MES = '04'"),
         {L(kId)});
    ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
    demite("00000008", "2019-05-20");
    geraMaio();
    lancaDecimo(kId, "05");
    folha::RelatorioFolha r = roda("05", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(r.decimosNaoLancados), "00000008");
    EXPECT_TRUE(r.avisos().contains(L("Atenção, servidores demitidos em 05/2019 sem o décimo terceiro da rescisão"
                                      " lançado em folha do mês: 00000008. Para pagá-lo, lance o evento 200 sem valor")))
        << T(r.avisos());
    geraComplementar();
    r = roda("14", "2019");
    EXPECT_EQ(T(r.decimosNaoLancados), "00000008") << T(r.avisos());

    // Posted in 14/2019, as told: paid there, once, and named no more.
    lancaDecimo("00000008", "14");
    r = roda("14", "2019");
    EXPECT_TRUE(r.decimosNaoLancados.isEmpty()) << T(r.avisos());
    r = roda("05", "2019");
    EXPECT_TRUE(r.decimosNaoLancados.isEmpty()) << T(r.avisos());
    EXPECT_EQ(T(soma("'05', '14'", "'200'", "00000008")), "1356.25");
    EXPECT_EQ(T(soma("'05', '14'", "'200'", kId)), "1356.25");

    // Without a thirteenth of his own (neither switch on), nothing to name.
    exec(L("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = '00000008' AND IDEVENTO = '200'"));
    exec(L("UPDATE SERVIDORES SET DECIMO = 'N' WHERE IDSERVIDOR = '00000008'"));
    r = roda("05", "2019");
    EXPECT_TRUE(r.decimosNaoLancados.isEmpty()) << T(r.avisos());
}

namespace {

// The birth month's advance of a bond dismissed in November (DemitidoEmNovembro).
using AdiantamentoDoAniversario = DemitidoEmNovembro;

}  // namespace

// 11/12 is due, 2.841,67: the rescission pays no thirteenth and takes back the
// 258,33 the birth month paid above it, by 205, whichever payroll of November
// holds the rescission's 200 and in whatever order they are run; without a
// 205 in the registry it is named. The thirteenth's taxes of the year come to
// the tables on 2.841,67 (INSS 255,75 at 9 %, income tax 51,14): what March
// withheld above them, 85,25 and 12,99, is named, for the clerk to give back.
TEST_F(AdiantamentoDoAniversario, AnAdvanceOverTheDueIsTakenBack) {
    EXPECT_EQ(T(decimoDe(kId, "03")), "3100.00|341.00|64.13");
    struct Caso {
        const char* nome;
        bool com205;
        bool emNovembro, naComplementar;
        bool complementarAntes;
        const char* tomado;   // 205 over November and 15/2019
        const char* naoTomado;  // decimosAMaior named
    };
    const Caso casos[] = {
        {"in November", true, true, false, false, "258.33", ""},
        {"in 15/2019, after November", true, false, true, false, "258.33", ""},
        {"in 15/2019, before November", true, false, true, true, "258.33", ""},
        {"in both, 15/2019 first", true, true, true, true, "258.33", ""},
        {"in November, no 205", false, true, false, false, "0.00", "00000010 (258,33)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(L("DELETE FROM FINANCEIRO WHERE MES IN ('11', '15')"));
        exec(L("DELETE FROM MENSAL WHERE MES IN ('11', '15')"));
        exec(L("DELETE FROM EVENTOS_BASE WHERE IDEVENTO = '205'"));
        exec(L("DELETE FROM EVENTOS WHERE IDEVENTO = '205'"));
        if (c.com205) adiantamento();
        auto novembro = [&] {
            ASSERT_EQ(roda("11", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
            if (c.emNovembro) lancaDecimo(kId, "11");
        };
        // The rescission's indemnity, paid by the complementary payroll.
        auto complementar = [&] {
            ASSERT_EQ(roda("15", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
            lancamento(kId, "15", "2019", "300", "N", "C", "1000", 1, 1);
            if (c.naComplementar) lancaDecimo(kId, "15");
        };
        if (c.complementarAntes) {
            complementar();
            ASSERT_EQ(roda("15", "2019").desfecho, Desfecho::Concluido);
            novembro();
        } else {
            novembro();
            complementar();
        }
        folha::RelatorioFolha r;
        for (int vez = 0; vez < 2; ++vez) {
            r = roda("11", "2019");
            ASSERT_EQ(r.desfecho, Desfecho::Concluido);
            const folha::RelatorioFolha r15 = roda("15", "2019");
            ASSERT_EQ(r15.desfecho, Desfecho::Concluido);
            if (!c.emNovembro) r = r15;
        }
        EXPECT_EQ(T(soma("'11', '15'", "'200'", kId)), "0.00");
        EXPECT_EQ(T(soma("'11', '15'", "'205'", kId)), c.tomado);
        EXPECT_EQ(T(r.decimosAMaior), c.naoTomado) << T(r.avisos());
        EXPECT_EQ(T(soma("'11', '15'", "'995', '996'", kId)), "0.00");
        // Named once, by the payroll that holds the rescission's thirteenth
        // first in the month: November's own, when it does.
        const QString retidos = L("00000010 (995 85,25; 996 12,99)");
        EXPECT_EQ(T(r.retidosAMaior), T(retidos)) << T(r.avisos());
        EXPECT_TRUE(r.avisos().contains(L("Atenção, INSS, RPPS e IRRF do décimo terceiro retidos no ano acima do"
                                          " devido na rescisão: ") + retidos))
            << T(r.avisos());
        if (c.emNovembro && c.naComplementar) {
            const folha::RelatorioFolha quinze = roda("15", "2019");
            EXPECT_TRUE(quinze.retidosAMaior.isEmpty() && quinze.decimosAMaior.isEmpty()) << T(quinze.avisos());
        }
        // No payslip below zero: 205 is within what the net bears.
        for (const char* mes : {"11", "15"}) EXPECT_FALSE(liquido(kId, mes).startsWith(L("-"))) << mes;
    }
}

// Away from 01/11 until the dismissal, ten twelfths are due, 2.583,33:
// November pays nothing that bears the 516,67 to take back, and names it.
// The clerk types it, as told, as 205 into 15/2019, which pays an indemnity
// that bears it: November, run again, names it no more, and it is taken back
// once, in whatever order the two are run again.
TEST_F(AdiantamentoDoAniversario, TheAdvanceTakenBackAsToldIsTakenOnce) {
    adiantamento();
    exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO) VALUES (?, '01', '2019-11-01')"), {L(kId)});
    ASSERT_EQ(roda("11", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    lancaDecimo(kId, "11");
    folha::RelatorioFolha r = roda("11", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(r.decimosAMaior), "00000010 (516,67)") << T(r.avisos());
    EXPECT_EQ(T(soma("'11'", "'205'", kId)), "0.00");

    ASSERT_EQ(roda("15", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    lancamento(kId, "15", "2019", "300", "N", "C", "1000", 1, 1);
    lancamento(kId, "15", "2019", "205", "N", "D", "516.67", 1, 1, 2);
    for (const char* primeiro : {"11", "15", "11"}) {
        SCOPED_TRACE(primeiro);
        const char* outro = QByteArray(primeiro) == "11" ? "15" : "11";
        ASSERT_EQ(roda(primeiro, "2019").desfecho, Desfecho::Concluido);
        r = roda(outro, "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        const folha::RelatorioFolha novembro = roda("11", "2019");
        EXPECT_TRUE(novembro.decimosAMaior.isEmpty()) << T(novembro.avisos());
        EXPECT_EQ(T(soma("'11', '15'", "'205'", kId)), "516.67");
        EXPECT_EQ(T(soma("'11', '15'", "'200'", kId)), "0.00");
    }
}

// The employee form, saving the posting, gives the run's figures and names the same.
TEST_F(AdiantamentoDoAniversario, TheEmployeeFormTakesItBackAsTheRunDoes) {
    adiantamento();
    ASSERT_EQ(roda("11", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    lancaDecimo(kId, "11");
    ASSERT_EQ(roda("11", "2019").desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(peloFormulario(kId, "11")), T(pelaFolha(kId, "11")));
    EXPECT_TRUE(T(pelaFolha(kId, "11")).find("205|258.33") != std::string::npos) << T(pelaFolha(kId, "11"));
}

}  // namespace test_DecimoPorTodosOsCaminhos
