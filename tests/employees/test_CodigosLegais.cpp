// The statutory code lists: each code as the column stores it (within the
// column's width), the sets of codes the returns accept, and each item as the
// registry offers it, the code before " - ".
#include <gtest/gtest.h>

#include <QSet>

#include "employees/CodigosLegais.h"

namespace test_CodigosLegais {

TEST(CodigosLegais, EachListStoresItsCodesWithinTheColumn) {
    QStringList categorias;
    for (int i : {1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26})
        categorias << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    QStringList escolaridades;
    for (int i = 1; i <= 13; ++i) escolaridades << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    const struct {
        const char* nome;
        const codigos::Lista& lista;
        int largura;   // the column's
        QStringList valores;
    } casos[] = {
        {"CATEGORIA_SEFIP", codigos::CategoriasSefip(), 60, categorias},
        {"ESCOLARIDADERAIS", codigos::EscolaridadesRais(), 2, escolaridades},
        {"RACA", codigos::Racas(), 1, {"1", "2", "4", "6", "8", "9"}},
        {"REGIME", codigos::Regimes(), 2, {"01", "02"}},
        {"MOVIMENTO_SEFIP", codigos::MovimentosSefip(), 2, {"P1", "P2", "P3", "Y", "X"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(codigos::Valores(c.lista), c.valores);
        EXPECT_EQ(codigos::Legendas(c.lista).size(), c.valores.size());
        for (const codigos::Codigo& k : c.lista) {
            EXPECT_LE(k.valor.size(), c.largura) << k.valor.toStdString();
            EXPECT_EQ(k.legenda.section(QStringLiteral(" - "), 0, 0).trimmed(), k.valor) << k.legenda.toStdString();
        }
    }
    EXPECT_EQ(codigos::Legendas(codigos::Racas()).last(), QStringLiteral("9 - Não Informada"));
    EXPECT_EQ(codigos::Legendas(codigos::MovimentosSefip())[3], QStringLiteral("Y  - Sustado"));
}

}  // namespace test_CodigosLegais
