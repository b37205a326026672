/*
 * Brings a database up to the step list returned by updateStatements(), and builds a new one from
 * base tables, that list and the seed rows. runUpdate sends a step to the server first and asks
 * the catalog only after it fails, so running the list again passes over work that is already
 * there. Failures gather in the report instead of ending the run, and createDatabase turns the
 * first of them into a SchemaError. lacksLastSteps reads the same list but changes nothing. The
 * order in createDatabase matters, since steps alter base tables and the seeds come after both.
 */
#include "core/schema/SchemaUpdate.h"

#include <QSet>
#include <map>

namespace schema {

namespace {

// Catalog look-ups. Names in the catalog are CHAR(31), blank-padded.
bool exists(db::Connection& conn, const QString& sql, const std::vector<db::Value>& params) {
    // The look-up has a transaction of its own, so after a failed step it does not lean on the
    // transaction that failed.
    db::Transaction tr(conn);
    db::Statement st(tr, sql);
    for (size_t i = 0; i < params.size(); ++i) st.bind(int(i) + 1, params[i]);
    st.execute();
    const bool found = st.next();
    tr.commit();
    return found;
}

bool relationExists(db::Connection& conn, const QString& table) {
    return exists(conn, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE TRIM(RDB$RELATION_NAME) = ?"), {table});
}

bool columnExists(db::Connection& conn, const QString& table, const QString& column) {
    return exists(conn,
                  QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS"
                                 " WHERE TRIM(RDB$RELATION_NAME) = ? AND TRIM(RDB$FIELD_NAME) = ?"),
                  {table, column});
}

// A table can have only one primary key, so one under another name also counts: the step could not
// add a second.
bool hasPrimaryKey(db::Connection& conn, const QString& table) {
    return exists(conn,
                  QStringLiteral("SELECT 1 FROM RDB$RELATION_CONSTRAINTS"
                                 " WHERE TRIM(RDB$RELATION_NAME) = ? AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"),
                  {table});
}

bool constraintExists(db::Connection& conn, const QString& table, const QString& name) {
    return exists(conn,
                  QStringLiteral("SELECT 1 FROM RDB$RELATION_CONSTRAINTS"
                                 " WHERE TRIM(RDB$RELATION_NAME) = ? AND TRIM(RDB$CONSTRAINT_NAME) = ?"),
                  {table, name});
}

bool indexExists(db::Connection& conn, const QString& table, const QString& name) {
    return exists(conn,
                  QStringLiteral("SELECT 1 FROM RDB$INDICES"
                                 " WHERE TRIM(RDB$RELATION_NAME) = ? AND TRIM(RDB$INDEX_NAME) = ?"),
                  {table, name});
}

bool procedureExists(db::Connection& conn, const QString& name) {
    return exists(conn, QStringLiteral("SELECT 1 FROM RDB$PROCEDURES WHERE TRIM(RDB$PROCEDURE_NAME) = ?"), {name});
}

// RDB$CHARACTER_LENGTH counts characters, as VARCHAR(n) does; RDB$FIELD_LENGTH counts bytes and
// serves where the first is null. For a width of 128, a column of 200 passes and one of 60 does
// not.
bool columnAtLeast(db::Connection& conn, const QString& table, const QString& column, int width) {
    return exists(conn,
                  QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS RF"
                                 " JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
                                 " WHERE TRIM(RF.RDB$RELATION_NAME) = ? AND TRIM(RF.RDB$FIELD_NAME) = ?"
                                 " AND COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) >= ?"),
                  {table, column, qint64(width)});
}

// After a step failed: is its work there all the same? The catalog decides,
// so a message worded differently by another server version changes nothing.
bool alreadyDone(db::Connection& conn, const UpdateStep& step, const db::DbError& error) {
    try {
        switch (step.kind) {
        case StepKind::AddColumns:
            // With two columns in a step, finding one is not enough: the missing one makes the
            // step a reported failure.
            for (const QString& c : step.names)
                if (!columnExists(conn, step.object, c)) return false;
            return true;
        case StepKind::CreateTable:
            return relationExists(conn, step.object);
        case StepKind::PrimaryKey:
            return hasPrimaryKey(conn, step.object);
        case StepKind::ForeignKey:
            return constraintExists(conn, step.object, step.names.value(0));
        case StepKind::DropProcedure:
            return error.kind() == db::ErrorKind::UnknownObject || !procedureExists(conn, step.object);
        case StepKind::WidenColumn:
            return columnAtLeast(conn, step.object, step.names.value(0), step.width);
        case StepKind::CreateIndex:
            return indexExists(conn, step.object, step.names.value(0));
        case StepKind::CreateProcedure:
        case StepKind::InsertRow:
            // The catalog cannot settle these: a procedure of that name may have another body, and
            // rows are not listed there. Their failures are reported every time.
            return false;
        }
    } catch (const db::DbError&) {
        // The catalog could not be read: report the step's own failure.
    }
    return false;
}

// The key values that occur more than once, or an empty list.
QStringList duplicates(db::Connection& conn, const QString& sql) {
    QStringList keys;
    db::Transaction tr(conn);
    db::Statement st(tr, sql);
    st.execute();
    while (st.next()) keys << db::toText(st.value(1));
    tr.commit();
    return keys;
}

void execute(db::Connection& conn, const UpdateStep& step) {
    conn.execute(step.sql, step.params);
}

}  // namespace

// A step counted in run ends in exactly one of applied, alreadyDone or failures. A failed
// reconnection adds a failure without raising run. Only db::DbError is collected from a step;
// another exception leaves the function.
UpdateReport runUpdate(db::Connection& first, const Progress& progress, const Reconnect& reconnect) {
    const auto& steps = updateStatements();
    UpdateReport report;
    report.total = int(steps.size());
    db::Connection* conn = &first;

    for (const UpdateStep& step : steps) {
        if (step.reconnectBefore && reconnect) {
            try {
                // Later steps stay on the new attachment too. If this throws, the old one may
                // already be closed, so the run ends instead of going on to the next step.
                conn = &reconnect();
            } catch (const db::DbError& e) {
                report.failures.push_back({step.number, step.summary(), e.message()});
                report.interrupted = true;
                return report;
            } catch (const std::exception& e) {
                report.failures.push_back({step.number, step.summary(), QString::fromLocal8Bit(e.what())});
                report.interrupted = true;
                return report;
            }
        }
        ++report.run;
        try {
            // Looking first lets the report name the repeated keys. A failure of this query itself
            // lands in the same catch as a failure of the step.
            if (!step.duplicatesQuery.isEmpty()) {
                const QStringList keys = duplicates(*conn, step.duplicatesQuery);
                if (!keys.isEmpty()) {
                    report.failures.push_back(
                        {step.number, step.summary(),
                         QStringLiteral("Chave primária %1 não criada: códigos repetidos em %2: %3")
                             .arg(step.names.value(0), step.object, keys.join(QStringLiteral(", ")))});
                    // The continue skips the call at the end of the loop, so the gauge is advanced
                    // here.
                    if (progress) progress(report.run, report.total);
                    continue;
                }
            }
            execute(*conn, step);
            // Counts any statement the server accepts, even one that touches no row, as step 202
            // does when OPCOES already has its row.
            ++report.applied;
        } catch (const db::DbError& e) {
            if (alreadyDone(*conn, step, e))
                ++report.alreadyDone;
            else
                report.failures.push_back({step.number, step.summary(), e.message()});
        }
        if (progress) progress(report.run, report.total);
    }
    return report;
}

bool lacksLastSteps(db::Connection& conn) {
    // Each table the steps name, with the columns they add to it (none: the
    // table itself is the step's).
    std::map<QString, QStringList> wanted;
    for (const UpdateStep& step : updateStatements()) {
        if (step.number < kFirstPayrollStep) continue;
        // The bare operator[] enters the table with an empty column list, which is enough to have
        // it looked up below.
        if (step.kind == StepKind::CreateTable) wanted[step.object];
        if (step.kind == StepKind::AddColumns) wanted[step.object] << step.names;
    }
    if (wanted.empty()) return false;
    QStringList marks;
    std::vector<db::Value> tables;
    for (const auto& [table, columns] : wanted) {
        marks << QStringLiteral("?");
        tables.push_back(table);
    }
    std::map<QString, QSet<QString>> found;
    db::Transaction tr(conn, {.readOnly = true});
    // Three wanted tables give IN (?, ?, ?). The padded names need no TRIM there, because SQL
    // ignores trailing blanks when comparing CHAR; the selected names do, because they are
    // compared as QString afterwards.
    db::Statement st(tr, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS"
                                        " WHERE RDB$RELATION_NAME IN (%1)")
                             .arg(marks.join(QStringLiteral(", "))));
    for (size_t i = 0; i < tables.size(); ++i) st.bind(int(i) + 1, tables[i]);
    st.execute();
    while (st.next()) found[st.text(1)].insert(st.text(2));
    tr.commit();
    for (const auto& [table, columns] : wanted) {
        const auto f = found.find(table);
        // A table with no column rows in the catalog does not exist.
        if (f == found.end()) return true;
        for (const QString& c : columns)
            if (!f->second.contains(c)) return true;
    }
    return false;
}

QString outdatedDatabaseMessage() {
    return QStringLiteral("Atenção, procedimento cancelado! O banco de dados não foi atualizado para esta versão do"
                          " sistema: use \"Apoio\" → \"Atualizar Banco de Dados\" antes.");
}

// what() carries the message as UTF-8, while message() keeps the QString itself.
SchemaError::SchemaError(const QString& message, std::vector<UpdateFailure> failures)
    : std::runtime_error(message.toStdString()), message_(message), failures_(std::move(failures)) {}

void createBaseTables(db::Connection& conn) {
    for (const BaseTable& t : baseTables()) {
        try {
            // Stops at the first table that fails; those created before it stay in the database.
            conn.execute(t.sql);
        } catch (const db::DbError& e) {
            throw SchemaError(QStringLiteral("Tabela %1 não criada: %2").arg(t.name, e.message()));
        }
    }
}

void seedDatabase(db::Connection& conn, const FirstUser& user) {
    const auto statements = seedStatements(user);
    try {
        // The single commit comes after the last row, so a failing row leaves none of the seeds
        // committed.
        db::Transaction tr(conn);
        for (const SeedStatement& s : statements) {
            db::Statement st(tr, s.sql);
            for (size_t i = 0; i < s.params.size(); ++i) st.bind(int(i) + 1, s.params[i]);
            st.execute();
        }
        tr.commit();
    } catch (const db::DbError& e) {
        throw SchemaError(QStringLiteral("Dados iniciais não gravados: %1").arg(e.message()));
    }
}

void createDatabase(db::Connection& conn, const FirstUser& user, const Progress& progress) {
    createBaseTables(conn);
    UpdateReport report = runUpdate(conn, progress);
    if (!report.ok()) {
        // The list is not empty here: ok() is false only with a failure recorded, as an
        // interrupted run records one too. f stays valid when the vector is moved, since its
        // elements keep their place in memory.
        const UpdateFailure& f = report.failures.front();
        throw SchemaError(QStringLiteral("Atualização %1 falhou (%2): %3").arg(f.number).arg(f.statement, f.message),
                          std::move(report.failures));
    }
    seedDatabase(conn, user);
}

}  // namespace schema
