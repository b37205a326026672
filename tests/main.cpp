#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

#include "support/DatabaseHolder.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

int main(int argc, char** argv) {
    // Discovery runs this binary at build time, with no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testenv::prepareOffscreenScreen();
    testenv::prepareFirebirdLock();
    // Child mode for the "database in use" test: another process holding the file.
    if (argc == 3 && qstrcmp(argv[1], testsupport::kHoldDatabaseArg) == 0) return testsupport::holdDatabase(argv[2]);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // A test that forgets to script its boxes must not reach a real, blocking one.
    setDialogs(std::make_unique<ScriptedDialogs>());
    return RUN_ALL_TESTS();
}
