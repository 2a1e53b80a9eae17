#!/usr/bin/env bash
# CPU of one key typed through the window, the program beside the console
# logger tlf (in xterm) and a bare toolkit window (bench/keywindow), in one
# run on one display: each is started, left idle for 5 s, then given the
# same keys (xdotool: "K1XY" and four BackSpaces, 40 ms apart) into its call
# field. The figure is the CPU over the typing less the idle CPU over as
# long, a key, read from every thread's schedstat, for the program and then
# with what draws it (xterm for tlf) and the X server added, in one typing.
#
#   scripts/bench-key-window.sh [BUILD_DIR] [ROUNDS] [KEYS]
#
# BUILD_DIR is an optimised build with the benchmarks (default build-rel).
# The program runs on the 100,000-contact CQ WW station of the start figure
# cut to 20,000 contacts; tlf on a log of 20,000 contacts of the same calls
# and zones (tlf keeps at most 5,000 different calls, so 3,334 of them,
# each on the six bands). Needs Xvfb, xdotool, xterm and tlf; openbox if
# installed.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$(cd "${1:-build-rel}" && pwd); ROUNDS=${2:-2}; KEYS=${3:-800}
for tool in Xvfb xdotool xterm tlf sqlite3 bc; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 2; }
done
work=$(mktemp -d -p "${TMPDIR:-/tmp}")
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
echo "Making the 20,000-contact station in $work" >&2
(cd "$work" && QVK_START_BENCH_FOLDER="$work/st100k" QT_QPA_PLATFORM=offscreen \
  "$BUILD/bench/qvk_bench" --benchmark_filter='BM_StartWithCqWwLog/100000' >/dev/null 2>&1)
mv "$work/st100k" "$work/station"
sqlite3 "$work/station/CQWW.LG" "DELETE FROM LOG WHERE NR > 20000; VACUUM;"
mkdir "$work/tlf"
grep -v '^NETKEYER\|^EDITOR' /usr/share/tlf/logcfg.dat | sed 's/^CALL=NOCALL/CALL=DL1XYZ/' >"$work/tlf/logcfg.dat"
sqlite3 -separator ' ' "$work/station/CQWW.LG" "SELECT Call, CQzone FROM LOG ORDER BY NR" |
  awk 'BEGIN { n = 0 } !seen[$1]++ && n < 3334 { call[n] = $1; zone[n] = $2; n++ }
       END { split("160 80 40 20 15 10", band, " "); i = 0
             for (b = 1; b <= 6; b++) for (c = 0; c < n && i < 20000; c++) {
               printf "%3sCW  02-Jan-27 %02d:%02d %04d  %-15s599  599  %-14s%19s\n",
                 band[b], int(i / 60) % 24, i % 60, (i + 1) % 10000, call[c], sprintf("%02d", zone[c]), ""; i++ } }' \
  >"$work/tlf/cqww.log"

display=:$((80 + RANDOM % 100))
export DISPLAY=$display
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 & xserver=$!
sleep 1
command -v openbox >/dev/null && { openbox >/dev/null 2>&1 & }
sleep 1
cpu_ns() { local sum=0 f; for p in "$@"; do for f in /proc/"$p"/task/*/schedstat; do sum=$((sum + $(cut -d' ' -f1 "$f"))); done; done; echo "$sum"; }
type_keys() { local n=0; while [ "$n" -lt "$KEYS" ]; do
  xdotool type --delay 40 "K1XY"; xdotool key --delay 40 BackSpace BackSpace BackSpace BackSpace; n=$((n + 8)); done; echo "$n"; }
measure() { # NAME:PID... : one typing, the figure of each process and of each one with those before it
  local t0 t1 n i names=() pids=() a=() b=() idle=() sum_idle=0 sum=0 label=""
  for pair in "$@"; do names+=("${pair%%:*}"); pids+=("${pair##*:}"); done
  for i in "${!pids[@]}"; do a[i]=$(cpu_ns "${pids[i]}"); done
  sleep 5
  for i in "${!pids[@]}"; do b[i]=$(cpu_ns "${pids[i]}"); idle[i]=$(( (b[i] - a[i]) / 5 )); done
  for i in "${!pids[@]}"; do a[i]=$(cpu_ns "${pids[i]}"); done
  t0=$(date +%s.%N); n=$(type_keys); t1=$(date +%s.%N)
  for i in "${!pids[@]}"; do b[i]=$(cpu_ns "${pids[i]}"); done
  for i in "${!pids[@]}"; do
    sum=$((sum + b[i] - a[i])); sum_idle=$((sum_idle + idle[i])); label=${label:+$label+}${names[i]}
    printf '%-14s %.3f ms a key (idle %.2f ms a second)\n' "$label" \
      "$(echo "($sum - $sum_idle * ($t1 - $t0)) / $n / 1000000" | bc -l)" "$(echo "$sum_idle / 1000000" | bc -l)"
  done
}
for round in $(seq "$ROUNDS"); do
  rm -rf "$work/run" && cp -a "$work/station" "$work/run" && mkdir -m 700 "$work/run/rt"
  QVK_HOME="$work/run" XDG_RUNTIME_DIR="$work/run/rt" QVK_AUDIO=null "$BUILD/src/app/qvk32" >/dev/null 2>&1 & program=$!
  sleep 12
  measure "qvk:$program" "X:$xserver"
  kill "$program" 2>/dev/null || true; wait "$program" 2>/dev/null || true
  rm -rf "$work/tlfrun" && cp -a "$work/tlf" "$work/tlfrun"
  (cd "$work/tlfrun" && exec xterm -geometry 100x40 -e tlf) >/dev/null 2>&1 & term=$!
  sleep 10; xdotool key space; sleep 3
  logger=$(pgrep -P "$term" tlf) || { echo "tlf did not start (see its log in $work/tlfrun)" >&2; exit 1; }
  measure "tlf:$logger" "xterm:$term" "X:$xserver"
  kill "$logger" 2>/dev/null || true; sleep 0.5; kill "$term" 2>/dev/null || true; wait "$term" 2>/dev/null || true
  "$BUILD/bench/qvk_bare_entry" >/dev/null 2>&1 & bare=$!
  sleep 2
  measure "bare:$bare" "X:$xserver"
  kill "$bare" 2>/dev/null || true; wait "$bare" 2>/dev/null || true
done
