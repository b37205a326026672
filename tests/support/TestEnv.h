#pragma once
#include <QString>

namespace testenv {
// Gives the embedded engine a lock folder of the test run's own, so a
// non-root user never meets /tmp/firebird made by someone else.
void prepareFirebirdLock();
// The source tree's root (for data files shipped with the program).
QString sourceDir();
}
