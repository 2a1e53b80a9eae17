#!/usr/bin/env bash
# Writes data/contests/EarlierDefinitions.fingerprints: the fingerprint of
# every contest definition as each earlier version of the program shipped it,
# from the history of data/contests. The start-up's upgrade of an older
# CONTEST.MDB takes a definition with one of these fingerprints for one the
# operator never changed. Run it (with the build's qvk_makecontestdb) after
# changing shipped definitions, and commit the result with the change.
#   scripts/earlier-contest-definitions.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-test}"
tool="$build/tools/qvk_makecontestdb"
[ -x "$tool" ] || { echo "no $tool: build qvk_makecontestdb first" >&2; exit 1; }
out=data/contests/EarlierDefinitions.fingerprints
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: > "$work/all"
for commit in $(git log --format=%H -- data/contests); do
  dir="$work/$commit"
  mkdir -p "$dir"
  files=()
  for f in $(git ls-tree --name-only "$commit" data/contests/ | grep '\.txt$'); do
    git show "$commit:$f" > "$dir/$(basename "$f")"
  done
  # Contests.txt first, then the others in name order, as the build takes them.
  [ -f "$dir/Contests.txt" ] && files+=("$dir/Contests.txt")
  for f in $(ls "$dir"/*.txt | sort); do
    [ "$f" = "$dir/Contests.txt" ] || files+=("$f")
  done
  if "$tool" "${files[@]}" "$dir/CONTEST.MDB" 2>/dev/null; then
    "$tool" --fingerprints "$dir/CONTEST.MDB" >> "$work/all"
  else
    echo "skipped ${commit:0:7}: its definitions do not build with this version's fields" >&2
  fi
done
{
  echo "# The fingerprints of the contest definitions as earlier versions of the"
  echo "# program shipped them, one \"<fingerprint> <contest name>\" a line (made by"
  echo "# scripts/earlier-contest-definitions.sh)."
  sort -u "$work/all"
} > "$out"
echo "$(grep -vc '^#' "$out") fingerprints in $out"
