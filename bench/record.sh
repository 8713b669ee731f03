#!/bin/sh
# The learner record at 1,000,000 items (50 learners x 1,000 series x 20 items):
# item write cost, opening a learner, export of everything, check, file size.
# Usage: bench/record.sh [BUILD_FOLDER]   (default: build-bench, a Release build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPIMAFLO_SANITIZE=OFF -DPIMAFLO_TESTS=OFF >/dev/null
cmake --build "$build" --target pimaflo_record pimaflo-record -j2 >/dev/null
g++ -std=c++20 -O2 -I"$root/src" "$root/bench/record_bench.cpp" \
  "$build/src/record/libpimaflo_record.a" "$build/src/analysis/libpimaflo_analysis.a" \
  $(pkg-config --cflags --libs sqlite3 cairo glib-2.0) -o "$build/bench-record"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rec=$work/suivi.sqlite
"$build/bench-record" make "$rec"
echo "file size: $(du -k "$rec" | cut -f1) KiB ($(stat -c %s "$rec") bytes)"
"$build/bench-record" write "$rec"
"$build/bench-record" open "$rec"
"$build/bench-record" open "$rec" >/dev/null  # warm: the second reading is the one reported below
"$build/bench-record" open "$rec"

seconds() { # COMMAND...: wall time of the best of three runs
  best=
  for _ in 1 2 3; do
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    t=$(( ($(date +%s%N) - start) / 1000000 ))
    [ -z "$best" ] || [ "$t" -lt "$best" ] && best=$t
  done
  echo "$best ms"
}
echo "export of everything: $(seconds "$build/pimaflo-record" --record "$rec" export --output "$work/all.csv")"
echo "  rows: $(($(wc -l <"$work/all.csv") - 1)), CSV size $(du -k "$work/all.csv" | cut -f1) KiB"
echo "check: $(seconds "$build/pimaflo-record" --record "$rec" check)"
echo "chart of one learner (PNG): $(seconds "$build/pimaflo-record" --record "$rec" chart --learner "Élève 7" --output "$work/c.png")"
