// The band of a legal table a base falls in. The calculation's header comes
// before the payroll figures' on purpose: the figures also speak of bands
// (a range of cost centres or locations), and while both used one name a
// unit that included them in this order did not compile.
#include <gtest/gtest.h>

#include "payroll/Calculo.h"
#include "payroll/Figuras.h"
#include "payroll/FontesMemoria.h"

namespace test_FaixaDaBase {

using namespace folha;

static_assert(Faixa::Centros != Faixa::Nenhuma, "the figures' range of codes keeps its name beside the calculation");

TEST(FaixaDaBase, EachBoundBelongsToItsOwnLine) {
    const TabelaFaixas quatro =
        tabelaFaixas({{"1000", "8", "0"}, {"2000", "9", "0"}, {"3000", "10", "0"}, {"5000", "11", "0"}}, 4);
    // Empty lines in between take nothing: a base above the first bound goes
    // to the next line that has one.
    const TabelaFaixas vazias = tabelaFaixas({{"3000", "11", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, {"5000", "14", "0"}}, 4);
    // A bound typed lower than an earlier one does not reopen the bases below it.
    const TabelaFaixas fora = tabelaFaixas({{"2000", "8", "0"}, {"1500", "9", "0"}, {"3000", "10", "0"}}, 3);
    // Only the table's own lines count.
    const TabelaFaixas uma = tabelaFaixas({{"1000", "8", "0"}, {"2000", "9", "0"}}, 1);
    const TabelaFaixas nenhuma{};
    const struct {
        const TabelaFaixas& tabela;
        const char* base;
        int faixa;
    } casos[] = {
        {quatro, "0", 0},   {quatro, "1000", 0},  {quatro, "1000.01", 1}, {quatro, "5000", 3},
        {quatro, "5000.01", -1}, {quatro, "-0.01", -1}, {vazias, "100", 0}, {vazias, "3500", 3},
        {fora, "1800", 0},  {fora, "2500", 2},    {uma, "1500", -1},      {nenhuma, "0", 0},
        {nenhuma, "0.01", -1},
    };
    for (const auto& c : casos) EXPECT_EQ(FaixaDaBase(c.tabela, reais(c.base)), c.faixa) << c.base;
}

}  // namespace test_FaixaDaBase
