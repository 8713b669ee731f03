#!/bin/sh
# The learner record at 1,000,000 items (50 learners x 1,000 series x 20 items):
# item write cost, opening a learner, export of everything, check, file size, and
# the import of that export: its time and resident memory.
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
"$build/bench-record" check "$rec"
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

# The export imported into a new record, as another machine would: time, peak
# resident memory, and resident memory sampled every 0.2 s through the import
# (goal: flat, under 50 MB, whatever the file's size).
/usr/bin/time -f '%e %U %S %M' -o "$work/import.time" \
  "$build/pimaflo-record" --record "$work/imported.sqlite" import "$work/all.csv" >/dev/null
read -r wall user sys peak <"$work/import.time"
echo "import of the export: $wall s wall, $(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }') s CPU, peak resident $((peak / 1024)) MB"
rm -f "$work/imported.sqlite" "$work/imported.sqlite-wal" "$work/imported.sqlite-shm"
"$build/pimaflo-record" --record "$work/imported.sqlite" import "$work/all.csv" >/dev/null &
pid=$!
: >"$work/rss"
while kill -0 "$pid" 2>/dev/null; do
  awk '/^VmRSS/ { print $2 }' "/proc/$pid/status" 2>/dev/null >>"$work/rss" || true
  sleep 0.2
done
wait "$pid"
awk '{ v[NR] = $1 } END {
  printf "  resident during the import, MB at 10, 25, 50, 75 and 90 %% of it:"
  split("0.10 0.25 0.50 0.75 0.90", at, " ")
  for (i = 1; i <= 5; i++) printf " %.1f", v[int(at[i] * NR) + 1] / 1024
  printf " (%d samples)\n", NR
}' "$work/rss"
