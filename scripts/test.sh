#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: first the
# ordinary build, then the AddressSanitizer+UBSan build of the same tests.
# TESSEL_SKIP_SANITIZE=1 skips the second pass.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
jobs=$(nproc)

# Network mode is tested against a real server on loopback.
source "$root/scripts/firebird-server.sh"
trap fb_server_stop EXIT

"$root/scripts/build.sh" "$root/build"
ctest --test-dir "$root/build" -j"$jobs" --output-on-failure --timeout 300

if [ "${TESSEL_SKIP_SANITIZE:-0}" != "1" ]; then
  "$root/scripts/build.sh" "$root/build-asan" -DSANITIZE=ON -DTESSEL_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
  # Leak checking on: the test programs stop the embedded engine before they
  # end and carry the suppressions and sanitizer options they need
  # (tests/support/lsan_suppressions.cpp says why each one is there).
  ctest --test-dir "$root/build-asan" -j"$jobs" --output-on-failure --timeout 600
fi
echo "All tests passed."
