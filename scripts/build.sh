#!/usr/bin/env bash
# Configures and builds one build folder:
#   scripts/build.sh <dir> [cmake options...] [--target <name>]...
# The cmake options apply when the folder is first configured. Without
# --target everything is built (the program, its tools, the tests and the
# benchmarks); with it, only the named targets and what they need.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}; shift || true
options=()
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --target)
      [ $# -ge 2 ] || { echo "build.sh: --target needs a name" >&2; exit 2; }
      targets+=("$2"); shift 2 ;;
    *) options+=("$1"); shift ;;
  esac
done
# Compiler-cache hits across clones and work trees: paths are hashed relative to the checkout.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd)}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja "${options[@]}"
fi
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$dir" --target "${targets[@]}"
else
  cmake --build "$dir"
fi
