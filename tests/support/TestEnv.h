#pragma once
#include <QString>

namespace testenv {
// Gives the embedded engine a lock folder of the test run's own, so a
// non-root user never meets /tmp/firebird made by someone else.
void prepareFirebirdLock();
// The source tree's root (for data files shipped with the program).
QString sourceDir();
// The suite runs on the offscreen platform (unless another is asked for) with
// one screen of the office's most common size, 1366 x 768; the windows' frame
// is the platform's own, a few pixels on each side.
void prepareOffscreenScreen();
inline constexpr int kScreenWidth = 1366;
inline constexpr int kScreenHeight = 768;
}
