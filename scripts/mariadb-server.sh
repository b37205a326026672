#!/usr/bin/env bash
# Starts a private MariaDB server for the tests that load the generated SQL
# scripts. Meant to be sourced by scripts/test.sh, which then calls
# mariadb_server_start; that exports
#   TESSEL_MARIADB_SOCKET  the server's socket (no network: --skip-networking)
# mariadb_server_stop stops the server by its process id (KILLed when TERM has
# not ended it within TESSEL_STOP_GRACE seconds, see scripts/stop-process.sh)
# and removes its data folder. Installs Debian's mariadb-server when it is
# missing, without letting the package start a service of its own.
# A server the caller already gave through TESSEL_MARIADB_SOCKET is used as
# it is. Failing to start one is an error: the scripts' tests never skip here.

source "$(dirname "${BASH_SOURCE[0]}")/stop-process.sh"

TESSEL_MARIADB_PID=""
TESSEL_MARIADB_DIR=""

# A server that accepts the connection but never answers is not waited for.
mariadb_alive() { mariadb-admin --socket="$1" --user=root --connect-timeout=5 ping >/dev/null 2>&1; }

mariadb_server_stop() {
  if [ -n "$TESSEL_MARIADB_PID" ]; then
    stop_process "$TESSEL_MARIADB_PID"
    TESSEL_MARIADB_PID=""
  fi
  if [ -n "$TESSEL_MARIADB_DIR" ]; then
    rm -rf "$TESSEL_MARIADB_DIR"
    TESSEL_MARIADB_DIR=""
  fi
}

mariadb_server_start() {
  if [ -n "${TESSEL_MARIADB_SOCKET:-}" ] && mariadb_alive "$TESSEL_MARIADB_SOCKET"; then
    echo "MariaDB server already answering on $TESSEL_MARIADB_SOCKET; using it."
    return 0
  fi
  if ! command -v mariadbd >/dev/null 2>&1 || ! command -v mariadb >/dev/null 2>&1; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "mariadb-server is not installed and installing it needs root." >&2
      return 1
    fi
    # The package would start its own service; policy-rc.d answering 101
    # forbids that. Only ours is removed afterwards.
    local policy=/usr/sbin/policy-rc.d ours=0
    if [ ! -e "$policy" ]; then
      printf '#!/bin/sh\nexit 101\n' >"$policy"
      chmod 0755 "$policy"
      ours=1
    fi
    local rc=0
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends mariadb-server mariadb-client >/dev/null || rc=$?
    [ "$ours" = 1 ] && rm -f "$policy"
    if [ "$rc" -ne 0 ]; then
      echo "Installing mariadb-server failed ($rc)." >&2
      return 1
    fi
  fi

  TESSEL_MARIADB_DIR="$(mktemp -d)"
  chmod 0755 "$TESSEL_MARIADB_DIR"
  local run_as=()
  local user_opt=()
  if [ "$(id -u)" -eq 0 ]; then
    chown mysql:mysql "$TESSEL_MARIADB_DIR"
    run_as=(setpriv --reuid=mysql --regid=mysql --init-groups)
    user_opt=(--user=mysql)
  fi
  local data="$TESSEL_MARIADB_DIR/data" socket="$TESSEL_MARIADB_DIR/mysqld.sock" log="$TESSEL_MARIADB_DIR/server.log"
  # root without a password, whoever runs the client: the server listens on
  # nothing but this socket in a private folder.
  if ! "${run_as[@]}" mariadb-install-db "${user_opt[@]}" --datadir="$data" --auth-root-authentication-method=normal \
       --skip-test-db >"$TESSEL_MARIADB_DIR/install.log" 2>&1; then
    echo "mariadb-install-db failed:" >&2
    cat "$TESSEL_MARIADB_DIR/install.log" >&2
    mariadb_server_stop
    return 1
  fi
  "${run_as[@]}" mariadbd --no-defaults --datadir="$data" --socket="$socket" --skip-networking \
    --pid-file="$TESSEL_MARIADB_DIR/mysqld.pid" --log-error="$log" --max-allowed-packet=16M &
  TESSEL_MARIADB_PID=$!
  for _ in $(seq 300); do
    mariadb_alive "$socket" && break
    kill -0 "$TESSEL_MARIADB_PID" 2>/dev/null || break
    sleep 0.1
  done
  if ! mariadb_alive "$socket"; then
    echo "The MariaDB server did not start:" >&2
    cat "$log" >&2
    mariadb_server_stop
    return 1
  fi
  export TESSEL_MARIADB_SOCKET="$socket"
  echo "MariaDB server started on $socket (pid $TESSEL_MARIADB_PID)."
}
