#pragma once
// A fresh embedded database for one test: TESSEL.FDB in a temporary folder
// that disappears with the object.
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

#include "platform/db/Database.h"

class TempDatabase {
public:
    TempDatabase();   // creates the file and keeps a connection to it
    ~TempDatabase();  // detaches before the folder goes

    db::Connection& connection() { return *conn_; }
    QString folder() const { return dir_.path(); }
    QString path() const { return dir_.filePath(QStringLiteral("TESSEL.FDB")); }
    db::ConnectParams params() const;
    // A second, independent attachment to the same file (same process).
    std::unique_ptr<db::Connection> attachAnother() const;
    // Drops the fixture's own connection (e.g. before another process opens the file).
    void disconnect() { conn_.reset(); }
    void reconnect();

private:
    QTemporaryDir dir_;
    std::unique_ptr<db::Connection> conn_;
};

namespace db {
// Readable failures when tests compare Values.
inline void PrintTo(const Value& v, std::ostream* os) {
    static const char* const kinds[] = {"NULL", "int", "decimal", "text", "date", "blob", "double", "timestamp", "time"};
    *os << kinds[v.index()] << "(" << toText(v).toStdString();
    if (const auto* d = std::get_if<Decimal>(&v)) *os << " @" << d->scale();
    if (const auto* b = std::get_if<Blob>(&v)) *os << " " << b->bytes.size() << " bytes";
    *os << ")";
}
}  // namespace db
