#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. The tests use their
# own build folder with the quickest-to-compile build type.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export BUILD_DIR=${BUILD_DIR:-build-test}
export BUILD_TYPE=${BUILD_TYPE:-Check}
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
export QVK_AUDIO=null
cd "$BUILD_DIR"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
