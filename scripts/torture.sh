#!/usr/bin/env bash
# The long torture run: the real program, driven by a seeded operator,
# killed with SIGKILL at random moments and started again, sequence after
# sequence (tests/app/TortureRun.h). After every step and every end, every
# log passes SQLite's integrity check and holds every contact the program
# reported stored exactly once.
#
#   scripts/torture.sh [runs] [sequences] [steps]
#
# runs (default 10) runs of `sequences` sequences (default 40) of up to
# `steps` steps (default 25), each run with a seed of its own, printed; a
# failing run's seed repeats it: QVK_TORTURE_RUN_SEED=<seed> with the same
# sequences and steps. Builds the tests first (scripts/build.sh in
# build-test, as scripts/test.sh does). At the end it prints the figures of
# every run and the number of runs that failed.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
sequences=${2:-40}
steps=${3:-25}
export BUILD_DIR=${BUILD_DIR:-build-test}
export BUILD_TYPE=${BUILD_TYPE:-Check}
if [ ! -f "$BUILD_DIR/build.ninja" ] && command -v clang++ >/dev/null; then
  export CC=${CC:-clang} CXX=${CXX:-clang++}
fi
scripts/build.sh --target qvk_tests qvk_torture_child >/dev/null
export QT_QPA_PLATFORM=offscreen QVK_AUDIO=null
export QVK_TORTURE_SEQUENCES=$sequences QVK_TORTURE_STEPS=$steps
failed=0
for ((r = 1; r <= runs; r++)); do
  seed=${QVK_TORTURE_RUN_SEED:-$(( (RANDOM << 15 | RANDOM) % 999999 + 1 ))}
  if out=$(QVK_TORTURE_RUN_SEED=$seed "$BUILD_DIR/tests/qvk_tests" \
      --gtest_filter='TortureRunTest.*' 2>&1); then
    echo "$out" | grep -E '^Torture run seed [0-9]+:' || true
  else
    failed=$((failed + 1))
    # What failed (each line names its sequence and that sequence's seed),
    # then what the last sequences printed.
    echo "$out" | grep -E 'run seed [0-9]+, sequence' | head -n 40 || true
    echo "$out" | grep -v 'plugin does not' | tail -n 60
    # The whole report, every step of the sequences since the one the
    # failure names, kept for reading.
    echo "$out" | grep -v 'plugin does not' >"torture-failed-$seed.log" || true
    echo "FAILED: run seed $seed (QVK_TORTURE_RUN_SEED=$seed scripts/torture.sh 1 $sequences $steps repeats it);" \
      "its whole report is in torture-failed-$seed.log"
  fi
done
echo "$runs runs of $sequences sequences of up to $steps steps: $failed failed"
[ "$failed" -eq 0 ]
