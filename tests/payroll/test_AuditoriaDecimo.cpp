// A rescission's thirteenth, the thirteenth's payroll after a December
// rescission, and payslips that cannot bear their taxes, tried the ways a
// clerk can reach them: the orders of the runs, changes made afterwards, the
// months of the year served, and what the person's pay is made of. Each case
// is judged by what the payrolls paid. The 2019 tables: INSS 8/9/11 % up to
// 1.751,81/2.919,72/5.839,45 (on the whole base); IRRF 7,5/15/22,5/27,5 %
// above 1.903,98/2.826,65/3.751,05/4.664,68 less 142,80/354,80/636,13/869,36;
// 189,59 a dependant.
#include <algorithm>

#include "payroll/CalculoUmServidor.h"
#include "payroll/DecimoFixture.h"
#include "payroll/Procedimentos.h"

namespace test_AuditoriaDecimo {

using folha::Desfecho;
using folha::Processamento;

namespace {

class AuditoriaDecimo : public DecimoFixture {
protected:
    // January of 2019 for the employees given, to be run by ate().
    void janeiro(const QStringList& ids, const char* chaves = "SIT") {
        periodo("01", "2019");
        for (const QString& id : ids) mensal(id.toLatin1().constData(), "01", "2019", chaves);
    }
    // January run, then each month up to `ultimo` generated from the one
    // before (and calculated by its generation); from `primeiro` on, the
    // months before it done already.
    void ate(int ultimo, int primeiro = 1) {
        if (primeiro == 1) {
            ASSERT_EQ(roda("01", "2019").desfecho, Desfecho::Concluido);
        }
        for (int m = std::max(primeiro, 2); m <= ultimo; ++m) {
            const QByteArray mes = QByteArray::number(m).rightJustified(2, '0');
            const QByteArray antes = QByteArray::number(m - 1).rightJustified(2, '0');
            periodo(mes.constData(), "2019", "ABERTA", antes.constData(), "2019");
            ASSERT_EQ(roda(mes.constData(), "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        }
    }
    // Salary 3.000,00 since 2010 for the employees given: November run,
    // December generated from it, and the thirteenth's payroll 13/2019
    // (SEFIP month 12/2019) open, not generated yet.
    void novembro(const QStringList& ids) {
        plano("3000");
        periodo("11", "2019");
        periodo("12", "2019", "ABERTA", "11", "2019");
        periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
        int n = 0;
        for (const QString& id : ids) {
            const QByteArray cpf = QByteArray::number(++n).repeated(3) + ".999.999-99";
            servidor(id.toLatin1().constData(), "2010-03-01", cpf.left(14).constData(), nullptr, "1", "S");
            mensal(id.toLatin1().constData(), "11", "2019", "SIT");
        }
        ASSERT_EQ(roda("11", "2019").desfecho, Desfecho::Concluido);
    }
};

}  // namespace

// ------------------------------------------------------------ the year's base

// The rescission's thirteenth is the thirteenth's payroll's for the months
// served: a whole year's thirteenth is the month's pay, as the thirteenth's
// payroll pays a colleague who earns the same and stays, so five months of it
// are 5/12 of the month's pay, whatever that pay is made of. Each employee
// earns the same every month from January, and is dismissed on 20/05/2019;
// event 200 is posted without an amount in May.
// - salary 3.100,00 and a quinquênio of 5 % (155,00): the colleague's
//   thirteenth 3.255,00, 5/12 of it 1.356,25;
// - a function's commission of 1.000,00 beside the salary: 4.100,00, 1.708,33;
// - an elected official paid by subsidy (bond "6", event 102) of 3.100,00:
//   3.100,00, 1.291,67;
// - salary 3.100,00 and a salary difference of 100,00 (event 101, typed) paid
//   by complementary payroll 14/2019 for April: the month's salary is still
//   3.100,00, 1.291,67.
TEST_F(AuditoriaDecimo, TheRescissionsThirteenthIsTheMonthsPayForTheMonthsServed) {
    plano("3100");
    funcao("0001", "1000");
    funcao("0002", "3100");
    struct Caso {
        const char* id;
        const char* colega;   // the same pay, not dismissed
        const char* nome;
        const char* doColega;   // what 13/2019 pays him
        const char* esperado;
    };
    const Caso casos[] = {
        {"00000001", "00000005", "a quinquênio", "3255.00", "1356.25"},
        {"00000002", "00000006", "a function's commission", "4100.00", "1708.33"},
        {"00000003", "00000007", "an elected official's subsidy", "3100.00", "1291.67"},
        {"00000004", "00000008", "a salary difference paid by a complementary payroll", "3100.00", "1291.67"},
    };
    QStringList ids;
    int n = 0;
    for (const Caso& c : casos) {
        for (const char* id : {c.id, c.colega}) {
            const QByteArray cpf = QByteArray::number(++n).rightJustified(3, '0') + ".222.222-22";
            servidor(id, "2010-03-01", cpf.constData(), nullptr, QByteArray(c.id) == "00000003" ? "6" : "1", "S");
            ids << L(id);
        }
    }
    janeiro(ids);
    for (const Caso& c : casos) {
        for (const char* id : {c.id, c.colega}) {
            if (QByteArray(c.id) == "00000001")
                exec(L("UPDATE MENSAL SET LANCA_QUINQUENIO = 'S' WHERE IDSERVIDOR = ?"), {L(id)});
            if (QByteArray(c.id) == "00000002")
                exec(L("UPDATE MENSAL SET LANCA_FUNCAO = 'S', IDFUNCAO = '0001' WHERE IDSERVIDOR = ?"), {L(id)});
            if (QByteArray(c.id) == "00000003")
                exec(L("UPDATE MENSAL SET IDFUNCAO = '0002', IDPCCS = NULL WHERE IDSERVIDOR = ?"), {L(id)});
        }
    }
    ate(5);
    periodo("14", "2019", "ABERTA", "04", "2019", "04", "2019");
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    lancamento("00000004", "14", "2019", "101", "N", "C", "100", 1, 1);
    lancamento("00000008", "14", "2019", "101", "N", "C", "100", 1, 1);
    ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        demite(c.id, "2019-05-20");
        lancaDecimo(c.id, "05");
    }
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    ate(12, 6);
    periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(T(valor(c.colega, "13", "200")), c.doColega) << "the colleague's thirteenth";
        EXPECT_EQ(T(valor(c.id, "05", "200")), c.esperado);
    }
}

// What the year already paid of the thirteenth is the thirteenth of the
// year the payroll stands for. Complementary payroll 14/2019, whose SEFIP
// month is 12/2018, pays in January a difference of 500,00 of the 2018
// thirteenth (200 typed): it is 2018's. Salary 3.100,00, dismissed on
// 20/05/2019: the 2019 thirteenth is 5/12, 1.291,67, nothing of it paid yet.
TEST_F(AuditoriaDecimo, LastYearsThirteenthPaidThisYearIsNotThisYears) {
    plano("3100");
    servidor("00000009", "2010-03-01");
    periodo("12", "2018");
    periodo("14", "2019", "ABERTA", "12", "2018", "12", "2018");
    periodo("04", "2019");
    periodo("05", "2019", "ABERTA", "04", "2019");
    mensal("00000009", "12", "2018", "SIT");
    mensal("00000009", "04", "2019", "SIT");
    ASSERT_EQ(roda("12", "2018").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    decimoDigitado("00000009", "14", "500");
    ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(valor("00000009", "14", "200")), "500.00");
    ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    demite("00000009", "2019-05-20");
    lancaDecimo("00000009", "05");
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(decimoDe("00000009", "05")), "1291.67|103.33|0.00");
}

// A twelfth for every month of the year with fifteen days served or more,
// up to the dismissal, of the salary of 3.100,00: four months 1.033,33,
// three 775,00, five 1.291,67.
TEST_F(AuditoriaDecimo, TheMonthsServedUpToTheDismissal) {
    plano("3100");
    struct Caso {
        const char* id;
        const char* nome;
        const char* admissao;
        const char* demissao;
        const char* afastamento;   // a leave: its first day and the day he came back
        const char* retorno;
        const char* esperado;
    };
    const Caso casos[] = {
        {"00000011", "dismissed on the 1st", "2010-03-01", "2019-05-01", nullptr, nullptr, "1033.33|04 - 1/12"},
        {"00000012", "dismissed on the 14th", "2010-03-01", "2019-05-14", nullptr, nullptr, "1033.33|04 - 1/12"},
        {"00000013", "dismissed on the 15th", "2010-03-01", "2019-05-15", nullptr, nullptr, "1291.67|05 - 1/12"},
        {"00000014", "dismissed on the last day", "2010-03-01", "2019-05-31", nullptr, nullptr, "1291.67|05 - 1/12"},
        {"00000015", "admitted on 10/02", "2019-02-10", "2019-05-20", nullptr, nullptr, "1033.33|04 - 1/12"},
        {"00000016", "admitted on 17/02", "2019-02-17", "2019-05-20", nullptr, nullptr, "775.00|03 - 1/12"},
        {"00000017", "away in February and March", "2010-03-01", "2019-05-20", "2019-02-01", "2019-04-01",
         "775.00|03 - 1/12"},
        {"00000018", "away 15 days of March", "2010-03-01", "2019-05-20", "2019-03-10", "2019-03-25",
         "1291.67|05 - 1/12"},
    };
    QStringList ids;
    int n = 0;
    for (const Caso& c : casos) {
        const QByteArray cpf = QByteArray::number(++n).repeated(3) + ".111.111-11";
        servidor(c.id, c.admissao, cpf.left(14).constData());
        ids << L(c.id);
        if (c.afastamento)
            exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES (?, '01', ?, ?)"),
                 {L(c.id), QDate::fromString(L(c.afastamento), Qt::ISODate),
                  QDate::fromString(L(c.retorno), Qt::ISODate)});
    }
    janeiro(ids);
    ate(5);
    for (const Caso& c : casos) {
        demite(c.id, c.demissao);
        lancaDecimo(c.id, "05");
    }
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(T(linhas(L("SELECT N_VALOR, REFERENCIA FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = '05'"
                             " AND ANO = '2019' AND IDEVENTO = '200'"),
                           {L(c.id)})
                        .value(0)),
                  c.esperado);
    }
}

// ------------------------------------------------------------ the month's payrolls

// Salary 3.100,00 since 2010, dismissed on 20/05/2019: the thirteenth is
// 1.291,67 (5/12), INSS 103,33 (8 %). Posted both in complementary payroll
// 14/2019 of May, run first, and in May's payroll: 14/2019 pays it, May
// 0,00. The clerk then takes it out of 14/2019 (the row deleted, to be paid
// by May) and runs 14/2019 again: the month must still pay it once, and the
// run that took it away must see that May's 0,00 no longer holds. Closed
// payrolls in between: one closed after paying it, the other pays nothing.
TEST_F(AuditoriaDecimo, TheThirteenthPostedInTwoPayrollsOfTheMonthIsPaidOnce) {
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

// A loan instalment of 2.700,00 typed into May, on a salary of 2.900,00.
// The INSS (9 % = 261,00) and the income tax (7,5 % of 2.639,00 less 142,80
// = 55,13) are the law's, withheld before anything the employee agreed to:
// the payroll's net before them is 200,00, so what cannot be taken is the
// instalment, not the taxes. The SEFIP and the guide then declare the INSS
// the month owes.
TEST_F(AuditoriaDecimo, TheTaxesComeBeforeADeductionTyped) {
    plano("2900");
    exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('400', 'EMPRÉSTIMO', 'D', 5)"));
    periodo("05", "2019");
    servidor("00000095", "2010-03-01");
    mensal("00000095", "05", "2019", "SIT");
    lancamento("00000095", "05", "2019", "400", "N", "D", "2700", 3, 10, 5);
    const folha::RelatorioFolha r = roda("05", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(valor("00000095", "05", "998") + L("|") + valor("00000095", "05", "999")), "261.00|55.13")
        << qPrintable(r.avisos());
}

// What stays as it was beside the rescission's thirteenth, salary 3.100,00
// since 2010, in May: the birth month's thirteenth (DECIMO_ANIV, born in
// May) is the whole year's, 3.100,00, INSS 11 % = 341,00, income tax 7,5 %
// of 2.759,00 less 142,80 = 64,13; born in May and dismissed on 20/05, 5/12,
// 1.291,67, INSS 8 % = 103,33; an amount typed into 200 for someone not
// dismissed stays as typed, 800,00, INSS 8 % = 64,00.
TEST_F(AuditoriaDecimo, TheBirthMonthsAndATypedThirteenthStay) {
    plano("3100");
    struct Caso {
        const char* id;
        const char* nome;
        bool aniversario;
        const char* demissao;
        const char* digitado;
        const char* esperado;   // 200|995|996
    };
    const Caso casos[] = {
        {"00000101", "the birth month's", true, nullptr, nullptr, "3100.00|341.00|64.13"},
        {"00000102", "the birth month's, dismissed in it", true, "2019-05-20", nullptr, "1291.67|103.33|0.00"},
        {"00000103", "typed, not dismissed", false, nullptr, "800", "800.00|64.00|0.00"},
    };
    periodo("04", "2019");
    periodo("05", "2019", "ABERTA", "04", "2019");
    int n = 0;
    for (const Caso& c : casos) {
        const QByteArray cpf = QByteArray::number(++n).repeated(3) + ".333.333-33";
        servidor(c.id, "2010-03-01", cpf.left(14).constData(), nullptr, "1", "N", "1980-05-10");
        mensal(c.id, "04", "2019", "SIT");
        if (c.aniversario) exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'S' WHERE IDSERVIDOR = ?"), {L(c.id)});
    }
    ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        if (c.demissao) demite(c.id, c.demissao);
        if (c.digitado) decimoDigitado(c.id, "05", c.digitado);
    }
    for (int vez = 0; vez < 2; ++vez) {
        const folha::RelatorioFolha r = roda("05", "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        EXPECT_FALSE(r.avisos().contains(L("evento 200"))) << qPrintable(r.avisos());
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            EXPECT_EQ(T(decimoDe(c.id, "05")), c.esperado);
        }
    }
}

// ------------------------------------------------------------ December and the thirteenth's payroll

// A December dismissal paid the thirteenth there (posted without an amount:
// 3.000,00, INSS 330,00, income tax 57,45) and the thirteenth's payroll paid
// him nothing more. The dismissal is then taken out (typed by mistake), or
// moved to January, and December run again: December no longer pays the
// thirteenth (its 200 stays at 0,00, named), so the thirteenth's payroll owes
// him the whole 3.000,00, with INSS 330,00 (11 %) and income tax 57,45
// (7,5 % of 2.670,00 less 142,80). The year's thirteenth must stay 3.000,00
// whichever payroll pays it.
TEST_F(AuditoriaDecimo, ADismissalTakenOutOfDecemberLeavesTheThirteenthToItsPayroll) {
    struct Caso {
        const char* id;
        const char* nome;
        const char* demissao;   // after the correction
    };
    const Caso casos[] = {
        {"00000021", "taken out", nullptr},
        {"00000022", "moved to January", "2020-01-10"},
    };
    novembro({L("00000021"), L("00000022")});
    ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        demite(c.id, "2019-12-15");
        lancaDecimo(c.id, "12");
    }
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("12", "2019").desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_EQ(T(decimoDe(c.id, "12")), "3000.00|330.00|57.45");
        ASSERT_EQ(T(decimoDe(c.id, "13")), "0.00|0.00|0.00");
        demite(c.id, c.demissao);
    }
    const folha::RelatorioFolha r = roda("12", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(T(decimoDe(c.id, "12")), "0.00|0.00|0.00");
        EXPECT_EQ(T(decimoDe(c.id, "13")), "3000.00|330.00|57.45") << qPrintable(r.avisos());
    }
}

// Dismissed on 15/12/2019 and paid in January by complementary payroll
// 14/2020, whose SEFIP month is 12/2019: it stands for December, so the
// rescission's thirteenth posted there is December's, 3.000,00 (12/12), INSS
// 330,00, income tax 57,45, and the thirteenth's payroll 13/2019 pays
// nothing more. 14/2020 is paid and closed in January. Posted in December's
// payroll too, before 14/2020 or after it was closed, the thirteenth is paid
// once.
TEST_F(AuditoriaDecimo, AComplementaryPayrollOfTheNextYearStandingForDecember) {
    struct Caso {
        const char* id;
        const char* nome;
        bool emDezembro;   // 200 posted in December as well
        bool dezembroPrimeiro;
    };
    const Caso casos[] = {
        {"00000111", "posted in 14/2020 alone", false, false},
        {"00000112", "posted in both, December first", true, true},
        {"00000113", "posted in both, December after 14/2020 closed", true, false},
    };
    QStringList ids;
    for (const Caso& c : casos) ids << L(c.id);
    novembro(ids);
    periodo("14", "2020", "ABERTA", "12", "2019", "12", "2019");
    ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) demite(c.id, "2019-12-15");
    ASSERT_EQ(roda("14", "2020", Processamento::Complementar).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos)
        if (c.emDezembro && c.dezembroPrimeiro) lancaDecimo(c.id, "12");
    ASSERT_EQ(roda("12", "2019").desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) lancaDecimo(c.id, "14", "2020");
    ASSERT_EQ(roda("14", "2020").desfecho, Desfecho::Concluido);
    exec(L("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = '14' AND ANO = '2020'"));
    for (const Caso& c : casos)
        if (c.emDezembro && !c.dezembroPrimeiro) lancaDecimo(c.id, "12");
    ASSERT_EQ(roda("12", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("13", "2019").desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto doPeriodo = [&](const char* mes, const char* ano, const char* e1, const char* e2, const char* e3) {
            QStringList r;
            for (const char* e : {e1, e2, e3})
                r << linhas(L("SELECT COALESCE(SUM(N_VALOR), 0) FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ?"
                              " AND ANO = ? AND IDEVENTO = ?"),
                            {L(c.id), L(mes), L(ano), L(e)})
                         .value(0);
            return r.join(L("|"));
        };
        const QString dezembro = doPeriodo("12", "2019", "200", "995", "996");
        const QString complementar = doPeriodo("14", "2020", "200", "995", "996");
        const QString treze = doPeriodo("13", "2019", "200", "998", "999");
        const Decimal ano = Decimal::parse(dezembro.section(L("|"), 0, 0)) +
                            Decimal::parse(complementar.section(L("|"), 0, 0)) + Decimal::parse(treze.section(L("|"), 0, 0));
        EXPECT_EQ(T(ano.rescaled(2).toString()), "3000.00")
            << "12/2019 " << T(dezembro) << ", 14/2020 " << T(complementar) << ", 13/2019 " << T(treze);
    }
}

// The thirteenth's payroll paid him the whole 3.000,00 and was closed before
// the dismissal on 15/12/2019 was typed: the rescission's thirteenth posted
// in December is what is due less what it paid, 0,00, with no tax of its
// own, and the run says the closed payroll stays as it is.
TEST_F(AuditoriaDecimo, AThirteenthsPayrollClosedBeforeTheDecemberRescission) {
    novembro({L("00000121")});
    ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    exec(L("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = '13'"));
    demite("00000121", "2019-12-15");
    lancaDecimo("00000121", "12");
    const folha::RelatorioFolha r = roda("12", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(decimoDe("00000121", "12")), "0.00|0.00|0.00");
    EXPECT_EQ(T(decimoDe("00000121", "13")), "3000.00|330.00|57.45");
    EXPECT_EQ(T(r.decimosFechados), "13/2019") << qPrintable(r.avisos());
}

// An organisation that deducts in the thirteenth's payroll what the year
// already paid of the thirteenth (event 205, a deduction on the year's 200).
// Salary 3.000,00, dismissed on 15/12/2019, the thirteenth 3.000,00:
// - 2.750,00 typed into December: the thirteenth's payroll owes 250,00;
// - an advance of 1.500,00 paid in July (200 typed), and 200 posted without
//   an amount in December (1.500,00, the rest): it owes nothing.
// A colleague not dismissed, with the same advance, is paid 3.000,00 less
// 1.500,00 there, as before. Over the year each is paid 3.000,00 of
// thirteenth, and no payslip of the thirteenth's payroll nets below zero.
TEST_F(AuditoriaDecimo, WhatTheThirteenthsPayrollDeductsOfTheYearIsNotTakenOffTwice) {
    adiantamento();
    struct Caso {
        const char* id;
        const char* nome;
        const char* adiantamento;   // typed into July
        const char* dezembro;       // typed into December; posted without an amount when empty
        bool demitido;
    };
    const Caso casos[] = {
        {"00000031", "2.750,00 typed into December", nullptr, "2750", true},
        {"00000032", "an advance in July, posted in December", "1500", nullptr, true},
        {"00000033", "an advance in July, not dismissed", "1500", nullptr, false},
    };
    plano("3000");
    periodo("07", "2019");
    periodo("11", "2019", "ABERTA", "07", "2019");
    periodo("12", "2019", "ABERTA", "11", "2019");
    periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
    int n = 0;
    for (const Caso& c : casos) {
        const QByteArray cpf = QByteArray::number(++n).repeated(3) + ".555.555-55";
        servidor(c.id, "2010-03-01", cpf.left(14).constData(), nullptr, "1", "S");
        mensal(c.id, "07", "2019", "SIT");
        if (c.adiantamento) decimoDigitado(c.id, "07", c.adiantamento);
    }
    ASSERT_EQ(roda("07", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("11", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        if (!c.demitido) continue;
        rescindeEmDezembro(c.id, c.dezembro);
    }
    ASSERT_EQ(roda("12", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) lancamento(c.id, "13", "2019", "205", "N", "D", "0", 1, 1, 2);
    ASSERT_EQ(roda("13", "2019").desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Decimal ano = Decimal::parse(soma("'07', '12', '13'", "'200'", c.id)) -
                            Decimal::parse(soma("'13'", "'205'", c.id));
        EXPECT_EQ(T(ano.rescaled(2).toString()), "3000.00")
            << "200 in July, December and 13/2019: " << T(soma("'07'", "'200'", c.id)) << ", "
            << T(soma("'12'", "'200'", c.id)) << ", " << T(soma("'13'", "'200'", c.id))
            << "; 205: " << T(soma("'13'", "'205'", c.id));
        EXPECT_FALSE(liquido(c.id, "13").startsWith(QLatin1Char('-'))) << T(liquido(c.id, "13"));
    }
}

// The thirteenth's payroll already paid a December dismissal his
// thirteenth (3.000,00, 12/12: December's fifteen days count) when the clerk
// posts 200 in December on the employee form and saves. The form calculates
// him alone: December pays the rescission's thirteenth, 3.000,00, leaving
// the thirteenth's payroll to take it off at its next run, so the form must
// say that 13/2019 is to be calculated again, as it does for a complementary
// payroll of the month; saved as it stands, the two payrolls pay 6.000,00.
TEST_F(AuditoriaDecimo, TheEmployeeFormNamesTheThirteenthsPayrollToCalculateAgain) {
    novembro({L("00000041")});
    demite("00000041", "2019-12-15");
    ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(decimoDe("00000041", "13")), "3000.00|330.00|57.45");
    lancaDecimo("00000041", "12");
    folha::ContextoFolha c;
    c.competencia = regras::Competencia(L("12"), L("2019"));
    c.eventosSistema = opcoes("12", "2019").eventosSistema;
    const folha::Alteracoes a = folha::CalculaUmServidor(conexao(), c, instantaneo(L("00000041"), "12", "2019"));
    QString dezembro;
    for (const folha::Lancamento& l : a.linhas)
        if (l.idevento == L("200")) dezembro = l.valor.rescaled(2).toString();
    EXPECT_EQ(T(dezembro), "3000.00");
    EXPECT_TRUE(a.decimosACalcular.contains(L("13/2019"))) << T(a.decimosACalcular);
}

// Away from 01/04/2019 until the dismissal on 20/05/2019: May has no day
// worked, and the thirteenth is January to March's, 3/12 of 3.100,00 =
// 775,00. May's own payroll pays nothing; posted in complementary payroll
// 14/2019 of May, the thirteenth is paid there.
TEST_F(AuditoriaDecimo, AwayUntilTheDismissalTheComplementaryPayrollPaysTheThirteenth) {
    plano("3100");
    servidor("00000051", "2010-03-01");
    exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO) VALUES ('00000051', '01', '2019-04-01')"));
    janeiro({L("00000051")});
    ate(5);
    demite("00000051", "2019-05-20");
    periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    lancaDecimo("00000051", "14");
    ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(decimoDe("00000051", "14")), "775.00|62.00|0.00");
    EXPECT_EQ(T(linhas(L("SELECT SITUACAO, N_LIQUIDO FROM MENSAL WHERE IDSERVIDOR = '00000051' AND MES = '14'"))),
              "ATIVO|713.00");
    // Posted in May's own payroll too, May, first in the month, pays it,
    // though no day of May was worked, and 14/2019 nothing.
    lancaDecimo("00000051", "05");
    folha::RelatorioFolha r = roda("05", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    EXPECT_TRUE(r.decimosNaoCalculados.isEmpty()) << T(r.avisos());
    EXPECT_EQ(T(decimoDe("00000051", "05")), "775.00|62.00|0.00");
    EXPECT_EQ(T(decimoDe("00000051", "14")), "0.00|0.00|0.00");
    EXPECT_EQ(T(linhas(L("SELECT SITUACAO, N_LIQUIDO FROM MENSAL WHERE IDSERVIDOR = '00000051' AND MES = '05'"))),
              "ATIVO|713.00");
}

// The rescission's thirteenth posted in a complementary payroll and in
// another payroll of its month: May's own payroll, which comes first in the
// month and pays it, the complementary payroll then paying 0,00; or the
// thirteenth's payroll after a complementary payroll of December, which
// takes off what that one paid. "Exclui Folha Atual" then deletes the
// complementary payroll: a payroll that took its thirteenth off must be named,
// and once the payrolls named are calculated again, the thirteenth is paid,
// once: 5/12 of 3.000,00 in May, the whole 3.000,00 in December.
TEST_F(AuditoriaDecimo, DeletingThePayrollThatPaidTheThirteenthNamesThePayrollThatTookItOff) {
    struct Caso {
        const char* nome;
        const char* mes;          // the month dismissed in
        const char* demissao;
        const char* outra;        // the payroll that took the thirteenth off, if any
        const char* pago;         // the thirteenth once the payrolls named are calculated again
    };
    const Caso casos[] = {
        {"May", "05", "2019-05-20", nullptr, "1250.00"},
        {"December", "12", "2019-12-15", "13/2019", "3000.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apagaTudo();
        plano("3000");
        const bool dezembro = QByteArray(c.mes) == "12";
        const QByteArray antes = QByteArray::number(QByteArray(c.mes).toInt() - 1).rightJustified(2, '0');
        periodo(antes.constData(), "2019");
        periodo(c.mes, "2019", "ABERTA", antes.constData(), "2019");
        periodo("14", "2019", "ABERTA", c.mes, "2019", c.mes, "2019");
        if (dezembro) periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
        servidor("00000096", "2010-03-01", "111.111.111-11", nullptr, "1", "S");
        mensal("00000096", antes.constData(), "2019", "SIT");
        ASSERT_EQ(roda(antes.constData(), "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(roda(c.mes, "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        if (dezembro) {
            ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
        }
        demite("00000096", c.demissao);
        ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
        lancaDecimo("00000096", "14");
        ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
        if (!dezembro) lancaDecimo("00000096", c.mes);
        ASSERT_EQ(roda(dezembro ? "13" : c.mes, "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(T(soma(dezembro ? "'13', '14'" : "'05', '14'", "'200'")), c.pago);
        const procedimentos::ResultadoExclusaoFolha r = procedimentos::ExcluiFolha(conexao(), L("14"), L("2019"), eventosSistema(), false, 1);
        ASSERT_EQ(r.desfecho, procedimentos::Desfecho::Concluido);
        const QString mensagem = procedimentos::MensagemExclusaoFolha(r);
        if (c.outra) {
            EXPECT_TRUE(mensagem.contains(L(c.outra))) << T(mensagem);
            ASSERT_EQ(roda("13", "2019").desfecho, Desfecho::Concluido);
        } else {
            EXPECT_FALSE(mensagem.contains(L("décimo terceiro"))) << T(mensagem);
        }
        EXPECT_EQ(T(soma(dezembro ? "'13'" : "'05'", "'200'")), c.pago);
    }
}

// ------------------------------------------------------------ a person's bonds

// A person with a main bond (salary 3.000,00) and a second bond (2.000,00),
// both since 2010; one or both dismissed on 20/05/2019, 200 posted without an
// amount on each bond dismissed, in May or in complementary payroll 14/2019
// of May. Each bond's thirteenth is 5/12 of its salary: 1.250,00 and 833,33;
// the person's thirteenth is taxed as one on the bond that withholds: INSS
// 8 % of 833,33 = 66,67, 8 % of 1.250,00 = 100,00, 9 % of 2.083,33 = 187,50;
// no income tax (2.083,33 - 187,50 = 1.895,83, below 1.903,98). The employee
// form gives each bond what the run stored.
TEST_F(AuditoriaDecimo, ARescissionOnAPersonsBonds) {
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
TEST_F(AuditoriaDecimo, ADecemberRescissionOnOneOfAPersonsBonds) {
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

}  // namespace test_AuditoriaDecimo
