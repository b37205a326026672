#pragma once
// A second process that keeps an embedded database open: the test binary run
// as `tessel_tests --hold-database <file>`. It attaches, prints "READY" and
// holds the file until its standard input closes.
#include <QString>

namespace testsupport {
inline constexpr const char* kHoldDatabaseArg = "--hold-database";
int holdDatabase(const char* path);
}
