#pragma once
// Reads a database's structure back from the Firebird catalog, in a form two
// databases can be compared by, and the hand-kept list of what it must hold.
#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db/Database.h"

namespace schematest {

struct Column {
    QString table;
    QString name;
    QString type;   // "VARCHAR(4)", "NUMERIC(15,2)", "INTEGER", "DATE", "BLOB" (binary), "BLOB TEXT"
    bool notNull = false;
};

struct Structure {
    std::vector<Column> columns;           // in table order, then column position
    QMap<QString, QString> primaryKeys;    // table -> "COL1,COL2"
    QStringList foreignKeys;               // "NAME TABLE COLUMN TARGET UPDATE_RULE DELETE_RULE"
    QStringList procedureParameters;       // "PROC IN|OUT PARAM TYPE", in order
    QMap<QString, QString> procedureSources;

    QStringList tables() const;
    // Every line of the structure, for comparing two databases as a whole.
    QStringList lines() const;
};

Structure readStructure(db::Connection& conn);

struct Expected {
    std::vector<Column> columns;
    QMap<QString, QString> primaryKeys;
    QStringList foreignKeys;               // "NAME TABLE COLUMN TARGET"
    QStringList procedureParameters;
    QStringList tables() const;
};

// The list kept by hand beside these tests.
Expected readExpected();

// Lines of a that are not in b.
QStringList missingFrom(const QStringList& a, const QStringList& b);

}  // namespace schematest
