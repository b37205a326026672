#pragma once
// Shared by the layer's own sources only; callers include Database.h.
#include <firebird/Interface.h>

#include <QByteArray>
#include <QString>

#include "platform/db/Database.h"

namespace db::fb {

using namespace Firebird;

IMaster* master();
IUtil* util();

// How texts cross the connection: Windows-1252 (also used for NONE, whose
// columns hold Windows-1252 bytes in older databases) or UTF-8.
enum class Codec { Cp1252, Utf8 };
Codec codecFor(const QString& charset);

// The server's own message for a status vector, and the kind a caller can act on.
QString formatStatus(const IStatus* status);
DbError toError(const IStatus* status);
[[noreturn]] void rethrow(const FbException& e);

// Bytes from the server (messages, names) into QString: UTF-8 when valid,
// Windows-1252 otherwise.
QString decodeLoose(const char* s);

}  // namespace db::fb

namespace db {

struct Connection::Impl {
    Impl();
    ~Impl();
    Firebird::IStatus* rawStatus = nullptr;
    Firebird::ThrowStatusWrapper st;
    Firebird::IAttachment* att = nullptr;
    fb::Codec codec = fb::Codec::Cp1252;
};

}  // namespace db
