// The one message a run ends with: the count always, then what it skipped or refused.
#include <gtest/gtest.h>

#include "payroll/ExecucaoFolha.h"
#include "platform/db/Database.h"

namespace test_RelatorioFolha {

namespace {

// Decodes as UTF-8 so that the accented messages expected below match the report's text.
QString L(const char* s) { return QString::fromUtf8(s); }

TEST(RelatorioFolha, ACleanRunStillSaysHowManyWereCalculated) {
    folha::RelatorioFolha limpo;
    limpo.calculados = 30;
    // Having no warnings does not mean an empty text: avisos() still returns the count line, so
    // callers must ask temAvisos() to tell a clean run.
    EXPECT_FALSE(limpo.temAvisos());
    EXPECT_EQ(limpo.avisos(), L("Servidores calculados: 30."));
}

TEST(RelatorioFolha, CountsTheFirstTwentyCodesAndEachReason) {
    folha::RelatorioFolha r;
    r.calculados = 5;
    r.semPeriodo = 2;
    // Of the 23 refusals only the second has another reason, so 00000002 must be missing from the
    // "em uso" line and stand alone in its own. The codes are padded to eight digits.
    for (int i = 1; i <= 23; ++i)
        r.recusados.push_back({QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')),
                               i == 2 ? folha::TipoRecusa::Calculo : folha::TipoRecusa::EmUso,
                               folha::MotivoDaRecusa(i == 2 ? folha::TipoRecusa::Calculo : folha::TipoRecusa::EmUso),
                               L("deadlock\n-update conflicts with concurrent update")});
    r.eventosAusentes = {L("898"), L("991")};
    ASSERT_TRUE(r.temAvisos());
    const QStringList linhas = r.avisos().split(QLatin1Char('\r'));
    // Lines are separated by a carriage return, so the line feed inside the engine's text does not
    // split the detail. The seven are the count, those without a period, the refusals, two
    // reasons, the detail and the missing events. The assertion stops the test before the indexing
    // below could run past the end.
    ASSERT_EQ(linhas.size(), 7) << qPrintable(r.avisos());
    EXPECT_EQ(linhas[0], L("Servidores calculados: 5."));
    EXPECT_EQ(linhas[1], L("Servidores sem folha no período, não calculados: 2."));
    EXPECT_TRUE(linhas[2].startsWith(L("Servidores recusados: 23 (00000001, "))) << qPrintable(linhas[2]);
    // Twenty codes are listed and the remaining 23 - 20 = 3 are only counted.
    EXPECT_TRUE(linhas[2].endsWith(L("00000020 e mais 3)."))) << qPrintable(linhas[2]);
    EXPECT_TRUE(linhas[3].startsWith(L("Motivo: registro em uso em outra estação (00000001, 00000003, "))) << qPrintable(linhas[3]);
    EXPECT_EQ(linhas[4], L("Motivo: valor fora dos limites do cálculo (00000002)."));
    // The engine's text comes last, as the detail of the first refusal.
    EXPECT_EQ(linhas[5], L("Detalhe: deadlock\n-update conflicts with concurrent update"));
    EXPECT_TRUE(linhas[6].contains(L("não lançados: 898, 991.")));
}

TEST(RelatorioFolha, RefusalsOfTheDatabaseByKind) {
    // Both lock errors give the same reason. A refused value names its column when the error
    // carries one, as N_BRUTO does, and otherwise falls back to the database in general.
    struct Caso {
        db::ErrorKind kind;
        const char* campo;
        folha::TipoRecusa tipo;
        const char* motivo;
    } casos[] = {
        {db::ErrorKind::LockConflict, "", folha::TipoRecusa::EmUso, "registro em uso em outra estação"},
        {db::ErrorKind::LockTimeout, "", folha::TipoRecusa::EmUso, "registro em uso em outra estação"},
        {db::ErrorKind::Overflow, "N_BRUTO", folha::TipoRecusa::ValorRecusado, "valor recusado pela coluna N_BRUTO"},
        {db::ErrorKind::Transliteration, "", folha::TipoRecusa::ValorRecusado, "valor recusado pelo banco de dados"},
        {db::ErrorKind::Other, "", folha::TipoRecusa::Banco, "recusado pelo banco de dados"},
    };
    for (const Caso& c : casos) {
        // The column name is the last constructor argument; the engine's text goes in second and
        // must come out unchanged as the refusal's detail.
        const db::DbError e(c.kind, L("texto do motor"), 0, 0, L(c.campo));
        const folha::Recusa x = folha::RecusaDoBanco(L("00000007"), e);
        EXPECT_EQ(x.idservidor, L("00000007"));
        EXPECT_EQ(x.tipo, c.tipo) << c.motivo;
        EXPECT_EQ(x.motivo, L(c.motivo));
        EXPECT_EQ(x.detalhe, L("texto do motor"));
    }
    // No error kind in the table above yields Alterado, so its wording is checked directly.
    EXPECT_EQ(folha::MotivoDaRecusa(folha::TipoRecusa::Alterado), L("alterado em outra estação"));
    const db::DbError emUso(db::ErrorKind::LockConflict, L("deadlock"));
    // The stage and the number passed decide the opening: a failure in the generation with 0 says
    // that nothing was written, while one in the calculation with 1 says interrupted instead of
    // cancelled.
    EXPECT_EQ(folha::MensagemFalha(emUso, folha::Etapa::Geracao, 0),
              L("Atenção, procedimento cancelado! Nada foi gravado.\rMotivo: registro em uso em outra estação.\rDetalhe: deadlock"));
    EXPECT_TRUE(folha::MensagemFalha(emUso, folha::Etapa::Calculo, 1).startsWith(L("Atenção, procedimento interrompido!")));
}

}  // namespace

}  // namespace test_RelatorioFolha
