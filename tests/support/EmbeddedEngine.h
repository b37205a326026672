#pragma once

namespace testsupport {
// Closes what the embedded engine still holds and stops its threads, before
// the process ends: the leak check at exit stops every thread to read the
// memory, and a thread of the engine still winding down then makes it fail.
void stopEmbeddedEngine();
}
