#!/bin/bash
# The school server under a class's load: 30 machines (processes, each its own
# record) write 20 series of 20 items each at once while their background
# senders send to one local PostgreSQL (fsync on); then the same backlog sent by
# 30 `pimaflo-record sync` at once. Prints the drain times, and what an item
# change costs the caller with no server, with a server, and with one unreachable.
#   bench/school-server.sh [BUILD_DIR]   (a build with server-machine: tests on)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
machines=${MACHINES:-30}
series=${SERIES:-20}
items=${ITEMS:-20}
export PG_FSYNC=on
source "$(dirname "$0")/../tests/server/school/pg.sh"
work=$(mktemp -d)
trap 'pg_cleanup; rm -rf "$work"' EXIT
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
