#!/usr/bin/env bash
# "Donner à un élève…" with a school server, against a real PostgreSQL: a series read
# here under "sans nom" and given to Léa arrives on the server under Léa, once, with
# Léa made there; a series read on another machine is refused and stays as it was.
#   move_test.sh BUILD_DIR
set -u
build=$1
tool=$build/pimaflo-record
machine=$build/server-machine
source "$(dirname "$0")/testlib.sh"

pg_ready "$tool" 'Ecole-2026-mot' "$work/pgpass" || exit 1
export PIMAFLO_RECORD_SERVER=$(pg_uri_for pimaflo)
count() { pg_psql "$1"; }
on() { HOME=$work/$1 "$machine" "$work/$1.sqlite"; }
# The uuid of the series with that many items (each machine reads a different number).
uuid_with() { count "SELECT uuid FROM pimaflo.series s WHERE (SELECT count(*) FROM pimaflo.items i WHERE i.series_uuid = s.uuid) = $1"; }
learner_of() { count "SELECT l.name FROM pimaflo.series s JOIN pimaflo.learners l ON l.id = s.learner_id WHERE s.uuid = '$1'"; }
totals() { count "SELECT (SELECT count(*) FROM pimaflo.series), (SELECT count(*) FROM pimaflo.items), (SELECT count(*) FROM pimaflo.learners)"; }

# Both machines forget to choose the pupil: three items here, two on the other machine.
printf 'begin sans nom\nitem 1 900 1 chat\nitem 2 950 0 rat\nitem 3 990 1 lune\nfinish\nwait\n' | on here >/dev/null
printf 'begin sans nom\nitem 1 800 1 vélo\nitem 2 850 1 moto\nfinish\nwait\n' | on other >/dev/null
here_uuid=$(uuid_with 3)
other_uuid=$(uuid_with 2)
[ -n "$here_uuid" ] && [ -n "$other_uuid" ] || fail "series on the server: $(count "SELECT uuid FROM pimaflo.series")"
[ "$(totals)" = "2|5|1" ] || fail "series|items|learners before: $(totals)"

# Given to Léa here, sent twice over: one series under Léa, its three items, nothing doubled.
out=$(printf 'give %s Léa\nwait\nwait\n' "$here_uuid" | on here)
grep -qx "given" <<<"$out" || fail "giving this machine's series: $out"
grep -q "^error" <<<"$out" && fail "giving this machine's series: $out"
# The sender's pass at its start may already carry the move, and the nudge's pass then
# finds nothing: `wait` reports the last pass, so nothing pending is what tells, with
# the server's rows below.
grep -qx "status 1 sent [01] pending 0" <<<"$out" || fail "the move was not sent: $out"
[ "$(learner_of "$here_uuid")" = "Léa" ] || fail "on the server the series belongs to '$(learner_of "$here_uuid")'"
[ "$(totals)" = "2|5|2" ] || fail "series|items|learners after the move: $(totals)"
[ "$(count "SELECT count(*) FROM pimaflo.items WHERE series_uuid = '$here_uuid'")" = 3 ] || fail "the moved series' items"

# Given again, to "LÉA": the server's Léa, not a second one.
out=$(printf 'give %s sans nom\nwait\ngive %s LÉA\nwait\n' "$here_uuid" "$here_uuid" | on here)
[ "$(grep -c "^given$" <<<"$out")" = 2 ] || fail "moving back and forth: $out"
[ "$(learner_of "$here_uuid")" = "Léa" ] || fail "after back and forth the series belongs to '$(learner_of "$here_uuid")'"
[ "$(totals)" = "2|5|2" ] || fail "series|items|learners after back and forth: $(totals)"

# The other machine's series cannot be moved from here: said, and nothing changes anywhere.
out=$(printf 'give %s Léa\nwait\n' "$other_uuid" | on here)
grep -qx "refused Cette série a été lue sur un autre poste : la déplacer depuis ce poste-là." <<<"$out" ||
  fail "giving another machine's series: $out"
[ "$(learner_of "$other_uuid")" = "sans nom" ] || fail "the other machine's series moved to '$(learner_of "$other_uuid")'"
[ "$(totals)" = "2|5|2" ] || fail "series|items|learners after the refusal: $(totals)"
here_only=$(env -u PIMAFLO_RECORD_SERVER "$tool" --record "$work/here.sqlite" learners | tail -n +2 | cut -f1,2 | tr '\t\n' ':,')
[ "$here_only" = "Léa:1,sans nom:0," ] || fail "this machine's record after the refusal: $here_only"

test_done "moving a series with a school server"
