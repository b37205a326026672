// A month and its complementary payrolls withhold as one: whatever order they
// are run in, the month's INSS and income tax over all its payrolls are the
// tables on its whole base; the thirteenth is taxed apart wherever it is
// paid; the person's taxes go on a bond the payroll pays, the employee form
// giving each bond what the run gives it; and every amount typed for someone
// without days worked is named. The 2019 tables: INSS 8/9/11 % up to
// 1.751,81/2.919,72/5.839,45; IRRF 7,5/15/22,5/27,5 % above
// 1.903,98/2.826,65/3.751,05/4.664,68 less 142,80/354,80/636,13/869,36;
// 189,59 a dependant.
#include "payroll/CalculoDoRegistro.h"
#include "payroll/CalculoUmServidor.h"
#include "payroll/DecimoFixture.h"
#include "payroll/FolhaFixture.h"
#include "payroll/LeituraFolha.h"
#include "payroll/Procedimentos.h"

namespace test_RetencaoDoMes {

using folha::Desfecho;
using folha::Processamento;

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

// Readable in a failure: the rows one after another.
std::string T(const QStringList& l) { return l.join(QStringLiteral("; ")).toStdString(); }
std::string T(const QString& s) { return s.toStdString(); }

// Events 300 (a rescission item) and 302 (another item) in the INSS and
// income-tax bases, and what the employee form and the run give a bond.
class ComRescisao : public FolhaFixture {
protected:
    void eventosDaRescisao() {
        for (const char* e : {"300", "302"}) {
            exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES (?, 'RESCISÃO', 'C', 0)"), {L(e)});
            for (const char* base : {"998", "999"})
                exec(L("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES (?, ?)"), {L(base), L(e)});
        }
    }

    // The form's "Obtêm o Resultado" on the employee as saved: the rows with an
    // amount (event|amount) and the net.
    QStringList peloFormulario(const QString& id, const char* mes, const char* ano) {
        folha::ContextoFolha c;
        c.competencia = regras::Competencia(L(mes), L(ano));
        c.eventosSistema = opcoes(mes, ano).eventosSistema;
        const folha::Alteracoes a = folha::CalculaUmServidor(conexao(), c, instantaneo(id, mes, ano));
        QStringList r;
        for (const folha::Lancamento& l : a.linhas)
            if (!l.valor.isZero()) r << l.idevento + L("|") + l.valor.rescaled(2).toString();
        r.sort();
        r << L("líquido ") + a.mensal.liquido.rescaled(2).toString();
        return r;
    }
    // ... and what the run stored for him.
    QStringList pelaFolha(const QString& id, const char* mes, const char* ano) {
        QStringList r = linhas(L("SELECT IDEVENTO, N_VALOR FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"
                                 " AND N_VALOR <> 0 ORDER BY IDEVENTO"),
                               {id, L(mes), L(ano)});
        r << L("líquido ") + linhas(L("SELECT N_LIQUIDO FROM MENSAL WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"),
                                    {id, L(mes), L(ano)})
                                 .value(0);
        return r;
    }

    // The sum of `eventos` over the payrolls `meses` of 2019.
    QString soma(const char* meses, const char* eventos) {
        return linhas(L("SELECT COALESCE(SUM(N_VALOR), 0) FROM FINANCEIRO WHERE ANO = '2019' AND MES IN (%1)"
                        " AND IDEVENTO IN (%2)").arg(L(meses), L(eventos)))
            .value(0);
    }
};


// Career plans of 3.100,00 (0001), 3.000,00 (0002) and 2.000,00 (0003).
class RetencaoEntreFolhas : public ComRescisao {
protected:
    void SetUp() override {
        eventosDaRescisao();
        plano("3100");
        plano("3000", "0002");
        plano("2000", "0003");
    }
};

// One employee, salary 3.100,00, dismissed on 20/05/2019: May pays 2.000,00
// for 20 days. Complementary payroll 14/2019 stands for May. Event 300 (a
// rescission item) and 302 (an item forgotten in May) are in the INSS and
// income-tax bases; April was paid whole.
class RetencaoDoMes : public ComRescisao {
protected:
    void SetUp() override {
        eventosDaRescisao();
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
// not pay, and is owed: a posting of one month of someone dismissed (nothing
// carries his rows on), for a complementary payroll to pay, and his
// instalment as posted by no month; an instalment of someone away, as carried
// to the month that will post it. A permanent row is not owed for a month
// not worked: the next month carries it as ever, and it is not named.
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
    EXPECT_EQ(r.naoPagos, QStringList{L("00000031 (300 2.000,00)")});
    EXPECT_EQ(r.levados, QStringList{L("00000032 (300 1/1)")});
    EXPECT_EQ(r.naoCobrados, QStringList{L("00000031 (302 3/10)")});
    EXPECT_TRUE(r.avisos().contains(L("Lançamentos digitados de servidores sem dias trabalhados, não pagos nesta folha:"
                                      " 00000031 (300 2.000,00). Para pagá-los, use uma folha complementar.")))
        << qPrintable(r.avisos());
    EXPECT_TRUE(r.avisos().contains(L("Atenção, parcelas de servidores sem dias trabalhados, não lançadas na folha"
                                      " 05/2019 nem por uma folha seguinte: 00000031 (302 3/10).")))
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

// A person whose second bond pays its birth-month thirteenth (DECIMO_ANIV on
// the second bond only) while the main bond withholds. Both earn 3.000,00 in
// May. The thirteenth is 3.000,00 (12/12), taxed apart on the main bond's
// row: INSS 995 11 % of 3.000,00 = 330,00, income tax 996 7,5 % of
// (3.000,00 - 330,00) - 142,80 = 57,45. The month's own rows: 998 the ceiling
// 642,34 on 6.000,00, 999 27,5 % of 5.357,66 - 869,36 = 604,00.
// The generation of May calculates it once: the thirteenth, not yet a row
// when the run decides who withholds what, goes untaxed; only a second run
// of May taxes it.
TEST_F(RetencaoEntreFolhas, ASecondBondsBirthMonthThirteenthIsTaxedByTheRunThatPaysIt) {
    periodo("04", "2019");
    periodo("05", "2019", "ABERTA", "04", "2019");
    servidor("00000041", "2010-03-01", "444.444.444-44", nullptr, "1", "N", "1980-05-10");
    servidor("00000042", "2016-03-01", "444.444.444-44", "00000041", "1", "N", "1980-05-10");
    mensal("00000041", "04", "2019", "SIT", "0002");
    mensal("00000042", "04", "2019", "SIT", "0002");
    exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'S' WHERE IDSERVIDOR = '00000042'"));
    ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);

    const QString doMes = L("SELECT IDSERVIDOR, IDEVENTO, N_VALOR FROM FINANCEIRO WHERE MES = '05' AND ANO = '2019'"
                            " AND IDEVENTO IN ('200', '995', '996', '998', '999') ORDER BY 1, 2");
    const QStringList devido{L("00000041|995|330.00"), L("00000041|996|57.45"), L("00000041|998|642.34"),
                             L("00000041|999|604.00"), L("00000042|200|3000.00")};
    ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(linhas(doMes)), T(devido)) << "after May's generation";
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(linhas(doMes)), T(devido)) << "after May's run";
}

// The form calculates a bond as the run does. A main bond paid 100,00 and a
// second bond paid more: the main bond withholds the person's taxes, its net
// cannot cover them, and the run leaves it what it can pay and moves the rest
// to the second bond. The form, on either bond as saved, is to give what the
// run stored.
// - In May, the second bond's salary 3.000,00: INSS 11 % of 3.100,00 =
//   341,00, income tax 7,5 % of 2.759,00 - 142,80 = 64,13; the main bond
//   keeps 100,00 of INSS, the second bond 241,00 and 64,13.
// - In 14/2019, May having paid the main bond 3.000,00 (INSS 330,00, income
//   tax 57,45), the second bond 2.000,00: INSS 11 % of 5.100,00 - 330,00 =
//   231,00, income tax 22,5 % of 4.539,00 - 636,13 - 57,45 = 327,70; the
//   main bond keeps 100,00, the second bond 131,00 and 327,70.
// The form gives the main bond the whole INSS again and an income tax on a
// base that takes the moved INSS off a second time (341,00 and 46,05 in May;
// 231,00 and 298,22 in 14/2019), netting below zero, and the second bond
// neither moved amount: saved, either one withholds twice or not at all.
TEST_F(RetencaoEntreFolhas, TheFormCalculatesEachBondAsTheRunStoredIt) {
    periodo("05", "2019");
    periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
    struct Caso {
        const char* nome;
        const char* principal, *segundo, *mes;
        const char* principalNaFolha, *segundoNaFolha;   // what the run stored
    };
    const Caso casos[] = {
        {"in May", "00000051", "00000052", "05", "300|100.00; 998|100.00; líquido 0.00",
         "101|3000.00; 998|241.00; 999|64.13; líquido 2694.87"},
        {"in 14/2019", "00000061", "00000062", "14", "300|100.00; 998|100.00; líquido 0.00",
         "300|2000.00; 998|131.00; 999|327.70; líquido 1541.30"},
    };
    servidor("00000051", "2010-03-01", "555.555.555-55");
    servidor("00000052", "2016-03-01", "555.555.555-55", "00000051");
    mensal("00000051", "05", "2019", "IT", "0002");
    mensal("00000052", "05", "2019", "SIT", "0002");
    lancamento("00000051", "05", "2019", "300", "N", "C", "100", 1, 1);
    servidor("00000061", "2010-03-01", "666.555.555-55");
    servidor("00000062", "2016-03-01", "666.555.555-55", "00000061");
    mensal("00000061", "05", "2019", "SIT", "0002");
    mensal("00000062", "05", "2019", "IT", "0002");
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    lancamento("00000061", "14", "2019", "300", "N", "C", "100", 1, 1);
    lancamento("00000062", "14", "2019", "300", "N", "C", "2000", 1, 1);
    ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_EQ(T(pelaFolha(L(c.principal), c.mes, "2019")), c.principalNaFolha);
        ASSERT_EQ(T(pelaFolha(L(c.segundo), c.mes, "2019")), c.segundoNaFolha);
        for (const char* id : {c.principal, c.segundo}) {
            SCOPED_TRACE(id);
            EXPECT_EQ(T(peloFormulario(L(id), c.mes, "2019")), T(pelaFolha(L(id), c.mes, "2019")));
        }
    }
}

// Complementary payrolls 14/2019 and 15/2019 of May, run in order: May pays
// 2.000,00, 14/2019 1.500,00 and 15/2019 1.000,00, 4.500,00 in all (INSS
// 495,00, income tax 265,00). 15/2019 withheld the tables on 4.500,00 less
// what May and 14/2019 withheld. 14/2019 is then deleted ("Exclui Folha
// Atual"): the month is May's 2.000,00 and 15/2019's 1.000,00, due INSS 11 %
// of 3.000,00 = 330,00 and income tax 7,5 % of 2.670,00 - 142,80 = 57,45.
// 15/2019 still takes off what 14/2019 withheld (290,00 and 152,55) until it
// is run again: the deletion names it, and its run brings the month right.
TEST_F(RetencaoEntreFolhas, DeletingAComplementaryPayrollLeavesTheMonthAddingUp) {
    periodo("05", "2019");
    periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
    periodo("15", "2019", "ABERTA", "05", "2019", "05", "2019");
    servidor("00000007", "2010-03-01");
    mensal("00000007", "05", "2019", "SIT", "0003");
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("15", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    lancamento("00000007", "14", "2019", "300", "N", "C", "1500", 1, 1);
    lancamento("00000007", "15", "2019", "302", "N", "C", "1000", 1, 1);
    ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("15", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(soma("'05', '14', '15'", "'998'") + L("|") + soma("'05', '14', '15'", "'999'")), "495.00|265.00");

    const procedimentos::ResultadoExclusaoFolha x = procedimentos::ExcluiFolha(conexao(), L("14"), L("2019"), eventosSistema(), false);
    ASSERT_EQ(x.desfecho, procedimentos::Desfecho::Concluido);
    EXPECT_EQ(x.complementaresACalcular, QStringList{L("15/2019")});
    EXPECT_TRUE(procedimentos::MensagemExclusaoFolha(x).endsWith(
        L("\rFolhas complementares de 05/2019 que descontavam o que esta folha reteve: 15/2019. Calcule-as outra vez,"
          " na ordem das folhas, para que o mês retenha o INSS e o IRRF uma só vez.")))
        << qPrintable(procedimentos::MensagemExclusaoFolha(x));
    ASSERT_EQ(roda("15", "2019").desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(soma("'05', '14', '15'", "'998'") + L("|") + soma("'05', '14', '15'", "'999'")), "330.00|57.45");
}

// Saving May from the employee form changes what May withholds, which the
// complementary payrolls after it take off: the form names them, to be run
// again; none for an employee they do not pay.
TEST_F(RetencaoEntreFolhas, TheFormNamesTheComplementaryPayrollsToRunAgain) {
    periodo("05", "2019");
    periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
    servidor("00000007", "2010-03-01");
    servidor("00000008", "2010-03-01", "222.222.222-22");
    for (const char* id : {"00000007", "00000008"}) mensal(id, "05", "2019", "SIT", "0003");
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    lancamento("00000007", "14", "2019", "300", "N", "C", "1500", 1, 1);
    ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
    folha::ContextoFolha c;
    c.competencia = regras::Competencia(L("05"), L("2019"));
    c.eventosSistema = opcoes("05", "2019").eventosSistema;
    EXPECT_EQ(folha::CalculaUmServidor(conexao(), c, instantaneo(L("00000007"), "05", "2019")).complementaresACalcular,
              QStringList{L("14/2019")});
    EXPECT_TRUE(folha::CalculaUmServidor(conexao(), c, instantaneo(L("00000008"), "05", "2019"))
                    .complementaresACalcular.isEmpty());
    EXPECT_EQ(folha::MensagemComplementaresACalcular(c.competencia, {L("14/2019")}),
              L("Atenção, a folha complementar 14/2019, da mesma competência, desconta o que a folha 05/2019 retém deste"
                " servidor: depois de gravá-lo, calcule-a outra vez."));
}

// A person's dependants are those of his main bond (the DIRF declares them
// there). Main bond 3.000,00 in May with one dependant; 14/2019 pays his
// second bond 2.000,00 alone, so the second bond withholds. The month: INSS
// 11 % of 5.000,00 = 550,00; income tax 22,5 % of (5.000,00 - 550,00 -
// 189,59) - 636,13 = 322,46. May withheld 43,23 (7,5 % of 3.000,00 - 330,00
// - 189,59, less 142,80), so 14/2019 is to withhold 279,23. The second bond,
// with no dependant of its own, withholds 321,89: the month's income tax
// comes to 365,12, as if the person had none.
TEST_F(RetencaoEntreFolhas, TheBondWithholdingForThePersonCountsHisDependants) {
    periodo("05", "2019");
    periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
    servidor("00000011", "2010-03-01", "111.555.555-55");
    servidor("00000012", "2016-03-01", "111.555.555-55", "00000011");
    mensal("00000011", "05", "2019", "SIT", "0002");
    mensal("00000012", "05", "2019", "IT", "0002");
    exec(L("INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, DEPENDENTE, D_NASCIMENTO, PERMANENTE) VALUES"
           " ('00000011', '001', 'FILHO', '2015-03-10', 'S')"));
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(soma("'05'", "'998'") + L("|") + soma("'05'", "'999'")), "330.00|43.23");
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    lancamento("00000012", "14", "2019", "300", "N", "C", "2000", 1, 1);
    ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(soma("'05', '14'", "'998'") + L("|") + soma("'05', '14'", "'999'")), "550.00|322.46");
}

// June was generated while May was paid, so it carried neither May's posting
// of one month (300, 1 of 1, 2.000,00: charged) nor its instalment 302 3/10
// at the same instalment (June holds 4/10). A leave over the whole of May is
// then typed and May run again: nothing is paid in May, and June is to charge
// both, 2.000,00 and the instalment 3/10 of 150,00, once it is run again.
// June's salary 3.100,00 + 2.000,00 + 150,00 = 5.250,00: INSS at the
// ceiling 642,34, income tax 27,5 % of 4.607,66 - 869,36 = 397,75.
TEST_F(RetencaoEntreFolhas, AMonthMadeNotWorkedAfterTheNextWasGeneratedLeavesTheNextMonthWhatItDidNotCharge) {
    periodo("04", "2019");
    periodo("05", "2019", "ABERTA", "04", "2019");
    periodo("06", "2019", "ABERTA", "05", "2019");
    servidor("00000032", "2010-03-01", "444.444.444-44");
    mensal("00000032", "04", "2019", "SIT");
    ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    lancamento("00000032", "05", "2019", "300", "N", "C", "2000", 1, 1);
    lancamento("00000032", "05", "2019", "302", "N", "C", "150", 3, 10);
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("06", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(linhas(L("SELECT IDEVENTO, I_PRAZO FROM FINANCEIRO WHERE MES = '06' AND AUTOMATICA = 'N'"))), "302|4");

    exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES"
           " ('00000032', '01', '2019-04-20', '2019-06-01')"));
    // April, which the leave also reaches, first.
    ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
    const folha::RelatorioFolha r = roda("05", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(totais("00000032", "05", "2019")), "0.00|0.00|0.00|SUSTADO");
    // Named as June's to charge, and June named to run again.
    EXPECT_TRUE(r.naoPagos.isEmpty()) << qPrintable(r.avisos());
    EXPECT_EQ(T(r.levados), "00000032 (300 1/1; 302 3/10)");
    EXPECT_EQ(T(r.posteriores), "06/2019 (00000032)");
    // June's run gives them back, and pays them: nothing is lost.
    const folha::RelatorioFolha j = roda("06", "2019");
    EXPECT_EQ(T(j.trazidos), "00000032 (300 1/1; 302 3/10)");
    EXPECT_EQ(T(linhas(L("SELECT IDEVENTO, N_VALOR, I_PRAZO, I_PRAZOT FROM FINANCEIRO WHERE MES = '06'"
                         " AND AUTOMATICA = 'N' ORDER BY IDEVENTO"))),
              "300|2000.00|1|1; 302|150.00|3|10");
    EXPECT_EQ(T(totais("00000032", "06", "2019")), "5250.00|993.08|4256.92|ATIVO");
}

}  // namespace test_RetencaoDoMes

namespace test_RetencaoDoMes {

// ------------------------------------------------------------ the person's month, an indemnity to the second bond

// A person with two bonds whose month's complementary payroll pays only the
// second bond an indemnity, an event in neither the INSS nor the income-tax
// base. The month's INSS and income tax are the person's: the tables on his
// whole base of the month, withheld once across his bonds and payrolls,
// whatever order the payrolls are run in. The 2019 tables: INSS 8/9/11 % up
// to 1.751,81/2.919,72/5.839,45 (on the whole base); IRRF 7,5/15/22,5/27,5 %
// above 1.903,98/2.826,65/3.751,05/4.664,68 less 142,80/354,80/636,13/869,36.

namespace {

// Main bond 00000007, salary 3.000,00 since 2010 (INSS and income tax on);
// second bond 00000008, same CPF, no pay of its own (INSS and income tax
// on). April run; May and the complementary payroll 14/2019 (SEFIP month
// 05/2019) are generated from April. Event 310 is an indemnity, in no base.
class RetencaoDaPessoa : public FolhaFixture {
protected:
    void SetUp() override {
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('310', 'INDENIZAÇÃO', 'C', 0)"));
        plano("3000");
        periodo("04", "2019");
        periodo("05", "2019", "ABERTA", "04", "2019");
        periodo("14", "2019", "ABERTA", "04", "2019", "05", "2019");
        servidor("00000007", "2010-03-01");
        servidor("00000008", "2015-01-01", "111.111.111-11", "00000007");
        mensal("00000007", "04", "2019", "SIT");
        mensal("00000008", "04", "2019", "IT");
        ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
    }

    // The month's INSS and income tax over its payrolls and both bonds: "INSS|IRRF".
    QString doMes() {
        auto soma = [&](const char* evento) {
            return linhas(L("SELECT COALESCE(SUM(N_VALOR), 0) FROM FINANCEIRO WHERE ANO = '2019'"
                            " AND MES IN ('05', '14') AND IDEVENTO = ?"), {L(evento)})
                .value(0);
        };
        return soma("998") + QLatin1Char('|') + soma("999");
    }
    QString detalhe() {
        return linhas(L("SELECT MES, IDSERVIDOR, IDEVENTO, N_SALDO, N_VALOR FROM FINANCEIRO WHERE ANO = '2019'"
                        " AND MES IN ('05', '14') ORDER BY MES, IDSERVIDOR, IDEVENTO"))
            .join(L("; "));
    }
    void roda(const char* mes, Processamento tipo = Processamento::Atualizar) {
        const folha::RelatorioFolha r = FolhaFixture::roda(mes, "2019", tipo);
        ASSERT_EQ(r.desfecho, Desfecho::Concluido) << qPrintable(r.mensagem);
    }
    using FolhaFixture::roda;
};

}  // namespace

// The complementary payroll pays the second bond 1.000,00 of indemnity
// (310), nothing in any base, so the person's base of the month is May's
// salary alone: INSS 11 % of 3.000,00 = 330,00; income tax 7,5 % of
// 3.000,00 - 330,00 = 2.670,00 less 142,80 = 57,45, all of it borne by May.
// Withheld across May and 14/2019, both bonds, never more, never a row below
// zero: 14/2019 adds nothing though it pays the person something. In either
// order: May run first, then 14/2019, then May again; or 14/2019 run before
// May is generated, then May, then 14/2019 and May again.
TEST_F(RetencaoDaPessoa, AnIndemnityPaidToASecondBondWithholdsTheMonthsTaxesOnce) {
    struct Caso {
        const char* nome;
        bool complementarAntes;
    };
    const Caso casos[] = {
        {"May first", false},
        {"14/2019 first", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(L("DELETE FROM FINANCEIRO WHERE MES IN ('05', '14')"));
        exec(L("DELETE FROM MENSAL WHERE MES IN ('05', '14')"));
        exec(L("DELETE FROM LANCAMENTOS_DEIXADOS"));
        auto complementar = [&] {
            roda("14", Processamento::Complementar);
            lancamento("00000008", "14", "2019", "310", "N", "C", "1000", 1, 1);
            roda("14");
        };
        auto maio = [&] {
            roda("05", Processamento::Mensal);
            roda("05");
        };
        if (c.complementarAntes) {
            complementar();
            maio();
            roda("14");
            roda("05");
        } else {
            maio();
            complementar();
            roda("05");
        }
        EXPECT_EQ(doMes().toStdString(), "330.00|57.45") << qPrintable(detalhe());
        EXPECT_EQ(linhas(L("SELECT COUNT(*) FROM FINANCEIRO WHERE MES IN ('05', '14') AND N_VALOR < 0")),
                  QStringList{L("0")})
            << qPrintable(detalhe());
    }
}

// The month's INSS still owed, taken by a later complementary payroll that
// pays the second bond only an indemnity. Salary 1.751,81 (the top of the
// 8 % band): May withholds 8 % = 140,14, no income tax. 14/2019 pays the main
// bond 10,00 of 300 (in both bases): the person's base is 1.761,81, INSS
// 9 % of it = 158,56, 14/2019's share 158,56 - 140,14 = 18,42, of which its
// 10,00 bears 10,00; 8,42 is still owed. 15/2019 pays the second bond
// 1.000,00 of indemnity (310, no base) and takes the 8,42: the month's INSS
// is 158,56 across May, 14/2019 and 15/2019 and both bonds, whatever is run
// again afterwards; income tax 1.761,81 - 158,56 = 1.603,25, below the
// first band: 0,00.
TEST_F(RetencaoDaPessoa, TheMonthsINSSStillOwedIsTakenOnceByAnIndemnityToTheSecondBond) {
    exec(L("UPDATE REFERENCIAS SET N_VALOR = 1751.81"));
    exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('300', 'RESCISÃO', 'C', 0)"));
    for (const char* base : {"998", "999"})
        exec(L("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES (?, '300')"), {L(base)});
    periodo("15", "2019", "ABERTA", "04", "2019", "05", "2019");
    roda("04");
    roda("05", Processamento::Mensal);
    roda("14", Processamento::Complementar);
    lancamento("00000007", "14", "2019", "300", "N", "C", "10", 1, 1);
    roda("14");
    roda("15", Processamento::Complementar);
    lancamento("00000008", "15", "2019", "310", "N", "C", "1000", 1, 1);
    roda("15");
    auto total = [&](const char* evento) {
        return linhas(L("SELECT COALESCE(SUM(N_VALOR), 0) FROM FINANCEIRO WHERE ANO = '2019'"
                        " AND MES IN ('05', '14', '15') AND IDEVENTO = ?"), {L(evento)})
            .value(0)
            .toStdString();
    };
    auto taxas = [&] {
        return linhas(L("SELECT MES, IDSERVIDOR, IDEVENTO, N_SALDO, N_VALOR FROM FINANCEIRO WHERE ANO = '2019'"
                        " AND MES IN ('05', '14', '15') AND IDEVENTO IN ('998', '999') ORDER BY MES, IDSERVIDOR, IDEVENTO"))
            .join(L("; "));
    };
    EXPECT_EQ(total("998"), "158.56") << qPrintable(taxas());
    EXPECT_EQ(total("999"), "0.00") << qPrintable(taxas());
    for (const char* mes : {"05", "14", "15"}) {
        SCOPED_TRACE(mes);
        roda(mes);
        EXPECT_EQ(total("998"), "158.56") << qPrintable(taxas());
        EXPECT_EQ(total("999"), "0.00") << qPrintable(taxas());
        EXPECT_EQ(linhas(L("SELECT COUNT(*) FROM FINANCEIRO WHERE N_VALOR < 0")), QStringList{L("0")});
    }
}

// ------------------------------------------------------------ a contribution not withheld

namespace {

// A contribution a complementary payroll could not withhold, taken by a later one.
class RetencaoAindaDevida : public DecimoFixture {};

}  // namespace

// May paid 2.900,00 (INSS 9 % = 261,00); complementary payroll 14/2019 of
// May pays 30,00 more (event 300), which lifts the month to 11 %: 322,30, of
// which 14/2019 withholds the 30,00 its pay bears and names 31,30. A later
// complementary payroll of May, 15/2019, pays a rescission's indemnity of
// 500,00 in no contribution's or tax's base (event 301): its net bears what
// is owed, and its INSS is the tables on the month's whole base, 2.930,00,
// less what 14/2019 and May withheld: 322,30 - 291,00 = 31,30, net 468,70,
// nothing left out. It withholds nothing, since its own pay is in no base,
// and says nothing: the month withholds 291,00, and the 31,30 is never
// charged. Either order of the runs.
TEST_F(RetencaoAindaDevida, ALaterComplementaryPayrollWithTheNetWithholdsTheContributionOwed) {
    exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('301', 'INDENIZAÇÃO', 'C', 0)"));
    plano("2900");
    const char* id = "00000721";
    servidor(id, "2010-03-01");
    periodo("04", "2019");
    periodo("05", "2019", "ABERTA", "04", "2019");
    periodo("14", "2019", "ABERTA", "04", "2019", "05", "2019");
    periodo("15", "2019", "ABERTA", "04", "2019", "05", "2019");
    mensal(id, "04", "2019", "SIT");
    ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    for (const bool quinzeAntes : {false, true}) {
        SCOPED_TRACE(quinzeAntes ? "15/2019 run first" : "14/2019 run first");
        exec(L("DELETE FROM FINANCEIRO WHERE MES IN ('14', '15')"));
        exec(L("DELETE FROM MENSAL WHERE MES IN ('14', '15')"));
        ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
        lancamento(id, "14", "2019", "300", "N", "C", "30", 1, 1);
        if (!quinzeAntes) {
            ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
        }
        ASSERT_EQ(roda("15", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
        lancamento(id, "15", "2019", "301", "N", "C", "500", 1, 1);
        folha::RelatorioFolha r = roda("15", "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        if (quinzeAntes) {
            r = roda("14", "2019");
            ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        }
        ASSERT_EQ(T(totais(id, "14", "2019")), "30.00|30.00|0.00|ATIVO");
        EXPECT_EQ(T(soma("'05', '14', '15'", "'998'") + L(" ") + totais(id, "15", "2019")),
                  "322.30 500.00|31.30|468.70|ATIVO")
            << "the runs said: " << T(r.avisos());
    }
}

// ------------------------------------------------------------ a complementary payroll closed before its month

// A month's complementary payroll closed before the month is run: the month
// withholds the tables on its whole base, the closed payroll's pay included,
// less what the closed payroll withheld. The 2019 tables: INSS 8/9/11 % up to
// 1.751,81/2.919,72/5.839,45; IRRF 7,5/15/22,5/27,5 % above
// 1.903,98/2.826,65/3.751,05/4.664,68 less 142,80/354,80/636,13/869,36.

namespace {

// One employee, salary 3.100,00, dismissed on 20/05/2019: May pays 2.000,00
// for 20 days. Complementary payrolls 14/2019 and 15/2019 stand for May.
// Events 300 and 302 (rescission items) are in the INSS and income-tax bases.
class ComplementarFechada : public FolhaFixture {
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
        periodo("15", "2019", "ABERTA", "04", "2019", "05", "2019");
        servidor("00000007", "2010-03-01");
        mensal("00000007", "04", "2019", "SIT");
        exec(L("UPDATE SERVIDORES SET D_DEMISSAO = '2019-05-20' WHERE IDSERVIDOR = '00000007'"));
        ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
    }

    // The employee form's calculation of his period row as saved: its INSS
    // and income tax, "INSS|IRRF".
    QString peloFormulario(const char* id, const char* mes, const char* ano) {
        folha::ContextoFolha c;
        c.competencia = regras::Competencia(L(mes), L(ano));
        c.eventosSistema = opcoes(mes, ano).eventosSistema;
        QString inss = L("0.00"), irrf = L("0.00");
        for (const folha::Lancamento& l : folha::CalculaUmServidor(conexao(), c, instantaneo(L(id), mes, ano)).linhas) {
            if (l.idevento == L("998")) inss = l.valor.rescaled(2).toString();
            if (l.idevento == L("999")) irrf = l.valor.rescaled(2).toString();
        }
        return inss + QLatin1Char('|') + irrf;
    }

    // The month's INSS and income tax over its payrolls, the thirteenth's included: "INSS|IRRF".
    QString doMes() {
        auto soma = [&](const char* eventos) {
            return linhas(L("SELECT COALESCE(SUM(N_VALOR), 0) FROM FINANCEIRO WHERE ANO = '2019'"
                            " AND MES IN ('05', '14', '15') AND IDEVENTO IN (%1)").arg(L(eventos)))
                .value(0);
        };
        return soma("'998', '995'") + QLatin1Char('|') + soma("'999', '996'");
    }
};

}  // namespace

// The rescission is paid by a complementary payroll generated, run and
// closed before May is generated (the README's order: the rescission first).
// Without May's row the complementary payroll withheld nothing; May's run,
// which takes off what the closed payroll withheld, is to take the tables on
// the whole month:
// - 14/2019 pays 1.500,00: 3.500,00, INSS 385,00 (11 %), income tax 15 % of
//   3.115,00 - 354,80 = 112,45;
// - and a thirteenth of 3.000,00 there, taxed apart: INSS 330,00 and income
//   tax 7,5 % of 2.670,00 - 142,80 = 57,45 more (715,00 and 169,90);
// - 14/2019 and 15/2019 (1.000,00) both run before May, 15/2019 closed:
//   4.500,00, INSS 495,00, income tax 22,5 % of 4.005,00 - 636,13 = 265,00.
// May counts only the pay of the payrolls whose tax rows hold it, so the
// closed payroll's pay is never taxed: 180,00 and 0,00 for May's 2.000,00
// alone (with 15/2019 open, 385,00 and 112,45 on 3.500,00).
TEST_F(ComplementarFechada, AComplementaryPayrollClosedBeforeItsMonthIsInTheMonthsBase) {
    struct Caso {
        const char* nome;
        const char* decimo14;      // a thirteenth typed into 14/2019
        bool com15;                // 15/2019 paid and run before May too
        const char* fechada;       // the payroll closed before May is generated
        const char* esperado;      // the month's INSS|IRRF
    };
    const Caso casos[] = {
        {"14/2019 closed", nullptr, false, "14", "385.00|112.45"},
        {"14/2019 with a thirteenth, closed", "3000", false, "14", "715.00|169.90"},
        {"14/2019 and 15/2019 run, 15/2019 closed", nullptr, true, "15", "495.00|265.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(L("DELETE FROM FINANCEIRO WHERE MES IN ('05', '14', '15')"));
        exec(L("DELETE FROM MENSAL WHERE MES IN ('05', '14', '15')"));
        exec(L("UPDATE PARAMETROS SET SITUACAO = 'ABERTA'"));
        ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
        lancamento("00000007", "14", "2019", "300", "N", "C", "1500", 1, 1);
        if (c.decimo14) lancamento("00000007", "14", "2019", "200", "N", "C", c.decimo14, 1, 1);
        ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
        if (c.com15) {
            ASSERT_EQ(roda("15", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
            lancamento("00000007", "15", "2019", "302", "N", "C", "1000", 1, 1);
            ASSERT_EQ(roda("15", "2019").desfecho, Desfecho::Concluido);
        }
        exec(L("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = ? AND ANO = '2019'"), {L(c.fechada)});
        const QString fechada = linhas(L("SELECT IDEVENTO, N_SALDO, N_VALOR FROM FINANCEIRO WHERE MES = ?"
                                         " ORDER BY IDEVENTO"), {L(c.fechada)}).join(L("; "));

        const folha::RelatorioFolha r = roda("05", "2019", Processamento::Mensal);
        ASSERT_EQ(r.desfecho, Desfecho::Concluido) << qPrintable(r.mensagem);
        EXPECT_EQ(r.complementaresFechadas, QStringList{L(c.fechada) + L("/2019")});
        EXPECT_EQ(doMes().toStdString(), c.esperado);
        // The closed payroll stays as it was.
        EXPECT_EQ(linhas(L("SELECT IDEVENTO, N_SALDO, N_VALOR FROM FINANCEIRO WHERE MES = ? ORDER BY IDEVENTO"),
                         {L(c.fechada)}).join(L("; ")),
                  fechada);
        // Run again, the same.
        ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
        EXPECT_EQ(doMes().toStdString(), c.esperado);
    }
}

// The same with a second bond of the person (same CPF) paid the rescission
// alone, its main bond paid nothing by 14/2019: which bond withholds is
// decided on the switches the payroll's rows are calculated with, so the
// second bond withholds on its 1.500,00 (INSS 120,00, income tax 0,00), by
// the run and by the employee form alike, and May takes the tables on the
// person's 3.500,00 less that.
TEST_F(ComplementarFechada, ASecondBondPaidByAComplementaryPayrollClosedBeforeItsMonthIsInTheMonthsBase) {
    servidor("00000008", "2015-01-01", "111.111.111-11", "00000007");
    mensal("00000008", "04", "2019", "IT");   // no salary of its own
    ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    lancamento("00000008", "14", "2019", "300", "N", "C", "1500", 1, 1);
    EXPECT_EQ(peloFormulario("00000008", "14", "2019").toStdString(), "120.00|0.00");
    ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
    EXPECT_EQ(linhas(L("SELECT IDSERVIDOR, IDEVENTO, N_VALOR FROM FINANCEIRO WHERE MES = '14' AND ANO = '2019'"
                       " AND IDEVENTO IN ('998', '999') AND N_VALOR > 0 ORDER BY IDSERVIDOR, IDEVENTO"))
                  .join(L("; "))
                  .toStdString(),
              "00000008|998|120.00");
    exec(L("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = '14' AND ANO = '2019'"));

    const folha::RelatorioFolha r = roda("05", "2019", Processamento::Mensal);
    ASSERT_EQ(r.desfecho, Desfecho::Concluido) << qPrintable(r.mensagem);
    EXPECT_EQ(r.complementaresFechadas, QStringList{L("14/2019")});
    EXPECT_EQ(doMes().toStdString(), "385.00|112.45");
}

// A December complementary payroll (14/2019, SEFIP 12/2019) run before
// December is generated while January 2020 already holds the employee's row:
// it takes November's switches (INSS on), never January's (INSS off). On
// 1.500,00 alone: INSS 8 % = 120,00, no income tax.
class ComplementarDeDezembro : public FolhaFixture {};

TEST_F(ComplementarDeDezembro, ADecemberComplementaryTakesNovembersSwitchesNotJanuarys) {
    exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('300', 'RESCISÃO', 'C', 0)"));
    for (const char* base : {"998", "999"})
        exec(L("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES (?, '300')"), {L(base)});
    plano("3100");
    periodo("11", "2019");
    periodo("12", "2019", "ABERTA", "11", "2019");
    periodo("01", "2020", "ABERTA", "12", "2019");
    periodo("14", "2019", "ABERTA", "11", "2019", "12", "2019");
    servidor("00000007", "2010-03-01");
    mensal("00000007", "11", "2019", "SIT");
    ASSERT_EQ(roda("11", "2019").desfecho, Desfecho::Concluido);
    mensal("00000007", "01", "2020", "S");
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    lancamento("00000007", "14", "2019", "300", "N", "C", "1500", 1, 1);
    const folha::RelatorioFolha r = roda("14", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido) << qPrintable(r.mensagem);
    EXPECT_EQ(linhas(L("SELECT IDEVENTO, N_VALOR FROM FINANCEIRO WHERE MES = '14' AND ANO = '2019'"
                       " AND IDEVENTO IN ('998', '999') ORDER BY IDEVENTO")).join(L("; ")).toStdString(),
              "998|120.00; 999|0.00");
}

}  // namespace test_RetencaoDoMes
