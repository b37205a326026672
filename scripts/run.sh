#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it in the working
# folder ./trabalho (its start-up folder: clientes.ini, TESSEL.FDB, pictures).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
# Only the program and the tool that makes its database: the test programs
# are most of a first build, and the test command builds them.
"$root/scripts/build.sh" "$root/build" -DTESSEL_BENCH=OFF --target orvela --target orvela-novobanco

work="${TESSEL_WORKDIR:-$root/trabalho}"
mkdir -p "$work" "$work/.fblock"
chmod 700 "$work/.fblock"
# clientes.ini holds the database password and the guard code: the office's
# user alone reads it, from the moment it exists.
if [ ! -f "$work/clientes.ini" ]; then
  (umask 077 && cp "$root/data/clientes.ini.exemplo" "$work/clientes.ini")
fi
chmod 600 "$work/clientes.ini"
export FIREBIRD_LOCK="${FIREBIRD_LOCK:-$work/.fblock}"
cd "$work"
# A new database the first time (the first user's password is printed once).
"$root/build/app/orvela-novobanco" "$work"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: starting under a virtual X server (xvfb-run)." >&2
  exec xvfb-run -a -s "-screen 0 1366x768x24" "$root/build/app/orvela" "$@"
fi
exec "$root/build/app/orvela" "$@"
