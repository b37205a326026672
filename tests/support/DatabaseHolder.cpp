/*
 * Keeps one database attachment alive until standard input ends, and reports a database error
 * through the exit code.
 */
#include "support/DatabaseHolder.h"

#include <unistd.h>

#include <cstdio>

#include "platform/db/Database.h"

namespace testsupport {

int holdDatabase(const char* path) {
    try {
        db::ConnectParams p;
        p.database = QString::fromLocal8Bit(path);
        auto conn = db::Connection::attach(p);
        std::printf("READY\n");
        // Output to a pipe is buffered, so without this the waiting process would not see READY.
        std::fflush(stdout);
        char buf[256];
        while (::read(STDIN_FILENO, buf, sizeof buf) > 0) {
        }
        return 0;
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "hold-database: %s\n", e.what());
        return 1;
    }
}

}  // namespace testsupport
