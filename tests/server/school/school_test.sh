#!/usr/bin/env bash
# The school server against a real PostgreSQL: server-init twice, two machines and
# one learner, a server down around a series and `sync` twice, a connection lost
# between two items, a wrong password, a read-only role, a newer schema, an address
# with a password, hostile text, delete-learner.
#   school_test.sh BUILD_DIR
set -u
build=$1
source "$(dirname "$0")/testlib.sh"

pg_init && pg_start || { echo "FAIL: the private server did not start"; exit 1; }
pg_school "$tool" "$password" || { echo "FAIL: server-init or the role SQL"; exit 1; }
grep -q "créé ou mis à jour" "$pg_dir/init.err" || fail "first server-init said: $(cat "$pg_dir/init.err")"
grep -qF "SELECT pimaflo.add_member('pimaflo', 'école', false);" "$pg_dir/role.sql" || fail "no role SQL printed"
before=$(pg_psql "SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE nspname = 'pimaflo'")
out=$(PIMAFLO_RECORD_SERVER=$(pg_uri_for ecole) "$tool" server-init 2>&1 >/dev/null) || fail "second server-init: $out"
[[ "$out" == *"déjà à jour"* ]] || fail "second server-init said: $out"
after=$(pg_psql "SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE nspname = 'pimaflo'")
[ "$before" = "$after" ] || fail "second server-init changed the schema ($before, $after objects)"

printf '*:*:*:*:%s\n' "$password" >"$work/pgpass"
printf '*:*:*:pimaflo:faux-%s\n' "$password" >"$work/pgpass-wrong"
chmod 600 "$work/pgpass" "$work/pgpass-wrong"
export PGPASSFILE=$work/pgpass
uri=$(pg_uri_for pimaflo)
count() { pg_psql "$1"; }

# Each machine is a HOME folder; the first reads the address from its file, the second from the variable.
mkdir -p "$work/m1/Documents/Pimaflo" "$work/m2/Documents/Pimaflo"
echo "$uri" >"$work/m1/Documents/Pimaflo/suivi-serveur.txt"
on1() { HOME=$work/m1 XDG_CONFIG_HOME=$work/m1/.config "$@"; }
on2() { HOME=$work/m2 XDG_CONFIG_HOME=$work/m2/.config PIMAFLO_RECORD_SERVER=$uri "$@"; }

# --- Two machines, one learner: "Léa" composed on one, "LE + combining acute + A" on the other.
out1=$(series_of 'Léa' 5 1000 | on1 "$machine")
out2=$(series_of $'LE\u0301A' 4 2000 | on2 "$machine")
[[ "$out1" =~ status\ 1\ sent\ [0-9]+\ pending\ 0 ]] || fail "machine 1: $out1"
[[ "$out2" =~ status\ 1\ sent\ [0-9]+\ pending\ 0 ]] || fail "machine 2: $out2"
[ "$(count "SELECT count(*) FROM pimaflo.learners")" = 1 ] || fail "learners on the server: $(count "SELECT name FROM pimaflo.learners")"
[ "$(count "SELECT count(*), sum((SELECT count(*) FROM pimaflo.items i WHERE i.series_uuid = s.uuid)) FROM pimaflo.series s")" = "2|9" ] ||
  fail "series|items on the server: $(count "SELECT count(*) FROM pimaflo.series")"
out=$(on2 "$tool" learners 2>"$work/err")
grep -q $'^Léa\t2\t' <<<"$out" || fail "school-wide learners from machine 2: $out"
grep -qx "serveur de l'école" "$work/err" || fail "source line: $(cat "$work/err")"
[ "$(on1 "$tool" series --learner 'Léa' 2>/dev/null | wc -l)" = 3 ] || fail "school-wide series from machine 1"
# Names match there as the server matches them: case aside, either Unicode form.
for spelling in 'LÉA' $'le\u0301a'; do
  [ "$(on1 "$tool" series --learner "$spelling" 2>/dev/null | wc -l)" = 3 ] || fail "school-wide series of '$spelling'"
done
on1 "$tool" chart --learner 'Léa' --output "$work/lea.svg" 2>/dev/null && grep -q '<svg' "$work/lea.svg" || fail "school-wide chart"

# --- An error type and a session note given after the series go at the next send,
# and the other machine reads them school-wide.
sqlite3 "$work/m1/Documents/Pimaflo/suivi.sqlite" "UPDATE items SET correct = 0, error_type = 3, error_note = '1 mot'
  WHERE number = 2; UPDATE series SET note = 'Bonne séance'" || fail "type and note not set on machine 1"
out=$(on1 "$tool" sync) || fail "sync of a type and a note: $out"
[ "$(count "SELECT error_type, error_note FROM pimaflo.items WHERE error_type <> 0")" = "3|1 mot" ] || fail "error type on the server"
[ "$(count "SELECT note FROM pimaflo.series WHERE note <> ''")" = "Bonne séance" ] || fail "note on the server"
on2 "$tool" export 2>/dev/null | grep -q ";omission : 1 mot;Bonne séance"$'\r$' || fail "school-wide export of the type and the note"

# --- Two machines create "Zoé" at the same moment: one learner, both series.
series_of 'Zoé' 3 900 | on1 "$machine" >"$work/z1" &
series_of 'ZOÉ' 3 900 | on2 "$machine" >"$work/z2" &
wait
[ "$(count "SELECT count(*) FROM pimaflo.learners WHERE folded = 'zoé'")" = 1 ] || fail "two Zoé on the server"
[ "$(count "SELECT count(*) FROM pimaflo.series s JOIN pimaflo.learners l ON l.id = s.learner_id WHERE folded = 'zoé'")" = 2 ] ||
  fail "Zoé's series: $(cat "$work/z1" "$work/z2")"

# --- Server down during a series: kept, said once, then sent exactly once by sync (twice).
pg_stop
out=$({ series_of 'Léa' 3 3000; series_of 'Léa' 3 3003; } | on1 "$machine")
[ "$(grep -c "serveur injoignable, séries gardées sur ce poste" <<<"$out")" = 1 ] || fail "message while down: $out"
on1 "$tool" series 2>"$work/err" >/dev/null
grep -q "ce poste seulement, 2 séries locales en attente" "$work/err" || fail "reading while down: $(cat "$work/err")"
out=$(on1 "$tool" sync 2>&1) && fail "sync with the server down succeeded: $out"
[[ "$out" == *"serveur injoignable"* ]] || fail "sync while down: $out"
pg_start
out=$(on1 "$tool" sync) || fail "sync: $out"
[ "$out" = "2 séries envoyées (6 items), 0 en attente" ] || fail "first sync: $out"
out=$(on1 "$tool" sync) || fail "second sync: $out"
[ "$out" = "0 série envoyée (0 item), 0 en attente" ] || fail "second sync: $out"
[ "$(count "SELECT count(*) FROM pimaflo.series")" = 6 ] || fail "series after sync"
[ "$(count "SELECT count(*) FROM pimaflo.items WHERE reading_ms BETWEEN 3001 AND 3006")" = 6 ] || fail "items after sync"

# --- Connection lost between two items of a running series (same process, same connection).
mkfifo "$work/fifo"
on1 "$machine" <"$work/fifo" >"$work/lost.out" &
driver=$!
exec 3>"$work/fifo"
waited() { until [ "$(grep -c '^status' "$work/lost.out")" -ge "$1" ]; do sleep 0.1; done; }
printf 'begin Tom\nitem 1 500 1 un\nitem 2 600 1 deux\nwait\n' >&3
waited 1
pg_stop
printf 'item 3 700 0 trois\nitem 4 800 1 quatre\nwait\n' >&3
waited 2
pg_start
printf 'item 5 900 1 cinq\nfinish\nwait\nquit\n' >&3
exec 3>&-
wait $driver
grep -qE "^message (connexion au serveur perdue|serveur injoignable)" "$work/lost.out" || fail "no fault line: $(cat "$work/lost.out")"
[[ "$(tail -1 "$work/lost.out")" =~ ^status\ 1\ sent\ [0-9]+\ pending\ 0$ ]] || fail "after the restart: $(cat "$work/lost.out")"
[ "$(count "SELECT count(*), min(number), max(number), bool_and(s.ended IS NOT NULL) FROM pimaflo.items i
            JOIN pimaflo.series s ON s.uuid = i.series_uuid JOIN pimaflo.learners l ON l.id = s.learner_id
            WHERE l.folded = 'tom'")" = "5|1|5|t" ] || fail "Tom's items on the server"

# --- Faults that keep series locally, each with its line; never a password.
series_of 'Léa' 2 100 | HOME=$work/m1 PIMAFLO_RECORD_SERVER=postgresql:///nowhere?host=/nonexistent "$machine" >/dev/null
# The school-wide reading includes that unsent series, and says so.
[ "$(on1 "$tool" series --learner 'Léa' 2>"$work/err" | wc -l)" = 6 ] || fail "school-wide series without the unsent one"
grep -qx "serveur de l'école, 1 série locale en attente" "$work/err" || fail "source line: $(cat "$work/err")"
fault() {  # WHAT EXPECTED_WORDS, then the command
  local what=$1 expected=$2
  shift 2
  local out
  out=$("$@" 2>&1) && fail "$what: succeeded: $out"
  [[ "$out" == *"$expected"* ]] || fail "$what: said '$out'"
  [[ "$out" == *"$password"* || "$out" == *"topsecret"* ]] && fail "$what: a password in '$out'"
}
fault "wrong password" "mot de passe refusé par le serveur" on1 env PGPASSFILE="$work/pgpass-wrong" "$tool" sync
fault "no password" "demande un mot de passe absent de ~/.pgpass" on1 env PGPASSFILE=/nonexistent "$tool" sync
fault "unknown database" "le serveur refuse la connexion (rôle, base" on1 env \
  PIMAFLO_RECORD_SERVER="postgresql:///autre?host=$pg_dir&user=pimaflo" "$tool" sync
fault "role of no school" "n'est rattaché à aucune école" on1 env PIMAFLO_RECORD_SERVER="$(pg_uri_for lecteur)" "$tool" sync
fault "address with a password" "contient un mot de passe" on1 env \
  PIMAFLO_RECORD_SERVER="postgresql://pimaflo:topsecret@/pimaflo?host=$pg_dir" "$tool" sync
fault "password parameter" "contient un mot de passe" on1 env \
  PIMAFLO_RECORD_SERVER="host=$pg_dir dbname=pimaflo password=topsecret" "$tool" sync
# It reads nothing of the school: the local record, said so.
on1 env PIMAFLO_RECORD_SERVER="$(pg_uri_for lecteur)" "$tool" learners 2>"$work/err" >/dev/null
grep -q "ce poste seulement" "$work/err" || fail "a role of no school read: $(cat "$work/err")"
pg_psql "UPDATE pimaflo.meta SET value = '99' WHERE key = 'schema_version'"
fault "newer schema" "version plus récente de Pimaflo : rien n'est envoyé" on1 "$tool" sync
fault "server-init on a newer schema" "version plus récente" env PIMAFLO_RECORD_SERVER="$(pg_uri_for ecole)" "$tool" server-init
[ "$(count "SELECT count(*) FROM pimaflo.series")" = 7 ] || fail "something was sent to a newer schema"
pg_psql "UPDATE pimaflo.meta SET value = '3' WHERE key = 'schema_version'"
out=$(on1 "$tool" sync) || fail "sync after the faults: $out"
[ "$out" = "1 série envoyée (2 items), 0 en attente" ] || fail "sync after the faults: $out"

# --- Hostile text stored exactly: quotes, ;, --, backslashes, 10 kB.
name="O'Hara \"la\"; DROP TABLE pimaflo.items; -- \\ fin"
long=$(printf "l'é\\\\\"; --%.0s" $(seq 1 1000))
{ printf 'begin %s\n' "$name"; printf 'item 1 1234 1 %s\n' "$long"; printf 'item 2 1500 0 %s\n' "$name"; printf 'finish\nwait\n'; } |
  on2 "$machine" >"$work/hostile.out"
[[ "$(cat "$work/hostile.out")" =~ status\ 1\ sent\ [0-9]+\ pending\ 0 ]] || fail "hostile series: $(cat "$work/hostile.out")"
[ "$(count "SELECT length(text) FROM pimaflo.items WHERE number = 1 AND length(text) > 5000")" = "${#long}" ] ||
  fail "the long text's length on the server"
HOME=$work/m2 "$tool" export --learner "$name" 2>/dev/null | tail -n +2 >"$work/local.csv"
on2 "$tool" export --learner "$name" 2>/dev/null | tail -n +2 >"$work/school.csv"
[ -s "$work/local.csv" ] && cmp -s "$work/local.csv" "$work/school.csv" || fail "hostile text changed on the way"
[ "$(count "SELECT count(*) FROM pimaflo.learners WHERE name = \$\$$name\$\$")" = 1 ] || fail "hostile name on the server"

# --- The last series school-wide is the one the server received last: a clock set
# to 2099 once does not make a series the last one for good.
printf 'begin Noé\nitem 1 900 0 ancien\nfinish\nwait\n' | on1 "$machine" >/dev/null
pg_psql "UPDATE pimaflo.series s SET started = '2099-01-01T00:00:00+00:00' FROM pimaflo.learners l
         WHERE l.id = s.learner_id AND l.name = 'Noé'"
printf 'begin Noé\nitem 1 900 0 récent\nfinish\nwait\n' | on2 "$machine" >/dev/null
out=$(on1 "$tool" practice --learner 'Noé' --errors 2>/dev/null)
[ "$out" = "récent" ] || fail "school-wide last series of Noé: '$out'"

# --- delete-learner is the school administrator's; it removes the learner from the server and from this machine.
out=$(on1 "$tool" delete-learner 'LÉA' 2>&1) && fail "a machine's role erased a learner: $out"
[[ "$out" == *"n'a pas les droits"* ]] || fail "delete-learner by a machine said: $out"
out=$(on1 env PIMAFLO_RECORD_SERVER="$(pg_uri_for pimaflo_direction)" "$tool" delete-learner 'LÉA') || fail "delete-learner: $out"
[ "$(count "SELECT count(*) FROM pimaflo.learners WHERE folded = 'léa'")" = 0 ] || fail "Léa still on the server"
[ "$(count "SELECT count(*) FROM pimaflo.series s WHERE NOT EXISTS (SELECT 1 FROM pimaflo.learners l WHERE l.id = s.learner_id)")" = 0 ] ||
  fail "orphan series"

test_done "school server"
