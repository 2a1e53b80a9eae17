#!/usr/bin/env bash
# Installs what is missing, builds, and starts the station program.
# Arguments are passed to qvk32 (an optional profile name).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec "${BUILD_DIR:-build}/src/app/qvk32" "$@"
