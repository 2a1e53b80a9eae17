#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Only what is missing is installed, so a second run costs nothing.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  # qt6-base-dev holds Qt PrintSupport too (printing, PDF).
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-multimedia-dev libqt6sql6-sqlite
  libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libespeak-ng-dev espeak-ng-data
  # Spoken commands: the recogniser and its US English model.
  libpocketsphinx-dev pocketsphinx-en-us
  # The tests read printed PDF files back as text (pdftotext).
  poppler-utils
  libasound2-dev
  # Serial-line pairs for the rig port tests where an outside program holds the far end.
  socat
  xvfb xauth
  # A window manager that frames windows on the test display (window positions).
  openbox
  libxdo-dev
  hamradio-files
  # hamlib's rigctl: the independent peer of the CAT command tests.
  libhamlib-utils
  # Shared logs on a PostgreSQL server: Qt's driver, its client library, and
  # the server the tests start.
  libqt6sql6-psql libpq-dev postgresql
  # An independent ADIF reader for the export tests (an npm package).
  nodejs npm
)
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" != "0" ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The npm packages of the tests, into a cache folder outside the tree. A
# registry that cannot be reached costs only the tests that use them (they
# say they were skipped), not the build.
"$(dirname "$0")/install-node-tools.sh" ||
  echo "install-deps: the npm test packages could not be installed; the tests that need them will be skipped" >&2
