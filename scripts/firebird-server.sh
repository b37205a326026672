#!/usr/bin/env bash
# Makes sure a Firebird 3 server listens on loopback for the network-mode
# tests. Meant to be sourced by scripts/test.sh, which then calls
# fb_server_start; that exports
#   TESSEL_FB_SERVIDOR  host the tests connect to ("localhost")
#   TESSEL_FB_SENHA     the SYSDBA password
#   TESSEL_FB_PASTA     a folder the server may create databases in
# fb_server_stop stops a server fb_server_start started (by its process id,
# KILLed when TERM has not ended it within TESSEL_STOP_GRACE seconds, see
# scripts/stop-process.sh) and removes its folder.
# A server that already runs is used as it is; its SYSDBA password then comes
# from TESSEL_FB_SENHA (default "masterkey").

source "$(dirname "${BASH_SOURCE[0]}")/stop-process.sh"

TESSEL_FB_PID=""

fb_port_open() { (echo >/dev/tcp/127.0.0.1/3050) 2>/dev/null; }

fb_server_start() {
  export TESSEL_FB_SERVIDOR=localhost
  export TESSEL_FB_SENHA="${TESSEL_FB_SENHA:-masterkey}"
  if fb_port_open; then
    echo "Firebird server already listening on 127.0.0.1:3050; using it."
    export TESSEL_FB_PASTA="${TESSEL_FB_PASTA:-$(mktemp -d)}"
    chmod 0777 "$TESSEL_FB_PASTA"
    return 0
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "No Firebird server on 127.0.0.1:3050 and not root: network-mode tests will be skipped." >&2
    unset TESSEL_FB_SERVIDOR
    return 0
  fi
  if ! dpkg-query -W -f='${Status}' firebird3.0-server 2>/dev/null | grep -q "install ok installed"; then
    printf '%s\n' \
      "firebird3.0-server shared/firebird/sysdba_password/first_install password $TESSEL_FB_SENHA" \
      "firebird3.0-server shared/firebird/sysdba_password/new_password password $TESSEL_FB_SENHA" \
      | debconf-set-selections
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends firebird3.0-server >/dev/null
  fi
  install -d -o firebird -g firebird -m 0770 /tmp/firebird /run/firebird3.0
  echo "create or alter user SYSDBA password '$TESSEL_FB_SENHA';" \
    | isql-fb -q -user SYSDBA /var/lib/firebird/3.0/system/security3.fdb
  chown firebird:firebird /var/lib/firebird/3.0/system/security3.fdb
  export TESSEL_FB_PASTA="$(mktemp -d)"
  chown firebird:firebird "$TESSEL_FB_PASTA"
  chmod 0777 "$TESSEL_FB_PASTA"
  # setpriv execs the server, which runs in the foreground as one process:
  # this pid is the server itself.
  setpriv --reuid=firebird --regid=firebird --init-groups /usr/sbin/firebird >"$TESSEL_FB_PASTA/server.log" 2>&1 &
  TESSEL_FB_PID=$!
  for _ in $(seq 100); do fb_port_open && break; sleep 0.1; done
  if ! fb_port_open; then
    echo "The Firebird server did not start:" >&2
    cat "$TESSEL_FB_PASTA/server.log" >&2
    fb_server_stop
    return 1
  fi
  echo "Firebird server started on 127.0.0.1:3050 (pid $TESSEL_FB_PID)."
}

fb_server_stop() {
  if [ -n "$TESSEL_FB_PID" ]; then
    stop_process "$TESSEL_FB_PID"
    TESSEL_FB_PID=""
    rm -rf "$TESSEL_FB_PASTA"
  fi
}
