// What the demonstration folder's --exportacoes gives the export forms to
// work on: the profile's unit 0000 has employees of both pension regimes for
// SICAP, the SIOPE file holds both shares and leaves the other out, and the
// portal scripts leave out the employee not marked for transparency.
#include <gtest/gtest.h>

#include <set>

#include "exports/ScriptTransparencia.h"
#include "exports/Sicap.h"
#include "exports/Siope.h"
#include "support/fixtures/Exportacoes.h"
#include "support/fixtures/FolhaDatabase.h"

namespace test_DemonstracaoExportacoes {
namespace {

TEST(DemonstracaoExportacoes, EveryExportHasRowsToWrite) {
    fixtures::FolhaDatabase banco;
    db::Connection& c = banco.connection();
    fixtures::FolhaOpcoes o;
    o.servidores = 28;   // as the demonstration folder
    o.classes = true;
    o.mes = QStringLiteral("02");   // the month the first bimester's employees are read from
    fixtures::PreencheFolha(c, o);
    fixtures::PreencheExportacoesDemonstracao(c);

    const sicap::Entrada e{QStringLiteral("0000"), QStringLiteral("00.000.000/0000-00"), QStringLiteral("1"),
                           QStringLiteral("2019"), QStringLiteral("2019")};
    ASSERT_EQ(sicap::ChecaEntrada(e), QString());
    const sicap::Leitura l = sicap::Le(c, e);
    ASSERT_FALSE(l.servidores.empty());
    ASSERT_FALSE(l.detalhamento.empty());
    EXPECT_TRUE(sicap::Monta(l, e, banco.folder()));
    std::set<QString> regimes;
    for (const sicap::Linha& s : l.servidores) regimes.insert(db::toText(s[9]));
    EXPECT_EQ(regimes, (std::set<QString>{QStringLiteral("1"), QStringLiteral("2")}));

    const std::vector<siope::Linha> siope = siope::Le(c, QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("2019"));
    std::set<QString> partilhas;
    for (const siope::Linha& s : siope) partilhas.insert(s.partilha);
    EXPECT_EQ(partilhas, (std::set<QString>{QStringLiteral("40"), QStringLiteral("60")}));
    EXPECT_TRUE(siope::Monta(siope, QStringLiteral("01"), QStringLiteral("02")));

    const QStringList ativos = fixtures::linhas(
        c, QStringLiteral("SELECT IDSERVIDOR FROM MENSAL WHERE MES = '02' AND ANO = '2019' AND SITUACAO = 'ATIVO'"
                          " AND IDSERVIDOR <> '00000003' ORDER BY IDSERVIDOR"));
    using scripttransparencia::Modelo;
    const auto publicados = scripttransparencia::Le(c, Modelo::II, QStringLiteral("02"), QStringLiteral("2019"));
    QStringList ids;
    for (const auto& f : publicados) ids << f.idServidor;
    ids.sort();
    EXPECT_EQ(ids, ativos);
    EXPECT_TRUE(scripttransparencia::Monta(Modelo::II, publicados, QStringLiteral("02"), QStringLiteral("2019")));
}

}  // namespace
}  // namespace test_DemonstracaoExportacoes
