#!/usr/bin/env bash
# Makes sure a Firebird 3 server listens on loopback for the network-mode
# tests. Meant to be sourced by scripts/test.sh: it exports
#   TESSEL_FB_SERVIDOR  host the tests connect to ("localhost")
#   TESSEL_FB_SENHA     the SYSDBA password
#   TESSEL_FB_PASTA     a folder the server may create databases in
# and, when it started the server itself, stops it (by its process id) on exit.
# A server that already runs is used as it is; its SYSDBA password then comes
# from TESSEL_FB_SENHA (default "masterkey").

fb_port_open() { (echo >/dev/tcp/127.0.0.1/3050) 2>/dev/null; }

export TESSEL_FB_SERVIDOR=localhost
export TESSEL_FB_SENHA="${TESSEL_FB_SENHA:-masterkey}"
TESSEL_FB_PID=""

if fb_port_open; then
  echo "Firebird server already listening on 127.0.0.1:3050; using it."
  export TESSEL_FB_PASTA="${TESSEL_FB_PASTA:-$(mktemp -d)}"
  chmod 0777 "$TESSEL_FB_PASTA"
elif [ "$(id -u)" -ne 0 ]; then
  echo "No Firebird server on 127.0.0.1:3050 and not root: network-mode tests will be skipped." >&2
  unset TESSEL_FB_SERVIDOR
else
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
  setpriv --reuid=firebird --regid=firebird --init-groups /usr/sbin/firebird >"$TESSEL_FB_PASTA/server.log" 2>&1 &
  TESSEL_FB_PID=$!
  for _ in $(seq 100); do fb_port_open && break; sleep 0.1; done
  if ! fb_port_open; then
    echo "The Firebird server did not start:" >&2
    cat "$TESSEL_FB_PASTA/server.log" >&2
    exit 1
  fi
  echo "Firebird server started on 127.0.0.1:3050 (pid $TESSEL_FB_PID)."
fi

fb_server_stop() {
  if [ -n "$TESSEL_FB_PID" ]; then
    kill -TERM "$TESSEL_FB_PID" 2>/dev/null || true
    wait "$TESSEL_FB_PID" 2>/dev/null || true
    rm -rf "$TESSEL_FB_PASTA"
  fi
}
