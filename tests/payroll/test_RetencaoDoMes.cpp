// A month and its complementary payrolls withhold as one: whatever order they
// are run in, the month's INSS and income tax over all its payrolls are the
// tables on its whole base; the thirteenth is taxed apart wherever it is
// paid; the person's taxes go on a bond the payroll pays; and every amount
// typed for someone without days worked is named.
#include "payroll/FolhaFixture.h"

namespace test_RetencaoDoMes {

using folha::Desfecho;
using folha::Processamento;

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

// One employee, salary 3.100,00, dismissed on 20/05/2019: May pays 2.000,00
// for 20 days. Complementary payroll 14/2019 stands for May. Event 300 (a
// rescission item) and 302 (an item forgotten in May) are in the INSS and
// income-tax bases; April was paid whole.
class RetencaoDoMes : public FolhaFixture {
protected:
    void SetUp() override {
        for (const char* e : {"300", "302"}) {
            exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES (?, 'RESCISÃO', 'C', 0)"), {L(e)});
            for (const char* base : {"998", "999"})
                exec(L("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES (?, ?)"), {L(base), L(e)});
        }
        plano("3100");
        periodo("04", "2019");
        periodo("05", "2019", "ABERTA", "04", "2019");
        periodo("14", "2019", "ABERTA", "04", "2019", "05", "2019");
        servidor("00000007", "2010-03-01");
        mensal("00000007", "04", "2019", "SIT");
        exec(L("UPDATE SERVIDORES SET D_DEMISSAO = '2019-05-20' WHERE IDSERVIDOR = '00000007'"));
        ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
    }

    // The month's withholding over its payrolls: "INSS|IRRF", the thirteenth's
    // rows included.
    QString doMes(const char* eventosInss = "'998', '995'", const char* eventosIrrf = "'999', '996'") {
        auto soma = [&](const char* eventos) {
            return linhas(L("SELECT COALESCE(SUM(N_VALOR), 0) FROM FINANCEIRO WHERE ANO = '2019' AND MES IN ('05', '14')"
                            " AND IDEVENTO IN (%1)").arg(L(eventos)))
                .value(0);
        };
        return soma(eventosInss) + QLatin1Char('|') + soma(eventosIrrf);
    }

    folha::RelatorioFolha geraMaio() { return roda("05", "2019", Processamento::Mensal); }
    folha::RelatorioFolha geraComplementar() {
        const folha::RelatorioFolha r = roda("14", "2019", Processamento::Complementar);
        lancamento("00000007", "14", "2019", "300", "N", "C", "1500", 1, 1);
        return r;
    }
};

}  // namespace

// The month is due INSS 385,00 (11 % of 3.500,00) and income tax 112,45 (15 %
// of 3.500,00 - 385,00, less 354,80), in whichever order May and 14/2019 are
// run; with an item of 1.000,00 typed into May afterwards, 495,00 and 265,00
// (22,5 % of 4.005,00, less 636,13), May's run alone bringing it there.
TEST_F(RetencaoDoMes, AMonthAndItsComplementaryPayrollWithholdAsOneInAnyOrder) {
    struct Caso {
        const char* nome;
        bool complementarAntes;   // 14/2019 generated and run before May is generated
    };
    for (const Caso c : {Caso{"the complementary payroll first", true}, Caso{"the month first", false}}) {
        SCOPED_TRACE(c.nome);
        exec(L("DELETE FROM FINANCEIRO WHERE MES IN ('05', '14')"));
        exec(L("DELETE FROM MENSAL WHERE MES IN ('05', '14')"));
        folha::RelatorioFolha r;
        if (c.complementarAntes) {
            geraComplementar();
            ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
            r = geraMaio();
            ASSERT_EQ(r.desfecho, Desfecho::Concluido) << qPrintable(r.mensagem);
            EXPECT_EQ(r.complementaresRecalculadas, QStringList{L("14/2019")});
            EXPECT_TRUE(r.avisos().contains(L("Folhas complementares de 05/2019 calculadas outra vez em seguida, para"
                                              " que o mês retenha o INSS e o IRRF uma só vez: 14/2019.")))
                << qPrintable(r.avisos());
        } else {
            ASSERT_EQ(geraMaio().desfecho, Desfecho::Concluido);
            geraComplementar();
            ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
        }
        EXPECT_EQ(doMes(), L("385.00|112.45"));
        // Run again, nothing changes.
        ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
        EXPECT_EQ(doMes(), L("385.00|112.45"));

        // A forgotten item typed into May, and May run again: no run of 14/2019 by hand.
        lancamento("00000007", "05", "2019", "302", "N", "C", "1000", 1, 1);
        r = roda("05", "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        EXPECT_EQ(doMes(), L("495.00|265.00"));
        // The item taken out again, and the complementary run first this time.
        exec(L("DELETE FROM FINANCEIRO WHERE MES = '05' AND IDEVENTO = '302'"));
        ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
        EXPECT_EQ(doMes(), L("385.00|112.45"));
        // The rescission deleted from the complementary payroll: May alone.
        exec(L("DELETE FROM FINANCEIRO WHERE MES = '14' AND IDEVENTO = '300'"));
        ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
        EXPECT_EQ(doMes(), L("180.00|0.00"));
    }
}

// A closed payroll is never changed: the month's run takes off what the
// closed complementary payroll withheld, and says so.
TEST_F(RetencaoDoMes, AClosedComplementaryPayrollStaysAndTheMonthTakesOffWhatItWithheld) {
    ASSERT_EQ(geraMaio().desfecho, Desfecho::Concluido);
    geraComplementar();
    ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
    const QString antes = L("SELECT IDEVENTO, N_SALDO, N_VALOR FROM FINANCEIRO WHERE MES = '14' ORDER BY IDEVENTO");
    const QStringList complementar = linhas(antes);
    exec(L("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = '14' AND ANO = '2019'"));

    lancamento("00000007", "05", "2019", "302", "N", "C", "1000", 1, 1);
    const folha::RelatorioFolha r = roda("05", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    EXPECT_EQ(doMes(), L("495.00|265.00"));
    EXPECT_EQ(linhas(antes), complementar);
    EXPECT_EQ(r.complementaresFechadas, QStringList{L("14/2019")});
    EXPECT_TRUE(r.complementaresRecalculadas.isEmpty());
    EXPECT_TRUE(r.avisos().contains(L("Folhas complementares fechadas de 05/2019, que ficam como estão: o INSS e o IRRF"
                                      " desta folha descontam o que elas retiveram no mês: 14/2019.")))
        << qPrintable(r.avisos());
}

// A complementary payroll never takes off what the month's generation
// copied from April (a full month's tax, in a month of 20 days): while May
// holds those rows, its employee waits, named, and May's run brings both
// right.
TEST_F(RetencaoDoMes, AComplementaryPayrollWaitsForAMonthNotCalculatedSinceItsGeneration) {
    // May's generation stopped before its calculation.
    folha::OpcoesFolha o = opcoes("05", "2019", Processamento::Mensal);
    bool calculando = false;
    o.progresso = [&](folha::Etapa etapa, int, int) { calculando = calculando || etapa == folha::Etapa::Calculo; };
    o.interromper = [&] { return calculando; };
    ASSERT_EQ(folha::ExecutaFolha(conexao(), o).desfecho, Desfecho::Interrompido);
    ASSERT_FALSE(linhas(L("SELECT 1 FROM FINANCEIRO WHERE MES = '05' AND IDEVENTO = '998' AND D_DATA = '2019-04-30'"))
                     .isEmpty());

    geraComplementar();
    folha::RelatorioFolha r = roda("14", "2019");
    ASSERT_EQ(r.recusados.size(), 1u);
    EXPECT_EQ(r.recusados[0].idservidor, L("00000007"));
    EXPECT_TRUE(r.avisos().contains(L("Motivo: a folha 05/2019 foi gerada e ainda não calculada; calcule-a, e esta"
                                      " folha será calculada outra vez com ela (00000007).")))
        << qPrintable(r.avisos());
    EXPECT_TRUE(linhas(L("SELECT 1 FROM FINANCEIRO WHERE MES = '14' AND IDEVENTO IN ('998', '999')")).isEmpty());

    r = roda("05", "2019");
    EXPECT_EQ(r.complementaresRecalculadas, QStringList{L("14/2019")});
    EXPECT_EQ(doMes(), L("385.00|112.45"));
}

// A proportional thirteenth of 3.000,00 paid in a rescission is taxed apart
// from the month, in May or in 14/2019: INSS 180,00 on May's 2.000,00 plus
// 330,00 on the thirteenth, income tax 0,00 on May plus 57,45 on the
// thirteenth (7,5 % of 2.670,00, less 142,80).
TEST_F(RetencaoDoMes, AThirteenthIsTaxedApartWhereverItIsPaid) {
    struct Caso {
        const char* nome;
        const char* mes;          // where the thirteenth is typed
        bool complementarAntes;
    };
    const Caso casos[] = {
        {"in May", "05", false},
        {"in May, the complementary payroll run first", "05", true},
        {"in 14/2019", "14", false},
        {"in 14/2019, run before May", "14", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(L("DELETE FROM FINANCEIRO WHERE MES IN ('05', '14')"));
        exec(L("DELETE FROM MENSAL WHERE MES IN ('05', '14')"));
        auto decimo = [&] { lancamento("00000007", c.mes, "2019", "200", "N", "C", "3000", 1, 1); };
        if (c.complementarAntes) {
            roda("14", "2019", Processamento::Complementar);
            if (QLatin1String(c.mes) == QLatin1String("14")) decimo();
            ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
            ASSERT_EQ(geraMaio().desfecho, Desfecho::Concluido);
            if (QLatin1String(c.mes) == QLatin1String("05")) {
                decimo();
                ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
            }
        } else {
            ASSERT_EQ(geraMaio().desfecho, Desfecho::Concluido);
            roda("14", "2019", Processamento::Complementar);
            decimo();
            ASSERT_EQ(roda(c.mes, "2019").desfecho, Desfecho::Concluido);
        }
        EXPECT_EQ(doMes(), L("510.00|57.45"));
        // The thirteenth's own rows hold its taxes, which the returns declare apart.
        EXPECT_EQ(doMes("'995'", "'996'"), L("330.00|57.45"));
        EXPECT_EQ(linhas(L("SELECT N_SALDO FROM FINANCEIRO WHERE MES = '05' AND IDEVENTO = '998'")),
                  QStringList{L("2000.00")});
    }
}

// A complementary payroll that pays a second bond alone withholds the
// person's taxes on that bond: INSS 220,00 (11 % of 5.000,00 less May's
// 330,00) and income tax 307,67 (22,5 % of 4.450,00 - 636,13, less May's
// 57,45), netting 1.472,33; the main bond, paid nothing, withholds nothing
// and nets 0,00. Dismissed before May, the main bond keeps no row paid there.
// Paid 100,00, the main bond withholds the person's taxes (INSS 231,00 on
// 5.100,00 less 330,00; income tax 327,70 on 2.670,00 + 1.869,00 less
// 57,45) as far as its pay goes, and the second bond the rest.
TEST_F(RetencaoDoMes, AComplementaryPayrollTaxesTheBondItPays) {
    plano("3000", "0002");
    periodo("15", "2019", "ABERTA", "05", "2019", "05", "2019");
    struct Caso {
        const char* nome;
        const char* principal, *segundo;
        const char* demissao;     // of the main bond
        const char* pagoAoPrincipal;  // in 15/2019
        const char* liquido;      // the second bond's in 15/2019
        QStringList retido;       // bond|event|amount withheld in 15/2019
        const char* principalEm15;  // the main bond's gross|deductions|net|situation there
    };
    const Caso casos[] = {
        {"the main bond active in May", "00000011", "00000012", nullptr, nullptr, "2000.00|527.67|1472.33",
         {L("segundo|998|220.00"), L("segundo|999|307.67")}, "0.00|0.00|0.00|ATIVO"},
        // Alone in May: 9 % of 2.000,00, no income tax on 1.820,00.
        {"the main bond dismissed before May", "00000021", "00000022", "2019-04-15", nullptr, "2000.00|180.00|1820.00",
         {L("segundo|998|180.00")}, "0.00|0.00|0.00|DEMITIDO"},
        {"the main bond paid less than the person's taxes", "00000031", "00000032", nullptr, "100", "2000.00|458.70|1541.30",
         {L("principal|998|100.00"), L("segundo|998|131.00"), L("segundo|999|327.70")}, "100.00|100.00|0.00|ATIVO"},
    };
    for (const Caso& c : casos) {
        const QByteArray cpf = QByteArray(c.principal + 6) + ".555.555-55";
        servidor(c.principal, "2010-03-01", cpf.constData());
        servidor(c.segundo, "2016-03-01", cpf.constData(), c.principal);
        mensal(c.principal, "05", "2019", "SIT", "0002");
        mensal(c.segundo, "05", "2019", "IT", "0002");
        if (c.demissao)
            exec(L("UPDATE SERVIDORES SET D_DEMISSAO = ? WHERE IDSERVIDOR = ?"),
                 {QDate::fromString(L(c.demissao), Qt::ISODate), L(c.principal)});
    }
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("15", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        lancamento(c.segundo, "15", "2019", "300", "N", "C", "2000", 1, 1);
        if (c.pagoAoPrincipal) lancamento(c.principal, "15", "2019", "300", "N", "C", c.pagoAoPrincipal, 1, 1);
    }
    ASSERT_EQ(roda("15", "2019").desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList retido = linhas(L("SELECT IDSERVIDOR, IDEVENTO, N_VALOR FROM FINANCEIRO WHERE MES = '15'"
                                      " AND N_VALOR <> 0 AND TIPO = 'D' AND IDSERVIDOR IN (?, ?) ORDER BY 1, 2"),
                                    {L(c.principal), L(c.segundo)});
        retido.replaceInStrings(L(c.segundo), L("segundo")).replaceInStrings(L(c.principal), L("principal"));
        EXPECT_EQ(retido, c.retido);
        EXPECT_EQ(totais(c.segundo, "15", "2019"), L(c.liquido) + L("|ATIVO"));
        EXPECT_EQ(totais(c.principal, "15", "2019"), L(c.principalEm15));
    }
    EXPECT_TRUE(linhas(L("SELECT IDSERVIDOR FROM MENSAL WHERE N_LIQUIDO < 0")).isEmpty());
    // Run again: the same.
    const QString tudo = L("SELECT IDSERVIDOR, IDEVENTO, N_VALOR FROM FINANCEIRO WHERE MES = '15' ORDER BY 1, 2");
    const QStringList antes = linhas(tudo);
    ASSERT_EQ(roda("15", "2019").desfecho, Desfecho::Concluido);
    EXPECT_EQ(linhas(tudo), antes);
}

// A run names every amount typed for someone without days worked that it did
// not pay: all of someone dismissed (nothing carries his rows on), for a
// complementary payroll to pay; an instalment of someone away, as carried to
// the month that will charge it.
TEST_F(RetencaoDoMes, EveryTypedAmountNotPaidIsNamed) {
    servidor("00000031", "2010-03-01", "333.333.333-33");
    servidor("00000032", "2010-03-01", "444.444.444-44");
    for (const char* id : {"00000031", "00000032"}) mensal(id, "05", "2019", "SIT");
    exec(L("UPDATE SERVIDORES SET D_DEMISSAO = '2019-04-30' WHERE IDSERVIDOR = '00000031'"));
    exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES"
           " ('00000032', '01', '2019-04-20', '2019-06-01')"));
    lancamento("00000031", "05", "2019", "300", "N", "C", "2000", 1, 1);
    lancamento("00000031", "05", "2019", "302", "N", "C", "150", 3, 10);
    lancamento("00000032", "05", "2019", "300", "N", "C", "2000", 1, 1);
    lancamento("00000032", "05", "2019", "302", "N", "C", "80");
    const folha::RelatorioFolha r = roda("05", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    EXPECT_EQ(r.naoPagos, (QStringList{L("00000031 (300 2.000,00; 302 150,00)"), L("00000032 (302 80,00)")}));
    EXPECT_EQ(r.levados, QStringList{L("00000032 (300 1/1)")});
    EXPECT_TRUE(r.avisos().contains(L("Lançamentos digitados de servidores sem dias trabalhados, não pagos nesta folha:"
                                      " 00000031 (300 2.000,00; 302 150,00), 00000032 (302 80,00). Para pagá-los, use"
                                      " uma folha complementar.")))
        << qPrintable(r.avisos());
    EXPECT_TRUE(r.avisos().contains(L("Parcelas de servidores sem dias trabalhados, não lançadas nesta folha, que a"
                                      " folha 06/2019 lança na mesma parcela: 00000032 (300 1/1). Não as lance numa"
                                      " folha complementar.")))
        << qPrintable(r.avisos());

    // June's generation carries the instalment, and June pays it.
    periodo("06", "2019", "ABERTA", "05", "2019");
    ASSERT_EQ(roda("06", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    EXPECT_EQ(linhas(L("SELECT IDSERVIDOR, IDEVENTO, N_VALOR, I_PRAZO FROM FINANCEIRO WHERE MES = '06'"
                       " AND AUTOMATICA = 'N' ORDER BY 1, 2")),
              (QStringList{L("00000032|300|2000.00|1"), L("00000032|302|80.00|999")}));
}

}  // namespace test_RetencaoDoMes
