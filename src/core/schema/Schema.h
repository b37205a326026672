#pragma once
// The structure of the program's own database: the base tables of a new
// database, the ordered list of schema-update steps (the same list brings an
// older database up to date), and the seed rows of a new database.
#include <QString>
#include <QStringList>
#include <vector>

#include "core/schema/SeedLinks.h"
#include "platform/db/Database.h"

namespace schema {

// What a step does; the runner uses it to tell "already done" from a real
// failure by looking at the catalog after the step fails.
enum class StepKind {
    AddColumns,       // ALTER TABLE ... ADD one or more columns
    CreateTable,
    PrimaryKey,
    ForeignKey,
    DropProcedure,
    CreateProcedure,
    WidenColumn,      // ALTER TABLE ... ALTER COLUMN ... TYPE (a wider type)
    InsertRow,        // an idempotent data step
    CreateIndex,      // CREATE INDEX, its name in `names`
};

struct UpdateStep {
    int number = 0;                 // 1 to 195 as the update has always numbered them, then ours
    StepKind kind = StepKind::AddColumns;
    QString object;                 // the table (or procedure) the step works on
    QStringList names;              // columns added or widened, or the constraint's name
    QString sql;                    // the statement, Firebird 3 SQL
    std::vector<db::Value> params;  // bound values, when the statement takes any
    bool reconnectBefore = false;   // close and reopen the attachment before this step
    int width = 0;                  // WidenColumn: the new VARCHAR length
    // A query that lists the rows which would make the step fail (duplicate
    // keys before a primary key is added). Any row: the step is not run and
    // the duplicates are reported.
    QString duplicatesQuery;

    QString summary() const;        // one line for reports
};

struct BaseTable {
    QString name;
    QString sql;                    // CREATE TABLE with its primary key
};

// The base tables, in the shape they had before any update step: the update
// adds the remaining columns. Each carries its key as a primary key.
const std::vector<BaseTable>& baseTables();

// The schema update: steps 1 to 195 in their historical order, then the steps
// this version appends. Numbers are kept with the steps.
const std::vector<UpdateStep>& updateStatements();

// The two audit procedures (the bodies of steps 133 and 135).
QString auditProcedure01();
QString auditProcedure02();

// Seeds of a new database.
struct FirstUser {
    QString code;          // left-filled with "0" to four characters
    QString name;
    QString cpf;           // with its mask, may be empty
    QString passwordHash;  // a crypto_pwhash_str string, made by the caller
    // The organisation pays the thirteenth in the birth month (profile's
    // DecimoAniversario): the seeded links keep 200 out of the month's INSS,
    // RPPS and income tax.
    bool decimoAniversario = false;
};

struct SeedStatement {
    QString sql;
    std::vector<db::Value> params;
};

struct SystemEvent {
    const char* code;
    const char* name;      // UTF-8
    const char* type;      // "C" earning, "D" deduction
    int priority;
};

// The twenty events the calculation computes by code, with their priorities.
const std::vector<SystemEvent>& systemEvents();

// The level that opens the users registry.
QString highestLevel();

std::vector<SeedStatement> seedStatements(const FirstUser& user);

}  // namespace schema
