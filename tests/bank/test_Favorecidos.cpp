#include <gtest/gtest.h>

#include "bank/Favorecidos.h"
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

    ASSERT_TRUE(GravaNSA(conn(), "002", 12));
    EXPECT_EQ(LeConvenio(conn(), "002")->REMESSA, 12);
    EXPECT_FALSE(GravaNSA(conn(), "009", 1));
}

}  // namespace test_Favorecidos
