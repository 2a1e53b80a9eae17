#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer in build-fuzz/, and runs them.
#
#   scripts/fuzz.sh [TARGET|all] [SECONDS]   run one target or each in turn
#                                            (default all, 600 s each)
#   scripts/fuzz.sh --list                   the names of the targets
#   scripts/fuzz.sh --merge [TARGET|all]     fold what the runs found into
#                                            fuzz/corpus/<target>/, keeping
#                                            only inputs that add coverage
#
# A run starts from the committed corpus fuzz/corpus/<target>/ and keeps
# what it finds in build-fuzz/corpus/<target>/ (not committed). An input that
# fails (a crash, a sanitizer finding, a failed check, more than a second on
# one input, a leak) is written to fuzz/crashes/<target>-*; once its fault is
# mended it goes into fuzz/corpus/<target>/, where CI runs it on every
# change (ctest -R FuzzCorpus).
#
# Environment: JOBS (build jobs, default 3), PARALLEL (targets run at once,
# default 1; with more, each target's output goes to build-fuzz/logs/),
# FUZZ_ARGS (more libFuzzer options), TMPDIR (the targets' working folders;
# /dev/shm when writable).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --fuzz
BUILD_DIR=${BUILD_DIR:-build-fuzz}
JOBS=${JOBS:-3}

mode=run
if [ "${1:-}" = "--list" ] || [ "${1:-}" = "--merge" ]; then
  mode=${1#--}
  shift
fi
target=${1:-all}
seconds=${2:-600}

targets_all() {
  for f in fuzz/targets/*Fuzz.cpp; do
    basename "$f" Fuzz.cpp | sed -E 's/([a-z0-9])([A-Z])/\1_\2/g' | tr 'A-Z' 'a-z'
  done
}
if [ "$mode" = list ]; then
  targets_all
  exit 0
fi
if [ "$target" = all ]; then
  targets=$(targets_all)
else
  targets=$target
fi

if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Check \
    "-DCMAKE_C_FLAGS_CHECK=-O1 -g" "-DCMAKE_CXX_FLAGS_CHECK=-O1 -g" \
    -DQVK_FUZZ=ON -DQVK_BUILD_TESTS=OFF -DQVK_BUILD_BENCH=OFF
fi
find "$BUILD_DIR" -path "*_autogen/timestamp" -delete 2>/dev/null || true
build_targets=()
for t in $targets; do build_targets+=("fuzz_$t"); done
cmake --build "$BUILD_DIR" --parallel "$JOBS" --target "${build_targets[@]}"

if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
export QT_QPA_PLATFORM=offscreen
export QVK_AUDIO=null
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0}"
mkdir -p fuzz/crashes "$BUILD_DIR/logs"
crashes=$PWD/fuzz/crashes

# Runs one target; its corpus and crashes as above.
run_one() {
  local t=$1
  local committed=$PWD/fuzz/corpus/$t
  local work=$PWD/$BUILD_DIR/corpus/$t
  mkdir -p "$committed" "$work"
  echo "== $t: $seconds s"
  # New inputs go to the first folder; the committed corpus is only read.
  # shellcheck disable=SC2086
  if ! "$BUILD_DIR/fuzz/fuzz_$t" "$work" "$committed" -max_total_time="$seconds" -timeout=1 \
       -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$crashes/$t-" ${FUZZ_ARGS:-}; then
    echo "== $t failed: see fuzz/crashes/$t-*"
    return 1
  fi
  echo "== $t passed"
}

status=0
if [ "$mode" = merge ]; then
  for t in $targets; do
    mkdir -p "fuzz/corpus/$t" "$BUILD_DIR/corpus/$t"
    "$BUILD_DIR/fuzz/fuzz_$t" -merge=1 "$PWD/fuzz/corpus/$t" "$PWD/$BUILD_DIR/corpus/$t" || status=1
  done
elif [ "${PARALLEL:-1}" -le 1 ]; then
  for t in $targets; do
    run_one "$t" || status=1
  done
else
  export -f run_one
  export BUILD_DIR seconds crashes FUZZ_ARGS
  # shellcheck disable=SC2016
  printf '%s\n' $targets | xargs -P "$PARALLEL" -I{} bash -c \
    'run_one {} > "$BUILD_DIR/logs/{}.log" 2>&1; r=$?; tail -n 12 "$BUILD_DIR/logs/{}.log"; exit $r' || status=1
fi
exit $status
