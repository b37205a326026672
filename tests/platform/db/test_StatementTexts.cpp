// Texts of one character (the many one-letter flags and kinds of the
// database) are read without decoding or sharing: they must still come back
// as written, in VARCHAR and CHAR columns and through every reader, and stay
// good after the statement and the connection are gone.
#include <gtest/gtest.h>

#include <vector>

#include "platform/db/Database.h"
#include "support/fixtures/TestDatabase.h"

namespace test_StatementTexts {

namespace {

TEST(StatementTexts, OneCharacterTextsComeBackAsWrittenAndOutliveTheStatement) {
    // ASCII, Latin-1, the Windows-1252 range above 0x7F and one of its undefined bytes.
    const QString letras[] = {QStringLiteral("S"), QStringLiteral("N"), QStringLiteral(" "), QStringLiteral("ç"),
                              QStringLiteral("Ç"), QStringLiteral("ÿ"), QStringLiteral("€"), QStringLiteral("Ž"),
                              QString(QChar(0x81))};
    std::vector<db::Value> guardados;
    {
        fixtures::TestDatabase tdb;
        tdb.connection().execute(QStringLiteral("CREATE TABLE T (ID INTEGER, V VARCHAR(1), C CHAR(1))"));
        int id = 0;
        for (const QString& l : letras)
            tdb.connection().execute(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"), {qint64(++id), l, l});
        db::Transaction t(tdb.connection());
        db::Statement s(t, QStringLiteral("SELECT V, C FROM T ORDER BY ID"));
        s.execute();
        for (const QString& l : letras) {
            SCOPED_TRACE(l.toStdString());
            ASSERT_TRUE(s.next());
            EXPECT_EQ(s.text(1), l);
            EXPECT_EQ(db::toText(s.value(1)), l);
            // CHAR drops its padding: a blank comes back empty.
            EXPECT_EQ(s.text(2), l == u" " ? QString() : l);
            guardados.push_back(s.value(1));
        }
        EXPECT_FALSE(s.next());
    }
    for (size_t i = 0; i < guardados.size(); ++i) EXPECT_EQ(db::toText(guardados[i]), letras[i]);
    QString s = std::get<QString>(guardados[0]);
    s += QLatin1Char('X');
    EXPECT_EQ(s, QStringLiteral("SX"));
    EXPECT_EQ(db::toText(guardados[0]), QStringLiteral("S"));
}

}  // namespace

}  // namespace test_StatementTexts
