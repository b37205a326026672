// The employee form's save and "Obtêm o Resultado" against another station:
// a save while a run of its month is under way is refused, and saved again
// once the run ends leaves what the run and the save one after the other
// leave; a row of his person another station holds is named to the clerk,
// the payroll and the bond, not in the engine's words.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "payroll/ReposicaoFixture.h"
#include "payroll/SalvaNoCadastro.h"

namespace test_GravacaoEmOutraEstacao {

namespace {

// What a save changes of his person.
struct Mudanca {
    const char* nome;
    const char* id;
    std::function<void(TdmServidores&)> muda;
};

class GravacaoEmOutraEstacao : public ReposicaoFixture {
protected:
    static constexpr const char* kSegundo = "00000021";

    // One person of two bonds (one CPF), July open: the main bond 00000005,
    // salary 3.000,00, the second 00000021, 2.000,00, each with INSS and
    // income tax on; July run once.
    void pessoa() {
        limpa();
        plano("3000");
        plano("2000", "0002");
        periodo("07", "2019");
        servidor(kId, "2010-03-01", "222.222.222-22");
        servidor(kSegundo, "2010-03-01", "222.222.222-22", kId);
        mensal(kId, "07", "2019", "SIT");
        mensal(kSegundo, "07", "2019", "SIT", "0002");
        calculaMes(L("07"));
    }

    // A station of its own, waiting a second for a row another one holds.
    std::unique_ptr<db::Connection> estacao() {
        db::ConnectParams p = banco.params();
        p.lockTimeoutSeconds = 1;
        return db::Connection::attach(p);
    }

    // The clerk at `c`, logged into July, opens `id` on the employee form,
    // types `muda` and saves: what the refusal told him ("" when it landed).
    struct Salvo {
        bool gravou = false;
        QString recusa;
        bool digitadoMantido = false;   // refused, what he typed is still pending
        QStringList avisos;             // what the save told him once it landed
    };
    static Salvo salva(db::Connection& c, const char* id, const std::function<void(TdmServidores&)>& muda,
                       const char* mes = "07") {
        const LogadoNoCadastro logado(L(mes));
        TdmServidores dm(nullptr, &c);
        Salvo r;
        dm.aviso = [&r](const QString& x) { r.avisos << x; };
        dm.Abre(L(id), L(mes), L("2019"));
        dm.cdsServidores().edit();
        dm.cdsMensal().edit();
        muda(dm);
        r.gravou = dm.Grava() == 0;
        if (!r.gravou) {
            const dataset::ApplyError& e = dm.cdsServidores().applyErrors().front();
            r.recusa = e.explanation.isEmpty() ? e.message : e.explanation;
            r.digitadoMantido = dm.cdsServidores().changeCount() > 0;
        }
        return r;
    }

    // Every row of his person in every payroll.
    std::string linhasDaPessoa() {
        QStringList r = linhas(L("SELECT * FROM FINANCEIRO WHERE IDSERVIDOR IN (?, ?) ORDER BY IDSERVIDOR, ANO, MES,"
                                 " IDEVENTO"),
                               {L(kId), L(kSegundo)});
        r << linhas(L("SELECT IDSERVIDOR, MES, ANO, SITUACAO, DESCONTA_IRRF, DESCONTA_INSS, N_BRUTO, N_DESCONTOS,"
                      " N_LIQUIDO, N_FALTAS, N_INSS_ALIQUOTA, I_DIASTRABALHADOS FROM MENSAL WHERE IDSERVIDOR IN (?, ?)"
                      " ORDER BY IDSERVIDOR, ANO, MES"),
                    {L(kId), L(kSegundo)});
        return r.join(u'\n').toStdString();
    }

    // His person after `m` saved on `mes`'s form and July run, from
    // `comeco`, in each order: {saved then run, run then saved}.
    std::pair<std::string, std::string> umaDepoisDaOutra(const std::function<void()>& comeco, const Mudanca& m,
                                                         const char* mes) {
        comeco();
        EXPECT_TRUE(salva(conexao(), m.id, m.muda, mes).gravou);
        calculaMes(L("07"));
        const std::string salvoEDepoisAFolha = linhasDaPessoa();
        comeco();
        calculaMes(L("07"));
        EXPECT_TRUE(salva(conexao(), m.id, m.muda, mes).gravou);
        return {salvoEDepoisAFolha, linhasDaPessoa()};
    }

    // From `comeco`, July run while the clerk saves `m` on `mes`'s form at
    // another station, the run under way and not yet at his person.
    struct AoMesmoTempo {
        std::string antes, enquantoRoda;   // his person before the run, and as the save left it
        std::optional<Salvo> naOutra;
        std::unique_ptr<db::Connection> outra;
    };
    AoMesmoTempo rodaEnquantoSalva(const std::function<void()>& comeco, const Mudanca& m, const char* mes) {
        comeco();
        AoMesmoTempo r;
        r.antes = linhasDaPessoa();
        r.outra = estacao();
        folha::OpcoesFolha o = opcoes("07", "2019");
        o.progresso = [&](folha::Etapa e, int feito, int) {
            if (e != folha::Etapa::Calculo || feito != 0 || r.naOutra) return;
            r.naOutra = salva(*r.outra, m.id, m.muda, mes);
            r.enquantoRoda = linhasDaPessoa();
        };
        const folha::RelatorioFolha f = folha::ExecutaFolha(conexao(), o);
        EXPECT_EQ(f.desfecho, folha::Desfecho::Concluido) << qPrintable(f.mensagem);
        EXPECT_TRUE(r.naOutra);
        return r;
    }
};

// What the save changes of his person's decisions: who withholds in whose
// place, which bonds pay a thirteenth.
std::vector<Mudanca> mudancas() {
    return {
        {"the main bond's INSS and income-tax switches turned off", "00000005",
         [](TdmServidores& dm) {
             dm.cdsMensal().fieldByName(QStringLiteral("DESCONTA_INSS")).setAsString(QStringLiteral("N"));
             dm.cdsMensal().fieldByName(QStringLiteral("DESCONTA_IRRF")).setAsString(QStringLiteral("N"));
         }},
        {"an advance of the thirteenth of 800,00 typed on the second bond", "00000021",
         [](TdmServidores& dm) {
             dataset::DataSet& f = dm.cdsFinanceiro();
             f.append();
             f.fieldByName(QStringLiteral("IDEVENTO")).setAsString(QStringLiteral("200"));
             f.fieldByName(QStringLiteral("AUTOMATICA")).setAsString(QStringLiteral("N"));
             f.fieldByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("C"));
             f.fieldByName(QStringLiteral("N_VALOR")).setAsDecimal(Decimal::parse(QStringLiteral("800")));
             f.fieldByName(QStringLiteral("I_PRAZO")).setAsInteger(1);
             f.fieldByName(QStringLiteral("I_PRAZOT")).setAsInteger(1);
             f.post();
         }},
    };
}

}  // namespace

// July run while the clerk saves at another station, the run under way and
// not yet at his person. The fault: the save landed, the run having read
// who withholds in whose place and which bonds pay a thirteenth before it;
// with the main bond's switches turned off July ended with no INSS at all,
// with the advance typed the main bond's 995 and 996 were missing. The save
// is refused, saying so and writing nothing; saved again once the run ends,
// his person is left as the run and the save one after the other leave him,
// in either order.
TEST_F(GravacaoEmOutraEstacao, ASaveWhileTheMonthRunsIsRefusedAndOnceSavedLeavesWhatOneAfterTheOtherLeaves) {
    for (const Mudanca& m : mudancas()) {
        SCOPED_TRACE(m.nome);
        const auto [salvoEDepoisAFolha, aFolhaEDepoisSalvo] = umaDepoisDaOutra([&] { pessoa(); }, m, "07");
        EXPECT_EQ(aFolhaEDepoisSalvo, salvoEDepoisAFolha);

        const AoMesmoTempo j = rodaEnquantoSalva([&] { pessoa(); }, m, "07");
        ASSERT_TRUE(j.naOutra);
        const std::optional<Salvo>& naOutra = j.naOutra;
        EXPECT_FALSE(naOutra->gravou);
        EXPECT_EQ(naOutra->recusa, L("Atenção, a folha 07/2019 está sendo processada em outra estação; nada foi gravado."
                                     " Tente novamente quando terminar."));
        EXPECT_TRUE(naOutra->digitadoMantido);
        EXPECT_EQ(j.enquantoRoda, j.antes) << "nothing written by the refused save";
        // As told, once the run ended.
        if (!naOutra->gravou) EXPECT_TRUE(salva(*j.outra, m.id, m.muda).gravou);
        EXPECT_EQ(linhasDaPessoa(), aFolhaEDepoisSalvo);
    }
}

// Another station holds a row of his person: the save of the main bond
// with 2 days of absence typed, and "Obtêm o Resultado" on it, name the
// payroll and the bond whose row it holds; the save writes nothing, keeps
// what was typed, and saved again once that row is let go, lands. The
// fault: "registro em uso em outra estação", or the engine's "deadlock
// update conflicts with concurrent update", naming neither.
TEST_F(GravacaoEmOutraEstacao, ARowOfHisPersonHeldElsewhereIsNamedByTheSaveAndTheButton) {
    struct Caso {
        const char* nome;
        const char* sql;   // what the other station writes and holds
        const char* id;
        const char* oQue;   // what the clerk is told is in use
    };
    const Caso casos[] = {
        {"the second bond's July row", "UPDATE MENSAL SET N_FALTAS = N_FALTAS WHERE IDSERVIDOR = ? AND MES = '07'",
         kSegundo, "a folha 07/2019 do servidor 00000021"},
        {"the second bond's July postings", "UPDATE FINANCEIRO SET N_VALOR = N_VALOR WHERE IDSERVIDOR = ?", kSegundo,
         "a folha 07/2019 do servidor 00000021"},
        {"the second bond's registry row", "UPDATE SERVIDORES SET CPF = CPF WHERE IDSERVIDOR = ?", kSegundo,
         "o cadastro do servidor 00000021"},
        {"his own July row", "UPDATE MENSAL SET N_FALTAS = N_FALTAS WHERE IDSERVIDOR = ? AND MES = '07'", kId,
         "a folha 07/2019 do servidor 00000005"},
        {"his own registry row", "UPDATE SERVIDORES SET CPF = CPF WHERE IDSERVIDOR = ?", kId,
         "o cadastro do servidor 00000005"},
    };
    const auto faltas = [](TdmServidores& dm) {
        dm.cdsMensal().fieldByName(QStringLiteral("N_FALTAS")).setAsDecimal(Decimal::parse(QStringLiteral("2")));
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        pessoa();
        const std::string antes = linhasDaPessoa();
        const std::unique_ptr<db::Connection> balcao = estacao();
        const std::unique_ptr<db::Connection> outra = estacao();
        std::optional<db::Transaction> segura;
        segura.emplace(*outra);
        {
            db::Statement s(*segura, L(c.sql));
            s.bind(1, L(c.id));
            s.execute();
        }

        const Salvo salvo = salva(*balcao, kId, faltas);
        EXPECT_FALSE(salvo.gravou);
        EXPECT_EQ(salvo.recusa,
                  L("Atenção, %1 está em uso em outra estação; nada foi gravado. Tente novamente.").arg(L(c.oQue)));
        EXPECT_TRUE(salvo.digitadoMantido);
        EXPECT_EQ(linhasDaPessoa(), antes);

        QString disse;
        {
            const LogadoNoCadastro logado(L("07"));
            Global().TempoEsperaBloqueio = 1;
            TdmServidores dm(nullptr, balcao.get());
            dm.Abre(L(kId), L("07"), L("2019"));
            dm.cdsServidores().edit();
            dm.cdsMensal().edit();
            faltas(dm);
            try {
                servidores::CalculaServidor(dm);
            } catch (const std::exception& e) {
                disse = QString::fromUtf8(e.what());
            }
            EXPECT_EQ(dm.cdsMensal().fieldByName(QStringLiteral("N_FALTAS")).asDecimal(), Decimal::parse(L("2")));
        }
        EXPECT_EQ(disse, L("Atenção, %1 está em uso em outra estação; o resultado não foi obtido. Tente novamente.")
                             .arg(L(c.oQue)));

        segura->rollback();
        segura.reset();
        EXPECT_TRUE(salva(*balcao, kId, faltas).gravou);
        EXPECT_NE(linhasDaPessoa(), antes);
    }
}

// July run while the clerk saves August's form of his person at another
// station, the run under way and not yet at him: what August's save changes
// of his registry (his bond's link, its dates) July reads too. Followed
// through (saved again once refused), July is left as the run and the save
// one after the other leave it, in one order or the other. The fault: the
// save landed, the run having read his person's bonds before it; July
// mixed the person it read first with the one the save left.
TEST_F(GravacaoEmOutraEstacao, ASaveOfAnotherMonthWhileAMonthRunsLeavesItAsOneOrderOrTheOther) {
    struct Caso : Mudanca {
        bool alcancaJulho = true;   // refused while July runs
    };
    const Caso casos[] = {
        {"the second bond's link to its main bond cleared", kSegundo,
         [](TdmServidores& dm) { dm.cdsServidores().fieldByName(L("VINCULO_PRINCIPAL")).clear(); }},
        {"the main bond's admission moved to August", kId,
         [](TdmServidores& dm) {
             dm.cdsServidores().fieldByName(L("D_ADMISSAO")).setAsDate(QDate(2019, 8, 1));
         }},
        {{"August's absences alone, which July does not read", kId,
          [](TdmServidores& dm) { dm.cdsMensal().fieldByName(L("N_FALTAS")).setAsDecimal(Decimal::parse(L("2"))); }},
         false},
    };
    const auto julhoEAgosto = [&] {
        pessoa();
        periodo("08", "2019");
        mensal(kId, "08", "2019", "SIT");
        mensal(kSegundo, "08", "2019", "SIT", "0002");
    };
    for (const Caso& m : casos) {
        SCOPED_TRACE(m.nome);
        const auto [salvoEDepoisAFolha, aFolhaEDepoisSalvo] = umaDepoisDaOutra(julhoEAgosto, m, "08");
        const AoMesmoTempo j = rodaEnquantoSalva(julhoEAgosto, m, "08");
        ASSERT_TRUE(j.naOutra);
        const std::optional<Salvo>& naOutra = j.naOutra;
        EXPECT_NE(naOutra->gravou, m.alcancaJulho) << qPrintable(naOutra->recusa);
        if (!naOutra->gravou) {
            EXPECT_EQ(naOutra->recusa, L("Atenção, a folha 07/2019 está sendo processada em outra estação; nada foi"
                                         " gravado. Tente novamente quando terminar."));
            EXPECT_TRUE(naOutra->digitadoMantido);
            EXPECT_EQ(j.enquantoRoda, j.antes) << "nothing written by the refused save";
            EXPECT_TRUE(salva(*j.outra, m.id, m.muda, "08").gravou);
        }
        const std::string seguido = linhasDaPessoa();
        EXPECT_TRUE(seguido == aFolhaEDepoisSalvo || seguido == salvoEDepoisAFolha)
            << "followed through:\n" << seguido << "\nrun then saved:\n" << aFolhaEDepoisSalvo
            << "\nsaved then run:\n" << salvoEDepoisAFolha;
    }
}

// July run while the clerk saves June's form at another station, the run
// under way and not yet at him: June's loan instalment typed from 4/10 to
// 5/10 (quatroMeses: the loan at 2/10 in April, April to July run). One
// after the other: saved then July run, July charges 6/10; July run then
// saved, the save holds July ("SUSTADO", nothing paid) and names it. At
// once, July is left as one order or the other leaves it, and each
// instalment is charged once. The fault: the save of June landed, holding
// July and saying so ("… sustados nas folhas seguintes … 07/2019
// (00000005)"), and July's run, which had read June before, then reached
// him and paid July charging 5/10 again: 250,00 charged twice, July "ATIVO"
// though the clerk was told it holds him, and no run left to name it.
TEST_F(GravacaoEmOutraEstacao, ASaveOfAnEarlierMonthsRowsWhileALaterMonthRunsLeavesItAsOneOrderOrTheOther) {
    const Mudanca m{"June's loan instalment typed from 4/10 to 5/10", kId, [](TdmServidores& dm) {
                        dataset::DataSet& f = dm.cdsFinanceiro();
                        ASSERT_TRUE(f.locate(L("IDEVENTO"), L("751")));
                        f.edit();
                        f.fieldByName(L("I_PRAZO")).setAsInteger(5);
                        f.post();
                    }};
    const auto comeco = [&] {
        limpa();
        quatroMeses();
    };
    const auto [salvoEDepoisAFolha, aFolhaEDepoisSalvo] = umaDepoisDaOutra(comeco, m, "06");
    const AoMesmoTempo j = rodaEnquantoSalva(comeco, m, "06");
    ASSERT_TRUE(j.naOutra);
    if (!j.naOutra->gravou) {
        EXPECT_EQ(j.naOutra->recusa, L("Atenção, a folha 07/2019 está sendo processada em outra estação; nada foi"
                                       " gravado. Tente novamente quando terminar."));
        EXPECT_EQ(j.enquantoRoda, j.antes) << "nothing written by the refused save";
        EXPECT_TRUE(salva(*j.outra, m.id, m.muda, "06").gravou);
    }
    const QString disse = j.naOutra->avisos.join(u'\n');
    const std::string seguido = linhasDaPessoa();
    EXPECT_TRUE(seguido == aFolhaEDepoisSalvo || seguido == salvoEDepoisAFolha)
        << "save said: " << disse.toStdString() << "\nfollowed through:\n" << seguido << "\nrun then saved:\n"
        << aFolhaEDepoisSalvo << "\nsaved then run:\n" << salvoEDepoisAFolha;
    for (int k : {5, 6}) EXPECT_LE(vezesNoAno(kId, "751", k), 1) << k;
}

}  // namespace test_GravacaoEmOutraEstacao
