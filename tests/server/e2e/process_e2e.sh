#!/usr/bin/env bash
# The program and the school server in separate processes, under X against a real
# PostgreSQL: after a sync and a school-wide read the program has no libpq mapped
# (its child pimaflo-record has); with the school's tables locked the learners window
# opens at once, says "serveur lent…" and closes at once; quitting while the sender
# connects to a server that never answers never crashes, in 30 runs; and after a
# SIGKILL with the school-wide copy open, nothing about a pupil is under /tmp and the
# copy beside the record is gone at the next start.
#   process_e2e.sh BUILD_DIR
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# The learners stand for pupils: their files stay beside the build, not under /tmp.
export TMPDIR=$build/test-work
mkdir -p "$TMPDIR"
source "$here/../../lib/e2e.sh"
source "$here/../school/pg.sh"
e2e_init
silent=
trap 'kill -9 $e2e_pid $silent 2>/dev/null; e2e_pid=; pg_cleanup; e2e_cleanup' EXIT
tool=$build/pimaflo-record
pupil="Zéphyrine$$"

pg_ready "$tool" 'Ecole-2026-mot' "$e2e_work/pgpass" || exit 1
uri=$(pg_uri_for pimaflo)
mkdir -p "$HOME/Documents/Pimaflo"
rec=$HOME/Documents/Pimaflo/suivi.sqlite
echo "$uri" >"$HOME/Documents/Pimaflo/suivi-serveur.txt"
printf 'begin %s\nitem 1 900 1 chat\nfinish\nwait\n' "$pupil" | PIMAFLO_RECORD_SERVER=$uri "$build/server-machine" "$e2e_work/other.sqlite" >/dev/null
printf 'begin Léa\nitem 1 900 1 rat\nfinish\nquit\n' | env -u PIMAFLO_RECORD_SERVER "$build/server-machine" "$rec" >/dev/null
marker=$e2e_work/started
touch "$marker"

children() { pgrep -P "$1" -f pimaflo-record; }
maps_libpq() { grep -c 'libpq\.so' "/proc/$1/maps" 2>/dev/null; }
start_program() {
  e2e_start env PIMAFLO_TRACE=1 "$build/pimaflo"
  graphics=$(e2e_window '^Pimaflo$') || graphics=$(e2e_window '^Pimaflo$') || { e2e_fail "no graphics window"; e2e_done; }
  sleep 1
}
open_learners() {
  xdotool windowfocus --sync "$graphics" 2>/dev/null
  xdotool key --clearmodifiers l
  e2e_window '^Élèves$'
}

# --- A sync and a school-wide read: the program has no libpq, its sender has.
start_program
for _ in $(seq 100); do
  [ "$(pg_psql "SELECT count(*) FROM pimaflo.series s JOIN pimaflo.learners l ON l.id = s.learner_id WHERE l.name = 'Léa'")" = 1 ] && break
  sleep 0.1
done
[ "$(pg_psql "SELECT count(*) FROM pimaflo.learners WHERE name = 'Léa'")" = 1 ] || e2e_fail "the sender did not send Léa's series"
win=$(open_learners) || e2e_fail "no learners window"
sleep 2
sender=$(children "$e2e_pid" | head -1)
[ -n "$sender" ] || e2e_fail "no pimaflo-record child"
[ "$(maps_libpq "$e2e_pid")" = 0 ] || e2e_fail "the program maps libpq: $(grep libpq "/proc/$e2e_pid/maps" | head -2)"
[ -n "$sender" ] && { [ "$(maps_libpq "$sender")" -gt 0 ] || e2e_fail "the sender child has no libpq: the check sees nothing"; }
[ -n "$win" ] && xdotool windowfocus --sync "$win" key Escape
sleep 0.5
# The school's learner came into this machine's record, to be chosen.
env -u PIMAFLO_RECORD_SERVER "$tool" --record "$rec" learners 2>/dev/null | grep -q "^$pupil" ||
  e2e_fail "the school's learner is not in this machine's record: $(grep -a "trace learners\|server" "$e2e_work/stderr" "$e2e_work/stdout")"

# --- The school's tables locked by another session for 20 s: the learners window opens
# and closes at once, its own loop says the server is slow meanwhile, and the home
# screen's loop takes the next L at once (GTK is started once beforehand).
kill "$e2e_pid"; e2e_wait_exit 10
start_program
win=$(open_learners) && xdotool windowfocus --sync "$win" key Escape
e2e_window_gone '^Élèves$'
pg_as_server "$pg_bin/psql" -h "$pg_dir" -U postgres -d pimaflo -qAtX \
  -c "BEGIN; LOCK TABLE pimaflo.learners, pimaflo.series IN ACCESS EXCLUSIVE MODE; SELECT pg_sleep(20); COMMIT;" >/dev/null &
locker=$!
sleep 0.5
: >"$e2e_work/stderr"
for attempt in 1 2; do
  asked=$(date +%s%N)
  win=$(open_learners) || e2e_fail "no learners window with the tables locked ($attempt)"
  shown_ms=$((($(date +%s%N) - asked) / 1000000))
  [ "$shown_ms" -lt 5000 ] || e2e_fail "the learners window took $shown_ms ms to show with the tables locked ($attempt)"
  [ "$attempt" = 1 ] && sleep 3
  [ -n "$win" ] && xdotool windowfocus --sync "$win" key Escape
  e2e_window_gone '^Élèves$' || e2e_fail "the learners window did not close with the tables locked ($attempt)"
done
grep -q "trace learners window: serveur lent…" "$e2e_work/stderr" || e2e_fail "no 'serveur lent…': $(grep trace "$e2e_work/stderr")"
grep -q "school rows" "$e2e_work/stderr" && e2e_fail "school rows came through a lock"
kill -0 "$locker" 2>/dev/null || e2e_fail "the lock ended before the checks: they prove nothing"
kill "$e2e_pid"; e2e_wait_exit 10
wait "$locker"

# --- Quitting while the sender connects to a server that never answers: 30 runs, no crash.
python3 - "$e2e_work/port" <<'PY' &
import socket, sys
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen(64)
open(sys.argv[1], "w").write(str(s.getsockname()[1]))
held = []
while True:
    held.append(s.accept()[0])  # kept open, never answered
PY
silent=$!
for _ in $(seq 50); do [ -s "$e2e_work/port" ] && break; sleep 0.1; done
printf 'wait 200\nquit\n' >"$e2e_work/quit.pfs"
crashes=0
for run in $(seq 30); do
  PIMAFLO_RECORD_SERVER="postgresql://pimaflo@127.0.0.1:$(cat "$e2e_work/port")/pimaflo" \
    "$build/pimaflo-headless" "$e2e_work/quit.pfs" >"$e2e_work/quit.out" 2>"$e2e_work/quit.err"
  status=$?
  if [ "$status" != 0 ] || grep -q "Sanitizer\|SEGV" "$e2e_work/quit.err"; then
    crashes=$((crashes + 1))
    e2e_fail "run $run ended with $status: $(grep -m3 "Sanitizer\|SEGV" "$e2e_work/quit.err")"
  fi
done
echo "quitting during a connection: $crashes crash(es) in 30 runs"
# The senders left behind end on their own once their connection times out.
for _ in $(seq 150); do pgrep -f "pimaflo-record .*sync --follow" -u "$(id -u)" >/dev/null || break; sleep 0.1; done
pgrep -f "pimaflo-record .*sync --follow" -u "$(id -u)" >/dev/null && e2e_fail "senders still running 15 s after their program quit"
kill "$silent"; silent=

# --- SIGKILL with the school-wide copy open in "Suivi de lecture".
e2e_start env PIMAFLO_RECORD_SERVER="$uri" "$build/record-windows-driver" "$rec" progress Léa
e2e_window '^Suivi de lecture$' >/dev/null || e2e_fail "no progress window"
for _ in $(seq 100); do ls "$HOME"/Documents/Pimaflo/.ecole-* >/dev/null 2>&1 && break; sleep 0.1; done
sleep 1
copy=$(ls "$HOME"/Documents/Pimaflo/.ecole-*.sqlite 2>/dev/null | head -1)
[ -n "$copy" ] || e2e_fail "no school-wide copy beside the record"
[ -n "$copy" ] && [ "$(stat -c %a "$copy")" = 600 ] || e2e_fail "the copy's mode: $(stat -c %a "$copy" 2>/dev/null)"
kill -9 "$e2e_pid"; e2e_wait_exit 5
# Every file written under /tmp since the test began, but the test's own PostgreSQL.
leaked=$(find /tmp -xdev -newer "$marker" -type f ! -path "$pg_dir/*" -user "$(id -u)" 2>/dev/null |
  xargs -r grep -l "$pupil" 2>/dev/null)
[ -z "$leaked" ] || e2e_fail "a pupil's name under /tmp: $leaked"
printf 'wait 100\nquit\n' >"$e2e_work/start.pfs"
HOME=$HOME "$build/pimaflo-headless" "$e2e_work/start.pfs" >/dev/null 2>&1
ls "$HOME"/Documents/Pimaflo/.ecole-* >/dev/null 2>&1 && e2e_fail "the copy a killed window left is still there after a start"
e2e_done
