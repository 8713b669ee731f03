#!/bin/sh
# The bilan of a learner with 1,000 series (20 items each, four modes, error
# types and a note on every series): best of three runs of `pimaflo-record bilan`,
# and of `chart` for comparison. Goal: the bilan in at most 1 s.
# Usage: bench/bilan.sh [BUILD_FOLDER]   (default: build-bench, a Release build)
#        PIMAFLO_RECORD_TOOL=path/to/pimaflo-record bench/bilan.sh   (a tool already built)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
tool=${PIMAFLO_RECORD_TOOL:-}
if [ -z "$tool" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPIMAFLO_SANITIZE=OFF -DPIMAFLO_TESTS=OFF >/dev/null
  cmake --build "$build" --target pimaflo-record -j2 >/dev/null
  tool=$build/pimaflo-record
fi
# Beside the build, not under /tmp: the record holds a (made-up) learner's readings.
work=$(mktemp -d "$build/bench-bilan.XXXXXX")
trap 'rm -rf "$work"' EXIT
awk 'BEGIN {
  printf "\357\273\277learner;series;started;mode;exposure_ms;syllables;source;item;text;reading_ms;correct;shown_ms;"
  printf "letter_spacing;syllable_colours;item_font;error_type;series_note\r\n"
  split("lecture flash|syllabe par syllabe|lettre par lettre|défilé de mots", modes, "|")
  for (s = 0; s < 1000; s++) {
    day = s % 28 + 1; month = int(s / 28) % 12 + 1; year = 2023 + int(s / 336)
    mode = modes[s % 4 + 1]; source = s % 2 ? "phrases.txt" : "logatomes"
    for (i = 1; i <= 20; i++) {
      ok = (s + i) % 4 != 0
      printf "Léa;b%04d;%04d-%02d-%02dT%02d:%02d:00+01:00;%s;1500;2;%s;%d;le chat d%sort;%d;%d;;0;0;andika;%s;Séance %d\r\n",
        s, year, month, day, 8 + s % 10, s % 60, mode, source, i, substr("aeiou", i % 5 + 1, 1), 900 + (s * 7 + i * 13) % 2000,
        ok, ok ? "" : "omission : 1 mot", s
    }
  }
}' >"$work/lea.csv"
"$tool" --record "$work/suivi.sqlite" import "$work/lea.csv" >/dev/null

best() { # COMMAND...: wall time of the best of three runs
  b=
  for _ in 1 2 3; do
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    t=$(( ($(date +%s%N) - start) / 1000000 ))
    if [ -z "$b" ] || [ "$t" -lt "$b" ]; then b=$t; fi
  done
  echo "$b ms"
}
echo "bilan of a learner with 1000 series (PDF): $(best "$tool" --record "$work/suivi.sqlite" bilan --learner Léa --output "$work/b.pdf")"
echo "  pages: $(pdfinfo "$work/b.pdf" 2>/dev/null | awk '/^Pages/ { print $2 }'), size $(du -k "$work/b.pdf" | cut -f1) KiB"
echo "chart of the same learner (PNG): $(best "$tool" --record "$work/suivi.sqlite" chart --learner Léa --output "$work/c.png")"
