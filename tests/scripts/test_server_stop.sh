#!/usr/bin/env bash
# The test command's stop of the servers it started ends within its grace
# period whatever the server does with TERM: one that ends on TERM is not
# waited for further, one that ignores it is KILLed with what it started, and
# the server's folder goes either way. Stand-ins take the servers' place, as
# children of this shell like the real ones are of the test command.
set -uo pipefail
scripts="$(cd "$(dirname "$0")/../../scripts" && pwd)"
source "$scripts/firebird-server.sh"
source "$scripts/mariadb-server.sh"

export TESSEL_STOP_GRACE=3
work=$(mktemp -d)
pid="" child=""
# A stop that hangs leaves a stand-in that ignores TERM: it goes with this test.
trap 'for p in $pid $child; do kill -KILL "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

running() { local s; s=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) && [ "$s" != Z ]; }
now_ms() { local t=${EPOCHREALTIME//[!0-9]/}; echo $((t / 1000)); }

# Stand-ins, told apart by $1; each writes "ready" in the folder $MARKS once
# its TERM handling is in place, and "term" there when a TERM reaches it.
#   obeys   ends on TERM
#   ignores carries on after TERM
#   family  carries on after TERM, and so does a child it started
#   ended   has already ended, unreaped, when the stop comes
standin() {
  case "$1" in
    obeys) trap 'echo >"$MARKS/term"; exit 0' TERM ;;
    ignores | family) trap 'echo >"$MARKS/term"' TERM ;;
    ended) exit 0 ;;
  esac
  if [ "$1" = family ]; then
    (trap '' TERM; exec sleep 300) &
    echo $! >"$MARKS/child"
  fi
  echo >"$MARKS/ready"
  while :; do sleep 0.1; done
}

# kind  the stop  longest it may take (ms)  shortest (ms)
cases=(
  "obeys   fb_server_stop      2500 0"
  "ignores fb_server_stop      13000 3000"
  "family  fb_server_stop      13000 3000"
  "ended   fb_server_stop      2500 0"
  "obeys   mariadb_server_stop 2500 0"
  "ignores mariadb_server_stop 13000 3000"
  "family  mariadb_server_stop 13000 3000"
  "ended   mariadb_server_stop 2500 0"
)

for c in "${cases[@]}"; do
  read -r kind stop longest shortest <<<"$c"
  name="$stop, server that $kind"
  dir=$(mktemp -d "$work/server-XXXXXX")   # the server's folder, which the stop removes
  marks=$(mktemp -d "$work/marks-XXXXXX")
  # The stand-in runs in a bash of its own, so that its traps are its own.
  MARKS=$marks bash -c "$(declare -f standin); standin $kind" &
  pid=$!
  if [ "$kind" = ended ]; then
    for _ in $(seq 100); do running "$pid" || break; sleep 0.05; done
  else
    for _ in $(seq 200); do [ -e "$marks/ready" ] && break; sleep 0.05; done
    [ -e "$marks/ready" ] || { fail "$name: the stand-in did not start"; kill -KILL "$pid"; continue; }
  fi
  child=""
  [ -e "$marks/child" ] && child=$(<"$marks/child")

  if [ "$stop" = fb_server_stop ]; then
    TESSEL_FB_PID=$pid TESSEL_FB_PASTA=$dir
  else
    TESSEL_MARIADB_PID=$pid TESSEL_MARIADB_DIR=$dir
  fi
  start=$(now_ms)
  "$stop" 2>"$work/stderr"
  took=$(( $(now_ms) - start ))

  [ "$took" -le "$longest" ] || fail "$name: took $took ms (at most $longest)"
  [ "$took" -ge "$shortest" ] || fail "$name: took $took ms, less than the grace period"
  kill -0 "$pid" 2>/dev/null && { fail "$name: still there (or unreaped)"; kill -KILL "$pid"; }
  # Orphaned, the child is reaped by whoever adopts it: a zombie counts as gone.
  [ -n "$child" ] && running "$child" && { fail "$name: its child is still there"; kill -KILL "$child"; }
  [ -e "$dir" ] && fail "$name: its folder is still there"
  [ "$kind" = ended ] || [ -e "$marks/term" ] || fail "$name: no TERM came first"
  case "$kind" in
    ignores | family) grep -q "killing" "$work/stderr" || fail "$name: no word that it was killed" ;;
    *) [ -s "$work/stderr" ] && fail "$name: said $(<"$work/stderr")" ;;
  esac
  echo "$name: stopped in $took ms"
  pid="" child=""
done

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all stopped"
