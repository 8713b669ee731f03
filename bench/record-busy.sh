#!/bin/sh
# An item change while another program holds the record's write transaction:
# the program thread's cost of each item (queued for the writer thread) with
# the record free and held, the time until everything is in the record, and
# one item written at once on a held record, as the program did before.
# Usage: bench/record-busy.sh [BUILD_FOLDER]   (default: build-bench, a Release build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPIMAFLO_SANITIZE=OFF -DPIMAFLO_TESTS=OFF >/dev/null
cmake --build "$build" --target pimaflo_record -j2 >/dev/null
g++ -std=c++20 -O2 -I"$root/src" "$root/bench/record_bench.cpp" \
  "$build/src/record/libpimaflo_record.a" "$build/src/analysis/libpimaflo_analysis.a" \
  $(pkg-config --cflags --libs sqlite3 cairo glib-2.0) -o "$build/bench-record"

# Not /tmp: a record, even a made-up one, stays with the account.
work=$(mktemp -d "$build/record-busy.XXXXXX")
trap 'rm -rf "$work"' EXIT
rec=$work/suivi.sqlite
"$build/bench-record" make "$rec" 5 100 20 >/dev/null
"$build/bench-record" queue "$rec"

# Held for 8 s from before the first item: the 2,000 items take about 6 s.
{ echo "BEGIN IMMEDIATE;"; echo "SELECT 'held';"; sleep 8; echo "COMMIT;"; } | sqlite3 "$rec" >"$work/held" &
while [ "$(cat "$work/held")" != held ]; do sleep 0.05; done
"$build/bench-record" queue "$rec"
wait

{ echo "BEGIN IMMEDIATE;"; echo "SELECT 'held';"; sleep 7; echo "COMMIT;"; } | sqlite3 "$rec" >"$work/held2" &
while [ "$(cat "$work/held2")" != held ]; do sleep 0.05; done
"$build/bench-record" write-held "$rec"
wait
