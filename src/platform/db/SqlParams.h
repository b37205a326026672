#pragma once
// Named parameters for Firebird, which only knows "?": ":NAME" markers are
// rewritten to "?" and remembered by position. Text in quotes, comments and
// "::" are left alone, and so are PSQL bodies (CREATE/ALTER/RECREATE ...,
// EXECUTE BLOCK), where ":NAME" is a variable of the procedure itself.
#include <QString>
#include <QStringList>
#include <vector>

namespace db {

struct ParsedSql {
    QString sql;                 // what goes to the server
    QStringList markerNames;     // one per "?" in order; empty for a positional marker
    QStringList names;           // distinct names (upper case), in order of first use
    std::vector<std::vector<int>> positions;  // per entry of names: its 1-based marker numbers
    // Per marker, the column it plainly feeds or is compared with (upper case),
    // or empty: "INSERT INTO T (A, B) VALUES (?, ?)", "SET A = ?", "WHERE T.A = ?".
    // Only for messages that must name the field.
    QStringList markerColumns;
};

ParsedSql parseSqlParams(const QString& sql);

}  // namespace db
