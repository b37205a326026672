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
  # The test programs stop the embedded engine before they end and carry the
  # suppressions for the client library's own allocations
  # (tests/support/lsan_suppressions.cpp), and a whole pass with leak checking
  # on came out clean; but LeakSanitizer's own stop-the-world pass was still
  # seen to die at exit now and then under load ("LeakSanitizer has
  # encountered a fatal error"), so CI leaves it off until that is understood.
  # Run it by hand with ASAN_OPTIONS=detect_leaks=1.
  ASAN_OPTIONS=detect_leaks=0 ctest --test-dir "$root/build-asan" -j"$jobs" --output-on-failure --timeout 600
fi
echo "All tests passed."
