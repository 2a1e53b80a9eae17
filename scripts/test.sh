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
# Once more, the test program in one process and in a random order, so that a
# test that depends on what an earlier one left behind shows up. The seed is
# printed, and QVK_SHUFFLE_SEED=n repeats an order. Left out: the two suites
# that run the program in processes of their own (slow, and nothing of theirs
# stays in this process).
seed=${QVK_SHUFFLE_SEED:-$(( (RANDOM << 15 | RANDOM) % 99999 + 1 ))}
echo "Shuffled run of qvk_tests, seed $seed (QVK_SHUFFLE_SEED=$seed repeats it)"
tests/qvk_tests --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 \
  --gtest_filter='-ProgramRunTest.*:CrashSafetyTest.*'
