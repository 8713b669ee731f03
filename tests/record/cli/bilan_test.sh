#!/usr/bin/env bash
# The bilan end to end: a learner read in three modes, one of them on the same
# days as the others, with error types, notes and a reference band; the PDF has
# one or two A4 pages of real text that names her, each mode's figures and the
# notes, and is private. The chart says its filters. With SHOTS_DIR set, its
# pages are also written there as PNG (docs/screens/).
#   bilan_test.sh BUILD_DIR
set -u
source "$(dirname "$0")/lib.sh" "$1"
for t in pdftotext pdfinfo pdftoppm; do
  command -v $t >/dev/null || { echo "SKIP: $t missing (scripts/setup installs poppler-utils)"; exit 77; }
done
{
  printf '\xEF\xBB\xBF%s\r\n' "learner;series;started;mode;exposure_ms;syllables;source;item;text;reading_ms;correct;shown_ms;letter_spacing;syllable_colours;item_font;error_type;series_note"
  for day in 05 12 19; do
    n=0
    for m in "lecture flash:f" "syllabe par syllabe:s" "défilé de mots:d"; do
      n=$((n + 1)); mode=${m%:*}; k=${m#*:}
      printf 'Léa;%s%s;2026-10-%sT09:%02d:00+02:00;%s;1500;2;phrases.txt;1;le chat dort;%d;1;;0;0;andika;;\r\n' \
        $k $day $day $((n * 10)) "$mode" $((3000 - 10#$day * 40 + n * 300))
      printf "Léa;%s%s;2026-10-%sT09:%02d:00+02:00;%s;1500;2;phrases.txt;2;l'arbre est grand;2500;0;;0;0;andika;omission : 1 mot;%s\r\n" \
        $k $day $day $((n * 10)) "$mode" "Séance du $day, attentive"
    done
    printf 'Léa;p%s;2026-10-%sT10:00:00+02:00;lettre par lettre;1500;2;logatomes;1;chori;1800;0;;0;0;andika;inversion : lu « chiro »;\r\n' $day $day
    printf 'Léa;p%s;2026-10-%sT10:00:00+02:00;lettre par lettre;1500;2;logatomes;2;pato;1200;1;;0;0;andika;;\r\n' $day $day
  done
} >"$work/lea.csv"
run import "$work/lea.csv" >/dev/null || fail "fixture import"
sqlite3 "$rec" "INSERT INTO bands(learner_id, low, high, label) SELECT id, 40, 60, 'CE1, fin d''année' FROM learners" ||
  fail "band"

umask 022
run bilan --learner léa --output "$work/bilan.pdf" || fail "bilan exited $?"
[ "$(stat -c %a "$work/bilan.pdf")" = 600 ] || fail "the bilan is not private: $(stat -c %a "$work/bilan.pdf")"
info=$(pdfinfo "$work/bilan.pdf")
grep -qE '^Pages: +[12]$' <<<"$info" || fail "pages: $info"
grep -qE '^Page size: +595.* x 841.* \(A4\)' <<<"$info" || fail "page size: $info"
text=$(pdftotext -layout "$work/bilan.pdf" -)
for line in 'Bilan de lecture : Léa' 'Période : du 5 octobre 2026 au 19 octobre 2026\.' \
  'lecture flash +3 +2,80 s → 2,52 s +50 % → 50 % +64,3 → 71,4 MCLM' \
  'syllabe par syllabe +3 +2,95 s → 2,67 s +50 % → 50 % +61,0 → 67,4 MCLM' \
  'défilé de mots +3 +\(exposition\) +50 % → 50 % +—' \
  'lettre par lettre +3 +1,50 s → 1,50 s +50 % → 50 % +20,0 → 20,0 items' \
  'Repères saisis : CE1, fin d.année : 40 à 60\.' 'omission : 9 ; inversion : 3\.' \
  '« chori » : inversion : lu « chiro »' '19 octobre 2026 : Séance du 19, attentive'; do
  grep -qE "$line" <<<"$text" || fail "no '$line' in the bilan: $text"
done
# A period: only its series, and it says so.
run bilan --learner Léa --from 2026-10-10 --to 2026-10-12 --output "$work/period.pdf" || fail "bilan of a period"
text=$(pdftotext "$work/period.pdf" -)
grep -q 'Période : du 10 octobre 2026 au 12 octobre 2026\.' <<<"$text" || fail "period: $text"
grep -q '^4 séries' <<<"$text" || fail "series of the period: $text"
run bilan --learner Léa --from 2026-02-30 --output "$work/x.pdf" 2>/dev/null && fail "a date that does not exist"
run bilan --learner Léa --output "$work/x.png" 2>/dev/null && fail "a bilan that is not a PDF"
run bilan --learner Personne --output "$work/x.pdf" 2>/dev/null && fail "a bilan of no one"

out=$(run chart --learner Léa --mode 'lecture flash' --to 2026-10-12 --output "$work/c.svg") || fail "chart exited $?"
[ "$out" = "Suivi de lecture : Léa — mode lecture flash, toutes les sources, jusqu'au 12 octobre 2026" ] ||
  fail "chart title: $out"

if [ -n "${SHOTS_DIR:-}" ]; then
  pdftoppm -r 80 -png "$work/bilan.pdf" "$SHOTS_DIR/bilan" || fail "pages as PNG"
fi
[ "$failures" -eq 0 ] || exit 1
echo "the bilan checked"
