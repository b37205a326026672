#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "bank/Favorecidos.h"
#include "bank/Quadro.h"
#include "support/fixtures/SuiteRemessas.h"

namespace test_Favorecidos {

using namespace remessa;

namespace {

class Favorecidos : public fixtures::SuiteRemessas<Favorecidos> {};

QStringList ids(const std::vector<Favorecido>& f) {
    QStringList l;
    for (const Favorecido& x : f) l << x.COD_FUNCIONARIO;
    return l;
}

}  // namespace

TEST_F(Favorecidos, PerBankAndFilter) {
    struct C {
        const char* banco;
        Filtro filtro;
        QStringList esperados;
    } cases[] = {
        {"001", {}, {"00000001", "00000004"}},   // BRUNO has no account, CARLA is SUSTADO
        {"237", {}, {"00000005", "00000007"}},
        {"104", {}, {"00000006"}},
        {"001", {TipoFiltro::Locacao, "0001"}, {"00000001", "00000004"}},
        {"237", {TipoFiltro::Locacao, "0002"}, {"00000005"}},
        {"237", {TipoFiltro::Centro, "0001"}, {"00000005", "00000007"}},
        {"237", {TipoFiltro::Centro, "0002"}, {}},
        {"001", {TipoFiltro::Matricula, "00000002"}, {}},
        {"001", {TipoFiltro::Matricula, "00000004"}, {"00000004"}},
        {"001", {TipoFiltro::Grupo, "999"}, {}},
    };
    for (const C& c : cases)
        EXPECT_EQ(ids(LeFavorecidos(conn(), "05", "2019", c.banco, c.filtro)), c.esperados) << c.banco;

    const std::vector<Favorecido> m = LeFavorecidos(conn(), "05", "2019", "001", {TipoFiltro::Matricula, "00000004"});
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].NOME, QString::fromUtf8("MARIA DA CONCEIÇÃO DOS ANJOS ARAÚJO"));
    EXPECT_EQ(m[0].BANCO_AGENCIA, "00077");
    EXPECT_EQ(m[0].BANCO_CONTA_DIGITO, "");
    EXPECT_EQ(m[0].LIQUIDO, Decimal::fromCents(7));
    // The letter's order: by name.
    EXPECT_EQ(ids(LeFavorecidos(conn(), "05", "2019", "237", {}, Ordem::Nome)), (QStringList{"00000007", "00000005"}));
}

TEST_F(Favorecidos, AgreementsGroupsAndTheNsa) {
    const std::optional<Convenio> c = LeConvenio(conn(), "003");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->EMPRESA_BANCO_CODIGO, "237");
    EXPECT_EQ(c->EMPRESA_NUMEROCONVENIO, "012345");
    EXPECT_EQ(c->REMESSA, 5);
    EXPECT_FALSE(LeConvenio(conn(), "009"));

    auto nomes = [](const std::vector<Grupo>& g) {
        QStringList l;
        for (const Grupo& x : g) l << x.codigo + " " + x.nome;
        return l;
    };
    EXPECT_EQ(nomes(LeGrupos(conn(), "05", "2019", TipoGrupo::Locacao)), (QStringList{"0001 SEDE", "0002 ESCOLA"}));
    EXPECT_EQ(nomes(LeGrupos(conn(), "05", "2019", TipoGrupo::Centro)), (QStringList{"0001 ADMINISTRACAO", "0002 EDUCACAO"}));

}

class NSA : public fixtures::SuiteRemessas<NSA> {
protected:
    static void guarda(const char* convenio, std::optional<qint64> remessa) {
        conn().execute(QStringLiteral("UPDATE CONVENIOS SET REMESSA = ? WHERE COD_CONVENIO = ?"),
                       {remessa ? db::Value(*remessa) : db::Value(), QLatin1String(convenio)});
    }
};

// Two stations read REMESSA 5 and were offered 000006; A validates 7, then B
// the 6 it was offered.
TEST_F(NSA, TwoStationsOfferedTheSameNumberNeverPutItBack) {
    const std::optional<Convenio> a = LeConvenio(conn(), "003"), b = LeConvenio(conn(), "003");
    ASSERT_EQ(a->REMESSA, 5);
    ASSERT_EQ(b->REMESSA, 5);
    EXPECT_EQ(GravaNSA(conn(), "003", a->REMESSA, 7).fim, GravacaoNSA::Fim::Gravado);
    const GravacaoNSA g = GravaNSA(conn(), "003", b->REMESSA, 6);
    EXPECT_EQ(g.fim, GravacaoNSA::Fim::Mudou);
    EXPECT_EQ(g.guardado, 7);
    EXPECT_EQ(LeConvenio(conn(), "003")->REMESSA, 7);
    EXPECT_EQ(MensagemNSA(g, "003"), QString::fromUtf8("Atenção, NSA não gravado! Outra estação gravou o NSA 000007 no "
                                                       "convênio 003.\rGere o arquivo com o próximo número livre: 000008."));
}

TEST_F(NSA, StoredOnlyOverTheNumberRead) {
    using F = GravacaoNSA::Fim;
    using N = std::optional<qint64>;
    struct C {
        N antes, lido;
        qint64 nsa;
        F fim;
        N guardado, depois;
    } cases[] = {
        {5, 5, 7, F::Gravado, {}, 7},
        {7, 7, 3, F::Gravado, {}, 3},           // a lower number, on purpose, no one in between
        {7, 5, 6, F::Mudou, 7, 7},
        {7, 5, 8, F::Mudou, 7, 7},              // even the next free one: the clerk is told first
        {{}, {}, 1, F::Gravado, {}, 1},         // never sent: an empty REMESSA read as such
        {1, {}, 1, F::Mudou, 1, 1},             // another station sent the first one meanwhile
        {{}, 4, 5, F::Mudou, {}, {}},           // emptied in the registry meanwhile
    };
    for (const C& c : cases) {
        guarda("003", c.antes);
        const GravacaoNSA g = GravaNSA(conn(), "003", c.lido, c.nsa);
        EXPECT_EQ(g.fim, c.fim) << c.nsa;
        EXPECT_EQ(g.guardado, c.guardado) << c.nsa;
        EXPECT_EQ(LeConvenio(conn(), "003")->REMESSA, c.depois) << c.nsa;
    }
    EXPECT_EQ(MensagemNSA({GravacaoNSA::Fim::Gravado, {}}, "003"), QString::fromUtf8("NSA Válidado!"));
    EXPECT_EQ(MensagemNSA({GravacaoNSA::Fim::Mudou, {}}, "003"),
              QString::fromUtf8("Atenção, NSA não gravado! Outra estação gravou o NSA vazio no convênio 003.\r"
                                "Gere o arquivo com o próximo número livre: 000001."));
    const GravacaoNSA sem = GravaNSA(conn(), "009", {}, 1);
    EXPECT_EQ(sem.fim, GravacaoNSA::Fim::SemConvenio);
    EXPECT_EQ(MensagemNSA(sem, "009"), QString::fromUtf8("Atenção, NSA não gravado! O convênio 009 não existe mais."));
}

// A station that stores while another holds the row waits for it; when that
// one commits its number, the store is refused and names it, whichever came first.
TEST_F(NSA, AStoreThatWaitedForAnotherStationIsToldItsNumber) {
    guarda("003", 5);
    auto outra = banco_->attachAnother();
    db::Transaction segura(*outra);
    db::Statement u(segura, QStringLiteral("UPDATE CONVENIOS SET REMESSA = 7 WHERE COD_CONVENIO = '003'"));
    u.execute();
    std::optional<GravacaoNSA> g;
    std::thread estacao([&g] {
        auto propria = banco_->attachAnother();
        g = GravaNSA(*propria, "003", 5, 6);
    });
    segura.commit();
    estacao.join();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->fim, GravacaoNSA::Fim::Mudou);
    EXPECT_EQ(g->guardado, 7);
    EXPECT_EQ(LeConvenio(conn(), "003")->REMESSA, 7);
}

}  // namespace test_Favorecidos
