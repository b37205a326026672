// The calculation links a new database is seeded with, for both ways of
// paying the thirteenth salary.
#include <gtest/gtest.h>

#include "core/schema/Schema.h"

namespace test_SementesLigacoes {

namespace {

// Runs the seeding for one user and keeps the inserts into `tabela`, each rendered from its first
// two parameters as "first<second", so 997 linked to 200 reads "997<200". The list keeps the
// seeding order.
QStringList ligacoes(bool decimoAniversario, const char* tabela) {
    schema::FirstUser u;
    u.code = QStringLiteral("0001");
    u.decimoAniversario = decimoAniversario;
    QStringList out;
    for (const schema::SeedStatement& s : schema::seedStatements(u))
        if (s.sql.startsWith(QStringLiteral("INSERT INTO %1 ").arg(QLatin1String(tabela))))
            out << db::toText(s.params[0]) + QLatin1Char('<') + db::toText(s.params[1]);
    return out;
}

TEST(SementesLigacoes, TheThirteenthCountsOnceEitherWay) {
    const QStringList comDecimo = ligacoes(false, "EVENTOS_BASE");
    const QStringList aniversario = ligacoes(true, "EVENTOS_BASE");
    // With the flag set, 200 must not be in the base of 997, 998 or 999.
    for (const char* e : {"997<200", "998<200", "999<200"}) {
        EXPECT_TRUE(comDecimo.contains(QLatin1String(e))) << e;
        EXPECT_FALSE(aniversario.contains(QLatin1String(e))) << e;
    }
    for (const char* e : {"994<200", "995<200", "996<200", "898<101", "191<100", "991<103", "999<194"})
        EXPECT_TRUE(comDecimo.contains(QLatin1String(e)) && aniversario.contains(QLatin1String(e))) << e;
    // `contains` overlooks duplicates and extra rows; the count shows that the three links above
    // are the whole difference in size.
    EXPECT_EQ(comDecimo.size(), aniversario.size() + 3);
    // Compares the entire list, so an added, missing or reordered deduction link fails here.
    EXPECT_EQ(ligacoes(false, "EVENTOS_DESCONTO"),
              (QStringList{QStringLiteral("997<991"), QStringLiteral("998<991"), QStringLiteral("999<991"),
                           QStringLiteral("999<997"), QStringLiteral("999<998"), QStringLiteral("996<994"),
                           QStringLiteral("996<995")}));
}

}  // namespace

}  // namespace test_SementesLigacoes
