#!/usr/bin/env bash
# Runs the demonstration's output harness (tests/payroll/test_SaidasDaDemonstracao.cpp)
# in two work trees, each with its own build, and compares what both wrote:
#
#   tests/tools/compara-saidas.sh [--compila] <worktree-antes> <worktree-depois> [pasta]
#
#   --compila   build tessel_tests in each work tree first (cmake --build, at most
#               CMAKE_BUILD_PARALLEL_LEVEL jobs, 8 unless set)
#   pasta       where the two output folders and the logs go; it must not exist or be
#               empty (default: a new folder under /tmp)
#   TESSEL_BUILD  the build folder's name inside each work tree (default: build)
#
# Each work tree must hold the harness file and a build of tessel_tests that
# contains it. The outputs go to <pasta>/antes and <pasta>/depois, the runs' logs
# beside them, and `diff -r` compares the two folders, leaving out only the
# binary database files (banco/*.FDB), which are never the same twice (their
# rows are compared through the dump beside them). The full diff is written to
# <pasta>/diff.txt.
#
# Exit status: 0 identical, 1 different, 2 the harness could not run (or it
# reported failures while both sides wrote the same).
set -uo pipefail

compila=0
if [ "${1:-}" = "--compila" ]; then compila=1; shift; fi
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
build=${TESSEL_BUILD:-build}
antes=$(cd "$1" 2>/dev/null && pwd) || { echo "no such work tree: $1" >&2; exit 2; }
depois=$(cd "$2" 2>/dev/null && pwd) || { echo "no such work tree: $2" >&2; exit 2; }
pasta=${3:-$(mktemp -d /tmp/compara-saidas.XXXXXX)}
mkdir -p "$pasta" || exit 2
pasta=$(cd "$pasta" && pwd)
if [ -n "$(ls -A "$pasta")" ]; then
  echo "the output folder must be empty: $pasta" >&2
  exit 2
fi

filtro='SaidasDaDemonstracao.*'
roda() {   # <rótulo> <worktree>
  local rotulo=$1 wt=$2
  local bin="$wt/$build/tests/tessel_tests" log="$pasta/$rotulo.log"
  if [ "$compila" = 1 ]; then
    echo "[$rotulo] building tessel_tests in $wt/$build ..."
    CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-8} \
      cmake --build "$wt/$build" --target tessel_tests >"$pasta/$rotulo.build.log" 2>&1 || {
      echo "[$rotulo] build failed: see $pasta/$rotulo.build.log" >&2
      return 2
    }
  fi
  if [ ! -x "$bin" ]; then
    echo "[$rotulo] no test program at $bin (build it, or pass --compila)" >&2
    return 2
  fi
  if ! "$bin" --gtest_list_tests --gtest_filter="$filtro" 2>/dev/null | grep -q 'WritesEveryOutputOfThePayroll'; then
    echo "[$rotulo] $bin has no SaidasDaDemonstracao test: copy the harness into $wt and build again" >&2
    return 2
  fi
  mkdir -p "$wt/$build/fblock"
  echo "[$rotulo] running the harness of $wt into $pasta/$rotulo ..."
  local inicio=$SECONDS
  # QT_HASH_SEED=0: Qt's hash tables iterate alike in every process (the test
  # fixes the seed itself for what it makes; this covers what start-up makes).
  (cd "$wt/$build/tests" &&
    FIREBIRD_LOCK="$wt/$build/fblock" QT_HASH_SEED=0 TESSEL_SAIDAS="$pasta/$rotulo" "$bin" --gtest_filter="$filtro") \
    >"$log" 2>&1
  local rc=$?
  if [ $rc -eq 0 ] && grep -q '^\[  PASSED  \] 1 test' "$log" && ! grep -q '^\[  SKIPPED \]' "$log"; then
    echo "[$rotulo] $(grep -o 'saidas: .*' "$log" || true) ($((SECONDS - inicio)) s)"
    return 0
  fi
  # A failed expectation (a payroll run not concluded, say) still leaves
  # everything written: compare it, and say so in the verdict.
  if [ -f "$pasta/$rotulo/LEIA-ME.txt" ] && grep -q '^\[  FAILED  \]' "$log"; then
    echo "[$rotulo] WARNING: the harness reported failures (status $rc); comparing what it wrote. See $log" >&2
    grep -E 'Failure|Expected|Which is|actual|^\[  FAILED' "$log" | head -n 20 >&2
    falhas="$falhas $rotulo"
    return 0
  fi
  echo "[$rotulo] the harness did not run (status $rc): see $log" >&2
  tail -n 20 "$log" >&2
  return 2
}

falhas=""
roda antes "$antes" || exit 2
roda depois "$depois" || exit 2

arquivos=$(cd "$pasta/antes" && find . -type f ! -name '*.FDB' | wc -l)
diff -r --exclude='*.FDB' "$pasta/antes" "$pasta/depois" >"$pasta/diff.txt" 2>&1
rc=$?
echo
if [ $rc -eq 0 ] && [ -n "$falhas" ]; then
  echo "VERDICT: IDENTICAL OUTPUTS, BUT the harness reported failures in:$falhas (see the logs in $pasta)."
  exit 2
elif [ $rc -eq 0 ]; then
  echo "VERDICT: IDENTICAL - all $arquivos files (database dump, run reports, bank files, returns,"
  echo "exports, exchange files and reports) are byte-identical before and after."
  echo "Outputs: $pasta/antes and $pasta/depois"
  exit 0
elif [ $rc -eq 1 ]; then
  diferentes=$(diff -rq --exclude='*.FDB' "$pasta/antes" "$pasta/depois" | wc -l)
  echo "VERDICT: DIFFERENT - $diferentes of $arquivos files differ or exist on one side only:"
  diff -rq --exclude='*.FDB' "$pasta/antes" "$pasta/depois" | sed "s|$pasta/||g" | head -n 40
  [ "$diferentes" -gt 40 ] && echo "  ... and $((diferentes - 40)) more"
  [ -n "$falhas" ] && echo "The harness also reported failures in:$falhas (see the logs in $pasta)."
  echo "Full diff: $pasta/diff.txt"
  exit 1
else
  echo "VERDICT: ERROR - diff could not compare the folders: see $pasta/diff.txt" >&2
  exit 2
fi
