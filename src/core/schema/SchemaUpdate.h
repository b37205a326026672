#pragma once
// Runs the schema update on a database, and builds a new database from the
// base tables, the update and the seeds.
#include <QString>
#include <functional>
#include <stdexcept>
#include <vector>

#include "core/schema/Schema.h"
#include "platform/db/Database.h"

namespace schema {

struct UpdateFailure {
    int number = 0;       // the step's number
    QString statement;    // a one-line summary of the statement
    QString message;      // the server's message, or why the step was not run
};

struct UpdateReport {
    int total = 0;        // steps in the list
    int run = 0;          // steps tried
    int applied = 0;      // steps that changed the database
    int alreadyDone = 0;  // steps whose work was found done (an object that exists, a procedure not there to drop)
    std::vector<UpdateFailure> failures;
    bool interrupted = false;  // a reconnection failed; the steps after it were not run
    bool ok() const { return failures.empty() && !interrupted; }
};

// Advances a gauge: steps finished so far and the number of steps.
using Progress = std::function<void(int done, int total)>;

// Closes the caller's attachment, opens it again and returns the new one; it
// throws when either fails. Called before the steps that drop a procedure.
using Reconnect = std::function<db::Connection&()>;

// Runs every step in order, each on its own and committed by itself. A step
// whose work is already done is counted and passed over; every other failure
// is collected with its number and the server's message, and the run goes on.
// Without a reconnect function the steps keep the attachment they were given.
UpdateReport runUpdate(db::Connection& conn, const Progress& progress = {}, const Reconnect& reconnect = {});

// The first of the update's last steps whose tables and columns this
// version's payroll reads and writes (LANCAMENTOS_DEIXADOS, then the columns
// of the period and event rows added after it): the run and its generation,
// "Parâmetros", the employee form and the deletion of a payroll.
inline constexpr int kFirstPayrollStep = 203;

// Whether the database lacks a table or column that a step numbered from
// kFirstPayrollStep on adds: one the update has not brought to this version.
// One look at the catalog, in a transaction of its own.
bool lacksLastSteps(db::Connection& conn);

// What every place that reads or writes those tables and columns says of
// such a database, writing nothing: "Atenção, procedimento cancelado! O banco
// de dados não foi atualizado para esta versão do sistema: use "Apoio" →
// "Atualizar Banco de Dados" antes."
QString outdatedDatabaseMessage();

// A failure while building a new database.
class SchemaError : public std::runtime_error {
public:
    explicit SchemaError(const QString& message, std::vector<UpdateFailure> failures = {});
    QString message() const { return message_; }
    const std::vector<UpdateFailure>& failures() const { return failures_; }
private:
    QString message_;
    std::vector<UpdateFailure> failures_;
};

// The base tables of a new database, each in a transaction of its own.
void createBaseTables(db::Connection& conn);

// The seed rows, all in one transaction.
void seedDatabase(db::Connection& conn, const FirstUser& user);

// Base tables, then the update list, then the seeds, on an empty database;
// throws SchemaError when any of it fails.
void createDatabase(db::Connection& conn, const FirstUser& user, const Progress& progress = {});

}  // namespace schema
