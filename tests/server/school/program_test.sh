#!/usr/bin/env bash
# The program with a school server, on the headless driver and a real PostgreSQL:
# a learner's series arrive; with the server down at start the home screen says so
# once and the series stay here, then arrive exactly once at the next start with
# the server back; a learner made on another machine appears in the learners
# window, and the progress window reads the school-wide record and says so.
#   program_test.sh BUILD_DIR
set -u
build=$1
headless=$build/pimaflo-headless
tool=$build/pimaflo-record
machine=$build/server-machine
source "$(dirname "$0")/testlib.sh"

pg_ready "$tool" 'Ecole-2026-mot' "$work/pgpass" || exit 1
uri=$(pg_uri_for pimaflo)
count() { pg_psql "$1"; }

# This machine reads the address from its file, as the preferences editor writes it.
home=$work/home
mkdir -p "$home/Documents/Pimaflo"
echo "$uri" >"$home/Documents/Pimaflo/suivi-serveur.txt"
printf 'l\n960\nl\n680\nl\n4\nl\nnon\nl\n0\nl\n\n' >"$work/prefs.txt"
# Runs the driver on the script given on stdin; its printed lines go to FILE.
program() {
  { echo "prefs $work/prefs.txt"; cat; } >"$work/script.pfs"
  HOME=$home XDG_CONFIG_HOME=$home/.config "$headless" "$work/script.pfs" >"$1" 2>"$1.err" ||
    fail "the driver stopped: $(tail -3 "$1.err")"
}
# One series of three words for LEARNER; the last Enter leaves the results for the home screen.
series() {
  printf 'set learner %s\nset itemCount 3\nset itemTimeSeconds 0.5\nset wordList un|deux|trois\n' "$1"
  printf 'key Enter\nwait 1000\nkey Enter\nwait 1000\nkey Enter\nwait 1000\nkey Enter\nwait 1000\n'
}
items_of() { count "SELECT count(*) FROM pimaflo.items i JOIN pimaflo.series s ON s.uuid = i.series_uuid
                    JOIN pimaflo.learners l ON l.id = s.learner_id WHERE l.folded = '$1'"; }

# --- Server up: the series arrives, item by item and its end.
{ echo "wait 400"; series 'Léa'; echo "print server"; echo "quit"; } | program "$work/up.out"
grep -qx "server status 1 pending 0" "$work/up.out" || fail "after a series: $(grep server "$work/up.out")"
[ "$(items_of 'léa')" = 3 ] || fail "Léa's items on the server: $(items_of 'léa')"
[ "$(count "SELECT count(*) FROM pimaflo.series WHERE ended IS NOT NULL")" = 1 ] || fail "the series' end did not arrive"

# --- Server down at start: said once on the home screen, the series kept here.
pg_stop
{
  echo "wait 400"
  echo "print server"
  echo "wait 100"
  echo "print recordMessage"
  series 'Léa'
  echo "print server"
  echo "wait 100"
  echo "print recordMessage"
  echo "quit"
} | program "$work/down.out"
[ "$(grep -c "^server status 3 pending" "$work/down.out")" = 2 ] || fail "server down: $(grep server "$work/down.out")"
grep -qx "recordMessage serveur injoignable, séries gardées sur ce poste" "$work/down.out" ||
  fail "no home message: $(cat "$work/down.out")"
[ "$(grep -c "serveur injoignable" "$work/down.out")" = 1 ] || fail "the message came more than once: $(cat "$work/down.out")"
grep -qx "server status 3 pending 1" "$work/down.out" || fail "the series is not kept: $(grep server "$work/down.out")"

# --- Back up: the next start sends it, once; a third start sends nothing more.
pg_start
for run in 1 2; do
  printf 'wait 400\nprint server\nprint recordMessage\nquit\n' | program "$work/back$run.out"
  grep -qx "server status 1 pending 0" "$work/back$run.out" || fail "start $run with the server back: $(cat "$work/back$run.out")"
  grep -q "serveur" "$work/back$run.out" && grep -q "^recordMessage ." "$work/back$run.out" &&
    fail "a message with the server back: $(cat "$work/back$run.out")"
done
[ "$(items_of 'léa')" = 6 ] || fail "Léa's items after the server came back: $(items_of 'léa')"
[ "$(count "SELECT count(*) FROM pimaflo.series")" = 2 ] || fail "series on the server: $(count "SELECT count(*) FROM pimaflo.series")"

# --- Another machine's learner: listed in the learners window, and the progress
# window reads the school-wide record.
printf 'begin ZOÉ\nitem 1 900 1 chat\nfinish\nwait\n' |
  HOME=$work/other PIMAFLO_RECORD_SERVER=$uri "$machine" "$work/other.sqlite" >/dev/null
printf 'wait 400\nkey L\nwait 20\ndialog cancel\nwait 40\nclick learner.progress\nwait 40\nquit\n' | program "$work/windows.out"
grep -qx "source serveur de l'école" "$work/windows.out" || fail "progress window's source: $(cat "$work/windows.out")"
grep -qx "learners Léa,ZOÉ" "$work/windows.out" || fail "progress window's learners: $(cat "$work/windows.out")"
local_learners=$(HOME=$home "$tool" --record "$home/Documents/Pimaflo/suivi.sqlite" learners 2>/dev/null | cut -f1 | tr '\n' ,)
[[ "$local_learners" == *"ZOÉ,"* ]] || fail "the learners window does not list ZOÉ: $local_learners"

# --- The server gone again: the progress window shows this machine's record and says so.
pg_stop
printf 'wait 400\nprint server\nclick learner.progress\nwait 40\nquit\n' | program "$work/local.out"
grep -qx "source ce poste seulement" "$work/local.out" || fail "progress window without the server: $(cat "$work/local.out")"

test_done "the program with a school server"
