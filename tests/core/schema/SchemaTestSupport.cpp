/*
 * Supplies the schema tests with a fixed first user, a database template made for that user,
 * partly updated databases and a reconnect callback. Partial updates replay the steps of
 * schema::updateStatements() in list order, and the callback works on the caller's own
 * TestDatabase.
 */
#include "SchemaTestSupport.h"

#include <sodium.h>
#include <stdexcept>

namespace schematest {

QString hashPassword(const QString& password) {
    // sodium_init() returns 1 when the library is already running, so only a negative value is an
    // error.
    if (sodium_init() < 0) throw std::runtime_error("libsodium did not start");
    char out[crypto_pwhash_STRBYTES];
    const QByteArray p = password.toUtf8();
    if (crypto_pwhash_str(out, p.constData(), p.size(), crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN) != 0)
        throw std::runtime_error("crypto_pwhash_str failed");
    return QString::fromLatin1(out);
}

schema::FirstUser firstUser() {
    // hashPassword(kFirstUserPassword), made once.
    return {QStringLiteral("1"), QStringLiteral("JOSÉ DA CONCEIÇÃO"), QStringLiteral("123.456.789-09"),
            QStringLiteral("$argon2id$v=19$m=8,t=1,p=1$avA/s7MXhzqlIi3hfOJdsg$1ZoIG2NIFA7CXmDf3etgOrRO1zHerD+BnY1GL+yA1vQ")};
}

QString newDatabase() { return fixtures::newDatabaseTemplate(firstUser()); }

void applyStepsBefore(db::Connection& conn, int before) {
    for (const schema::UpdateStep& s : schema::updateStatements()) {
        // Relies on the list being in ascending step number: with before = 60, step 59 is the last
        // to run.
        if (s.number >= before) break;
        try {
            conn.execute(s.sql, s.params);
        } catch (const db::DbError&) {
        }
    }
}

schema::Reconnect reconnectOf(fixtures::TestDatabase& db) {
    // Captures db by reference, so the TestDatabase must outlive the returned function.
    return [&db]() -> db::Connection& {
        db.disconnect();
        db.reconnect();
        return db.connection();
    };
}

}  // namespace schematest
