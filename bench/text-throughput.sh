#!/bin/sh
# Syllable cutting throughput: pimaflo-text against pyphen's French hyphenation
# over the same word list, run in turns, with each one's peak memory.
# Usage: bench/text-throughput.sh [PIMAFLO_TEXT] [WORD_LIST]
#   PIMAFLO_TEXT  a Release build of the tool (default build/pimaflo-text)
#   WORD_LIST     one word per line, UTF-8 (default /usr/share/dict/french)
#   RUNS=n        runs of each, in turns; the median is reported (default 3)
# Needs: /usr/bin/time, python3-pyphen and hyphen-fr (Debian packages).
set -eu
tool=${1:-build/pimaflo-text}
list=${2:-/usr/share/dict/french}
runs=${RUNS:-3}
python=/usr/bin/python3

[ -x "$tool" ] || { echo "no executable $tool (build with -DCMAKE_BUILD_TYPE=Release)" >&2; exit 2; }
[ -r "$list" ] || { echo "cannot read $list (Debian package wfrench)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 2; }
"$python" -c "import pyphen; pyphen.Pyphen(lang='fr')" 2>/dev/null ||
  { echo "needs pyphen with French patterns (Debian packages python3-pyphen, hyphen-fr)" >&2; exit 2; }

pyphen_script='
import sys, pyphen
hyphenator = pyphen.Pyphen(lang="fr")
out = sys.stdout
for line in open(sys.argv[1], encoding="utf-8"):
    out.write(hyphenator.inserted(line.rstrip("\n")) + "\n")
'

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
words=$(wc -l <"$list")

# Appends "wall_seconds peak_kb" of one run of the command to FILE. The wall
# time is taken in nanoseconds around the run: /usr/bin/time -v rounds it to
# hundredths, too coarse for a fifth of a second.
measure() {
  file=$1
  shift
  start=$(date +%s%N)
  /usr/bin/time -v -o "$work/time" "$@" >/dev/null
  end=$(date +%s%N)
  kb=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time")
  echo "$(( (end - start) / 1000 )) $kb" | awk '{ printf "%.6f %d\n", $1 / 1e6, $2 }' >>"$file"
}

i=0
while [ "$i" -lt "$runs" ]; do
  measure "$work/pimaflo" "$tool" cut syllables "$list"
  measure "$work/pyphen" "$python" -c "$pyphen_script" "$list"
  i=$((i + 1))
done

# Median wall time and the largest peak memory over the runs.
summary() {
  sort -n "$1" | awk '{ t[NR] = $1; if ($2 > kb) kb = $2 } END { print t[int((NR + 1) / 2)], kb }'
}
set -- $(summary "$work/pimaflo") $(summary "$work/pyphen")
awk -v words="$words" -v runs="$runs" -v at="$1" -v akb="$2" -v bt="$3" -v bkb="$4" -v list="$list" 'BEGIN {
  printf "%d words from %s, median of %d runs each, in turns\n", words, list, runs
  printf "%-32s %8s %14s %12s\n", "", "seconds", "words/s", "peak memory"
  printf "%-32s %8.3f %14.0f %9.1f MB\n", "pimaflo-text cut syllables", at, words / at, akb / 1024
  printf "%-32s %8.3f %14.0f %9.1f MB\n", "pyphen (fr) hyphenation", bt, words / bt, bkb / 1024
  printf "throughput ratio (pimaflo-text / pyphen): %.1f\n", bt / at
}'
