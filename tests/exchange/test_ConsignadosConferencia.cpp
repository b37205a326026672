// A consignment file is applied only on the period it was checked on: when
// another station changed the period's consignments (or their events) between
// the check of a file and its application, the application is refused and the
// period keeps what the other station left, whole.
#include <gtest/gtest.h>

#include <QDate>
#include <array>
#include <barrier>
#include <chrono>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <thread>

#include "exchange/Consignados.h"
#include "exchange/EventosConsignados.h"
#include "payroll/ExecucaoFolha.h"
#include "platform/text/CsvSheet.h"
#include "support/fixtures/FolhaDatabase.h"

namespace test_ConsignadosConferencia {

namespace {

using namespace consignados;

QString L(const char* s) { return QString::fromUtf8(s); }

const Bases kBases{{140, 160, 170, 180, 190, 200}};
const Periodo kPeriodo{L("02"), L("2019"), QDate(2019, 2, 1)};
const QString kAlterados = L("Atenção, procedimento cancelado! Os consignados de 02/2019 foram alterados em outra "
                             "estação depois da conferência do arquivo; importe-o novamente. Nada foi alterado.");

// Two complete files of 02/2019 with nothing in common: A's loans are of
// employees 1 and 2, B's of 3 and 4 (B's second loan of 3 is rejected, its
// key held by a posting of an event not consigned).
const QByteArray kCabecalho = "MATRICULA;MES;ANO;BANCO;PRAZO;TOTAL;VALOR;CPF\r\n";
const QByteArray kArquivoA = kCabecalho + "1;02;2019;001;3;10;150,00;11111111111\r\n"
                                          "1;02;2019;104;1;24;80,50;11111111111\r\n"
                                          "2;02;2019;001;5;5;10,00;22222222222\r\n";
const QByteArray kArquivoB = kCabecalho + "3;02;2019;237;2;12;300,00;33333333333\r\n"
                                          "3;02;2019;237;1;6;45,00;33333333333\r\n"
                                          "4;02;2019;655;7;48;99,99;44444444444\r\n";

// The period's consigned postings, their count and total, and its rejected rows.
struct Mes {
    QStringList lancamentos, rejeitadas;
    QString total;
    bool operator==(const Mes&) const = default;
};
void PrintTo(const Mes& m, std::ostream* os) {
    *os << "total " << m.total.toStdString() << "; " << m.lancamentos.join(L(", ")).toStdString() << "; rejeitadas "
        << m.rejeitadas.join(L(", ")).toStdString();
}

class ConsignadosConferencia : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db_ = new fixtures::FolhaDatabase;
        fixtures::FolhaOpcoes o;
        o.servidores = 4;
        o.mes = L("02");
        fixtures::PreencheFolha(db_->connection(), o);
        CadastraEventos(db_->connection(), kBases);
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    void SetUp() override { recomeca(); }

    // The period as each case starts it: one consigned posting and one
    // rejected row of an earlier import, and a posting of an event not
    // consigned that holds the key 00000003/172.
    static void recomeca() {
        exec(L("DELETE FROM FINANCEIRO WHERE MES = '02' AND ANO = '2019' AND IDEVENTO BETWEEN '141' AND '210'"));
        exec(L("DELETE FROM RUBRI_CONSIGNADOS"));
        exec(L("UPDATE EVENTOS SET CONSIGNADO = 'S', PRIORIDADE = 0 WHERE IDEVENTO BETWEEN '141' AND '210'"));
        exec(L("UPDATE EVENTOS SET CONSIGNADO = 'N' WHERE IDEVENTO = '172'"));
        exec(L("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR) VALUES ('00000003', '02', '2019',"
               " '145', 'D', 9.99)"));
        exec(L("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR) VALUES ('00000003', '02', '2019',"
               " '172', 'D', 7)"));
        exec(L("INSERT INTO RUBRI_CONSIGNADOS (I_IDSERVIDOR, I_MES, I_ANO, I_IDEVENTO, N_VALOR, CPF) VALUES (4, 2, 2019,"
               " 141, 1, 'x')"));
    }
    static void exec(const QString& sql) { db_->connection().execute(sql); }
    static Mes mes() {
        db::Connection& c = db_->connection();
        const QString consignados = L(" FROM FINANCEIRO A JOIN EVENTOS B ON A.IDEVENTO = B.IDEVENTO WHERE A.MES = '02'"
                                      " AND A.ANO = '2019' AND B.CONSIGNADO = 'S'");
        return {fixtures::linhas(c, L("SELECT A.IDSERVIDOR, A.IDEVENTO, A.N_VALOR, A.I_PRAZO, A.I_PRAZOT, A.PRIORIDADE") +
                                        consignados + L(" ORDER BY 1, 2")),
                fixtures::linhas(c, L("SELECT I_IDSERVIDOR, I_IDEVENTO, N_VALOR, CPF FROM RUBRI_CONSIGNADOS"
                                      " WHERE I_MES = 2 AND I_ANO = 2019 ORDER BY 1, 2")),
                fixtures::linhas(c, L("SELECT COUNT(*), SUM(A.N_VALOR)") + consignados).value(0)};
    }
    // The check of a file, as the form makes it, on `conn`.
    static Plano confere(db::Connection& conn, const QByteArray& arquivo) {
        Plano p = Planeja(CsvSheet::parse(arquivo), Modelo::Completo, kPeriodo, kBases,
                          LeContexto(conn, kPeriodo.mes, kPeriodo.ano, kBases), L("consignados.csv"));
        EXPECT_TRUE(p.ok()) << p.mensagem.toStdString();
        return p;
    }
    // Each file applied alone on the starting period: the month it must leave.
    static Mes soUm(const QByteArray& arquivo) {
        recomeca();
        EXPECT_EQ(Aplica(db_->connection(), kPeriodo, confere(db_->connection(), arquivo), false).desfecho,
                  Desfecho::Concluido);
        const Mes m = mes();
        recomeca();
        return m;
    }

    static fixtures::FolhaDatabase* db_;
};
fixtures::FolhaDatabase* ConsignadosConferencia::db_ = nullptr;

}  // namespace

// Two stations, each with its file, in every order the clerks can go: a file
// applied whole before the other is checked is replaced by it; a file checked
// before the other was applied is refused, and the month holds the other whole.
TEST_F(ConsignadosConferencia, AFileCheckedBeforeTheOtherWasAppliedIsRefused) {
    const Mes soA = soUm(kArquivoA), soB = soUm(kArquivoB);
    ASSERT_EQ(soA.total, L("3|240.50"));
    ASSERT_EQ(soB.total, L("2|399.99"));
    ASSERT_EQ(soB.rejeitadas, QStringList{L("3|172|45.00|333.333.333-33")});

    enum Passo { ConfereA, ConfereB, AplicaA, AplicaB };
    const struct {
        const char* ordem;
        std::array<Passo, 4> passos;
        Desfecho a, b;
        const Mes* fica;
    } casos[] = {
        {"A checked and applied, then B", {ConfereA, AplicaA, ConfereB, AplicaB}, Desfecho::Concluido,
         Desfecho::Concluido, &soB},
        {"B checked and applied, then A", {ConfereB, AplicaB, ConfereA, AplicaA}, Desfecho::Concluido,
         Desfecho::Concluido, &soA},
        {"both checked, B applied, then A", {ConfereA, ConfereB, AplicaB, AplicaA}, Desfecho::Alterado,
         Desfecho::Concluido, &soB},
        {"both checked, A applied, then B", {ConfereB, ConfereA, AplicaA, AplicaB}, Desfecho::Concluido,
         Desfecho::Alterado, &soA},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ordem);
        recomeca();
        // Each station on its own attachment.
        std::unique_ptr<db::Connection> estacaoA = db_->attachAnother(), estacaoB = db_->attachAnother();
        Plano planoA, planoB;
        Resultado a, b;
        for (Passo p : c.passos) {
            switch (p) {
            case ConfereA: planoA = confere(*estacaoA, kArquivoA); break;
            case ConfereB: planoB = confere(*estacaoB, kArquivoB); break;
            case AplicaA: a = Aplica(*estacaoA, kPeriodo, planoA, false); break;
            case AplicaB: b = Aplica(*estacaoB, kPeriodo, planoB, false); break;
            }
        }
        EXPECT_EQ(a.desfecho, c.a) << a.mensagem.toStdString();
        EXPECT_EQ(b.desfecho, c.b) << b.mensagem.toStdString();
        for (const Resultado* r : {&a, &b})
            if (r->desfecho == Desfecho::Alterado) EXPECT_EQ(r->mensagem, kAlterados);
        EXPECT_EQ(mes(), *c.fica);
    }
}

// What another station may change in the period between the check of a file
// and its application: each refuses the application, naming what changed,
// and leaves the other station's change as it made it.
TEST_F(ConsignadosConferencia, AnyChangeOfTheConsignmentsOrTheirEventsSinceTheCheckRefusesTheFile) {
    const struct {
        const char* caso;
        std::function<void(db::Connection&)> outra;
        QString mensagem;
    } casos[] = {
        {"the consignments cleared (\"Apenas zera os consignados\")",
         [](db::Connection& c) { ASSERT_EQ(Aplica(c, kPeriodo, {}, true).desfecho, Desfecho::Concluido); },
         kAlterados},
        {"a consigned posting typed on the employee's form",
         [](db::Connection& c) {
             c.execute(L("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR) VALUES ('00000004',"
                         " '02', '2019', '201', 'D', 12)"));
         },
         kAlterados},
        {"the earlier consigned posting's value changed",
         [](db::Connection& c) {
             c.execute(L("UPDATE FINANCEIRO SET N_VALOR = 10 WHERE IDSERVIDOR = '00000003' AND IDEVENTO = '145'"));
         },
         kAlterados},
        {"a rejected row removed",
         [](db::Connection& c) { c.execute(L("DELETE FROM RUBRI_CONSIGNADOS")); }, kAlterados},
        // The key the check found held is free now: the file's row would be rejected for nothing.
        {"the posting of an event not consigned that held a key removed",
         [](db::Connection& c) {
             c.execute(L("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = '00000003' AND IDEVENTO = '172'"));
         },
         kAlterados},
        {"a consigned event's priority changed",
         [](db::Connection& c) { c.execute(L("UPDATE EVENTOS SET PRIORIDADE = 3 WHERE IDEVENTO = '141'")); },
         L("Atenção, procedimento cancelado! Os eventos dos consignados foram alterados em outra estação depois da "
           "conferência do arquivo; importe-o novamente. Nada foi alterado.")},
        {"an event of the lenders' ranges flagged consigned",
         [](db::Connection& c) { c.execute(L("UPDATE EVENTOS SET CONSIGNADO = 'S' WHERE IDEVENTO = '172'")); },
         L("Atenção, procedimento cancelado! Os eventos dos consignados foram alterados em outra estação depois da "
           "conferência do arquivo; importe-o novamente. Nada foi alterado.")},
        {"a consigned posting typed and an event's priority changed",
         [](db::Connection& c) {
             c.execute(L("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR) VALUES ('00000004',"
                         " '02', '2019', '201', 'D', 12)"));
             c.execute(L("UPDATE EVENTOS SET PRIORIDADE = 3 WHERE IDEVENTO = '161'"));
         },
         L("Atenção, procedimento cancelado! Os consignados de 02/2019 e os eventos dos consignados foram alterados em "
           "outra estação depois da conferência do arquivo; importe-o novamente. Nada foi alterado.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        recomeca();
        std::unique_ptr<db::Connection> estacao = db_->attachAnother(), outra = db_->attachAnother();
        const Plano plano = confere(*estacao, kArquivoA);
        c.outra(*outra);
        const Mes depoisDaOutra = mes();
        const Resultado r = Aplica(*estacao, kPeriodo, plano, false);
        EXPECT_EQ(r.desfecho, Desfecho::Alterado);
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_EQ(mes(), depoisDaOutra);
    }
    // Nothing changed since the check: the file is applied.
    recomeca();
    const Plano plano = confere(db_->connection(), kArquivoA);
    EXPECT_EQ(Aplica(db_->connection(), kPeriodo, plano, false).desfecho, Desfecho::Concluido);
}

// Run by hand (--gtest_also_run_disabled_tests): two stations check their
// files of 02/2019, then apply them at the same moment, each on its own
// attachment and thread, 50 times. Both were checked before either applied,
// so one at most may be told "done", and the month must hold that file whole.
TEST_F(ConsignadosConferencia, DISABLED_TwoFilesAppliedAtOnceFromTwoStations) {
    const Mes soA = soUm(kArquivoA), soB = soUm(kArquivoB);
    constexpr int kVezes = 50;
    std::map<QString, int> desfechos;
    int ambos = 0;
    for (int vez = 0; vez < kVezes; ++vez) {
        recomeca();
        const Mes inicio = mes();
        std::unique_ptr<db::Connection> estacaoA = db_->attachAnother(), estacaoB = db_->attachAnother();
        std::barrier juntos(2);
        Resultado a, b;
        const auto estacao = [&juntos](db::Connection& conn, const QByteArray& arquivo, Resultado& r,
                                       std::chrono::milliseconds depois) {
            const Plano p = confere(conn, arquivo);
            juntos.arrive_and_wait();   // both checked
            std::this_thread::sleep_for(depois);
            r = Aplica(conn, kPeriodo, p, false);
        };
        // B starts its application a little later in some tries, so that A's
        // may be over by then as well as still running.
        const std::chrono::milliseconds depois((vez % 5) * 10);
        std::thread ta(estacao, std::ref(*estacaoA), std::cref(kArquivoA), std::ref(a), std::chrono::milliseconds(0));
        std::thread tb(estacao, std::ref(*estacaoB), std::cref(kArquivoB), std::ref(b), depois);
        ta.join();
        tb.join();
        const auto nome = [](const Resultado& r) {
            switch (r.desfecho) {
            case Desfecho::Concluido: return L("concluído");
            case Desfecho::EmUso: return L("em uso");
            case Desfecho::Alterado: return L("alterado");
            default: return L("outro: ") + r.mensagem;
            }
        };
        ++desfechos[nome(a) + L(" / ") + nome(b)];
        const bool feitoA = a.desfecho == Desfecho::Concluido, feitoB = b.desfecho == Desfecho::Concluido;
        if (feitoA && feitoB) ++ambos;
        EXPECT_EQ(mes(), feitoA ? soA : feitoB ? soB : inicio) << "try " << vez;
    }
    for (const auto& [d, n] : desfechos) std::cout << "A / B: " << d.toStdString() << ": " << n << "\n";
    EXPECT_EQ(ambos, 0);
}

}  // namespace test_ConsignadosConferencia
