#include "support/TestEnv.h"

#include <QDir>
#include <cstdlib>

namespace testenv {

void prepareFirebirdLock() {
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK")) {
        QDir().mkpath(qEnvironmentVariable("FIREBIRD_LOCK"));
        return;
    }
    const QString dir = QStringLiteral(TESSEL_BINARY_DIR) + QStringLiteral("/fblock");
    QDir().mkpath(dir);
    ::setenv("FIREBIRD_LOCK", dir.toLocal8Bit().constData(), 0);
}

QString sourceDir() { return QStringLiteral(TESSEL_SOURCE_DIR); }

}  // namespace testenv
