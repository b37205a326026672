/*
 * Creates a throw-away database in a temporary folder and opens further attachments to it with the
 * same parameters.
 */
#include "support/TempDatabase.h"

#include <stdexcept>

TempDatabase::TempDatabase() {
    if (!dir_.isValid()) throw std::runtime_error("TempDatabase: no temporary folder");
    conn_ = db::Connection::create(params());
}

// The attachment is dropped here, before the members, the folder among them, are destroyed.
TempDatabase::~TempDatabase() { conn_.reset(); }

db::ConnectParams TempDatabase::params() const {
    db::ConnectParams p;
    p.database = path();
    p.embedded = true;
    p.forcedWrites = false;   // nothing here must survive a power cut
    return p;
}

std::unique_ptr<db::Connection> TempDatabase::attachAnother() const { return db::Connection::attach(params()); }

void TempDatabase::reconnect() { conn_ = db::Connection::attach(params()); }
