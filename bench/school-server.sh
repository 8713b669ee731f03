#!/bin/bash
# The school server under a class's load: 30 machines (processes, each its own
# record) write 20 series of 20 items each at once while their background
# senders send to one local PostgreSQL (fsync on); then the same backlog sent by
# 30 `pimaflo-record sync` at once. Prints the drain times, and what an item
# change costs the caller with no server, with a server, and with one unreachable.
# Then the learners window (record-windows-driver, under a private Xvfb) with a
# school of one learner and with one of 1,000,000 readings made by generate_series:
# its first paint from the local record, the school's rows, and its memory.
#   bench/school-server.sh [BUILD_DIR]   (a build with server-machine and record-windows-driver: tests on)
#   PARTS=window bench/school-server.sh BUILD_DIR     the learners window only (PARTS=load: the rest only)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
machines=${MACHINES:-30}
series=${SERIES:-20}
items=${ITEMS:-20}
export PG_FSYNC=on
source "$(dirname "$0")/../tests/server/school/pg.sh"
parts=${PARTS:-load,window}
# The learners stand for pupils: their records stay beside the build, not under /tmp.
work=$(mktemp -d "$build/bench-school.XXXXXX")
xvfb=
trap 'pg_cleanup; [ -n "$xvfb" ] && kill $xvfb; rm -rf "$work"' EXIT
pg_init
pg_start
password=bench-$$
pg_school "$build/pimaflo-record" "$password"
printf '*:*:*:pimaflo:%s\n' "$password" >"$work/pgpass"
chmod 600 "$work/pgpass"
export PGPASSFILE=$work/pgpass
uri=$(pg_uri_for pimaflo)
expected=$((machines * series * items))
now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN {printf "%.2f", b - a}'; }
on_server() { pg_psql "SELECT count(*) FROM pimaflo.items"; }

# 4. The learners window: this machine's record painted at once, the school's rows when
# they come, the window's memory (VmHWM of the driver) with a small and a large school.
learners_window() {  # LABEL, then the environment (WARM_GTK=1: GTK started by an earlier window)
  local rec=$work/window.sqlite runs=${RUNS:-3} run pid painted rows hwm label=$1
  shift
  for run in $(seq "$runs"); do
    env "$@" PIMAFLO_TRACE=1 PIMAFLO_RECORD_SERVER=$uri "$build/record-windows-driver" "$rec" learners Léa \
      >/dev/null 2>"$work/window.err" &
    pid=$!
    for _ in $(seq 600); do grep -q "school rows\|school failed" "$work/window.err" && break; sleep 0.05; done
    painted=$(grep -o "first paint, .* after [0-9.]* ms" "$work/window.err" | grep -o "[0-9.]* ms")
    rows=$(grep -o "school rows, .* after [0-9.]* ms" "$work/window.err" | sed 's/school rows, //')
    hwm=$(awk '/VmHWM/ {print $2 " " $3}' "/proc/$pid/status")
    kill "$pid"; wait "$pid" 2>/dev/null || true
    echo "  $label, run $run: first paint after $painted, $rows, peak memory $hwm"
  done
}
if [[ $parts == *window* ]]; then
  source "$(dirname "$0")/xvfb.sh"
  start_xvfb "$work" 1280x1024
  printf 'begin Léa\nitem 1 900 1 chat\nfinish\nquit\n' |
    env -u PIMAFLO_RECORD_SERVER "$build/server-machine" "$work/window.sqlite" >/dev/null
  # The school of the machines' role; the superuser writes past its row-level security.
  school="(SELECT school_id FROM pimaflo.members WHERE role = 'pimaflo')"
  pg_psql "INSERT INTO pimaflo.learners(name, folded, school_id) VALUES ('Zoé', 'zoé', $school)"
  echo "learners window, a school of one learner:"
  learners_window "small school, first window" WARM_GTK=0
  learners_window "small school, GTK started" WARM_GTK=1
  start=$(now)
  # 30 learners, 100,000 series of 10 items: 1,000,000 readings.
  pg_psql "INSERT INTO pimaflo.learners(name, folded, school_id) SELECT 'Élève ' || g, 'élève ' || g, $school
      FROM generate_series(1, 30) g;
    INSERT INTO pimaflo.series(uuid, learner_id, started, ended, look, mode, exposure_ms, syllables, source, selection,
      toggles, from_list, item_count, font_size, letter_case, list_path, items_read, correct_count, total_reading_ms, score,
      school_id)
    SELECT 'bench-' || g, (SELECT min(id) FROM pimaflo.learners WHERE name LIKE 'Élève %') + g % 30,
      to_char(timestamp '2026-09-01' + g * interval '1 minute', 'YYYY-MM-DD\"T\"HH24:MI:SS\"+00:00\"'),
      to_char(timestamp '2026-09-01' + g * interval '1 minute' + interval '40 seconds', 'YYYY-MM-DD\"T\"HH24:MI:SS\"+00:00\"'),
      0, 1, 1500, 2, 'logatomes', '', '', false, 10, 48, 0, '', 10, 8, 9000, 80, $school FROM generate_series(1, 100000) g;
    INSERT INTO pimaflo.items(series_uuid, number, text, graphemes, reading_ms, correct, go_backs, replays, shown_ms,
      school_id)
    SELECT 'bench-' || s, n, 'chat', 'ch.a.t', 900, n % 5 <> 0, 0, 0, 1500, $school
    FROM generate_series(1, 100000) s, generate_series(1, 10) n;
    ANALYZE"
  echo "learners window, a school of $(pg_psql "SELECT count(*) FROM pimaflo.items") readings (made in $(since "$start") s):"
  learners_window "1 M readings, first window" WARM_GTK=0
  learners_window "1 M readings, GTK started" WARM_GTK=1
  for run in 1 2 3; do
    start=$(now)
    PIMAFLO_RECORD_SERVER=$uri "$build/pimaflo-record" --record "$work/window.sqlite" school-learners >/dev/null
    echo "  pimaflo-record school-learners alone, run $run: $(since "$start") s"
  done
  kill $xvfb; xvfb=
fi
[[ $parts == *load* ]] || exit 0

# 1. Live: every machine writes and sends at the same time.
start=$(now)
for m in $(seq 1 "$machines"); do
  printf 'series %d %d Élève %d\nwait\nquit\n' "$series" "$items" "$m" |
    PIMAFLO_RECORD_SERVER=$uri "$build/server-machine" "$work/live$m.sqlite" >"$work/live$m.out" &
done
until [ "$(on_server)" -ge "$expected" ]; do sleep 0.05; done
live=$(since "$start")
wait
[ "$(on_server)" = "$expected" ] || { echo "items on the server: $(on_server), expected $expected"; exit 1; }
[ "$(pg_psql "SELECT count(*) FROM pimaflo.series")" = $((machines * series)) ] || { echo "series count"; exit 1; }
echo "live: $machines machines x $series series x $items items, all $expected items on the server after ${live} s"
grep -h item_us "$work"/live*.out | awk '{m+=$3; if ($5>x) x=$5} END {printf "  item change with a server: median of medians %.0f us, max %d us\n", m/NR, x}'

# 2. Backlog: the same work written with the server unreachable, then 30 syncs at once.
pg_psql "TRUNCATE pimaflo.learners, pimaflo.series, pimaflo.items"
for m in $(seq 1 "$machines"); do
  printf 'series %d %d Élève %d\nquit\n' "$series" "$items" "$m" |
    PIMAFLO_RECORD_SERVER="postgresql:///pimaflo?host=$work/nowhere" "$build/server-machine" "$work/late$m.sqlite" \
    >"$work/late$m.out" &
done
wait
start=$(now)
for m in $(seq 1 "$machines"); do
  PIMAFLO_RECORD_SERVER=$uri "$build/pimaflo-record" --record "$work/late$m.sqlite" sync >"$work/sync$m.out" &
done
wait
backlog=$(since "$start")
[ "$(on_server)" = "$expected" ] || { echo "items on the server after sync: $(on_server)"; exit 1; }
echo "backlog: $machines syncs at once, all $expected items on the server after ${backlog} s"
# Reading the school-wide record: the server's rows copied into a temporary record, then read.
start=$(now)
rows=$(PIMAFLO_RECORD_SERVER=$uri "$build/pimaflo-record" --record "$work/late1.sqlite" export 2>/dev/null | tail -n +2 | wc -l)
echo "school-wide export of $rows items: $(since "$start") s"
start=$(now)
PIMAFLO_RECORD_SERVER=$uri "$build/pimaflo-record" --record "$work/late1.sqlite" learners >/dev/null 2>&1
echo "school-wide learners: $(since "$start") s"

# 3. What an item change costs the caller (write + nudge), 5 machines one by one:
# no server at all, against a server that is not there, one that answers, and one that is silent.
cost() {  # LABEL, then the environment
  local label=$1
  shift
  for m in $(seq 1 5); do
    printf 'series %d %d Élève %d\nquit\n' "$series" "$items" "$m" |
      env "$@" "$build/server-machine" "$work/cost-$label-$m.sqlite" >"$work/cost-$label-$m.out"
  done
  grep -h item_us "$work"/cost-"$label"-*.out |
    awk -v l="$label" '{m+=$3; if ($5>x) x=$5} END {printf "  item change, %s: median of medians %.0f us, max %d us\n", l, m/NR, x}'
}
cost "no server" -u PIMAFLO_RECORD_SERVER
cost "server unreachable" PIMAFLO_RECORD_SERVER="postgresql:///pimaflo?host=$work/nowhere"
cost "server answering" PIMAFLO_RECORD_SERVER="$uri"
# A server that takes the connection and never answers: each pass waits out libpq's
# connect_timeout (5 s) on the sender's thread; the machine's exit waits for the pass.
mkdir "$work/silent"
python3 -c 'import socket, sys
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1])
s.listen(100)
held = []
while True:
    held.append(s.accept()[0])' "$work/silent/.s.PGSQL.5432" &
silent=$!
until [ -S "$work/silent/.s.PGSQL.5432" ]; do sleep 0.1; done
start=$(now)
cost "server silent" PIMAFLO_RECORD_SERVER="postgresql:///pimaflo?host=$work/silent"
echo "  5 machines with a silent server, start to exit: $(since "$start") s"
kill $silent
