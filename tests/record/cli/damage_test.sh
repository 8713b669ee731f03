#!/usr/bin/env bash
# A record damaged inside: the program saves its rows at start and says so;
# pimaflo-record's listings refuse it, check names the damage, check --repair
# moves it aside and saves its rows. Then a record in a folder this account
# cannot write: series, export, chart and import read it.
#   damage_test.sh BUILD_DIR
set -u
source "$(dirname "$0")/lib.sh" "$1"

header='learner;series;started;mode;exposure_ms;syllables;source;item;text;reading_ms;correct;shown_ms'
{
  printf '%s\r\n' "$header"
  for s in $(seq 1 40); do
    for i in $(seq 1 20); do
      printf 'Léa;s%d;2026-10-%02dT09:30:00;lecture flash;1500;2;logatomes;%d;patoriche%dx%d;%d;1;1500\r\n' \
        "$s" $((s % 28 + 1)) "$i" "$s" "$i" $((800 + i))
    done
  done
} >"$work/in.csv"
run import "$work/in.csv" >/dev/null || fail "import exited $?"

# A leaf in the middle of the items' tree overwritten.
cp "$rec" "$work/sound.sqlite"
page=$(sqlite3 "$rec" "SELECT pageno FROM dbstat WHERE name = 'items' AND pagetype = 'leaf' ORDER BY pageno" |
  awk '{ p[NR] = $1 } END { print p[int((NR + 1) / 2)] }')
size=$(sqlite3 "$rec" "PRAGMA page_size")
head -c "$size" /dev/zero | tr '\0' 'Z' | dd of="$rec" bs="$size" seek=$((page - 1)) conv=notrunc 2>/dev/null
cmp -s "$rec" "$work/sound.sqlite" && fail "the damage was not made"
cp "$rec" "$work/damaged.sqlite"

# The program finds it at start and says on the home screen what it saved.
home=$work/home
mkdir -p "$home/Documents"
mkdir -m 0700 "$home/Documents/Pimaflo"
cp "$rec" "$home/Documents/Pimaflo/suivi.sqlite"
chmod 0600 "$home/Documents/Pimaflo/suivi.sqlite"
printf 'wait 400\nprint recordMessage\nquit\n' >"$work/home.pfs"
HOME=$home XDG_CONFIG_HOME=$home/.config "$1/pimaflo-headless" "$work/home.pfs" >"$work/home.out" 2>"$work/home.err" ||
  fail "the program stopped: $(tail -3 "$work/home.err")"
grep -qE "^recordMessage Le fichier de suivi était abîmé : il a été mis de côté sous le nom « suivi-illisible-[0-9-]+\.sqlite » ; [0-9]+ séries ont été sauvées dans un nouveau suivi\.$" \
  "$work/home.out" || fail "the home line: $(cat "$work/home.out")"
ls "$home/Documents/Pimaflo" | grep -q '^suivi-illisible-' || fail "the program moved nothing aside"

"$tool" --record "$work/other.sqlite" import "$rec" >/dev/null 2>"$work/import.err" && fail "a damaged record was imported"
grep -q "ce suivi est abîmé : « pimaflo-record --record FICHIER check --repair »" "$work/import.err" ||
  fail "import of a damaged record said: $(cat "$work/import.err")"
run learners >"$work/learners.out" 2>"$work/learners.err" && fail "learners of a damaged record exited 0"
grep -q "abîmé ; « pimaflo-record check --repair »" "$work/learners.err" || fail "learners said: $(cat "$work/learners.err")"
[ -s "$work/learners.out" ] && fail "learners listed part of a damaged record"
run check >"$work/check.out" && fail "check passed a damaged record"
grep -q "^intégrité : .*--repair met le fichier de côté" "$work/check.out" || fail "check said: $(cat "$work/check.out")"

run check --repair >"$work/repair.out" 2>"$work/repair.err" || fail "check --repair exited $?: $(cat "$work/repair.err")"
aside=$(ls "$work" | grep '^suivi-illisible-.*\.sqlite$')
[ -n "$aside" ] || fail "nothing moved aside"
grep -qE "^pimaflo-record : Le fichier de suivi était abîmé : il a été mis de côté sous le nom « $aside » ; [0-9]+ séries ont été sauvées dans un nouveau suivi\.$" \
  "$work/repair.err" || fail "check --repair said: $(cat "$work/repair.err")"
saved=$(sed -n 's/.* ; \([0-9]*\) séries ont été sauvées.*/\1/p' "$work/repair.err")
items=$(run export | tail -n +2 | wc -l)
[ "$items" -lt 800 ] && [ "$items" -gt 600 ] || fail "$items items saved of 800"
[ "$(run series | tail -n +2 | wc -l)" = "$saved" ] || fail "the line says $saved series, series lists $(run series | tail -n +2 | wc -l)"
run check >/dev/null || fail "check of the saved record"

# A damaged record with readings waiting in the side journal: check merges them
# into a record saved once, and checks that one, not the file set aside.
rm -f "$rec" "$rec-wal" "$rec-shm"
cp "$work/damaged.sqlite" "$rec"
tab=$'\t'
printf 'serie%suuid-en-attente%s2026-12-14T09:00:00+00:00%sNoé%s0%s1%s1500%s2%s1%s40%s0%s0%s%s%s%s0000%s%s0%s0%sandika\n' \
  "$tab" "$tab" "$tab" "$tab" "$tab" "$tab" "$tab" "$tab" "$tab" "$tab" "$tab" "$tab" "$tab" "$tab" "$tab" "$tab" "$tab" "$tab" "$tab" >"$rec-attente"
printf 'item%suuid-en-attente%s1%spatate%s900%s1%s0%s0%s1500\n' "$tab" "$tab" "$tab" "$tab" "$tab" "$tab" "$tab" "$tab" >>"$rec-attente"
asides_before=$(ls "$work" | grep -c '^suivi-illisible-.*\.sqlite$')
run check >"$work/journal-check.out" 2>"$work/journal-check.err" || fail "check after saving and merging: $(cat "$work/journal-check.out" "$work/journal-check.err")"
[ -e "$rec-attente" ] && fail "the journal was not merged: $(cat "$work/journal-check.err")"
[ "$(ls "$work" | grep -c '^suivi-illisible-.*\.sqlite$')" = $((asides_before + 1)) ] || fail "set aside other than once: $(ls "$work")"
run series | grep -q 'Noé' || fail "the waiting series is not in the saved record: $(run series | tail -3)"

# A sound record, and one with a WAL still beside it (a writer that never
# checkpointed), in a folder this account cannot write.
# "?", "#" and "%" in its name are a name, not an address's syntax.
readonly_dir="$work/lecture ?#%41"
mkdir -p "$readonly_dir/seul" "$readonly_dir/wal" "$work/sortie"
cp "$work/sound.sqlite" "$readonly_dir/seul/suivi.sqlite"
cp "$work/sound.sqlite" "$readonly_dir/wal/suivi.sqlite"
sqlite3 "$readonly_dir/wal/suivi.sqlite" ".dbconfig no_ckpt_on_close on" \
  "UPDATE series SET total_reading_ms = 424242 WHERE uuid = (SELECT min(uuid) FROM series)" >/dev/null
[ -s "$readonly_dir/wal/suivi.sqlite-wal" ] || fail "no WAL left beside the record"
chmod 0444 "$readonly_dir"/*/suivi.sqlite*
chmod 0555 "$readonly_dir"/*
as=()
if [ "$(id -u)" = 0 ]; then
  # Root writes anywhere: the tool runs as another account.
  if ! command -v setpriv >/dev/null; then
    echo "SKIP: the read-only folder: root without setpriv to run as another account"
    [ "$failures" -eq 0 ] || exit 1
    exit 0
  fi
  chmod 0711 "$work"
  chown -R 65534:65534 "$readonly_dir" "$work/sortie"
  as=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$work/sortie")
fi
for kind in seul wal; do
  from=$readonly_dir/$kind/suivi.sqlite
  before=$(ls -la "$readonly_dir/$kind")
  out=$("${as[@]}" "$tool" --record "$from" series 2>"$work/ro.err") || fail "$kind: series exited $?: $(cat "$work/ro.err")"
  [ "$(tail -n +2 <<<"$out" | wc -l)" -eq 40 ] || fail "$kind: series listed: $out"
  if [ $kind = wal ]; then grep -q 424242 <<<"$out" || fail "the WAL's change was not read: $out"; fi
  "${as[@]}" "$tool" --record "$from" export --output "$work/sortie/$kind.csv" 2>"$work/ro.err" ||
    fail "$kind: export exited $?: $(cat "$work/ro.err")"
  [ "$(wc -l <"$work/sortie/$kind.csv")" -eq 801 ] || fail "$kind: export wrote $(wc -l <"$work/sortie/$kind.csv") lines"
  "${as[@]}" "$tool" --record "$from" chart --learner Léa --output "$work/sortie/$kind.png" 2>"$work/ro.err" ||
    fail "$kind: chart exited $?: $(cat "$work/ro.err")"
  out=$("${as[@]}" "$tool" --record "$work/sortie/$kind.sqlite" import "$from" 2>"$work/ro.err") ||
    fail "$kind: import exited $?: $(cat "$work/ro.err")"
  [[ "$out" == *"40 séries et 800 items ajoutés"* ]] || fail "$kind: import said: $out"
  [ "$(ls -la "$readonly_dir/$kind")" = "$before" ] || fail "$kind: the read-only folder changed"
done

[ "$failures" -eq 0 ] || exit 1
echo "damaged and read-only records checked"
