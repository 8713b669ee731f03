#!/usr/bin/env bash
# The record as the program writes it, on the headless driver: a learner known
# only from a CSV gets back what their series kept and reviews the graphemes
# they read; a series left before its first item is no series; check finds
# nothing to mend in what the program wrote (reviews and misread-item series
# included); practice --errors says when there is nothing to print.
#   driver_test.sh BUILD_DIR
set -u
source "$(dirname "$0")/lib.sh" "$1"
headless=$1/pimaflo-headless
home=$work/home
rec=$home/Documents/Pimaflo/suivi.sqlite
printf 'l\n960\nh\n680\nc\n4\nd\nnon\nf\n0\ne\n\n' >"$work/prefs.txt"
# Runs the driver on the script given on stdin; its printed lines go to FILE.
program() {
  { echo "prefs $work/prefs.txt"; echo "wait 400"; cat; echo "quit"; } >"$work/script.pfs"
  HOME=$home XDG_CONFIG_HOME=$home/.config "$headless" "$work/script.pfs" >"$1" 2>"$1.err" ||
    fail "the driver stopped: $(tail -3 "$1.err")"
}
expect() { grep -qxE "$2" "$1" || fail "no line '$2' in: $(cat "$1")"; }
# The keys of a series set up already: Enter starts it; each item then gets a
# Space when read well (1) and Enter for the next; the results screen follows.
keys() {
  printf 'key Enter\nwait 1000\n'
  for mark in "$@"; do
    [ "$mark" = 1 ] && printf 'key Space\nwait 50\n'
    printf 'key Enter\nwait 1000\n'
  done
  printf 'wait 2000\n'
}
# Chooses a row of the source panel.
source_row() { printf 'click button.source\nwait 40\nclick source.%s\nwait 40\nclick 600 300\nwait 40\n' "$1"; }

# Léa, from another machine's CSV: mode, exposure, syllables and source, no grid, size or count.
{
  printf '\xEF\xBB\xBFlearner;series;started;mode;exposure_ms;syllables;source;item;text;reading_ms;correct;shown_ms\r\n'
  n=0
  for item in chat:0 chou:0 loup:1 tout:1; do
    n=$((n + 1))
    printf 'Léa;s1;2026-10-05T09:00:00;syllabe par syllabe;1500;3;animaux.txt;%d;%s;900;%s;\r\n' $n "${item%:*}" "${item#*:}"
  done
} >"$work/lea.csv"
mkdir -p "$home/Documents/Pimaflo"
run import "$work/lea.csv" >/dev/null || fail "fixture import"

{
  cat <<'SCRIPT'
set wordFontSize 60
set learner LÉA
print learner
print itemCount
print wordFontSize
print displayMode
print syllableCount
print itemTimeSeconds
print selection
SCRIPT
  source_row review
  echo "print drawWeights"
} | program "$work/lea.out"
expect "$work/lea.out" 'learner Léa'
expect "$work/lea.out" 'itemCount 4'
expect "$work/lea.out" 'wordFontSize 60'
expect "$work/lea.out" 'displayMode 2'
expect "$work/lea.out" 'syllableCount 3'
expect "$work/lea.out" 'itemTimeSeconds 1\.5'
expect "$work/lea.out" 'selection ch,l,p,t\|a,ou'
expect "$work/lea.out" "message La liste « animaux.txt » .*les logatomes la remplacent."
expect "$work/lea.out" 'drawWeights ch:100 l:10 p:10 t:50 \| a:100 ou:33'

# Tom: a list series with "deux" misread, its "erreurs" series, a series left with
# Escape before its first item ended, and a review series.
{
  printf 'set learner Tom\nset itemCount 3\nset itemTimeSeconds 0.5\nset wordList un|deux|trois\n'
  keys 1 0 1
  source_row errors
  printf 'key Enter\nwait 1000\nprint currentItemText\nkey Space\nwait 50\nkey Enter\nwait 3000\n'
  source_row logatomes
  printf 'key Enter\nwait 1000\nkey Escape\nwait 1000\nprint seriesActive\n'
  printf 'set selection b,d|a,i\n'
  source_row review
  printf 'set itemCount 2\n'
  keys 1 1
} | program "$work/tom.out"
expect "$work/tom.out" 'currentItemText deux'
expect "$work/tom.out" 'seriesActive 0'
[ "$(sqlite3 "$rec" "SELECT count(*) FROM series s JOIN learners l ON l.id = s.learner_id WHERE l.name = 'Tom'")" = 4 ] ||
  fail "the series left with Escape was not stored: the test shows nothing"
grep -q $'^Tom\t3\t' <<<"$(run learners)" || fail "the series with no item counted: $(run learners)"
[ "$(run series --learner tom | cut -f4 | tail -n +2 | tr '\n' ' ')" = "liste de l'éditeur erreurs révision " ] ||
  fail "series of Tom: $(run series --learner tom)"
[ "$(run export --learner Tom | tail -n +2 | wc -l)" = 6 ] || fail "export of Tom: $(run export --learner Tom)"
out=$(run check) || fail "check of what the program wrote: $out"
out=$(run practice --learner Tom --errors 2>"$work/errors.err") || fail "practice --errors exited $?"
[ -z "$out" ] && [ "$(cat "$work/errors.err")" = "aucune erreur dans la dernière série" ] ||
  fail "practice --errors with none: '$out' $(cat "$work/errors.err")"

# After a series of sentences, the adult gives the misread one its error type
# and the series a note: both in the record's CSV.
{
  printf 'set learner Inès\nset itemCount 2\nset displayMode 1\nset wordList le chat dort|l\x27arbre est grand\n'
  keys 1 0
  printf 'set errorType 2 omission : 1 mot\nset seriesNote Bonne séance, un peu fatiguée\nprint record\n'
} | program "$work/ines.out"
expect "$work/ines.out" ".*;1;le chat dort;[0-9]+;1;[0-9]*;0;0;andika;;Bonne séance, un peu fatiguée"
expect "$work/ines.out" ".*;2;l'arbre est grand;[0-9]+;0;[0-9]*;0;0;andika;omission : 1 mot;Bonne séance, un peu fatiguée"

# A record an older version left with "Zoé" typed composed, decomposed and in
# capitals, each with a series: one learner at the next start, all three
# series hers, and the home screen says so.
{
  printf '\xEF\xBB\xBFlearner;series;started;mode;exposure_ms;syllables;source;item;text;reading_ms;correct;shown_ms\r\n'
  printf 'Zoe;z1;2026-10-05T09:00:00;lecture flash;1500;2;logatomes;1;pato;900;1;\r\n'
  printf 'Zoe;z2;2026-10-05T10:00:00;lecture flash;1500;2;logatomes;1;rami;900;0;\r\n'
  printf 'Zoe;z3;2026-10-05T11:00:00;lecture flash;1500;2;logatomes;1;lune;900;1;\r\n'
} >"$work/zoe.csv"
run import "$work/zoe.csv" >/dev/null || fail "Zoé's fixture"
# As an older version kept names: no fold, and so three learners.
sqlite3 "$rec" "DROP TRIGGER series_changed; DROP TRIGGER items_changed; DROP TABLE bands;
  ALTER TABLE items DROP COLUMN error_type; ALTER TABLE items DROP COLUMN error_note; ALTER TABLE series DROP COLUMN note;
  CREATE TRIGGER series_changed AFTER UPDATE OF learner_id, ended, items_read, correct_count, total_reading_ms, score
    ON series BEGIN UPDATE series SET unsent = unsent + 1 WHERE id = NEW.id; END;
  CREATE TRIGGER items_changed AFTER UPDATE OF text, reading_ms, correct, go_backs, replays, shown_ms ON items
    BEGIN UPDATE items SET unsent = unsent + 1 WHERE series_id = NEW.series_id AND number = NEW.number; END;
  DROP INDEX learners_folded; ALTER TABLE learners DROP COLUMN folded;
  DROP INDEX learners_server_uuid; ALTER TABLE learners DROP COLUMN server_uuid;
  UPDATE learners SET name = 'Zo' || char(233) WHERE name = 'Zoe';
  INSERT INTO learners(name, created) VALUES ('Zoe' || char(769), '2026-10-05T09:00:00+00:00'), ('ZO' || char(201), '2026-10-05T09:00:00+00:00');
  UPDATE series SET learner_id = (SELECT max(id) FROM learners) WHERE uuid = 'z3';
  UPDATE series SET learner_id = (SELECT max(id) - 1 FROM learners) WHERE uuid = 'z2';
  PRAGMA user_version = 4" || fail "older record not made"
program "$work/zoe.out" <<'SCRIPT'
print recordMessage
set learner zoé
print learner
SCRIPT
expect "$work/zoe.out" 'recordMessage Noms réunis en un seul élève, toutes leurs lectures gardées : « Zoé » \(3 écritures\)\.'
expect "$work/zoe.out" 'learner Zoé'
grep -q $'^Zoé\t3\t' <<<"$(run learners)" || fail "Zoé's spellings were not merged: $(run learners)"

[ "$failures" -eq 0 ] || exit 1
echo "the record as the program writes it checked"
