#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QSaveFile>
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

void prepareOffscreenScreen() {
    const QByteArray asked = qgetenv("QT_QPA_PLATFORM");
    if (!asked.isEmpty() && asked != "offscreen") return;
    const QJsonObject screen{{"name", "tela"},         {"x", 0},          {"y", 0},
                             {"width", kScreenWidth},   {"height", kScreenHeight},
                             {"logicalDpi", 96},        {"logicalBaseDpi", 96}, {"dpr", 1.0}};
    const QJsonObject config{{"screens", QJsonArray{screen}}};
    // Each test process writes a file of its own: hundreds of them start side
    // by side, and one shared file was once found missing by a process that
    // had just written it while the others replaced it.
    const QString dir = QStringLiteral(TESSEL_BINARY_DIR) + QStringLiteral("/offscreen");
    QDir().mkpath(dir);
    static const QString path = dir + QStringLiteral("/screen-%1.json").arg(QCoreApplication::applicationPid());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(QJsonDocument(config).toJson());
    if (!f.commit()) return;
    std::atexit([] { QFile::remove(path); });
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
}

}  // namespace testenv
