#!/usr/bin/env bash
# Builds bench/window-start.c and runs it: the release program's start
# through its window (see the head of that file), on $DISPLAY.
#   bench/window-start.sh <qvk32> <station folder> [starts] [--without-score-file]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
tool="${TMPDIR:-/tmp}/qvk-window-start"
if [ ! -x "$tool" ] || [ "$here/window-start.c" -nt "$tool" ]; then
  cc -O2 -Wall -Wextra -o "$tool" "$here/window-start.c" -lX11 -lsqlite3 -ldl -lm
fi
exec "$tool" "$@"
