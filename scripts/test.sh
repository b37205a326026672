#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: first the
# ordinary build, then the AddressSanitizer+UBSan build of the same tests,
# with leak checking on.
# The second pass builds everything again. On a machine with fewer than four
# cores that would take a run well past its time budget, so there it runs only
# when TESSEL_SANITIZE=1 asks for it; TESSEL_SKIP_SANITIZE=1 skips it anywhere.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
jobs=$(nproc)
# Many cases wait on the disk or on the engine's lock timeout: two programs per
# core keep a small machine busy.
test_jobs=$(( jobs < 4 ? 2 * jobs : jobs ))
sanitize=${TESSEL_SANITIZE:-$([ "$jobs" -ge 4 ] && echo 1 || echo 0)}
[ "${TESSEL_SKIP_SANITIZE:-0}" = "1" ] && sanitize=0

# Network mode is tested against a real server on loopback, and the generated
# SQL scripts are loaded into a private MariaDB server. Whatever of them this
# run starts is stopped when it ends, however it ends, within a bounded time.
source "$root/scripts/firebird-server.sh"
source "$root/scripts/mariadb-server.sh"
trap 'mariadb_server_stop; fb_server_stop' EXIT
fb_server_start
if ! mariadb_server_start; then
  echo "Without a MariaDB server the SQL scripts cannot be checked; stopping." >&2
  exit 1
fi

"$root/scripts/build.sh" "$root/build"
ctest --test-dir "$root/build" -j"$test_jobs" --output-on-failure --timeout 300

if [ "$sanitize" = "1" ]; then
  "$root/scripts/build.sh" "$root/build-asan" -DSANITIZE=ON -DTESSEL_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
  # Leak checking on: the test programs stop the embedded engine before they
  # end and carry the suppressions and sanitizer options they need
  # (tests/support/lsan_suppressions.cpp says why each one is there).
  ctest --test-dir "$root/build-asan" -j"$test_jobs" --output-on-failure --timeout 600
else
  echo "Sanitizer pass left out on this $jobs-core machine (TESSEL_SANITIZE=1 runs it)."
fi
echo "All tests passed."
