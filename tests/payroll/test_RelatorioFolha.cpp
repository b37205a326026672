// The one message a run ends with when it skipped or refused anyone.
#include <gtest/gtest.h>

#include "payroll/ExecucaoFolha.h"

namespace {

TEST(RelatorioFolha, CountsAndTheFirstTwentyCodes) {
    folha::RelatorioFolha limpo;
    limpo.calculados = 30;
    EXPECT_FALSE(limpo.temAvisos());

    folha::RelatorioFolha r;
    r.calculados = 5;
    r.semPeriodo = 2;
    for (int i = 1; i <= 23; ++i)
        r.recusados.push_back({QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("lock conflict")});
    r.eventosAusentes = {QStringLiteral("898"), QStringLiteral("991")};
    ASSERT_TRUE(r.temAvisos());
    const QString t = r.avisos();
    EXPECT_TRUE(t.contains(QStringLiteral("Servidores calculados: 5.")));
    EXPECT_TRUE(t.contains(QStringLiteral("não calculados: 2.")));
    EXPECT_TRUE(t.contains(QStringLiteral("recusados pelo banco de dados: 23 (00000001, ")));
    EXPECT_TRUE(t.contains(QStringLiteral("00000020 e mais 3)")));
    EXPECT_FALSE(t.contains(QStringLiteral("00000021")));
    EXPECT_TRUE(t.contains(QStringLiteral("Motivo: lock conflict")));
    EXPECT_TRUE(t.contains(QStringLiteral("não lançados: 898, 991.")));
}

}  // namespace
