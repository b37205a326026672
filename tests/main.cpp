#include <gtest/gtest.h>

#include "support/TestEnv.h"

#ifdef TESSEL_UNIT_TESTS
#include <QCoreApplication>
#else
#include <QApplication>

#include "core/AmbienteCadastros.h"
#include "payroll/GanchosDaFolha.h"
#include "platform/ui/Idioma.h"
#include "support/DatabaseHolder.h"
#include "support/EmbeddedEngine.h"
#include "support/InicioDoPrograma.h"
#include "support/ScriptedDialogs.h"
#endif

int main(int argc, char** argv) {
    testenv::prepareFirebirdLock();
#ifdef TESSEL_UNIT_TESTS
    // tessel_unit_tests holds what needs neither a window nor a database (tests/CMakeLists.txt).
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
#else
    // Discovery runs this binary at build time, with no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testenv::prepareOffscreenScreen();
    // Child mode for the "database in use" test: another process holding the file.
    if (argc == 3 && qstrcmp(argv[1], testsupport::kHoldDatabaseArg) == 0) return testsupport::holdDatabase(argv[2]);
    if (qEnvironmentVariableIsSet(testenv::kInicioDoPrograma)) ui::fixaLocalDoSistema();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // A test that forgets to script its boxes must not reach a real, blocking one.
    setDialogs(std::make_unique<ScriptedDialogs>());
    InstalaAmbienteCadastros();
    // As the program registers it at start-up; the employee form's
    // calculation each fixture that saves through it registers itself.
    folha::RegistraRecusaDeFechamento();
    const int result = RUN_ALL_TESTS();
    testsupport::stopEmbeddedEngine();
    return result;
#endif
}
