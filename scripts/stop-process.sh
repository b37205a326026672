#!/usr/bin/env bash
# Stops a process a script started in the background, never waiting without
# a bound. Meant to be sourced; it defines
#   stop_process PID
# which sends TERM, gives the process TESSEL_STOP_GRACE seconds (default 20)
# to end, then KILLs it and whatever it started that is still there, and
# reaps it when it is the caller's child. It returns 0 either way, so the
# caller's clean-up goes on.
#
# A server that takes TERM is not always one that ends: Debian 12's Firebird 3
# server now and then starts without the thread that acts on TERM (seen on a
# loaded machine), and then sleeps on for good.
# Processes are told apart by pid and start time, so a pid the system hands
# out again meanwhile is never signalled.

# The start time of process $1 into _stop_start; false when it is gone or only
# a zombie waiting to be reaped.
_stop_started() {
  _stop_start=""
  local stat
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  # The command name in parentheses may itself hold blanks and parentheses.
  local -a f
  read -r -a f <<<"${stat##*) }"
  case "${f[0]}" in Z | X | x) return 1 ;; esac
  _stop_start=${f[19]}
}

# "pid:start" of process $1 and of every process under it, into _stop_tree.
_stop_family() {
  _stop_tree=()
  local -A children=()
  local file stat pid
  local -a f
  for file in /proc/[0-9]*/stat; do
    read -r stat 2>/dev/null <"$file" || continue
    pid=${stat%% *}
    read -r -a f <<<"${stat##*) }"
    children[${f[1]}]+=" $pid"
  done
  local -a queue=("$1")
  while [ ${#queue[@]} -gt 0 ]; do
    pid=${queue[0]}
    queue=("${queue[@]:1}")
    _stop_started "$pid" && _stop_tree+=("$pid:$_stop_start")
    # shellcheck disable=SC2206 # a list of pids
    queue+=(${children[$pid]:-})
  done
}

# True when process "pid:start" $1 still runs.
_stop_alive() {
  _stop_started "${1%%:*}" && [ "$_stop_start" = "${1#*:}" ]
}

# Waits at most $1 seconds for the processes "pid:start" $2... to end; true
# when they all did.
_stop_wait() {
  local end=$(( ${EPOCHREALTIME//[!0-9]/} + 10#$1 * 1000000 )) p running
  shift
  while :; do
    running=0
    for p in "$@"; do
      if _stop_alive "$p"; then running=1; break; fi
    done
    [ "$running" = 0 ] && return 0
    [ "${EPOCHREALTIME//[!0-9]/}" -lt "$end" ] || return 1
    sleep 0.1
  done
}

stop_process() {
  local pid=${1:-} grace=${TESSEL_STOP_GRACE:-20}
  [ -n "$pid" ] || return 0
  if ! [[ $grace =~ ^[0-9]+$ ]]; then
    echo "TESSEL_STOP_GRACE is whole seconds, not \"$grace\"; using 20." >&2
    grace=20
  fi
  _stop_family "$pid"
  local -a family=("${_stop_tree[@]}")
  kill -TERM "$pid" 2>/dev/null || true
  if [ ${#family[@]} -gt 0 ] && ! _stop_wait "$grace" "${family[@]}"; then
    echo "Process $pid has not ended ${grace} s after TERM: killing it and what it started." >&2
    _stop_family "$pid"
    family+=("${_stop_tree[@]}")
    local p
    for p in "${family[@]}"; do
      _stop_alive "$p" && { kill -KILL "${p%%:*}" 2>/dev/null || true; }
    done
    if ! _stop_wait 10 "${family[@]}"; then
      echo "Process $pid or one it started is still there after KILL; leaving it." >&2
      return 0
    fi
  fi
  # Gone or a zombie by now, so this returns at once; it only reaps.
  wait "$pid" 2>/dev/null || true
  return 0
}
