// The run over a database: what it writes, whom it skips or refuses, and the
// generation of a new period.
#include <QRegularExpression>
#include <chrono>
#include <map>
#include <thread>

#include "payroll/FolhaFixture.h"
#include "payroll/Procedimentos.h"

namespace test_ExecucaoFolha {

using folha::Desfecho;
using folha::Processamento;

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

class ExecucaoFolha : public FolhaFixture {};

TEST_F(ExecucaoFolha, SeededTablesAndLinksGiveTheWorkedCases) {
    periodo("06", "2019");
    periodo("07", "2019");
    plano("3000", "0001");
    plano("2000", "0002");
    servidor("00000001", "2010-03-01");
    servidor("00000002", "2019-07-31", "222.222.222-22");
    mensal("00000001", "06", "2019", "SIT", "0001");
    mensal("00000002", "07", "2019", "SIT", "0002");

    folha::RelatorioFolha r = roda("06", "2019");
    EXPECT_EQ(r.desfecho, Desfecho::Concluido);
    EXPECT_EQ(r.calculados, 1);
    EXPECT_EQ(r.semPeriodo, 1);
    EXPECT_EQ(eventos("00000001", "06", "2019"),
              (QStringList{L("101|3000.00|30"), L("898|0.00|"), L("998|330.00|11,00%"), L("999|57.45|7,50%")}));
    EXPECT_EQ(totais("00000001", "06", "2019"), L("3000.00|387.45|2612.55|ATIVO"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT N_INSS_ALIQUOTA FROM MENSAL WHERE IDSERVIDOR = '00000001'")),
              QStringList{L("11.00")});

    r = roda("07", "2019");
    EXPECT_EQ(r.calculados, 1);
    EXPECT_EQ(eventos("00000002", "07", "2019"),
              (QStringList{L("101|64.52|01"), L("898|0.00|"), L("998|5.16|8,00%"), L("999|0.00|0,00%")}));
    EXPECT_EQ(totais("00000002", "07", "2019"), L("64.52|5.16|59.36|ATIVO"));
    // The appended rows carry the period's date, their priorities and instalments.
    EXPECT_EQ(linhas(QStringLiteral("SELECT IDEVENTO, AUTOMATICA, TIPO, D_DATA, PRIORIDADE, I_PRAZO, I_PRAZOT FROM FINANCEIRO"
                                    " WHERE MES = '07' ORDER BY PRIORIDADE, IDEVENTO")),
              (QStringList{L("101|S|C|2019-07-31|0|999|999"), L("898|S|C|2019-07-31|3|999|999"),
                           L("998|S|D|2019-07-31|6|999|999"), L("999|S|D|2019-07-31|9|999|999")}));
}

TEST_F(ExecucaoFolha, SecondBondBeforeItsMainBond) {
    periodo("06", "2019");
    plano("3000", "0001");
    plano("1000", "0002");
    servidor("00000001", "2010-03-01", "333.333.333-33");
    servidor("00000002", "2015-03-01", "333.333.333-33", "00000001");
    mensal("00000001", "06", "2019", "SIT", "0001");
    mensal("00000002", "06", "2019", "SIT", "0002");
    lancamento("00000002", "06", "2019", "150", "N", "C", "100");
    lancamento("00000002", "06", "2019", "887", "N", "C", "200");   // maternity pay: not counted

    folha::RelatorioFolha r = roda("06", "2019");
    EXPECT_EQ(r.calculados, 2);
    // The second bond gets no INSS or income tax of its own.
    EXPECT_EQ(eventos("00000002", "06", "2019"),
              (QStringList{L("101|1000.00|30"), L("150|100.00|"), L("887|200.00|"), L("898|0.00|")}));
    // 3000 + 1000 + 100 = 4100 at 11 %; tax on 4100 - 451 = 3649 at 15 % - 354,80.
    EXPECT_EQ(eventos("00000001", "06", "2019"),
              (QStringList{L("101|3000.00|30"), L("898|0.00|"), L("998|451.00|11,00%"), L("999|192.55|15,00%")}));
    // The INSS and income-tax rows' bases are the ones they were taken on, the
    // second bond's pay included: the collection guide sums the first as the
    // month's base, the returns read the second.
    EXPECT_EQ(linhas(QStringLiteral("SELECT N_SALDO FROM FINANCEIRO WHERE IDSERVIDOR = '00000001' AND IDEVENTO IN"
                                    " ('998', '999') ORDER BY IDEVENTO")),
              (QStringList{L("4100.00"), L("3649.00")}));

    // Dismissed in an earlier month, the second bond is not "ATIVO", adds
    // nothing, and is paid nothing, its typed rows included.
    exec(QStringLiteral("UPDATE SERVIDORES SET D_DEMISSAO = '2019-05-10' WHERE IDSERVIDOR = '00000002'"));
    roda("06", "2019");
    EXPECT_EQ(totais("00000002", "06", "2019"), L("0.00|0.00|0.00|DEMITIDO"));
    EXPECT_EQ(eventos("00000001", "06", "2019"),
              (QStringList{L("101|3000.00|30"), L("898|0.00|"), L("998|330.00|11,00%"), L("999|57.45|7,50%")}));
}

TEST_F(ExecucaoFolha, AlimonyReadsThePayersRows) {
    periodo("06", "2019");
    plano("3000");
    exec(QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, PENSAO_TIPO) VALUES ('150', 'GRATIFICAÇÃO', 'C', 0, '01')"));
    exec(QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, PENSAO_TIPO) VALUES ('160', 'PENSÃO', 'C', 5, '02')"));
    exec(QStringLiteral("INSERT INTO EVENTOS_PERCENTUAL (IDEVENTO, IDPERCENTUAL, D_DATA, N_PERCENTUAL) VALUES ('160', '0001', '2019-01-01', 30)"));
    servidor("00000003", "2010-03-01");
    servidor("00000004", "2012-03-01", "444.444.444-44");
    exec(QStringLiteral("UPDATE SERVIDORES SET ORIGEM_PENSAO = '00000003' WHERE IDSERVIDOR = '00000004'"));
    mensal("00000003", "06", "2019", "S");
    mensal("00000004", "06", "2019", "");
    lancamento("00000003", "06", "2019", "150", "N", "C", "1000");
    lancamento("00000004", "06", "2019", "160", "S", "C", "0", 999, 999, 5);

    roda("06", "2019");
    EXPECT_EQ(eventos("00000004", "06", "2019"), QStringList{L("160|300.00|")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT N_BASE, N_PERCENTUAL, N_SALDO FROM FINANCEIRO WHERE IDSERVIDOR = '00000004'")),
              QStringList{L("1000.00|30.00|1000.00")});
    EXPECT_EQ(totais("00000004", "06", "2019"), L("300.00|0.00|300.00|ATIVO"));
}

TEST_F(ExecucaoFolha, ClosedOrMissingPeriodWritesNothing) {
    periodo("06", "2019", "FECHADA");
    plano("3000");
    servidor("00000001", "2010-03-01");
    mensal("00000001", "06", "2019", "SIT");
    for (const char* mes : {"06", "08"}) {
        const folha::RelatorioFolha r = roda(mes, "2019");
        EXPECT_EQ(r.desfecho, Desfecho::Fechada) << mes;
        EXPECT_EQ(r.mensagem, L("Atenção, procedimento cancelado, Folha Fechada!"));
    }
    EXPECT_TRUE(eventos("00000001", "06", "2019").isEmpty());
    EXPECT_EQ(totais("00000001", "06", "2019"), L("|||ATIVO"));
}

TEST_F(ExecucaoFolha, PeriodAboveTwelveNeedsItsSefipMonth) {
    periodo("13", "2019");
    servidor("00000001", "2010-03-01", "111.111.111-11", nullptr, "1", "S");
    mensal("00000001", "13", "2019", "I");
    const folha::RelatorioFolha r = roda("13", "2019");
    EXPECT_EQ(r.desfecho, Desfecho::SemCompetenciaSefip);
    EXPECT_EQ(r.mensagem, L("Atenção, informe mês e ano SEFIP para a folha 13 em diante!"));
    EXPECT_TRUE(eventos("00000001", "13", "2019").isEmpty());
}

TEST_F(ExecucaoFolha, HeldEmployeeRefusedOthersSaved) {
    periodo("06", "2019");
    plano("3000");
    servidor("00000001", "2010-03-01");
    servidor("00000002", "2010-03-01", "222.222.222-22");
    mensal("00000001", "06", "2019", "S");
    mensal("00000002", "06", "2019", "S");
    auto outra = banco.attachAnother();
    db::Transaction segura(*outra);
    db::Statement(segura, QStringLiteral("UPDATE MENSAL SET N_FALTAS = 0 WHERE IDSERVIDOR = '00000001'")).execute();

    const folha::RelatorioFolha r = roda("06", "2019");
    ASSERT_EQ(r.recusados.size(), 1u);
    EXPECT_EQ(r.recusados[0].idservidor, L("00000001"));
    EXPECT_EQ(r.recusados[0].tipo, folha::TipoRecusa::EmUso);
    EXPECT_EQ(r.recusados[0].motivo, L("registro em uso em outra estação"));
    EXPECT_FALSE(r.recusados[0].detalhe.isEmpty());   // the engine's words, kept as the detail
    EXPECT_EQ(r.calculados, 1);
    EXPECT_TRUE(r.temAvisos());
    EXPECT_TRUE(r.avisos().contains(L("Motivo: registro em uso em outra estação (00000001)."))) << qPrintable(r.avisos());
    segura.rollback();
    EXPECT_TRUE(eventos("00000001", "06", "2019").isEmpty());
    EXPECT_EQ(eventos("00000002", "06", "2019"), QStringList{L("101|3000.00|30")});
}

// ---------------------------------------------------------------- another station during the run

// Two employees on the seeded tables; a second station commits a change to
// the second one after the run has started and before his turn.
class ExecucaoConcorrente : public FolhaFixture {
protected:
    void SetUp() override {
        periodo("06", "2019");
        plano("3000");
        for (const char* id : {"00000001", "00000002"}) {
            servidor(id, "2010-03-01");
            mensal(id, "06", "2019", "SIT");
        }
    }
    // Runs 06/2019 with `mudanca` committed on another attachment once the
    // first employee is done.
    folha::RelatorioFolha rodaCom(const std::function<void(db::Connection&)>& mudanca, int espera = 1) {
        auto outra = banco.attachAnother();
        folha::OpcoesFolha o = opcoes("06", "2019");
        o.esperaBloqueioSegundos = espera;
        bool feita = false;
        o.progresso = [&](folha::Etapa e, int feito, int) {
            if (e == folha::Etapa::Calculo && feito == 1 && !feita) {
                feita = true;
                mudanca(*outra);
            }
        };
        const folha::RelatorioFolha r = folha::ExecutaFolha(conexao(), o);
        EXPECT_TRUE(feita);
        return r;
    }
    // What the second employee's rows hold, as a later run on the same data leaves them.
    QStringList estado() {
        return eventos("00000002", "06", "2019") << totais("00000002", "06", "2019");
    }
};

TEST_F(ExecucaoConcorrente, ChangesCommittedBeforeHisTurnAreInHisResult) {
    struct Caso {
        const char* nome;
        std::vector<const char*> comandos;
        const char* totais;
    } casos[] = {
        {"dismissal",
         {"UPDATE SERVIDORES SET D_DEMISSAO = '2019-05-10' WHERE IDSERVIDOR = '00000002'",
          "UPDATE MENSAL SET SITUACAO = 'DEMITIDO' WHERE IDSERVIDOR = '00000002'"},
         "0.00|0.00|0.00|DEMITIDO"},
        {"credit",
         {"INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, AUTOMATICA, TIPO, N_VALOR, I_PRAZO, I_PRAZOT,"
          " PRIORIDADE, D_DATA) VALUES ('00000002', '06', '2019', '150', 'N', 'C', 500, 999, 999, 0, '2019-06-30')"},
         "3500.00|387.45|3112.55|ATIVO"},
        {"absences",
         {"UPDATE MENSAL SET N_FALTAS = 10 WHERE IDSERVIDOR = '00000002'"},
         "3000.00|1180.00|1820.00|ATIVO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        roda("06", "2019");   // last run's result, before the change
        ASSERT_EQ(totais("00000002", "06", "2019"), L("3000.00|387.45|2612.55|ATIVO"));
        const folha::RelatorioFolha r = rodaCom([&](db::Connection& outra) {
            db::Transaction t(outra);
            for (const char* sql : c.comandos) db::Statement(t, QString::fromLatin1(sql)).execute();
            t.commit();
        });
        EXPECT_EQ(r.calculados, 2);
        EXPECT_TRUE(r.recusados.empty());
        EXPECT_EQ(totais("00000002", "06", "2019"), L(c.totais));
        const QStringList depois = estado();
        roda("06", "2019");
        EXPECT_EQ(estado(), depois);   // the same as a run that started after the change
        // Back to the first state for the next case.
        exec(QStringLiteral("UPDATE SERVIDORES SET D_DEMISSAO = NULL"));
        exec(QStringLiteral("UPDATE MENSAL SET SITUACAO = 'ATIVO', N_FALTAS = 0"));
        exec(QStringLiteral("DELETE FROM FINANCEIRO WHERE IDEVENTO = '150'"));
    }
}

TEST_F(ExecucaoConcorrente, AChangeCommittedWhileHeWaitsIsReadAgain) {
    // The second station holds his period row from before his turn and
    // commits while the run waits for it: the run takes the committed rows.
    auto outra = banco.attachAnother();
    db::Transaction segura(*outra);
    db::Statement(segura, QStringLiteral("UPDATE MENSAL SET N_FALTAS = 10 WHERE IDSERVIDOR = '00000002'")).execute();
    std::thread libera;
    const folha::RelatorioFolha r = rodaCom(
        [&](db::Connection&) {
            libera = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                segura.commit();
            });
        },
        20);
    libera.join();
    EXPECT_EQ(r.calculados, 2);
    EXPECT_TRUE(r.recusados.empty());
    EXPECT_EQ(totais("00000002", "06", "2019"), L("3000.00|1180.00|1820.00|ATIVO"));
    EXPECT_EQ(eventos("00000002", "06", "2019").value(2), L("991|1000.00|10,00"));
}

TEST_F(ExecucaoConcorrente, TheEmployeesTransactionWaitsTheSettingAndNoMore) {
    // The transaction that reads and saves each employee carries the lock
    // timeout the run was given (the engine's own monitoring tables say so).
    const QString eu = fixtures::linhas(conexao(), QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).value(0);
    QStringList esperas;
    rodaCom(
        [&](db::Connection& outra) {
            esperas = fixtures::linhas(outra, QStringLiteral("SELECT DISTINCT MON$LOCK_TIMEOUT FROM MON$TRANSACTIONS"
                                                             " WHERE MON$ATTACHMENT_ID = ? AND MON$READ_ONLY = 0"),
                                       {eu.toLongLong()});
        },
        3);
    EXPECT_TRUE(esperas.contains(L("3"))) << qPrintable(esperas.join(L(" ")));
    EXPECT_FALSE(esperas.contains(L("-1"))) << "a transaction that would wait for good";
}

TEST_F(ExecucaoFolha, OneEmployeesFailureNeverStopsTheRun) {
    periodo("06", "2019");
    plano("3000");
    for (const char* id : {"00000001", "00000002", "00000003"}) {
        servidor(id, "2010-03-01");
        mensal(id, "06", "2019", "SIT");
    }
    // The largest absences the column holds: the whole month, no more.
    exec(QStringLiteral("UPDATE MENSAL SET N_FALTAS = 9999999999999.99 WHERE IDSERVIDOR = '00000001'"));
    // A base no exact calculation holds: the employee is refused, the next calculated.
    exec(QStringLiteral("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('998', '150')"));
    lancamento("00000002", "06", "2019", "150", "N", "C", "9999999999999.99");

    const folha::RelatorioFolha r = roda("06", "2019");
    EXPECT_EQ(r.desfecho, Desfecho::Concluido);
    EXPECT_EQ(r.calculados, 2);
    ASSERT_EQ(r.recusados.size(), 1u);
    EXPECT_EQ(r.recusados[0].idservidor, L("00000002"));
    EXPECT_EQ(r.recusados[0].tipo, folha::TipoRecusa::Calculo);
    EXPECT_FALSE(r.recusados[0].detalhe.isEmpty());
    EXPECT_TRUE(r.avisos().contains(L("Motivo: valor fora dos limites do cálculo (00000002)."))) << qPrintable(r.avisos());
    EXPECT_EQ(eventos("00000001", "06", "2019").value(2), L("991|3000.00|30,00"));
    EXPECT_EQ(totais("00000001", "06", "2019"), L("3000.00|3000.00|0.00|ATIVO"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT IDEVENTO FROM FINANCEIRO WHERE IDSERVIDOR = '00000002'")), QStringList{L("150")});
    EXPECT_EQ(totais("00000003", "06", "2019"), L("3000.00|387.45|2612.55|ATIVO"));
}

TEST_F(ExecucaoFolha, AnInssTableWithoutItsTopLineStoresNoRate) {
    periodo("06", "2019");
    plano("3000");
    servidor("00000001", "2010-03-01");
    mensal("00000001", "06", "2019", "SI");
    exec(QStringLiteral("UPDATE INSS SET N_INICIAL4 = 0, N_FINAL4 = 0, N_ALIQUOTA4 = 0"));
    roda("06", "2019");
    EXPECT_EQ(eventos("00000001", "06", "2019"), (QStringList{L("101|3000.00|30"), L("898|0.00|"), L("998|0.00|0,00%")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT N_INSS_ALIQUOTA, N_INSS_ACIMA FROM MENSAL WHERE IDSERVIDOR = '00000001'")),
              QStringList{L("0.00|0.000000")});
}

TEST_F(ExecucaoFolha, PeriodHeldByAnotherRunIsRefused) {
    periodo("06", "2019");
    servidor("00000001", "2010-03-01");
    mensal("00000001", "06", "2019", "S");
    auto outra = banco.attachAnother();
    db::Transaction trava(*outra, {.wait = false});
    db::Statement s(trava, QStringLiteral("SELECT SITUACAO FROM PARAMETROS WHERE MES = '06' AND ANO = '2019' WITH LOCK"));
    s.execute();
    ASSERT_TRUE(s.next());

    const folha::RelatorioFolha r = roda("06", "2019");
    EXPECT_EQ(r.desfecho, Desfecho::EmUso);
    EXPECT_EQ(r.mensagem,
              L("Atenção, a folha 06/2019 está sendo processada em outra estação. Tente novamente quando terminar."));
    EXPECT_TRUE(eventos("00000001", "06", "2019").isEmpty());
}

TEST_F(ExecucaoFolha, MissingSystemEventAndEmptyPriority) {
    periodo("06", "2019");
    plano("3000");
    servidor("00000001", "2010-03-01");
    mensal("00000001", "06", "2019", "SI");
    exec(QStringLiteral("DELETE FROM EVENTOS WHERE IDEVENTO = '898'"));
    exec(QStringLiteral("UPDATE EVENTOS SET PRIORIDADE = NULL WHERE IDEVENTO = '101'"));
    const folha::RelatorioFolha r = roda("06", "2019");
    EXPECT_EQ(r.eventosAusentes, QStringList{L("898")});
    EXPECT_TRUE(r.avisos().contains(L("898")));
    EXPECT_EQ(eventos("00000001", "06", "2019"), (QStringList{L("101|3000.00|30"), L("998|330.00|11,00%")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRIORIDADE FROM FINANCEIRO WHERE IDEVENTO = '101'")), QStringList{L("0")});
}

TEST_F(ExecucaoFolha, ThirteenthPeriodScansTheYearThenDecemberOverwrites) {
    periodo("12", "2019");
    periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
    servidor("00000001", "2010-03-01", "111.111.111-11", nullptr, "1", "S");
    mensal("00000001", "13", "2019", "I");
    exec(QStringLiteral("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('200', '150')"));
    exec(QStringLiteral("INSERT INTO EVENTOS_DESCONTO (IDEVENTO, IDEVENTO_DESCONTO) VALUES ('200', '160')"));
    for (int mes = 1; mes <= 12; ++mes) {
        const QByteArray m = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')).toLatin1();
        lancamento("00000001", m.constData(), "2019", "101", "S", "C", mes == 12 ? "1500" : mes >= 7 ? "1200" : "1000");
        lancamento("00000001", m.constData(), "2019", "150", "N", "C", "120");
    }
    lancamento("00000001", "06", "2019", "160", "N", "D", "300");

    // Without December's amounts the year stands: November's 1500 + 11 x 120 / 12 - 300.
    exec(QStringLiteral("UPDATE FINANCEIRO SET N_VALOR = 0 WHERE MES = '12' AND IDEVENTO IN ('101', '150')"));
    exec(QStringLiteral("UPDATE FINANCEIRO SET N_VALOR = 1500 WHERE MES = '11' AND IDEVENTO = '101'"));
    roda("13", "2019");
    EXPECT_EQ(linhas(QStringLiteral("SELECT IDEVENTO, N_BASE, N_DESCONTO, N_VALOR, REFERENCIA, I_PRAZO, D_DATA FROM FINANCEIRO"
                                    " WHERE MES = '13' ORDER BY IDEVENTO")),
              (QStringList{L("200|1610.00|300.00|1310.00|12-1/12|1|2019-12-31"),
                           L("998|1310.00|0.00|104.80|8,00%|999|2019-12-31")}));

    // December's own amounts rewrite the thirteenth: 1500 + 120, no deduction.
    exec(QStringLiteral("UPDATE FINANCEIRO SET N_VALOR = 1500 WHERE MES = '12' AND IDEVENTO = '101'"));
    exec(QStringLiteral("UPDATE FINANCEIRO SET N_VALOR = 120 WHERE MES = '12' AND IDEVENTO = '150'"));
    roda("13", "2019");
    EXPECT_EQ(eventos("00000001", "13", "2019"), (QStringList{L("200|1620.00|12-1/12"), L("998|129.60|8,00%")}));
    EXPECT_EQ(totais("00000001", "13", "2019"), L("1620.00|129.60|1490.40|ATIVO"));
}

TEST_F(ExecucaoFolha, AMonthNotWorkedPaysNothingAndLosesNothingTyped) {
    plano("3000");
    periodo("04", "2019");
    periodo("05", "2019", "ABERTA", "04", "2019");
    periodo("13", "2019", "ABERTA", "05", "2019", "12", "2019");
    periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
    for (const char* id : {"00000001", "00000002"}) {
        servidor(id, "2010-03-01", id[7] == '1' ? "111.111.111-11" : "222.222.222-22", nullptr, "1", "S");
        mensal(id, "04", "2019", "SI");
        // Typed in and carried month to month: a gratification and a loan.
        lancamento(id, "04", "2019", "300", "N", "C", "100");
        lancamento(id, "04", "2019", "301", "N", "D", "50", 3, 12);
    }
    exec(QStringLiteral("UPDATE SERVIDORES SET D_DEMISSAO = '2019-04-30' WHERE IDSERVIDOR = '00000001'"));

    // The dismissal month pays his days and what he was owed.
    ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
    EXPECT_EQ(eventos("00000001", "04", "2019"),
              (QStringList{L("101|3000.00|30"), L("300|100.00|"), L("301|50.00|"), L("898|0.00|"), L("998|330.00|11,00%")}));
    EXPECT_EQ(totais("00000001", "04", "2019"), L("3100.00|380.00|2720.00|ATIVO"));

    // The month after it: nothing of his is carried, and the generation says what was left behind.
    const QString digitados = QStringLiteral("SELECT IDEVENTO, N_VALOR, I_PRAZO FROM FINANCEIRO WHERE IDSERVIDOR = ?"
                                             " AND MES = ? AND (AUTOMATICA = 'N' OR N_VALOR <> 0) ORDER BY IDEVENTO");
    folha::RelatorioFolha r = roda("05", "2019", Processamento::Mensal);
    ASSERT_EQ(r.desfecho, Desfecho::Concluido) << qPrintable(r.mensagem);
    EXPECT_TRUE(linhas(digitados, {L("00000001"), L("05")}).isEmpty());
    EXPECT_TRUE(r.avisos().contains(L("Lançamentos de servidores demitidos antes de 05/2019, não copiados: 00000001 (300; 301 4/12).")))
        << qPrintable(r.avisos());
    EXPECT_EQ(eventos("00000002", "05", "2019"),
              (QStringList{L("101|3000.00|31"), L("300|100.00|"), L("301|50.00|"), L("898|0.00|"), L("998|330.00|11,00%")}));

    // A rescission item typed into that month, a posting of that month alone,
    // stays as typed, and the run names it.
    lancamento("00000001", "05", "2019", "150", "N", "C", "2000", 1, 1);
    r = roda("05", "2019");
    EXPECT_EQ(totais("00000001", "05", "2019"), L("0.00|0.00|0.00|DEMITIDO"));
    EXPECT_EQ(linhas(digitados, {L("00000001"), L("05")}), QStringList{L("150|2000.00|1")});
    EXPECT_TRUE(r.temAvisos());
    EXPECT_TRUE(r.avisos().contains(L("Lançamentos digitados de servidores sem dias trabalhados, não pagos nesta folha:"
                                      " 00000001 (150 2.000,00). Para pagá-los, use uma folha complementar.")))
        << qPrintable(r.avisos());

    // Nor a thirteenth salary.
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    EXPECT_EQ(totais("00000001", "13", "2019"), L("0.00|0.00|0.00|DEMITIDO"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM FINANCEIRO WHERE IDSERVIDOR = '00000001' AND MES = '13'"
                                    " AND N_VALOR <> 0")),
              QStringList{L("0")});

    // The complementary payroll pays it: a row that pays is a row paid.
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    lancamento("00000001", "14", "2019", "150", "N", "C", "2000");
    r = roda("14", "2019");
    EXPECT_FALSE(r.avisos().contains(L("não pagos"))) << qPrintable(r.avisos());
    EXPECT_EQ(totais("00000001", "14", "2019"), L("2000.00|0.00|2000.00|ATIVO"));
    EXPECT_EQ(totais("00000002", "14", "2019"), L("0.00|0.00|0.00|ATIVO"));
}

TEST_F(ExecucaoFolha, AnInstalmentAdvancesOnlyWhenCharged) {
    plano("3000");
    periodo("04", "2019");
    periodo("05", "2019", "ABERTA", "04", "2019");
    for (const char* id : {"00000001", "00000002"}) {
        servidor(id, "2010-03-01", id[7] == '1' ? "111.111.111-11" : "222.222.222-22");
        mensal(id, "04", "2019", "SI");
        lancamento(id, "04", "2019", "301", "N", "D", "50", 3, 12);
        lancamento(id, "04", "2019", "302", "N", "D", "80", 12, 12);   // its last instalment
    }
    // 00000001: a dismissal typed by mistake. 00000002: away the whole of April.
    exec(QStringLiteral("UPDATE SERVIDORES SET D_DEMISSAO = '2019-03-15' WHERE IDSERVIDOR = '00000001'"));
    exec(QStringLiteral("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES"
                        " ('00000002', '01', '2019-04-01', '2019-05-01')"));
    roda("04", "2019");
    for (const char* id : {"00000001", "00000002"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(totais(id, "04", "2019"), id[7] == '1' ? L("0.00|0.00|0.00|DEMITIDO") : L("0.00|0.00|0.00|SUSTADO"));
        // Not charged, and not lost: the loan keeps its amount and instalment.
        EXPECT_EQ(linhas(QStringLiteral("SELECT IDEVENTO, N_VALOR, I_PRAZO, I_PRAZOT FROM FINANCEIRO WHERE IDSERVIDOR = ?"
                                        " AND MES = '04' AND AUTOMATICA = 'N' ORDER BY IDEVENTO"),
                         {QString::fromLatin1(id)}),
                  (QStringList{L("301|50.00|3|12"), L("302|80.00|12|12")}));
    }

    // May: the suspended employee's instalments go on where they stopped; the
    // dismissed one's are left behind and named.
    folha::RelatorioFolha r = roda("05", "2019", Processamento::Mensal);
    ASSERT_EQ(r.desfecho, Desfecho::Concluido) << qPrintable(r.mensagem);
    const QString prazos = QStringLiteral("SELECT IDEVENTO, N_VALOR, I_PRAZO, I_PRAZOT FROM FINANCEIRO WHERE IDSERVIDOR = ?"
                                          " AND MES = ? AND AUTOMATICA = 'N' ORDER BY IDEVENTO");
    EXPECT_EQ(linhas(prazos, {L("00000002"), L("05")}), (QStringList{L("301|50.00|3|12"), L("302|80.00|12|12")}));
    EXPECT_TRUE(linhas(prazos, {L("00000001"), L("05")}).isEmpty());
    EXPECT_TRUE(r.avisos().contains(L("00000001 (301 3/12; 302 12/12)"))) << qPrintable(r.avisos());
    EXPECT_EQ(totais("00000002", "05", "2019"), L("3000.00|460.00|2540.00|ATIVO"));   // 330 + 50 + 80

    // The dismissal taken back: April is whole again, hand rows included,
    // and May generated anew carries the loan one instalment on.
    exec(QStringLiteral("UPDATE SERVIDORES SET D_DEMISSAO = NULL WHERE IDSERVIDOR = '00000001'"));
    roda("04", "2019");
    EXPECT_EQ(eventos("00000001", "04", "2019"),
              (QStringList{L("101|3000.00|30"), L("301|50.00|"), L("302|80.00|"), L("898|0.00|"), L("998|330.00|11,00%")}));
    EXPECT_EQ(totais("00000001", "04", "2019"), L("3000.00|460.00|2540.00|ATIVO"));
    ASSERT_EQ(procedimentos::ExcluiFolha(conexao(), L("05"), L("2019"), eventosSistema(), false, 1).desfecho, procedimentos::Desfecho::Concluido);
    ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    EXPECT_EQ(linhas(prazos, {L("00000001"), L("05")}), QStringList{L("301|50.00|4|12")});
}

// A correction made after the next months were generated reaches them: a
// dismissal removed brings back the loan at the instalment it would have
// reached and the rows typed in, a leave shortened the step of an instalment
// charged after all; each later month once, from the month before it as it
// stands, so the months are run in order.
TEST_F(ExecucaoFolha, ACorrectionBringsBackWhatTheGenerationLeftBehind) {
    plano("3000");
    periodo("03", "2019");
    periodo("04", "2019", "ABERTA", "03", "2019");
    periodo("05", "2019", "ABERTA", "04", "2019");
    periodo("06", "2019", "ABERTA", "05", "2019");
    servidor("00000005", "2010-03-01");
    servidor("00000002", "2010-03-01", "222.222.222-22");
    for (const char* id : {"00000005", "00000002"}) mensal(id, "03", "2019", "SI");
    // 00000005: a loan posted in March and two gratifications typed in.
    lancamento("00000005", "03", "2019", "751", "N", "D", "250", 1, 10);
    lancamento("00000005", "03", "2019", "114", "N", "C", "114.26");
    lancamento("00000005", "03", "2019", "281", "N", "C", "281.91");
    // 00000002: a loan and one at its last instalment in April.
    lancamento("00000002", "03", "2019", "301", "N", "D", "50", 2, 12);
    lancamento("00000002", "03", "2019", "302", "N", "D", "80", 11, 12);
    ASSERT_EQ(roda("03", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("04", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);

    // The mistakes: a dismissal on 15/04, a leave over the whole of April.
    exec(L("UPDATE SERVIDORES SET D_DEMISSAO = '2019-04-15' WHERE IDSERVIDOR = '00000005'"));
    exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES"
           " ('00000002', '01', '2019-04-01', '2019-05-01')"));
    ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
    folha::RelatorioFolha r = roda("05", "2019", Processamento::Mensal);
    ASSERT_EQ(r.desfecho, Desfecho::Concluido) << qPrintable(r.mensagem);
    EXPECT_EQ(r.naoCopiados, QStringList{L("00000005 (114; 281; 751 3/10)")});
    ASSERT_EQ(roda("06", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    const QString digitados = L("SELECT IDEVENTO, N_VALOR, I_PRAZO, I_PRAZOT FROM FINANCEIRO WHERE IDSERVIDOR = ?"
                                " AND MES = ? AND AUTOMATICA = 'N' ORDER BY IDEVENTO");
    EXPECT_TRUE(linhas(digitados, {L("00000005"), L("06")}).isEmpty());
    EXPECT_EQ(linhas(digitados, {L("00000002"), L("05")}), (QStringList{L("301|50.00|3|12"), L("302|80.00|12|12")}));

    // Both taken back. April, run again, names the months to run after it.
    exec(L("UPDATE SERVIDORES SET D_DEMISSAO = NULL WHERE IDSERVIDOR = '00000005'"));
    exec(L("UPDATE SUSTADO SET D_RETORNO = '2019-04-10' WHERE IDSERVIDOR = '00000002'"));
    r = roda("04", "2019");
    EXPECT_EQ(totais("00000002", "04", "2019"), L("2100.00|319.00|1781.00|ATIVO"));   // 21 days; 189 + 50 + 80
    // 00000002's May and June, which charge April's instalments one step on
    // as they stand, are held until they are run.
    EXPECT_EQ(r.posteriores, (QStringList{L("05/2019 (00000002, 00000005)"), L("06/2019 (00000002, 00000005)")}));
    EXPECT_TRUE(r.avisos().contains(L("Folhas seguintes com lançamentos que a sua geração deixou para trás:"
                                      " 05/2019 (00000002, 00000005); 06/2019 (00000002, 00000005). Calcule-as em"
                                      " seguida,")))
        << qPrintable(r.avisos());
    EXPECT_EQ(r.sustadosAdiante, (QStringList{L("05/2019 (00000002)"), L("06/2019 (00000002)")}));

    // June run before May brings nothing yet, and says which month goes
    // first: May does not pay them as the dismissal removed and the leave
    // shortened ask, so June leaves them as they are.
    r = roda("06", "2019");
    EXPECT_TRUE(r.trazidos.isEmpty());
    EXPECT_EQ(r.aguardamAnteriores, QStringList{L("05/2019 (00000002, 00000005)")});
    EXPECT_TRUE(r.avisos().contains(L("Atenção, servidores não calculados nesta folha, que ficam como estavam até que"
                                      " se calculem as folhas anteriores, abertas, que não os pagam como a sua"
                                      " demissão ou afastamento agora pede: 05/2019 (00000002, 00000005).")))
        << qPrintable(r.avisos());
    EXPECT_TRUE(linhas(digitados, {L("00000005"), L("06")}).isEmpty());

    // May: the loan at 3/10 and the gratifications back and paid; the
    // instalments charged in April one step on, the last one gone.
    r = roda("05", "2019");
    EXPECT_EQ(r.trazidos, (QStringList{L("00000002 (301 4/12; 302 12/12 quitada)"), L("00000005 (114; 281; 751 3/10)")}));
    EXPECT_TRUE(r.avisos().contains(L("Lançamentos que a geração desta folha deixou para trás, trazidos de volta:"
                                      " 00000002 (301 4/12; 302 12/12 quitada), 00000005 (114; 281; 751 3/10).")))
        << qPrintable(r.avisos());
    // June was generated from May as it was: its loan follows May's now.
    EXPECT_EQ(r.posteriores, QStringList{L("06/2019 (00000002, 00000005)")});
    EXPECT_EQ(linhas(digitados, {L("00000005"), L("05")}),
              (QStringList{L("114|114.26|999|999"), L("281|281.91|999|999"), L("751|250.00|3|10")}));
    EXPECT_EQ(totais("00000005", "05", "2019"), L("3396.17|580.00|2816.17|ATIVO"));
    EXPECT_EQ(linhas(digitados, {L("00000002"), L("05")}), QStringList{L("301|50.00|4|12")});

    // Nothing comes twice; June is still to be run.
    r = roda("05", "2019");
    EXPECT_TRUE(r.trazidos.isEmpty());
    EXPECT_EQ(r.posteriores, QStringList{L("06/2019 (00000002, 00000005)")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM FINANCEIRO WHERE IDSERVIDOR = '00000005' AND MES = '05'"
                                    " AND AUTOMATICA = 'N'")),
              QStringList{L("3")});

    // June, from May as it now stands: the loan one step further.
    r = roda("06", "2019");
    EXPECT_EQ(r.trazidos, (QStringList{L("00000002 (301 5/12)"), L("00000005 (114; 281; 751 4/10)")}));
    EXPECT_TRUE(r.aguardando.isEmpty());
    EXPECT_EQ(linhas(digitados, {L("00000002"), L("06")}), QStringList{L("301|50.00|5|12")});
    EXPECT_EQ(linhas(digitados, {L("00000005"), L("06")}),
              (QStringList{L("114|114.26|999|999"), L("281|281.91|999|999"), L("751|250.00|4|10")}));
    // A row the clerk deletes there afterwards stays deleted.
    exec(L("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = '00000005' AND MES = '06' AND IDEVENTO = '114'"));
    r = roda("06", "2019");
    EXPECT_TRUE(r.trazidos.isEmpty());
    EXPECT_FALSE(r.temAvisos()) << qPrintable(r.avisos());
    EXPECT_EQ(linhas(digitados, {L("00000005"), L("06")}), (QStringList{L("281|281.91|999|999"), L("751|250.00|4|10")}));
}

// A closed month stays as it is and is named; the month after it carries on
// from what the closed month would hold, so the loan goes on where it stopped.
TEST_F(ExecucaoFolha, ACorrectionLeavesAClosedMonthAsItIs) {
    plano("3000");
    periodo("04", "2019");
    periodo("05", "2019", "ABERTA", "04", "2019");
    periodo("06", "2019", "ABERTA", "05", "2019");
    servidor("00000005", "2010-03-01");
    mensal("00000005", "04", "2019", "SI");
    lancamento("00000005", "04", "2019", "751", "N", "D", "250", 2, 10);
    lancamento("00000005", "04", "2019", "114", "N", "C", "114.26");
    exec(L("UPDATE SERVIDORES SET D_DEMISSAO = '2019-04-15' WHERE IDSERVIDOR = '00000005'"));
    ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("06", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    exec(L("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = '05' AND ANO = '2019'"));
    const QStringList maio = linhas(L("SELECT IDEVENTO, N_VALOR, I_PRAZO FROM FINANCEIRO WHERE MES = '05' ORDER BY IDEVENTO"));

    exec(L("UPDATE SERVIDORES SET D_DEMISSAO = NULL WHERE IDSERVIDOR = '00000005'"));
    folha::RelatorioFolha r = roda("04", "2019");
    EXPECT_EQ(r.fechadas, QStringList{L("05/2019 00000005 (114; 751 3/10)")});
    EXPECT_EQ(r.posteriores, QStringList{L("06/2019 (00000005)")});
    EXPECT_TRUE(r.avisos().contains(L("Folhas fechadas, que ficam como estão, sem o que a sua geração deixou para trás:"
                                      " 05/2019 00000005 (114; 751 3/10).")))
        << qPrintable(r.avisos());

    // June takes the loan at 3/10, not charged in closed May, and names May.
    r = roda("06", "2019");
    EXPECT_EQ(r.trazidos, QStringList{L("00000005 (114; 751 3/10)")});
    EXPECT_EQ(r.fechadas, QStringList{L("05/2019 00000005 (114; 751 3/10)")});
    EXPECT_EQ(linhas(L("SELECT IDEVENTO, N_VALOR, I_PRAZO FROM FINANCEIRO WHERE MES = '06' AND AUTOMATICA = 'N'"
                       " ORDER BY IDEVENTO")),
              (QStringList{L("114|114.26|999"), L("751|250.00|3")}));
    EXPECT_EQ(linhas(L("SELECT IDEVENTO, N_VALOR, I_PRAZO FROM FINANCEIRO WHERE MES = '05' ORDER BY IDEVENTO")), maio);
    EXPECT_EQ(roda("06", "2019").trazidos, QStringList{});
}

// Following the advice of a month not worked: the complementary payroll pays
// what the month lost, and an instalment it charges anyway goes one step on
// in the next month, or ends there, whether the next month was generated
// before or after it.
TEST_F(ExecucaoFolha, AnInstalmentChargedByAComplementaryPayrollIsChargedOnce) {
    plano("3000");
    periodo("04", "2019");
    periodo("05", "2019", "ABERTA", "04", "2019");
    periodo("14", "2019", "ABERTA", "04", "2019", "04", "2019");
    for (const char* id : {"00000001", "00000002"}) {
        servidor(id, "2010-03-01", id[7] == '1' ? "111.111.111-11" : "222.222.222-22");
        mensal(id, "04", "2019", "SI");
        lancamento(id, "04", "2019", "300", "N", "C", "100", std::nullopt, std::nullopt);   // of that month alone
        lancamento(id, "04", "2019", "301", "N", "D", "50", 3, 12);
        exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES"
               " (?, '01', '2019-04-01', '2019-05-01')"),
             {QString::fromLatin1(id)});
    }
    lancamento("00000001", "04", "2019", "302", "N", "D", "40", 12, 12);

    // The advice names what only a complementary payroll would pay.
    folha::RelatorioFolha r = roda("04", "2019");
    EXPECT_EQ(r.naoPagos, (QStringList{L("00000001 (300 100,00)"), L("00000002 (300 100,00)")}));

    // The complementary payroll pays it, and charges 00000001's instalments anyway.
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    for (const char* id : {"00000001", "00000002"}) lancamento(id, "14", "2019", "300", "N", "C", "100", std::nullopt, std::nullopt);
    lancamento("00000001", "14", "2019", "301", "N", "D", "50", 3, 12);
    lancamento("00000001", "14", "2019", "302", "N", "D", "40", 12, 12);
    ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);

    const QString prazos = L("SELECT IDEVENTO, I_PRAZO, I_PRAZOT FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = '05'"
                             " AND AUTOMATICA = 'N' ORDER BY IDEVENTO");
    r = roda("05", "2019", Processamento::Mensal);
    ASSERT_EQ(r.desfecho, Desfecho::Concluido) << qPrintable(r.mensagem);
    EXPECT_EQ(linhas(prazos, {L("00000001")}), QStringList{L("301|4|12")});
    EXPECT_EQ(linhas(prazos, {L("00000002")}), QStringList{L("301|3|12")});

    // Charged by the complementary payroll after May was generated: May's run takes it one step on.
    lancamento("00000002", "14", "2019", "301", "N", "D", "50", 3, 12);
    ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
    r = roda("05", "2019");
    EXPECT_EQ(r.trazidos, QStringList{L("00000002 (301 4/12)")});
    EXPECT_EQ(linhas(prazos, {L("00000002")}), QStringList{L("301|4|12")});
    for (const char* id : {"00000001", "00000002"}) EXPECT_EQ(totais(id, "05", "2019"), L("3000.00|380.00|2620.00|ATIVO"));
}

// A person's bonds: the INSS gathers the bonds that pay it, the income tax
// all of them, each row keeping the base it was taken on; once his main bond
// is dismissed, the bond that goes on withholds its own INSS and income tax.
TEST_F(ExecucaoFolha, EveryBondAPersonKeepsWithholdsItsTax) {
    periodo("04", "2019");
    periodo("05", "2019", "ABERTA", "04", "2019");
    plano("3000", "0001");
    plano("1000", "0002");
    plano("2500", "0003");
    servidor("00000001", "2010-03-01", "333.333.333-33");
    servidor("00000002", "2015-03-01", "333.333.333-33", "00000001");   // own regime only
    servidor("00000003", "2016-03-01", "333.333.333-33", "00000001");
    mensal("00000001", "04", "2019", "SIT", "0001");
    mensal("00000002", "04", "2019", "SR", "0002");
    mensal("00000003", "04", "2019", "SIT", "0003");
    exec(QStringLiteral("UPDATE SERVIDORES SET D_DEMISSAO = '2019-04-15' WHERE IDSERVIDOR = '00000001'"));
    const QString bases = QStringLiteral("SELECT IDSERVIDOR, IDEVENTO, N_SALDO, N_VALOR FROM FINANCEIRO WHERE MES = ?"
                                         " AND IDEVENTO IN ('998', '999') AND N_SALDO <> 0 ORDER BY IDSERVIDOR, IDEVENTO");

    // April: the main bond's fifteen days. INSS on 1500 + 2500 (the own-regime
    // bond's 1000 out) at 11 %; tax on 1500 - 440 + 2500 + 1000 = 4560.
    roda("04", "2019");
    EXPECT_EQ(linhas(bases, {L("04")}),
              (QStringList{L("00000001|998|4000.00|440.00"), L("00000001|999|4560.00|389.87")}));

    // May: the main bond is not calculated; the bonds that go on withhold:
    // the INSS bond its INSS on its 2500 at 9 %, the first bond paid (its
    // income-tax switch off though it is) the tax on 1000 + 2500 - 225 = 3275.
    ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    EXPECT_EQ(totais("00000001", "05", "2019"), L("0.00|0.00|0.00|DEMITIDO"));
    EXPECT_EQ(linhas(bases, {L("05")}),
              (QStringList{L("00000002|999|3275.00|136.45"), L("00000003|998|2500.00|225.00")}));
    EXPECT_EQ(totais("00000003", "05", "2019"), L("2500.00|225.00|2275.00|ATIVO"));

    // The dismissal taken back: the main bond withholds again, and only it.
    // April, which paid him fifteen days, first: until it is run, May leaves
    // every bond of the person as it is.
    exec(QStringLiteral("UPDATE SERVIDORES SET D_DEMISSAO = NULL WHERE IDSERVIDOR = '00000001'"));
    EXPECT_EQ(roda("05", "2019").aguardamAnteriores, QStringList{L("04/2019 (00000001, 00000002, 00000003)")});
    EXPECT_EQ(totais("00000003", "05", "2019"), L("2500.00|225.00|2275.00|ATIVO"));
    roda("04", "2019");
    roda("05", "2019");
    EXPECT_EQ(linhas(bases, {L("05")}),
              (QStringList{L("00000001|998|5500.00|605.00"), L("00000001|999|5895.00|751.77")}));

    // A main bond of the own regime only: the INSS bond pays its own INSS,
    // and the main bond's income tax still gathers every bond, each as taxed:
    // 3000 + 1000 + 2500 - 225.
    exec(QStringLiteral("UPDATE MENSAL SET DESCONTA_INSS = 'N' WHERE IDSERVIDOR = '00000001' AND MES = '05'"));
    roda("05", "2019");
    EXPECT_EQ(linhas(bases, {L("05")}),
              (QStringList{L("00000001|999|6275.00|856.27"), L("00000003|998|2500.00|225.00")}));

    // The own-regime bond's contribution (11 % of 1000) comes off it too, as
    // it comes off the main bond's own base. 3000 + 1000 - 110 + 2500 - 225.
    exec(QStringLiteral("INSERT INTO RPPS (IDRPPS, N_INICIAL1, N_FINAL1, N_ALIQUOTA1, N_INICIAL2, N_FINAL2, N_ALIQUOTA2,"
                        " N_INICIAL3, N_FINAL3, N_ALIQUOTA3, N_INICIAL4, N_FINAL4, N_ALIQUOTA4, N_RPPS_PATRONAL, D_DATA)"
                        " VALUES ('0001', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9999999999999.99, 11, 22, '2019-01-01')"));
    exec(QStringLiteral("UPDATE MENSAL SET DESCONTA_RPPS = 'N' WHERE IDSERVIDOR = '00000001' AND MES = '05'"));
    roda("05", "2019");
    EXPECT_EQ(linhas(QStringLiteral("SELECT IDEVENTO, N_VALOR FROM FINANCEIRO WHERE IDSERVIDOR = '00000002' AND MES = '05'"
                                    " AND IDEVENTO = '997'")),
              QStringList{L("997|110.00")});
    EXPECT_EQ(linhas(bases, {L("05")}),
              (QStringList{L("00000001|999|6165.00|826.02"), L("00000003|998|2500.00|225.00")}));
}

// The main bond dismissed, one second bond withholds the INSS and another the
// income tax: the tax is taken on the pay less the INSS the other withheld, in
// the very run that computes that INSS, whatever their registrations' order.
TEST_F(ExecucaoFolha, TheBondInPlaceForTheTaxReadsTheInssOfTheRunItself) {
    periodo("05", "2019");
    plano("3000", "0001");
    plano("1000", "0002");
    plano("2500", "0003");
    servidor("00000001", "2010-03-01", "333.333.333-33");
    servidor("00000002", "2015-03-01", "333.333.333-33", "00000001");   // own regime only
    servidor("00000003", "2016-03-01", "333.333.333-33", "00000001");
    mensal("00000001", "05", "2019", "SIT", "0001");
    mensal("00000002", "05", "2019", "SRT", "0002");
    mensal("00000003", "05", "2019", "SIT", "0003");
    exec(QStringLiteral("UPDATE SERVIDORES SET D_DEMISSAO = '2019-04-15' WHERE IDSERVIDOR = '00000001'"));
    roda("05", "2019");
    // INSS on 2500 at 9 %; tax on 1000 + 2500 - 225 = 3275.
    EXPECT_EQ(linhas(QStringLiteral("SELECT IDSERVIDOR, IDEVENTO, N_SALDO, N_VALOR FROM FINANCEIRO WHERE MES = '05'"
                                    " AND IDEVENTO IN ('998', '999') AND N_SALDO <> 0 ORDER BY IDSERVIDOR, IDEVENTO")),
              (QStringList{L("00000002|999|3275.00|136.45"), L("00000003|998|2500.00|225.00")}));
}

// A main bond whose own pay is all but docked by absences still withholds the
// second bond's income tax: nobody else takes it.
TEST_F(ExecucaoFolha, AMainBondWithoutPayOfItsOwnStillTaxesItsBonds) {
    periodo("05", "2019");
    plano("3000", "0001");
    plano("2500", "0003");
    servidor("00000001", "2010-03-01", "333.333.333-33");
    servidor("00000003", "2016-03-01", "333.333.333-33", "00000001");
    mensal("00000001", "05", "2019", "SIT", "0001", "30");
    mensal("00000003", "05", "2019", "SIT", "0003");
    roda("05", "2019");
    // 3000 - 2903,23 of absences + 2500 = 2596,77: INSS at 9 %; tax on
    // 96,77 - 233,71 + 2500 = 2363,06 at 7,5 % - 142,80. The main bond's
    // 96,77 cannot pay them: the second bond withholds the rest, the income
    // tax first, and neither nets below zero.
    EXPECT_EQ(linhas(QStringLiteral("SELECT IDSERVIDOR, IDEVENTO, N_SALDO, N_VALOR FROM FINANCEIRO"
                                    " WHERE IDEVENTO IN ('998', '999') ORDER BY IDSERVIDOR, IDEVENTO")),
              (QStringList{L("00000001|998|2596.77|96.77"), L("00000001|999|2363.06|0.00"), L("00000003|998|0.00|136.94"),
                           L("00000003|999|0.00|34.43")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT IDSERVIDOR, N_LIQUIDO FROM MENSAL ORDER BY 1")),
              (QStringList{L("00000001|0.00"), L("00000003|2328.63")}));
}

// Each person's INSS and income tax are withheld once, on the pay of all his
// bonds, by one row: the main bond's when it is calculated and paid, else the
// first other bond paid (a row that pays nothing withholds nothing). A second
// bond's income-tax switch "N" only says that
// another row gathers it; the person is exempt only when his main bond's
// switch is off.
TEST_F(ExecucaoFolha, OneRowWithholdsEachPersonsTaxesOnAllHisBonds) {
    periodo("05", "2019");
    plano("3000", "0001");
    plano("2500", "0003");
    struct Caso {
        const char* nome;
        const char* principal;   // the main bond's switches (S salary, I INSS, T IRRF)
        bool demitido;           // the main bond dismissed before May: not calculated
        const char* segundo;     // the second bond's, paid 2500
        QStringList retido;      // bond|event|base|amount of the 998 and 999 rows holding an amount
    };
    const Caso casos[] = {
        // INSS on 2500 at 9 %; tax on 2500 - 225 at 7,5 % - 142,80, on the
        // bond paid: the main bond pays nothing, so it withholds nothing.
        {"a main bond without pay rows", "IT", false, "SIT",
         {L("segundo|998|2500.00|225.00"), L("segundo|999|2275.00|27.83")}},
        {"a second bond whose switch is off, in the place of its main bond", "SIT", true, "SI",
         {L("segundo|998|2500.00|225.00"), L("segundo|999|2275.00|27.83")}},
        // 5500 at 11 %; tax on 5500 - 605 at 27,5 % - 869,36.
        {"a second bond whose switch is off, gathered by its main bond", "SIT", false, "SI",
         {L("principal|998|5500.00|605.00"), L("principal|999|4895.00|476.77")}},
        {"the main bond's switch off: no income tax on any bond", "SI", true, "SIT",
         {L("segundo|998|2500.00|225.00")}},
    };
    int n = 0;
    for (const Caso& c : casos) {
        ++n;
        const QByteArray principal = QStringLiteral("0000%1001").arg(n).toLatin1();
        const QByteArray segundo = QStringLiteral("0000%1002").arg(n).toLatin1();
        const QByteArray cpf = QStringLiteral("%1%1%1.333.333-33").arg(n).toLatin1();
        servidor(principal.constData(), "2010-03-01", cpf.constData());
        servidor(segundo.constData(), "2016-03-01", cpf.constData(), principal.constData());
        mensal(principal.constData(), "05", "2019", c.principal, "0001");
        mensal(segundo.constData(), "05", "2019", c.segundo, "0003");
        if (c.demitido)
            exec(QStringLiteral("UPDATE SERVIDORES SET D_DEMISSAO = '2019-04-15' WHERE IDSERVIDOR = ?"),
                 {QString::fromLatin1(principal)});
    }
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++n;
        const QString principal = QStringLiteral("0000%1001").arg(n), segundo = QStringLiteral("0000%1002").arg(n);
        QStringList retido = linhas(QStringLiteral("SELECT IDSERVIDOR, IDEVENTO, N_SALDO, N_VALOR FROM FINANCEIRO WHERE"
                                                   " MES = '05' AND IDEVENTO IN ('998', '999') AND N_VALOR <> 0 AND"
                                                   " IDSERVIDOR IN (?, ?) ORDER BY IDSERVIDOR, IDEVENTO"),
                                    {principal, segundo});
        retido.replaceInStrings(principal, QStringLiteral("principal")).replaceInStrings(segundo, QStringLiteral("segundo"));
        EXPECT_EQ(retido, c.retido);
    }
}

// A complementary payroll stands for its SEFIP month: it takes the person's
// switches from his row of that month, and withholds the contribution and
// the tax on that month's base plus its own, less what the month's payrolls
// withheld, within the ceiling and never below 0. Its rows hold their own
// base, so that the month's bases add up in the guide and the returns.
TEST_F(ExecucaoFolha, AComplementaryPayrollWithholdsTheMonthsTaxesLessWhatTheMonthWithheld) {
    exec(QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('300', 'RESCISÃO', 'C', 0)"));
    for (const char* e : {"998", "999"})
        exec(QStringLiteral("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES (?, '300')"), {L(e)});
    periodo("05", "2019");
    periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
    struct Caso {
        const char* nome;
        const char* id;
        const char* salario;     // May's salary, whole month
        const char* demissao;
        const char* maio;        // 998|999 withheld in May
        const char* inss;        // the complementary's 998: base|amount
        const char* irrf;        // its 999
    };
    const Caso casos[] = {
        // May: 3100 x 20 / 31 = 2000 at 9 %, no tax on 1820. 3500 at 11 % less
        // 180; tax on 1820 + 1500 - 205 = 3115 at 15 % - 354,80.
        {"a rescission after a dismissal on 20/05", "00000007", "3100", "2019-05-20", "180.00|0.00", "1500.00|205.00",
         "1295.00|112.45"},
        // 6500 above the ceiling: 11 % of 5839,45 less 550; tax on 4450 +
        // 1407,66 at 27,5 % - 869,36, less 365,12.
        {"the ceiling reached", "00000008", "5000", nullptr, "550.00|365.12", "1500.00|92.34", "1407.66|376.38"},
        {"the ceiling reached in the month already", "00000009", "6000", nullptr, "642.34|604.00", "1500.00|0.00",
         "1500.00|412.50"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        const QByteArray pccs = QStringLiteral("000%1").arg(++n).toLatin1();
        const QByteArray cpf = QStringLiteral("%1%1%1.444.444-44").arg(n).toLatin1();
        plano(c.salario, pccs.constData());
        servidor(c.id, "2010-03-01", cpf.constData());
        mensal(c.id, "05", "2019", "SIT", pccs.constData());
        if (c.demissao)
            exec(QStringLiteral("UPDATE SERVIDORES SET D_DEMISSAO = ? WHERE IDSERVIDOR = ?"),
                 {QDate::fromString(L(c.demissao), Qt::ISODate), L(c.id)});
    }
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) lancamento(c.id, "14", "2019", "300", "N", "C", "1500", 1, 1);
    ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
    auto valor = [&](const char* id, const char* mes, const char* evento, const char* colunas) {
        return linhas(QStringLiteral("SELECT %1 FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND ANO = '2019'"
                                     " AND IDEVENTO = ?").arg(L(colunas)),
                      {L(id), L(mes), L(evento)})
            .value(0);
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(valor(c.id, "05", "998", "N_VALOR") + QLatin1Char('|') + valor(c.id, "05", "999", "N_VALOR"), L(c.maio));
        // The month's switches.
        EXPECT_EQ(linhas(QStringLiteral("SELECT DESCONTA_INSS, DESCONTA_RPPS, DESCONTA_IRRF, LANCA_SALARIO FROM MENSAL"
                                        " WHERE IDSERVIDOR = ? AND MES = '14'"),
                         {L(c.id)}),
                  QStringList{L("S|N|S|N")});
        EXPECT_EQ(valor(c.id, "14", "998", "N_SALDO, N_VALOR"), L(c.inss));
        EXPECT_EQ(valor(c.id, "14", "999", "N_SALDO, N_VALOR"), L(c.irrf));
    }
    EXPECT_EQ(totais("00000007", "14", "2019"), L("1500.00|317.45|1182.55|ATIVO"));

    // A second complementary payroll of May takes off what May and the first withheld:
    // 4000 at 11 % less 385; tax on 1820 + 1295 + 500 - 55 = 3560, less 112,45.
    periodo("15", "2019", "ABERTA", "05", "2019", "05", "2019");
    ASSERT_EQ(roda("15", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    lancamento("00000007", "15", "2019", "300", "N", "C", "500", 1, 1);
    ASSERT_EQ(roda("15", "2019").desfecho, Desfecho::Concluido);
    EXPECT_EQ(valor("00000007", "15", "998", "N_SALDO, N_VALOR"), L("500.00|55.00"));
    EXPECT_EQ(valor("00000007", "15", "999", "N_SALDO, N_VALOR"), L("445.00|66.75"));
    // The first one calculated again stays as it was: each takes off the other.
    ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
    EXPECT_EQ(valor("00000007", "14", "998", "N_SALDO, N_VALOR"), L("1500.00|205.00"));
    EXPECT_EQ(valor("00000007", "14", "999", "N_SALDO, N_VALOR"), L("1295.00|112.45"));
}

// A thirteenth is withheld on once for the person, by the first of his bonds
// that pays one: a main bond without a thirteenth of its own lists no
// contribution or tax in that period, so its second bond's thirteenth would
// otherwise be paid gross.
TEST_F(ExecucaoFolha, AThirteenthIsTaxedWhenOnlyASecondBondPaysOne) {
    periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
    struct Caso {
        const char* nome;
        const char* decimoPrincipal;   // the main bond's DECIMO; its salary 3000, the second bond's 2500
        QStringList retido;            // bond|event|base|amount of the 998 and 999 rows
    };
    const Caso casos[] = {
        // INSS on 2500 at 9 %; tax on 2500 - 225 at 7,5 % - 142,80.
        {"the main bond without a thirteenth", "N",
         {L("segundo|998|2500.00|225.00"), L("segundo|999|2275.00|27.83")}},
        // 5500 at 11 %; tax on 5500 - 605 at 27,5 % - 869,36.
        {"both with a thirteenth, gathered by the main bond", "S",
         {L("principal|998|5500.00|605.00"), L("principal|999|4895.00|476.77")}},
    };
    int n = 0;
    for (const Caso& c : casos) {
        ++n;
        const QByteArray principal = QStringLiteral("0000%1001").arg(n).toLatin1();
        const QByteArray segundo = QStringLiteral("0000%1002").arg(n).toLatin1();
        const QByteArray cpf = QStringLiteral("%1%1%1.333.333-33").arg(n).toLatin1();
        servidor(principal.constData(), "2010-03-01", cpf.constData(), nullptr, "1", c.decimoPrincipal);
        servidor(segundo.constData(), "2016-03-01", cpf.constData(), principal.constData(), "1", "S");
        for (int mes = 1; mes <= 12; ++mes) {
            const QByteArray m = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')).toLatin1();
            mensal(principal.constData(), m.constData(), "2019", "SIT");
            mensal(segundo.constData(), m.constData(), "2019", "SI");
            lancamento(principal.constData(), m.constData(), "2019", "101", "S", "C", "3000");
            lancamento(segundo.constData(), m.constData(), "2019", "101", "S", "C", "2500");
        }
        mensal(principal.constData(), "13", "2019", "IT");
        mensal(segundo.constData(), "13", "2019", "I");
    }
    ASSERT_EQ(roda("13", "2019").desfecho, Desfecho::Concluido);
    n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++n;
        const QString principal = QStringLiteral("0000%1001").arg(n), segundo = QStringLiteral("0000%1002").arg(n);
        QStringList retido = linhas(QStringLiteral("SELECT IDSERVIDOR, IDEVENTO, N_SALDO, N_VALOR FROM FINANCEIRO WHERE"
                                                   " MES = '13' AND IDEVENTO IN ('998', '999') AND IDSERVIDOR IN (?, ?)"
                                                   " ORDER BY IDSERVIDOR, IDEVENTO"),
                                    {principal, segundo});
        retido.replaceInStrings(principal, QStringLiteral("principal")).replaceInStrings(segundo, QStringLiteral("segundo"));
        EXPECT_EQ(retido, c.retido);
    }
}

// A complementary payroll paying only a second bond: the person's main bond,
// without a row there, still says by its SEFIP month's switch whether he is
// exempt from the income tax; the second bond withholds in its place.
TEST_F(ExecucaoFolha, AComplementaryPayrollOfASecondBondKeepsThePersonsExemption) {
    exec(QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('300', 'RESCISÃO', 'C', 0)"));
    for (const char* e : {"998", "999"})
        exec(QStringLiteral("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES (?, '300')"), {L(e)});
    periodo("05", "2019");
    periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
    plano("3000", "0001");
    plano("2500", "0003");
    struct Caso {
        const char* nome;
        const char* principal;   // the main bond's May switches
        QStringList retido;      // the second bond's 998 and 999 in the complementary payroll: base|amount
    };
    const Caso casos[] = {
        // May: 5500 at 11 % = 605 on the main bond. 5500 + 5000 above the
        // ceiling: 642,34 - 605.
        {"the main bond's switch off: exempt", "SI", {L("998|5000.00|37.34")}},
        // May's tax on 3000 - 605 + 2500 = 4895, 476,77; 4895 + 5000 - 37,34 =
        // 9857,66 at 27,5 % - 869,36 = 1841,50, less 476,77.
        {"the main bond's switch on", "SIT", {L("998|5000.00|37.34"), L("999|4962.66|1364.73")}},
    };
    int n = 0;
    for (const Caso& c : casos) {
        ++n;
        const QByteArray principal = QStringLiteral("0000%1001").arg(n).toLatin1();
        const QByteArray segundo = QStringLiteral("0000%1002").arg(n).toLatin1();
        const QByteArray cpf = QStringLiteral("%1%1%1.333.333-33").arg(n).toLatin1();
        servidor(principal.constData(), "2010-03-01", cpf.constData());
        servidor(segundo.constData(), "2016-03-01", cpf.constData(), principal.constData());
        mensal(principal.constData(), "05", "2019", c.principal, "0001");
        mensal(segundo.constData(), "05", "2019", "SIT", "0003");
    }
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    for (n = 1; n <= int(std::size(casos)); ++n) {
        // The rescission is the second bond's alone.
        exec(QStringLiteral("DELETE FROM MENSAL WHERE MES = '14' AND IDSERVIDOR = ?"), {QStringLiteral("0000%1001").arg(n)});
        lancamento(QStringLiteral("0000%1002").arg(n).toLatin1().constData(), "14", "2019", "300", "N", "C", "5000", 1, 1);
    }
    ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
    n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++n;
        EXPECT_EQ(linhas(QStringLiteral("SELECT IDEVENTO, N_SALDO, N_VALOR FROM FINANCEIRO WHERE MES = '14'"
                                        " AND IDEVENTO IN ('998', '999') AND N_VALOR <> 0 AND IDSERVIDOR = ?"
                                        " ORDER BY IDEVENTO"),
                         {QStringLiteral("0000%1002").arg(n)}),
                  c.retido);
    }
}

// A thirteenth for someone away for the whole of the thirteenth's month: the
// months of the year he served count (the absence is no dismissal), and what
// was typed into the month away, not paid, is no base of it.
TEST_F(ExecucaoFolha, AThirteenthIsPaidToSomeoneAwayInItsMonth) {
    exec(QStringLiteral("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('200', '150')"));
    const struct {
        const char* mesSefip;
        const char* afastamento;
        const char* retorno;
    } casos[] = {
        {"12", "2019-11-20", "2020-02-01"},   // dated December, away from 20 November
        {"11", "2019-11-01", "2019-12-01"},   // dated November, away the whole of it
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mesSefip);
        exec(QStringLiteral("DELETE FROM FINANCEIRO"));
        exec(QStringLiteral("DELETE FROM MENSAL"));
        exec(QStringLiteral("DELETE FROM SUSTADO"));
        exec(QStringLiteral("DELETE FROM PARAMETROS"));
        exec(QStringLiteral("DELETE FROM SERVIDORES"));
        periodo("13", "2019", "ABERTA", "12", "2019", c.mesSefip, "2019");
        servidor("00000001", "2010-03-01", "111.111.111-11", nullptr, "1", "S");
        const int away = QByteArray(c.mesSefip).toInt();
        for (int mes = 1; mes <= away; ++mes) {
            const QByteArray m = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')).toLatin1();
            mensal("00000001", m.constData(), "2019", "SI");
            lancamento("00000001", m.constData(), "2019", "101", "S", "C", mes == away ? "0" : "3000");
        }
        const QByteArray ultimo = QByteArray(c.mesSefip);
        exec(QStringLiteral("UPDATE MENSAL SET SITUACAO = 'SUSTADO' WHERE MES = ?"), {QString::fromLatin1(ultimo)});
        // Typed into the month away, kept and never paid.
        lancamento("00000001", ultimo.constData(), "2019", "150", "N", "C", "400");
        exec(QStringLiteral("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES"
                            " ('00000001', '01', ?, ?)"),
             {QDate::fromString(QString::fromLatin1(c.afastamento), Qt::ISODate),
              QDate::fromString(QString::fromLatin1(c.retorno), Qt::ISODate)});
        mensal("00000001", "13", "2019", "I");
        roda("13", "2019");
        // Paid, for the months served: the month away is not one of them.
        EXPECT_EQ(eventos("00000001", "13", "2019"), (QStringList{L("200|2750.00|11 - 1/12"), L("998|247.50|9,00%")}));
        EXPECT_EQ(totais("00000001", "13", "2019"), L("2750.00|247.50|2502.50|ATIVO"));
    }
}

// Six months on leave, 01/06 up to the day before 01/12: the thirteenth pays
// the six months served, not the whole year.
TEST_F(ExecucaoFolha, TheThirteenthLeavesOutTheMonthsAway) {
    periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
    servidor("00000001", "2010-03-01", "111.111.111-11", nullptr, "1", "S");
    for (int mes = 1; mes <= 12; ++mes) {
        const QByteArray m = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')).toLatin1();
        const bool afastado = mes >= 6 && mes <= 11;
        mensal("00000001", m.constData(), "2019", "SI");
        if (afastado) exec(QStringLiteral("UPDATE MENSAL SET SITUACAO = 'SUSTADO' WHERE MES = ?"), {QString::fromLatin1(m)});
        lancamento("00000001", m.constData(), "2019", "101", "S", "C", afastado ? "0" : "3000");
    }
    exec(QStringLiteral("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES"
                        " ('00000001', '01', '2019-06-01', '2019-12-01')"));
    mensal("00000001", "13", "2019", "I");
    ASSERT_EQ(roda("13", "2019").desfecho, Desfecho::Concluido);
    EXPECT_EQ(eventos("00000001", "13", "2019"), (QStringList{L("200|1500.00|06 - 1/12"), L("998|120.00|8,00%")}));
    EXPECT_EQ(totais("00000001", "13", "2019"), L("1500.00|120.00|1380.00|ATIVO"));
}

// The dismissal day is the bond's last and is worked: a dismissal on the 1st
// pays one day, and a rescission typed into its month is paid with it.
TEST_F(ExecucaoFolha, ADismissalOnTheFirstPaysItsDay) {
    plano("3000");
    const struct {
        const char* mes;
        const char* demissao;
        bool comercial;
        const char* salario;
        const char* totais;
    } casos[] = {
        {"03", "2019-03-01", true, "101|100.00|01", "1600.00|8.00|1592.00|ATIVO"},     // 3000 / 30
        {"03", "2019-03-01", false, "101|96.77|01", "1596.77|7.74|1589.03|ATIVO"},     // 3000 / 31
        {"02", "2019-02-01", true, "101|100.00|01", "1600.00|8.00|1592.00|ATIVO"},
        {"02", "2019-02-01", false, "101|107.14|01", "1607.14|8.57|1598.57|ATIVO"},    // 3000 / 28
        // On the month's last day: the whole month.
        {"02", "2019-02-28", true, "101|3000.00|30", "4500.00|330.00|4170.00|ATIVO"},
        {"03", "2019-03-31", true, "101|3000.00|30", "4500.00|330.00|4170.00|ATIVO"},
        {"03", "2019-03-31", false, "101|3000.00|31", "4500.00|330.00|4170.00|ATIVO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.demissao) + (c.comercial ? " commercial" : " calendar"));
        for (const char* t : {"FINANCEIRO", "MENSAL", "PARAMETROS", "SERVIDORES"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        periodo(c.mes, "2019");
        servidor("00000001", "2010-03-01");
        exec(QStringLiteral("UPDATE SERVIDORES SET D_DEMISSAO = ?"),
             {QDate::fromString(QString::fromLatin1(c.demissao), Qt::ISODate)});
        mensal("00000001", c.mes, "2019", "SI");
        lancamento("00000001", c.mes, "2019", "300", "N", "C", "1500");   // the rescission
        folha::OpcoesFolha o = opcoes(c.mes, "2019");
        o.mesComercial = c.comercial;
        const folha::RelatorioFolha r = folha::ExecutaFolha(conexao(), o);
        ASSERT_EQ(r.desfecho, Desfecho::Concluido) << qPrintable(r.mensagem);
        EXPECT_FALSE(r.avisos().contains(L("não pagos"))) << qPrintable(r.avisos());
        const QStringList ev = eventos("00000001", c.mes, "2019");
        EXPECT_EQ(ev.value(0), L(c.salario));
        EXPECT_EQ(totais("00000001", c.mes, "2019"), L(c.totais));
    }
}

// December's salary cut to fifteen days: the thirteenth takes the month's
// whole pay when the calculation cut it, and a salary typed by hand as typed,
// since the clerk's row says nothing of the pay it was cut from.
TEST_F(ExecucaoFolha, TheThirteenthTakesATypedSalaryAsTyped) {
    plano("3000");
    periodo("12", "2019");
    periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
    servidor("00000001", "2010-03-01", "111.111.111-11", nullptr, "1", "S");
    mensal("00000001", "12", "2019", "");
    mensal("00000001", "13", "2019", "");
    const struct {
        const char* automatica;
        const char* percentual;
        const char* decimo;
    } casos[] = {{"S", "100", "200|3000.00|12-1/12"}, {"N", "0", "200|1500.00|12-1/12"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.automatica);
        exec(QStringLiteral("DELETE FROM FINANCEIRO"));
        lancamento("00000001", "12", "2019", "101", c.automatica, "C", "1500");
        exec(QStringLiteral("UPDATE FINANCEIRO SET REFERENCIA = '15', N_PERCENTUAL = ?, D_DATA = '2019-12-31'"),
             {Decimal::parse(QString::fromLatin1(c.percentual))});
        roda("13", "2019");
        EXPECT_EQ(eventos("00000001", "13", "2019"), QStringList{L(c.decimo)});
    }
}

TEST_F(ExecucaoFolha, AnActiveSalaryWithoutAReferenceIsNamed) {
    periodo("03", "2019");
    exec(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0041', 'PLANO')"));
    exec(QStringLiteral("INSERT INTO CLASSES (IDPCCS, IDCLASSE, CLASSE, I_ANO_INICIAL, I_ANO_FINAL) VALUES"
                        " ('0041', '0001', 'A', 0, 99)"));
    exec(QStringLiteral("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, N_VALOR, D_DATA) VALUES"
                        " ('0041', '0001', '0001', 1041, '2019-07-01')"));
    servidor("00000041", "2019-03-01");
    servidor("00000042", "2019-03-01", "222.222.222-22");
    mensal("00000041", "03", "2019", "S", "0041");
    mensal("00000042", "03", "2019", "", "0041");   // no salary switched on: nothing to say
    folha::RelatorioFolha r = roda("03", "2019");
    EXPECT_EQ(r.semReferencia, QStringList{L("00000041")});
    EXPECT_TRUE(r.avisos().contains(
        L("Servidores ativos com salário 0,00, sem referência salarial em vigor no período: 00000041.")))
        << qPrintable(r.avisos());
    exec(QStringLiteral("UPDATE REFERENCIAS SET D_DATA = '2019-03-01'"));
    r = roda("03", "2019");
    EXPECT_TRUE(r.semReferencia.isEmpty());
    EXPECT_EQ(totais("00000041", "03", "2019"), L("1041.00|0.00|1041.00|ATIVO"));
}

// Every column of the employee's rows, by name.
std::map<QString, QString> colunas(db::Connection& c, const QString& sql) {
    db::Transaction t(c);
    db::Statement s(t, sql);
    s.execute();
    std::map<QString, QString> out;
    int linha = 0;
    while (s.next()) {
        ++linha;
        for (int i = 1; i <= s.columnCount(); ++i)
            out[QString::number(linha) + QLatin1Char('.') + s.columnName(i)] = s.text(i);
    }
    return out;
}

TEST_F(ExecucaoFolha, SecondRunSameRowsAndNoOtherColumnsTouched) {
    periodo("06", "2019");
    plano("3000");
    servidor("00000001", "2010-03-01");
    mensal("00000001", "06", "2019", "SIT", "0001", "2");
    exec(QStringLiteral("UPDATE MENSAL SET IDCARGO = '0001', TIPOBENEFICIO = 'X', FGTS = 'S', D_SITUACAO = '2019-01-01'"));
    lancamento("00000001", "06", "2019", "150", "N", "C", "80", 2, 5, 1);
    const auto mensalAntes = colunas(conexao(), QStringLiteral("SELECT * FROM MENSAL"));
    const auto manualAntes = colunas(conexao(), QStringLiteral("SELECT * FROM FINANCEIRO WHERE IDEVENTO = '150'"));

    roda("06", "2019");
    const QStringList primeira = linhas(QStringLiteral("SELECT * FROM FINANCEIRO ORDER BY IDEVENTO"));
    const auto mensalDepois = colunas(conexao(), QStringLiteral("SELECT * FROM MENSAL"));
    const QSet<QString> escritas = {L("1.SITUACAO"), L("1.N_INSS_ALIQUOTA"), L("1.N_RPPS_ALIQUOTA"), L("1.N_INSS_ACIMA"),
                                    L("1.N_RPPS_ACIMA"), L("1.N_BRUTO"), L("1.N_DESCONTOS"), L("1.N_LIQUIDO"),
                                    L("1.I_DIASMATERNIDADE"), L("1.N_VLRMATERNIDADE"), L("1.I_DIASTRABALHADOS")};
    for (const auto& [coluna, valor] : mensalAntes)
        if (!escritas.contains(coluna)) {
            EXPECT_EQ(mensalDepois.at(coluna), valor) << qPrintable(coluna);
        }
    EXPECT_EQ(colunas(conexao(), QStringLiteral("SELECT * FROM FINANCEIRO WHERE IDEVENTO = '150'")), manualAntes);
    // The days worked it counted, for a later run to tell whether June still pays him so.
    EXPECT_EQ(mensalDepois.at(L("1.I_DIASTRABALHADOS")), L("30"));
    // 3000 / 30 x 2 absences (June has 30 days); INSS on 2800 at 9 %; tax on 2548.
    EXPECT_EQ(eventos("00000001", "06", "2019"),
              (QStringList{L("101|3000.00|30"), L("150|80.00|"), L("898|0.00|"), L("991|200.00|2,00"),
                           L("998|252.00|9,00%"), L("999|48.30|7,50%")}));

    roda("06", "2019");
    EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM FINANCEIRO ORDER BY IDEVENTO")), primeira);
    EXPECT_EQ(colunas(conexao(), QStringLiteral("SELECT * FROM MENSAL")), mensalDepois);
}

TEST_F(ExecucaoFolha, StopBetweenEmployeesKeepsTheFinishedOnes) {
    periodo("06", "2019");
    plano("3000");
    for (const char* id : {"00000001", "00000002", "00000003"}) {
        servidor(id, "2010-03-01");
        mensal(id, "06", "2019", "S");
    }
    folha::OpcoesFolha o = opcoes("06", "2019");
    int vistos = 0;
    o.progresso = [&](folha::Etapa, int feito, int) { vistos = feito; };
    o.interromper = [&] { return vistos >= 1; };
    const folha::RelatorioFolha r = folha::ExecutaFolha(conexao(), o);
    EXPECT_EQ(r.desfecho, Desfecho::Interrompido);
    EXPECT_EQ(r.calculados, 1);
    EXPECT_EQ(linhas(QStringLiteral("SELECT DISTINCT IDSERVIDOR FROM FINANCEIRO")), QStringList{L("00000001")});
}

// ---------------------------------------------------------------- generation

class Geracao : public FolhaFixture {
protected:
    // Paid a salary, so that a month charges the instalments it holds.
    void SetUp() override {
        plano("3000");
        periodo("01", "2019");
        periodo("02", "2019", "ABERTA", "01", "2019");
        servidor("00000001", "2010-03-01");
        servidor("00000002", "2010-03-01", "222.222.222-22");
        mensal("00000001", "01", "2019", "SFIRT", "0001", "3");
        mensal("00000002", "01", "2019", "S");
        exec(QStringLiteral("UPDATE MENSAL SET TIPOBENEFICIO = 'APOSENTADO', SITUACAOFUNCIONAL = 'EFETIVO',"
                            " D_OPCAOFGTS = '2010-03-01', N_BRUTO = NULL, D_SITUACAO = NULL, DECIMO_ANIV = 'S'"
                            " WHERE IDSERVIDOR = '00000001'"));
    }
    QString mensalDe(const char* id, const char* mes, const char* ano) {
        return linhas(QStringLiteral("SELECT N_FALTAS, LANCA_SALARIO, LANCA_FUNCAO, DECIMO_ANIV, DESCONTA_INSS,"
                                     " DESCONTA_RPPS, DESCONTA_IRRF, TIPOBENEFICIO, SITUACAOFUNCIONAL, D_OPCAOFGTS,"
                                     " D_SITUACAO FROM MENSAL WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"),
                      {QString::fromLatin1(id), QString::fromLatin1(mes), QString::fromLatin1(ano)})
            .value(0);
    }
};

TEST_F(Geracao, MonthlyCarriesRowsAndAdvancesInstalments) {
    struct Caso {
        const char* evento;
        std::optional<int> prazo, prazoT;
        const char* carregado;   // nullptr: not carried
    } casos[] = {
        {"150", 3, 5, "4|5"},        {"151", 5, 5, nullptr},     {"152", 999, 999, "999|999"},
        {"153", 999, 12, "1000|12"}, {"154", 6, 5, "7|5"},       {"155", std::nullopt, std::nullopt, nullptr},
    };
    for (const Caso& c : casos) lancamento("00000001", "01", "2019", c.evento, "N", "D", "10", c.prazo, c.prazoT, 4);
    const folha::RelatorioFolha r = roda("02", "2019", Processamento::Mensal);
    ASSERT_EQ(r.desfecho, Desfecho::Concluido) << qPrintable(r.mensagem);
    EXPECT_EQ(r.periodosGerados, 2);
    EXPECT_EQ(r.lancamentosGerados, 4);
    EXPECT_EQ(r.calculados, 2);
    for (const Caso& c : casos) {
        const QStringList l = linhas(QStringLiteral("SELECT I_PRAZO, I_PRAZOT FROM FINANCEIRO WHERE MES = '02' AND IDEVENTO = ?"),
                                     {QString::fromLatin1(c.evento)});
        EXPECT_EQ(l, c.carregado ? QStringList{QString::fromLatin1(c.carregado)} : QStringList{}) << c.evento;
    }
    // Carried rows keep their priority; the period row its status columns, absences go.
    EXPECT_EQ(linhas(QStringLiteral("SELECT DISTINCT PRIORIDADE, D_DATA FROM FINANCEIRO WHERE MES = '02' AND IDEVENTO LIKE '15%'")),
              QStringList{L("4|2019-01-31")});
    EXPECT_EQ(mensalDe("00000001", "02", "2019"), L("0.00|S|S|S|S|S|S|APOSENTADO|EFETIVO|2010-03-01|"));
    // The calculation followed: the salary rows are there.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM FINANCEIRO WHERE MES = '02' AND IDEVENTO = '101'")),
              QStringList{L("2")});
    // A second generation into the same period is refused.
    EXPECT_EQ(roda("02", "2019", Processamento::Mensal).desfecho, Desfecho::DestinoExistente);
}

TEST_F(Geracao, ThirteenthAndComplementaryTurnSwitchesOff) {
    periodo("13", "2019", "ABERTA", "01", "2019", "12", "2019");
    periodo("14", "2019", "ABERTA", "01", "2019", "12", "2019");
    lancamento("00000001", "01", "2019", "150", "N", "D", "10");
    EXPECT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    EXPECT_EQ(mensalDe("00000001", "13", "2019"), L("0.00|N|N|N|S|S|S|APOSENTADO|EFETIVO|2010-03-01|"));
    EXPECT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    // The run that ends the generation gives the complementary payroll's row
    // the tax switches of the month it stands for: December is not generated,
    // so January's, the latest month before it.
    EXPECT_EQ(mensalDe("00000001", "14", "2019"), L("0.00|N|N|N|S|S|S|APOSENTADO|EFETIVO|2010-03-01|"));
    // Nothing carried, nothing paid or withheld.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM FINANCEIRO WHERE MES IN ('13', '14')"
                                    " AND (IDEVENTO = '150' OR N_VALOR <> 0)")),
              QStringList{L("0")});
}

TEST_F(Geracao, TargetEventsKeptAndCounted) {
    lancamento("00000001", "01", "2019", "150", "N", "D", "10");
    lancamento("00000001", "02", "2019", "150", "N", "D", "25", 1, 3);
    const folha::RelatorioFolha r = roda("02", "2019", Processamento::Mensal);
    EXPECT_EQ(r.lancamentosExistentes, 1);
    EXPECT_TRUE(r.avisos().contains(L("1")));
    EXPECT_EQ(linhas(QStringLiteral("SELECT N_VALOR, I_PRAZO FROM FINANCEIRO WHERE MES = '02' AND IDEVENTO = '150'")),
              QStringList{L("25.00|1")});
}

TEST_F(Geracao, RefusalsAndFailuresWriteNothing) {
    periodo("03", "2019", "ABERTA", "12", "2018");
    folha::RelatorioFolha r = roda("03", "2019", Processamento::Mensal);
    EXPECT_EQ(r.desfecho, Desfecho::OrigemInexistente);
    EXPECT_EQ(r.mensagem, L("Atenção, procedimento cancelado! Folha Informação não existe!"));
    mensal("00000001", "02", "2019", "S");
    r = roda("02", "2019", Processamento::Mensal);
    EXPECT_EQ(r.desfecho, Desfecho::DestinoExistente);
    EXPECT_EQ(r.mensagem, L("Atenção, procedimento cancelado! Folha Atual já existe!"));
    exec(QStringLiteral("DELETE FROM MENSAL WHERE MES = '02'"));

    lancamento("00000001", "01", "2019", "150", "N", "D", "10");
    exec(QStringLiteral("CREATE EXCEPTION E_RECUSA 'recusado'"));
    exec(QStringLiteral("CREATE TRIGGER T_RECUSA FOR MENSAL BEFORE INSERT AS BEGIN"
                        " IF (NEW.IDSERVIDOR = '00000002' AND NEW.MES = '02') THEN EXCEPTION E_RECUSA; END"));
    r = roda("02", "2019", Processamento::Mensal);
    EXPECT_EQ(r.desfecho, Desfecho::Falha);
    EXPECT_FALSE(r.mensagem.isEmpty());
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MENSAL WHERE MES = '02'")), QStringList{L("0")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM FINANCEIRO WHERE MES = '02'")), QStringList{L("0")});
}

TEST_F(Geracao, MonthlyPayrollsFollowTheirSourceInOrder) {
    for (const char* mes : {"03", "04", "05"}) periodo(mes, "2019", "ABERTA", "01", "2019");
    periodo("13", "2019", "ABERTA", "01", "2019", "12", "2019");
    periodo("14", "2019", "ABERTA", "01", "2019", "12", "2019");
    lancamento("00000001", "01", "2019", "150", "N", "D", "10", 3, 5);   // a loan at its third of five instalments
    const QString prazos = QStringLiteral("SELECT MES, IDSERVIDOR, IDEVENTO, I_PRAZO, I_PRAZOT FROM FINANCEIRO"
                                          " ORDER BY ANO, MES, IDSERVIDOR, IDEVENTO");
    const QString folhas = QStringLiteral("SELECT MES, COUNT(*) FROM MENSAL GROUP BY MES ORDER BY MES");
    const char* const ordem = ", para que as parcelas não sejam descontadas duas vezes.";
    struct Caso {
        const char* mes;
        const char* origem;        // Mês Informação of the target
        Processamento tipo;
        Desfecho desfecho;
        const char* mensagem;      // after "Atenção, procedimento cancelado! "
        const char* antes = nullptr;
    } casos[] = {
        // 02 skipped: nothing was generated after the source yet.
        {"03", "01", Processamento::Mensal, Desfecho::Concluido, nullptr},
        {"02", "01", Processamento::Mensal, Desfecho::ForaDeOrdem,
         "A folha 03/2019 já foi gerada a partir de 01/2019; exclua antes a folha 03/2019 e gere os meses em ordem,"
         " cada um a partir do anterior (02/2019 a partir de 01/2019)"},
        {"03", "01", Processamento::Mensal, Desfecho::DestinoExistente, "Folha Atual já existe!"},
        {"04", "01", Processamento::Mensal, Desfecho::ForaDeOrdem,
         "A folha 03/2019 já foi gerada a partir de 01/2019; informe 03/2019 como Mês/Ano Informação de 04/2019 e"
         " gere a folha a partir dela"},
        {"04", "03", Processamento::Mensal, Desfecho::Concluido, nullptr},
        {"05", "01", Processamento::Mensal, Desfecho::ForaDeOrdem,
         "As folhas 03/2019 e 04/2019, posteriores a 01/2019, já foram geradas; informe 04/2019 como Mês/Ano"
         " Informação de 05/2019 e gere a folha a partir dela"},
        {"02", "01", Processamento::Mensal, Desfecho::ForaDeOrdem,
         "As folhas 03/2019 e 04/2019, posteriores a 01/2019, já foram geradas; exclua antes as folhas 03/2019 e"
         " 04/2019 e gere os meses em ordem, cada um a partir do anterior (02/2019 a partir de 01/2019)"},
        {"05", "03", Processamento::Mensal, Desfecho::ForaDeOrdem,
         "A folha 04/2019, posterior a 03/2019, já foi gerada; informe 04/2019 como Mês/Ano Informação de 05/2019 e"
         " gere a folha a partir dela",
         "UPDATE PARAMETROS SET MES_INFORMACAO = '02' WHERE MES = '04'"},
        // Never from a later month.
        {"02", "04", Processamento::Mensal, Desfecho::ForaDeOrdem,
         "A Folha Informação 04/2019 é posterior à folha 02/2019; exclua antes as folhas 03/2019 e 04/2019 e gere"
         " 02/2019 a partir de 01/2019, cada mês a partir do anterior"},
        // The thirteenth and complementary payrolls carry no instalment.
        {"13", "01", Processamento::Decimo, Desfecho::Concluido, nullptr},
        {"14", "01", Processamento::Complementar, Desfecho::Concluido, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.mes) + " <- " + c.origem);
        if (c.antes) exec(QString::fromUtf8(c.antes));
        exec(QStringLiteral("UPDATE PARAMETROS SET MES_INFORMACAO = ? WHERE MES = ?"),
             {QString::fromLatin1(c.origem), QString::fromLatin1(c.mes)});
        const QStringList prazosAntes = linhas(prazos), folhasAntes = linhas(folhas);
        const folha::RelatorioFolha r = roda(c.mes, "2019", c.tipo);
        ASSERT_EQ(r.desfecho, c.desfecho) << qPrintable(r.mensagem);
        if (c.desfecho == Desfecho::Concluido) continue;
        const QString esperada = L("Atenção, procedimento cancelado! ") + L(c.mensagem) +
                                 (c.desfecho == Desfecho::ForaDeOrdem ? L(ordem) : QString());
        EXPECT_EQ(r.mensagem, esperada);
        // Refused: no period row, no event and no instalment moved anywhere.
        EXPECT_EQ(linhas(prazos), prazosAntes);
        EXPECT_EQ(linhas(folhas), folhasAntes);
    }
    // The loan went on one instalment a month, each charged once.
    EXPECT_EQ(linhas(QStringLiteral("SELECT MES, I_PRAZO, I_PRAZOT FROM FINANCEIRO WHERE IDEVENTO = '150' ORDER BY MES")),
              (QStringList{L("01|3|5"), L("03|4|5"), L("04|5|5")}));
}

// 05 holds a loan at 3/6. 07 from 05 skips June, which is no harm; June from
// July, or anything from July while June exists, would charge an instalment twice.
TEST_F(Geracao, AMonthIsNeverGeneratedFromALaterOne) {
    periodo("05", "2019");
    periodo("06", "2019", "ABERTA", "07", "2019");
    periodo("07", "2019", "ABERTA", "05", "2019");
    periodo("08", "2019", "ABERTA", "07", "2019");
    periodo("12", "2019");
    periodo("01", "2020", "ABERTA", "12", "2019");
    mensal("00000001", "05", "2019", "S");
    lancamento("00000001", "05", "2019", "301", "N", "D", "50", 3, 6);
    const QString parcelas = QStringLiteral("SELECT MES, I_PRAZO FROM FINANCEIRO WHERE IDEVENTO = '301' ORDER BY ANO, MES");

    ASSERT_EQ(roda("07", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    const QStringList antes = linhas(parcelas);
    const folha::RelatorioFolha r = roda("06", "2019", Processamento::Mensal);
    EXPECT_EQ(r.desfecho, Desfecho::ForaDeOrdem);
    EXPECT_EQ(r.mensagem, L("Atenção, procedimento cancelado! A Folha Informação 07/2019 é posterior à folha 06/2019;"
                            " exclua antes a folha 07/2019 e gere 06/2019 a partir de 05/2019, cada mês a partir do"
                            " anterior, para que as parcelas não sejam descontadas duas vezes."));
    EXPECT_EQ(linhas(parcelas), antes);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MENSAL WHERE MES = '06'")), QStringList{L("0")});
    ASSERT_EQ(roda("08", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    EXPECT_EQ(linhas(parcelas), (QStringList{L("05|3"), L("07|4"), L("08|5")}));

    // December to January follows in order.
    mensal("00000002", "12", "2019", "S");
    EXPECT_EQ(roda("01", "2020", Processamento::Mensal).desfecho, Desfecho::Concluido);
}

// 05 holds a loan at 3/6, 06 was generated from 05 and 07 from 06, and 07
// is closed. June deleted could not come back (07 stands after 05, and a
// closed month is never deleted): the deletion is refused, naming 07, and
// writes nothing. The way back is the last month first, each month generated
// again from the one before.
TEST_F(Geracao, AMonthALaterOneWasGeneratedFromIsKept) {
    periodo("05", "2019");
    periodo("06", "2019", "ABERTA", "05", "2019");
    periodo("07", "2019", "ABERTA", "06", "2019");
    periodo("08", "2019", "ABERTA", "07", "2019");   // typed in ahead, not generated yet
    periodo("13", "2019", "ABERTA", "06", "2019", "12", "2019");
    mensal("00000001", "05", "2019", "S");
    mensal("00000002", "05", "2019", "S");
    lancamento("00000001", "05", "2019", "301", "N", "D", "50", 3, 6);
    ASSERT_EQ(roda("06", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("07", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    exec(QStringLiteral("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = '07'"));
    const QString todas = QStringLiteral(
        "SELECT 'F', MES, IDSERVIDOR, IDEVENTO, N_VALOR, I_PRAZO, I_PRAZOT FROM FINANCEIRO WHERE MES IN ('06', '07')"
        " UNION ALL SELECT 'M', MES, IDSERVIDOR, SITUACAO, N_BRUTO, N_LIQUIDO, NULL FROM MENSAL WHERE MES IN ('06', '07')"
        " ORDER BY 1, 2, 3, 4");
    const QStringList antes = linhas(todas);
    ASSERT_EQ(antes.filter(QRegularExpression(QStringLiteral("^M\\|0[67]\\|"))).size(), 4);
    const QString parcelas = QStringLiteral("SELECT MES, I_PRAZO FROM FINANCEIRO WHERE IDEVENTO = '301' ORDER BY MES");
    EXPECT_EQ(linhas(parcelas), (QStringList{L("05|3"), L("06|4"), L("07|5")}));

    const QString recusa = L("Atenção, procedimento cancelado! A folha 07/2019 foi gerada a partir de 06/2019 e ainda"
                             " tem servidores; exclua antes a folha 07/2019, para que 06/2019 possa ser gerada"
                             " novamente. Nada foi excluído.");
    for (const char* situacao : {"FECHADA", "ABERTA"}) {
        SCOPED_TRACE(situacao);
        exec(QStringLiteral("UPDATE PARAMETROS SET SITUACAO = ? WHERE MES = '07'"), {L(situacao)});
        const procedimentos::ResultadoExclusaoFolha r = procedimentos::ExcluiFolha(conexao(), L("06"), L("2019"), eventosSistema(), false, 1);
        EXPECT_EQ(r.desfecho, procedimentos::Desfecho::FolhaGeradaDela);
        EXPECT_EQ(procedimentos::MensagemExclusaoFolha(r), recusa);
        EXPECT_EQ(r.lancamentos + r.periodos, 0);
        EXPECT_EQ(linhas(todas), antes);
    }

    // The last month first: 07 goes (08, typed in ahead without employees,
    // does not hold it), then 06, and both come back with the loan where it was.
    using procedimentos::ExcluiFolha;
    ASSERT_EQ(ExcluiFolha(conexao(), L("07"), L("2019"), eventosSistema(), false, 1).desfecho, procedimentos::Desfecho::Concluido);
    ASSERT_EQ(ExcluiFolha(conexao(), L("06"), L("2019"), eventosSistema(), false, 1).desfecho, procedimentos::Desfecho::Concluido);
    ASSERT_EQ(roda("06", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("07", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    EXPECT_EQ(linhas(parcelas), (QStringList{L("05|3"), L("06|4"), L("07|5")}));
    EXPECT_EQ(linhas(todas), antes);
}

// The thirteenth's and a complementary payroll carry no instalment and have
// the monthly switches off: January generated from one of them would drop
// every loan of December and pay no salary. It is refused, writing nothing.
TEST_F(Geracao, AMonthlyPayrollIsGeneratedFromAMonthlyOne) {
    periodo("12", "2019");
    periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
    periodo("14", "2019", "ABERTA", "12", "2019", "12", "2019");
    periodo("01", "2020");
    mensal("00000001", "12", "2019", "S");
    lancamento("00000001", "12", "2019", "301", "N", "D", "50", 3, 12);
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    const QString janeiro = QStringLiteral("SELECT COUNT(*) FROM MENSAL WHERE MES = '01' AND ANO = '2020'");
    for (const char* origem : {"13", "14"}) {
        SCOPED_TRACE(origem);
        exec(QStringLiteral("UPDATE PARAMETROS SET MES_INFORMACAO = ?, ANO_INFORMACAO = '2019' WHERE MES = '01' AND"
                            " ANO = '2020'"),
             {QString::fromLatin1(origem)});
        const folha::RelatorioFolha r = roda("01", "2020", Processamento::Mensal);
        EXPECT_EQ(r.desfecho, Desfecho::ForaDeOrdem);
        EXPECT_EQ(r.mensagem, L("Atenção, procedimento cancelado! A Folha Informação %1/2019 não é uma folha mensal;"
                                " gere 01/2020 a partir de 12/2019, para que as parcelas e os lançamentos do mês"
                                " continuem.")
                                  .arg(QString::fromLatin1(origem)));
        EXPECT_EQ(linhas(janeiro), QStringList{L("0")});
    }
    exec(QStringLiteral("UPDATE PARAMETROS SET MES_INFORMACAO = '12' WHERE MES = '01' AND ANO = '2020'"));
    ASSERT_EQ(roda("01", "2020", Processamento::Mensal).desfecho, Desfecho::Concluido);
    EXPECT_EQ(linhas(QStringLiteral("SELECT I_PRAZO FROM FINANCEIRO WHERE MES = '01' AND ANO = '2020' AND IDEVENTO = '301'")),
              QStringList{L("4")});
}

TEST_F(Geracao, StopWithinTheGenerationRollsItBack) {
    folha::OpcoesFolha o = opcoes("02", "2019", Processamento::Mensal);
    o.interromper = [] { return true; };
    EXPECT_EQ(folha::ExecutaFolha(conexao(), o).desfecho, Desfecho::Interrompido);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MENSAL WHERE MES = '02'")), QStringList{L("0")});
}

}  // namespace

}  // namespace test_ExecucaoFolha
