#!/usr/bin/env bash
# Another program (the sqlite3 shell) holds a write transaction on the record
# through a 20-item series on the headless driver: the series runs, the home
# line says the readings wait beside the record, they are in the synced side
# journal when the program ends; `check` then the next start merge it once,
# and the record holds all 20 with figures that agree.
#   busy_test.sh BUILD_DIR
set -u
source "$(dirname "$0")/lib.sh" "$1"
headless=$1/pimaflo-headless
home=$work/home
rec=$home/Documents/Pimaflo/suivi.sqlite
journal=$rec-attente
printf 'l\n960\nh\n680\nc\n4\nd\nnon\nf\n0\ne\n\n' >"$work/prefs.txt"
command -v sqlite3 >/dev/null || { echo "no sqlite3 shell"; exit 77; }
program() {
  { echo "prefs $work/prefs.txt"; echo "wait 400"; cat; echo "quit"; } >"$work/script.pfs"
  HOME=$home XDG_CONFIG_HOME=$home/.config "$headless" "$work/script.pfs" >"$1" 2>"$1.err" ||
    fail "the driver stopped: $(tail -3 "$1.err")"
}
expect() { grep -qxE "$2" "$1" || fail "no line '$2' in: $(cat "$1")"; }
items() { sqlite3 "$rec" "SELECT count(*) || ' ' || COALESCE(sum(correct), 0) FROM items"; }

printf 'set learner Tom\n' | program "$work/first.out"
[ -f "$rec" ] || fail "no record made"

# The holder: BEGIN IMMEDIATE, then 20 s (or until released) before it commits.
mkfifo "$work/held"
{
  echo "BEGIN IMMEDIATE;"; echo "SELECT 'held';"
  sleep 20 & echo $! >"$work/sleep.pid"; wait
  echo "COMMIT;"
} | sqlite3 "$rec" >"$work/held" &
holder=$!
read -r line <"$work/held"
[ "$line" = held ] || fail "the transaction was not taken: $line"
sqlite3 -cmd '.timeout 0' "$rec" "BEGIN IMMEDIATE; ROLLBACK;" 2>/dev/null && fail "the record is not held"

{
  printf 'set itemCount 20\nset itemTimeSeconds 0.5\nkey Enter\nwait 1000\n'
  for n in $(seq 20); do
    [ $((n % 4)) = 0 ] || printf 'key Space\nwait 50\n'
    printf 'key Enter\nwait 1000\n'
  done
  printf 'wait 2000\nprint recordedCount\nprint recordMessage\n'
} | program "$work/busy.out"
expect "$work/busy.out" 'recordedCount 20'
expect "$work/busy.out" "recordMessage Les lectures sont gardées à part en attendant : un autre programme tient le fichier de suivi\."
[ "$(items)" = "0 0" ] || fail "written through another program's transaction: $(items)"
[ "$(stat -c %a "$journal" 2>/dev/null)" = 600 ] || fail "journal: $(ls -l "$journal" 2>&1)"
[ "$(grep -c '^item' "$journal")" -ge 20 ] || fail "journal holds $(grep -c '^item' "$journal") items"
cp "$journal" "$work/journal.copy"
kill "$(cat "$work/sleep.pid")"
wait "$holder"

# check merges it; the same journal again at the next start doubles nothing.
out=$("$tool" --record "$rec" check 2>&1) || fail "check: $out"
grep -q "20 lectures qui attendaient" <<<"$out" || fail "check did not merge: $out"
[ -e "$journal" ] && fail "journal left after check"
[ "$(items)" = "20 15" ] || fail "after check: $(items)"
cp "$work/journal.copy" "$journal"
printf 'print recordMessage\n' | program "$work/again.out"
expect "$work/again.out" "recordMessage 20 lectures qui attendaient à côté du suivi y ont été ajoutées\."
[ -e "$journal" ] && fail "journal left after the start"
[ "$(items)" = "20 15" ] || fail "after the second merge: $(items)"
[ "$(sqlite3 "$rec" "SELECT count(*), items_read, correct_count FROM series WHERE ended IS NOT NULL")" = "1|20|15" ] ||
  fail "series row: $(sqlite3 "$rec" "SELECT * FROM series")"
[ "$failures" = 0 ] || exit 1
echo "ok"
