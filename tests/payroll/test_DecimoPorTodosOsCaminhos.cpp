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
                                          " devido: ") + retidos))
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

namespace test_DecimoPorTodosOsCaminhos {

namespace {

class DecimoPorTodosOsCaminhos : public DecimoFixture {};

}  // namespace

// Salary 3.100,00 since 2010, dismissed on 20/05/2019: the thirteenth is
// 1.291,67 (5/12), INSS 103,33 (8 %). Posted both in complementary payroll
// 14/2019 of May, run first, and in May's payroll: 14/2019 pays it, May
// 0,00. The clerk then takes it out of 14/2019 (the row deleted, to be paid
// by May) and runs 14/2019 again: the month must still pay it once, and the
// run that took it away must see that May's 0,00 no longer holds. Closed
// payrolls in between: one closed after paying it, the other pays nothing.
TEST_F(DecimoPorTodosOsCaminhos, TheThirteenthPostedInTwoPayrollsOfTheMonthIsPaidOnce) {
    plano("3100");
    struct Caso {
        const char* id;
        const char* nome;
        const char* fechada;   // closed after paying it, before the other is calculated
        bool tiraDaComplementar;
    };
    const Caso casos[] = {
        {"00000091", "taken out of 14/2019, run again", nullptr, true},
        {"00000092", "May closed after paying it", "05", false},
        {"00000093", "14/2019 closed after paying it", "14", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(L("DELETE FROM FINANCEIRO"));
        exec(L("DELETE FROM MENSAL"));
        exec(L("DELETE FROM PARAMETROS"));
        exec(L("DELETE FROM SERVIDORES"));
        servidor(c.id, "2010-03-01");
        periodo("04", "2019");
        periodo("05", "2019", "ABERTA", "04", "2019");
        periodo("14", "2019", "ABERTA", "04", "2019", "05", "2019");
        mensal(c.id, "04", "2019", "SIT");
        ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
        demite(c.id, "2019-05-20");
        const char* primeira = c.fechada && QByteArray(c.fechada) == "05" ? "05" : "14";
        const char* segunda = QByteArray(primeira) == "05" ? "14" : "05";
        auto gera = [&](const char* mes) {
            ASSERT_EQ(roda(mes, "2019", QByteArray(mes) == "05" ? Processamento::Mensal : Processamento::Complementar)
                          .desfecho,
                      Desfecho::Concluido);
            lancaDecimo(c.id, mes);
            ASSERT_EQ(roda(mes, "2019").desfecho, Desfecho::Concluido);
        };
        gera(primeira);
        ASSERT_EQ(T(decimoDe(c.id, primeira)), "1291.67|103.33|0.00");
        if (c.fechada) exec(L("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = ?"), {L(c.fechada)});
        gera(segunda);
        if (c.tiraDaComplementar) {
            exec(L("DELETE FROM FINANCEIRO WHERE MES = '14' AND IDEVENTO = '200'"));
            ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
        }
        EXPECT_EQ(T(soma("'05', '14'", "'200'") + L("|") + soma("'05', '14'", "'995'") + L("|") +
                    soma("'05', '14'", "'996'")),
                  "1291.67|103.33|0.00")
            << "May " << T(decimoDe(c.id, "05")) << ", 14/2019 " << T(decimoDe(c.id, "14"));
    }
}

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
TEST_F(AdiantamentoDoAniversario, AnAdvanceTakenBackAsTheRunToldIsTakenBackOnce) {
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
TEST_F(AdiantamentoDoAniversario, EachPayrollOfTheMonthNamesTheSameTaxesWithheldOverTheDue) {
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

// 14/2019 pays the rescission and its thirteenth, 5/12 of 3.255,00 =
// 1.356,25 (INSS 8 % = 108,50), and is closed with its bank file. A leave
// from 01/05 until the dismissal is typed afterwards: May was not served, and
// the thirteenth due is 4/12, 1.085,00 (INSS 86,80). May's run, which holds
// no 200, names the 271,25 the closed payroll paid over it, as it names a
// thirteenth a closed payroll paid short, for the clerk to take back.
// The fault: May's run says nothing of it; only a 200 posted in May, which
// no run asks for, would name it. 271,25 paid and never taken back.
TEST_F(Quinquenio, AThirteenthAClosedPayrollPaidOverIsNamed) {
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

}  // namespace test_DecimoPorTodosOsCaminhos
