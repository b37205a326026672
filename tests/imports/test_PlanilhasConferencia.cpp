// The two initial loads that ask the clerk on what the database holds (the
// employee sheet always, the payslip sheet with "Zerar valores mensais") are
// written only on what the question counted: when another station changed it
// between the question and the write, the load is refused, naming what
// changed, and the tables keep what the other station left.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>

#include "imports/PlanilhaMensal.h"
#include "imports/PlanilhaServidores.h"
#include "platform/text/CsvSheet.h"
#include "rules/Periodos.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Planilhas.h"

namespace test_PlanilhasConferencia {
namespace {

using fixtures::LinhaFuncionario;
using fixtures::LinhaMensal;

QString L(const char* s) { return QString::fromUtf8(s); }

QStringList linhas(db::Connection& c, const QString& sql) { return fixtures::linhas(c, sql); }

// Two clerks, A and B, each at a station of one's own with a sheet: in every
// order they can go, a sheet written before the other was confirmed is
// replaced by it, and one confirmed before the other was written is refused.
enum Passo { ConfirmaA, ConfirmaB, GravaA, GravaB };
struct Ordem {
    const char* ordem;
    std::array<Passo, 4> passos;
    bool aGrava, bGrava;   // written; otherwise refused as changed
};
const Ordem kOrdens[] = {
    {"A confirmed and written, then B", {ConfirmaA, GravaA, ConfirmaB, GravaB}, true, true},
    {"both confirmed, B written, then A", {ConfirmaA, ConfirmaB, GravaB, GravaA}, false, true},
    {"both confirmed, A written, then B", {ConfirmaB, ConfirmaA, GravaA, GravaB}, true, false},
};

// Each sheet written or refused as the order says, the refused one naming
// what changed.
template <class Resultado>
void confere(const Ordem& o, const Resultado& a, const Resultado& b, const QString& recusa) {
    for (const auto& [resultado, grava] : {std::pair{&a, o.aGrava}, std::pair{&b, o.bGrava}}) {
        if (grava) {
            EXPECT_EQ(resultado->desfecho, planilhas::Desfecho::Concluido) << resultado->mensagem.toStdString();
        } else {
            EXPECT_EQ(resultado->desfecho, planilhas::Desfecho::Alterado);
            EXPECT_EQ(resultado->mensagem, recusa);
        }
    }
}

// ---------------------------------------------------------------- employees

const planilhas::ContextoServidores kServidores{L("01"), L("2019"), L("RECIFE"), L("PE"), false, L("Z")};

struct BancoServidores {
    fixtures::FolhaDatabase db;
    BancoServidores() {
        fixtures::FolhaOpcoes o;
        o.servidores = 3;
        fixtures::PreencheFolha(db.connection(), o);
        db.connection().execute(L("UPDATE MENSAL SET IDCENTRO = '0001', IDLOCACAO = '0001'"));
    }
    // Every table the load writes or keeps.
    QStringList estado() {
        QStringList s;
        for (const char* t : {"SERVIDORES", "MENSAL", "CARGOS", "PCCS", "CLASSES", "REFERENCIAS", "CENTROS", "LOCACOES"})
            s += linhas(db.connection(), QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(QString::fromLatin1(t)));
        return s;
    }
};

// A: employees 71 and 72 of job 71 in centre and location 1; B: 81 to 83 of
// job 81 in centre and location 2.
const std::vector<fixtures::LinhaPlanilha> kFuncionariosA{LinhaFuncionario(71, 71), LinhaFuncionario(72, 71)};
const std::vector<fixtures::LinhaPlanilha> kFuncionariosB{LinhaFuncionario(81, 81, 2, 2), LinhaFuncionario(82, 81, 2, 2),
                                                          LinhaFuncionario(83, 81, 2, 2)};

planilhas::PlanoServidores planejaServidores(const std::vector<fixtures::LinhaPlanilha>& rows) {
    planilhas::PlanoServidores p =
        planilhas::PlanejaServidores(CsvSheet::parse(fixtures::TextoPlanilha(rows)), kServidores, L("funcionarios.csv"));
    EXPECT_TRUE(p.ok()) << p.mensagem.toStdString();
    return p;
}

// The tables after the sheets were loaded one after the other by one clerk.
QString emSequencia(const std::vector<std::vector<fixtures::LinhaPlanilha>>& folhas) {
    BancoServidores b;
    for (const auto& rows : folhas) {
        const planilhas::PlanoServidores p = planejaServidores(rows);
        const planilhas::Contagem c = planilhas::ContaCadastros(b.db.connection(), kServidores, p);
        EXPECT_EQ(planilhas::GravaServidores(b.db.connection(), kServidores, p, c).desfecho,
                  planilhas::Desfecho::Concluido);
    }
    return b.estado().join(u'\n');
}

TEST(PlanilhasConferencia, AnEmployeeSheetConfirmedBeforeTheOtherWasWrittenIsRefused) {
    // The period rows, classes and references a load writes are never wiped:
    // A's stay after B's load.
    const QString soA = emSequencia({kFuncionariosA}), soB = emSequencia({kFuncionariosB}),
                  aDepoisB = emSequencia({kFuncionariosA, kFuncionariosB});
    ASSERT_NE(soA, soB);
    const planilhas::PlanoServidores planoA = planejaServidores(kFuncionariosA),
                                     planoB = planejaServidores(kFuncionariosB);
    for (const Ordem& o : kOrdens) {
        SCOPED_TRACE(o.ordem);
        BancoServidores b;
        std::unique_ptr<db::Connection> estacaoA = b.db.attachAnother(), estacaoB = b.db.attachAnother();
        planilhas::Contagem perguntaA, perguntaB;
        planilhas::ResultadoServidores a, r;
        for (Passo p : o.passos) {
            switch (p) {
            case ConfirmaA: perguntaA = planilhas::ContaCadastros(*estacaoA, kServidores, planoA); break;
            case ConfirmaB: perguntaB = planilhas::ContaCadastros(*estacaoB, kServidores, planoB); break;
            case GravaA: a = planilhas::GravaServidores(*estacaoA, kServidores, planoA, perguntaA); break;
            case GravaB: r = planilhas::GravaServidores(*estacaoB, kServidores, planoB, perguntaB); break;
            }
        }
        confere(o, a, r, L("Atenção, procedimento cancelado! Os cadastros de servidores, cargos, PCCS, centros de "
                           "custos, locações e referências foram alterados em outra estação depois da conferência do "
                           "arquivo; importe-o novamente. Nada foi alterado."));
        EXPECT_EQ(b.estado().join(u'\n'), o.aGrava && o.bGrava ? aDepoisB : o.bGrava ? soB : soA);
    }
}

// One employee changed on the registry form after the question: only the
// employees are named, and the change stays.
TEST(PlanilhasConferencia, AnEmployeeEditedAfterTheQuestionRefusesTheLoad) {
    BancoServidores b;
    const planilhas::PlanoServidores p = planejaServidores(kFuncionariosA);
    const planilhas::Contagem c = planilhas::ContaCadastros(b.db.connection(), kServidores, p);
    b.db.attachAnother()->execute(L("UPDATE SERVIDORES SET SERVIDOR = 'NOME CORRIGIDO' WHERE IDSERVIDOR = '00000001'"));
    const QString antes = b.estado().join(u'\n');
    const planilhas::ResultadoServidores r = planilhas::GravaServidores(b.db.connection(), kServidores, p, c);
    EXPECT_EQ(r.desfecho, planilhas::Desfecho::Alterado);
    EXPECT_EQ(r.mensagem, L("Atenção, procedimento cancelado! Os cadastros de servidores foram alterados em outra estação "
                            "depois da conferência do arquivo; importe-o novamente. Nada foi alterado."));
    EXPECT_EQ(b.estado().join(u'\n'), antes);
}

// ---------------------------------------------------------------- payslips, "Zerar valores mensais"

struct BancoMensal {
    fixtures::FolhaDatabase db;
    BancoMensal() {
        fixtures::FolhaOpcoes o;
        o.servidores = 3;
        o.mes = L("02");
        o.ano = L("2024");
        fixtures::PreencheFolha(db.connection(), o);
    }
    QStringList estado() {
        return linhas(db.connection(), L("SELECT IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR FROM FINANCEIRO"
                                         " ORDER BY 1, 2, 3, 4")) +
               linhas(db.connection(), L("SELECT IDEVENTO, EVENTO, TIPO FROM EVENTOS ORDER BY 1"));
    }
    planilhas::ContextoMensal contexto() {
        planilhas::ContextoMensal c{L("02"), L("2024"), {}, true};
        c.data = regras::DataDoLancamento(db.connection(), c.mes, c.ano);
        return c;
    }
};

planilhas::PlanoMensal planejaMensal(const char* matricula, const char* evento, const char* valor) {
    const planilhas::PlanoMensal p = planilhas::PlanejaMensal(
        CsvSheet::parse(fixtures::TextoPlanilha(
            {LinhaMensal(L(matricula), {{L(evento), L("NOVO ") + L(evento), L(""), L(valor), L("")}})})),
        L("contracheques.csv"));
    EXPECT_TRUE(p.ok()) << p.mensagem.toStdString();
    return p;
}

TEST(PlanilhasConferencia, APayslipSheetThatEmptiesThePeriodIsRefusedWhenTheOtherWasWrittenAfterItsQuestion) {
    const planilhas::PlanoMensal planoA = planejaMensal("91", "650", "5,00"), planoB = planejaMensal("92", "651", "7,00");
    const auto so = [](const planilhas::PlanoMensal& p) {
        BancoMensal b;
        const planilhas::ContextoMensal ctx = b.contexto();
        const planilhas::ContagemMensal c = planilhas::ContaMensal(b.db.connection(), ctx.mes, ctx.ano);
        EXPECT_EQ(planilhas::GravaMensal(b.db.connection(), ctx, p, c).desfecho, planilhas::Desfecho::Concluido);
        return b.estado().join(u'\n');
    };
    // With the wipe, B's load leaves nothing of A's: the unused event A brought goes too.
    const QString soA = so(planoA), soB = so(planoB);
    for (const Ordem& o : kOrdens) {
        SCOPED_TRACE(o.ordem);
        BancoMensal b;
        const planilhas::ContextoMensal ctx = b.contexto();
        std::unique_ptr<db::Connection> estacaoA = b.db.attachAnother(), estacaoB = b.db.attachAnother();
        planilhas::ContagemMensal perguntaA, perguntaB;
        planilhas::ResultadoMensal a, r;
        for (Passo p : o.passos) {
            switch (p) {
            case ConfirmaA: perguntaA = planilhas::ContaMensal(*estacaoA, ctx.mes, ctx.ano); break;
            case ConfirmaB: perguntaB = planilhas::ContaMensal(*estacaoB, ctx.mes, ctx.ano); break;
            case GravaA: a = planilhas::GravaMensal(*estacaoA, ctx, planoA, perguntaA); break;
            case GravaB: r = planilhas::GravaMensal(*estacaoB, ctx, planoB, perguntaB); break;
            }
        }
        confere(o, a, r, L("Atenção, procedimento cancelado! Os lançamentos de 02/2024 e os eventos sem uso em outras "
                           "folhas foram alterados em outra estação depois da conferência do arquivo; importe-o "
                           "novamente. Nada foi alterado."));
        EXPECT_EQ(b.estado().join(u'\n'), o.bGrava ? soB : soA);
    }
}

// What the question counted, changed by hand after it: a posting of the
// period, or another period's posting of an event counted as unused.
TEST(PlanilhasConferencia, APostingTypedAfterTheQuestionRefusesTheLoadThatEmptiesThePeriod) {
    const struct {
        const char* caso;
        const char* sql;
        const char* quem;
    } casos[] = {
        {"a posting of the period", "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR) VALUES"
                                    " ('00000001', '02', '2024', '652', 'C', 3)",
         "Os lançamentos de 02/2024"},
        {"another period's posting of an unused event", "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO,"
                                                        " N_VALOR) VALUES ('00000001', '01', '2024', '652', 'C', 3)",
         "Os eventos sem uso em outras folhas"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        BancoMensal b;
        b.db.connection().execute(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO) VALUES ('652', 'SEM USO', 'C')"));
        const planilhas::ContextoMensal ctx = b.contexto();
        const planilhas::PlanoMensal p = planejaMensal("91", "650", "5,00");
        const planilhas::ContagemMensal pergunta = planilhas::ContaMensal(b.db.connection(), ctx.mes, ctx.ano);
        b.db.attachAnother()->execute(L(c.sql));
        const QString antes = b.estado().join(u'\n');
        const planilhas::ResultadoMensal r = planilhas::GravaMensal(b.db.connection(), ctx, p, pergunta);
        EXPECT_EQ(r.desfecho, planilhas::Desfecho::Alterado);
        EXPECT_EQ(r.mensagem, L("Atenção, procedimento cancelado! ") + L(c.quem) +
                                  L(" foram alterados em outra estação depois da conferência do arquivo; importe-o "
                                    "novamente. Nada foi alterado."));
        EXPECT_EQ(b.estado().join(u'\n'), antes);
    }
}

}  // namespace
}  // namespace test_PlanilhasConferencia
