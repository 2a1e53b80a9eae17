#!/usr/bin/env bash
# Installs what is missing, builds, and starts the station program.
# Arguments are passed to qvk32 (an optional profile name).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Only what the program needs: itself (with its data and keyer library) and
# the decoder program it starts; scripts/test.sh builds the rest.
scripts/build.sh --target qvk32 quenodel
exec "${BUILD_DIR:-build}/src/app/qvk32" "$@"
