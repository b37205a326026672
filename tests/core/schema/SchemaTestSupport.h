#pragma once
// Building blocks of the schema tests: a first user with a real password
// hash, a database holding only the base tables, one brought to a given step.
#include <QString>

#include "core/schema/SchemaUpdate.h"
#include "support/fixtures/Templates.h"
#include "support/fixtures/TestDatabase.h"

namespace schematest {

// A crypto_pwhash_str hash of `password`, made with the cheapest limits.
QString hashPassword(const QString& password);

// Always the same user, hash included, so that the new database made for it
// is built once (newDatabase()) and copied.
schema::FirstUser firstUser();
inline const QString kFirstUserPassword = QStringLiteral("SENHA1");

// The template of a new database made by the schema code for firstUser().
QString newDatabase();

// Runs the update steps numbered below `before`, ignoring every failure: a
// database as an older version of the program left it.
void applyStepsBefore(db::Connection& conn, int before);

// A reconnect function for runUpdate over a test database.
schema::Reconnect reconnectOf(fixtures::TestDatabase& db);

}  // namespace schematest
