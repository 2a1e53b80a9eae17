#!/usr/bin/env bash
# Configures (once) and builds everything into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo}
fi
# Make the moc step look at every header again: a header added to a globbed
# folder is otherwise not always seen by an existing build.
find "$BUILD_DIR" -path "*_autogen/timestamp" -delete 2>/dev/null || true
cmake --build "$BUILD_DIR" --parallel "$(nproc)" "$@"
