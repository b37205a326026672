#pragma once
// The embedded engine's lock folder. The engine keeps its lock tables there,
// and whoever can write in it can stop or damage every attachment of the
// program; so, unless FIREBIRD_LOCK names one, it is a folder of the user's
// own in the system's temporary folder: made 0700, and one found there that
// is not the user's own plain folder (another user's, or a link planted in its
// place) is refused rather than used.
#include <QString>
#include <functional>
#include <optional>
#include <sys/types.h>

struct ResultadoPastaBloqueio {
    bool ok = true;
    QString pasta;      // the folder FIREBIRD_LOCK names afterwards
    QString mensagem;   // why it was refused
};

struct OpcoesPastaBloqueio {
    QString temporaria;   // empty: the system's temporary folder
    uid_t usuario;        // whose folder it is
    // The owner of a path that exists (the link itself, not what it points
    // to); nullopt when it cannot be read. Unset: the file system's answer.
    std::function<std::optional<uid_t>(const QString&)> dono;
};
OpcoesPastaBloqueio OpcoesPastaBloqueioPadrao();

// Leaves FIREBIRD_LOCK as set, or prepares the user's folder and sets it.
// Nothing is set when the folder is refused.
ResultadoPastaBloqueio PreparaPastaBloqueio(const OpcoesPastaBloqueio& opcoes = OpcoesPastaBloqueioPadrao());
