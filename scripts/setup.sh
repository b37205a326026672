#!/usr/bin/env bash
# Installs the Debian packages the project needs; skips what is already there.
# Used by both README commands and by CI. Runs as root, or through sudo.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build ccache pkgconf
  qt6-base-dev qt6-translations-l10n libgtest-dev libgmock-dev libbenchmark-dev
  firebird-dev libfbclient2 firebird3.0-server-core libsodium-dev
  fonts-dejavu-core fonts-liberation2 xvfb xauth poppler-utils
  libxml2-utils python3 libxlsxwriter-dev
)
# LibreOffice Calc is large, so only on request: with it, the check that
# Calc opens the spreadsheet files into the cells a clerk expects runs
# instead of being skipped.
if [ "${TESSEL_LIBREOFFICE:-0}" = "1" ]; then
  PACKAGES+=(libreoffice-calc-nogui)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# Node only runs the test-only reader of the bank files (tests/bank/cnab240);
# a Node that came from elsewhere with its own npm is kept.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  missing+=(nodejs npm)
fi

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi


# The independent reader of the bank files reads them with a public CNAB 240
# payment map, pinned by its lock file: test data only, never linked or
# shipped. No package scripts run. Configuring the build installs the same
# lock into the build folder, from npm's cache once this has run.
(cd "$(dirname "$0")/../tests/bank/cnab240" && npm ci --ignore-scripts --no-audit --no-fund)
