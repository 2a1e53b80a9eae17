#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. The tests use their
# own build folder with the quickest-to-compile build type. At the end it
# prints how long each phase took.
set -euo pipefail
cd "$(dirname "$0")/.."
phase_start=$SECONDS
phases=()
phase() { # phase NAME: closes the phase that ran until now under NAME
  phases+=("$(printf '%-8s %4d s' "$1" $((SECONDS - phase_start)))")
  phase_start=$SECONDS
}
report() {
  echo "Time per phase:"
  for p in "${phases[@]}"; do echo "  $p"; done
  echo "  total    $(printf '%4d' "$SECONDS") s"
}
trap report EXIT
scripts/install-deps.sh
phase install
# The README's links and set-up commands, before any time goes into a build.
scripts/check-docs.sh
phase docs
export BUILD_DIR=${BUILD_DIR:-build-test}
export BUILD_TYPE=${BUILD_TYPE:-Check}
# The tests' build compiles with clang, which takes about half the time GCC
# takes over the unoptimised test program (the program's own build stays with
# the system compiler). A build folder configured before keeps its compiler.
if [ ! -f "$BUILD_DIR/build.ninja" ] && command -v clang++ >/dev/null; then
  export CC=${CC:-clang} CXX=${CXX:-clang++}
fi
scripts/build.sh
phase build
export QT_QPA_PLATFORM=offscreen
export QVK_AUDIO=null
# The tests' folders (each test's program folder, logs and databases) are
# made in memory when the machine has room there: on a disk, much of the
# tests' time went into the file system (every stored contact is synced,
# and each fixture copies the shipped data in and deletes it again). A
# TMPDIR given beforehand is kept.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ] &&
  [ "$(df -Pk /dev/shm | awk 'NR == 2 { print $4 }')" -gt $((2 * 1024 * 1024)) ]; then
  export TMPDIR=/dev/shm
  echo "The tests' folders are made in $TMPDIR"
fi
# The test program runs in shards, each in a shuffled order (tests/CMakeLists.txt).
# One seed for every shard, printed here; QVK_SHUFFLE_SEED=n repeats the order.
export QVK_SHUFFLE_SEED=${QVK_SHUFFLE_SEED:-$(( (RANDOM << 15 | RANDOM) % 99999 + 1 ))}
echo "Shuffled test order, seed $QVK_SHUFFLE_SEED (QVK_SHUFFLE_SEED=$QVK_SHUFFLE_SEED repeats it)"
cd "$BUILD_DIR"
status=0
# A failed shard shows its whole output, cut in the middle if it is huge, so
# that both its seed (at the top) and its list of failed tests (at the end) stay.
# Three entries at a time on each core: the shards, two on each core as they
# are counted (much of the tests' time is spent waiting), and beside them the
# entries of their own (tests/CMakeLists.txt), which mostly wait for sound,
# a modem or the program they started.
ctest --output-on-failure --parallel "$(( $(nproc) * 3 ))" --timeout 300 \
  --test-output-size-failed 4000000 --test-output-truncation middle || status=$?
phase tests
exit $status
