#!/usr/bin/env bash
# Builds everything with AddressSanitizer (with its leak checker) and
# UndefinedBehaviorSanitizer in its own folder (build-asan) and runs every test
# of both test programs under them. The first finding ends the program that
# made it, so a test with a finding fails. Extra arguments go to ctest (for
# example -R CandyButton).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build-asan}
# A sanitizer build's compile of a batch of files takes up to about 2.5 GB:
# one job per core would outgrow the memory of a machine with many cores, so
# the jobs are as many as the memory holds, and the batches half the usual.
mem_jobs=$(awk '/MemAvailable/ { n = int($2 / (2560 * 1024)); print (n < 1 ? 1 : n) }' /proc/meminfo)
JOBS=${JOBS:-$(( $(nproc) < mem_jobs ? $(nproc) : mem_jobs ))}
SAN_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Check \
    -DQVK_BUILD_BENCH=OFF -DQVK_UNITY_BATCH_SIZE=8 \
    "-DCMAKE_C_FLAGS_CHECK=-O1 -g $SAN_FLAGS" \
    "-DCMAKE_CXX_FLAGS_CHECK=-O1 -g $SAN_FLAGS" \
    "-DCMAKE_EXE_LINKER_FLAGS_CHECK=-fsanitize=address,undefined" \
    "-DCMAKE_SHARED_LINKER_FLAGS_CHECK=-fsanitize=address,undefined"
fi
if ! BUILD_DIR="$BUILD_DIR" scripts/build.sh --parallel "$JOBS" >"$BUILD_DIR/sanitizer-build.log" 2>&1; then
  tail -n 60 "$BUILD_DIR/sanitizer-build.log"
  exit 1
fi

# libxkbcommon-x11 hands strndup a buffer without its end mark when the program
# starts on an X display (the program-start tests under Xvfb): a fault of that
# library, not of ours, that strict string checking would report.
SUPPRESSIONS="$PWD/scripts/asan-suppressions.txt"
export ASAN_OPTIONS="suppressions=$SUPPRESSIONS:halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1"
# Leaks inside system libraries (fontconfig's caches, when a corpus driver
# lays out text without a display) are the libraries' own: the fuzz builds
# pass over them with the same list.
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen
export QVK_AUDIO=null
cd "$BUILD_DIR"
ctest --output-on-failure --parallel "${CTEST_JOBS:-$JOBS}" --timeout 900 "$@"
