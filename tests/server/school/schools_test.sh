#!/usr/bin/env bash
# Schools apart on one server: two schools whose children share a name; what a
# machine's role may do, tried through psql itself; an erasure that outlives an
# offline machine; an odd server row left out of the school-wide reading; the
# reading aids there and back; a version 1 server migrated with its data.
#   schools_test.sh BUILD_DIR
set -u
build=$1
source "$(dirname "$0")/testlib.sh"

pg_init && pg_start || { echo "FAIL: the private server did not start"; exit 1; }
pg_psql "CREATE ROLE ecole LOGIN" postgres && pg_psql "CREATE DATABASE pimaflo OWNER ecole" postgres || exit 1

# server-init with its options, then its role SQL run as printed by the superuser.
init() {
  PIMAFLO_RECORD_SERVER=$(pg_uri_for ecole) "$tool" server-init "$@" >"$work/roles.sql" 2>"$work/init.err" ||
    { fail "server-init $*: $(cat "$work/init.err")"; return 1; }
  pg_as_server "$pg_bin/psql" -h "$pg_dir" -U postgres -d pimaflo -v ON_ERROR_STOP=1 -qX <"$work/roles.sql" \
    >/dev/null || fail "the role SQL of server-init $* did not run as printed"
}
init --school 'École des Pins' --role pins1 --role pins2 --admin pins_dir
# A school name with a quote, a role name with a capital and a space: quoted, never run.
init --school "École de l'Étang" --role 'Étang 1' --admin etang_dir
for role in pins1 pins2 pins_dir '"Étang 1"' etang_dir; do pg_psql "ALTER ROLE $role PASSWORD '$password'"; done
printf '*:*:*:*:%s\n' "$password" >"$work/pgpass"
chmod 600 "$work/pgpass"
export PGPASSFILE=$work/pgpass
count() { pg_psql "$1"; }

# Each machine is a HOME folder with its role's address.
uri_of() { echo "postgresql:///pimaflo?host=$pg_dir&user=$(printf %s "$1" | sed 's/ /%20/g')"; }
on() {  # HOME ROLE COMMAND...
  local home=$1 role=$2
  shift 2
  mkdir -p "$work/$home"
  HOME=$work/$home XDG_CONFIG_HOME=$work/$home/.config PIMAFLO_RECORD_SERVER=$(uri_of "$role") "$@"
}
# The role's own view, through psql: unaligned rows, stops at the first error.
as_role() { "$pg_bin/psql" "$(uri_of "$1")" -v ON_ERROR_STOP=1 -qAtX -c "$2" 2>&1; }

# --- Two schools, one "Léa" each, and two machines of one school that make the same Léa.
series_of 'Léa' 3 1000 | on p1 pins1 "$machine" >/dev/null
series_of 'LÉA' 2 2000 | on p2 pins2 "$machine" >/dev/null
series_of 'Léa' 4 3000 | on e1 'Étang 1' "$machine" >/dev/null
[ "$(count "SELECT count(*), count(DISTINCT school_id) FROM pimaflo.learners WHERE folded = 'léa'")" = "2|2" ] ||
  fail "Léa of each school: $(count "SELECT name, school_id FROM pimaflo.learners")"
out=$(on e1 'Étang 1' "$tool" learners 2>/dev/null)
grep -q $'^Léa\t1\t' <<<"$out" || fail "the Étang's learners: $out"
out=$(on p1 pins1 "$tool" learners 2>/dev/null)
grep -q $'^Léa\t2\t' <<<"$out" || fail "the Pins' learners: $out"
[ "$(on e1 'Étang 1' "$tool" export --learner Léa 2>/dev/null | tail -n +2 | wc -l)" = 4 ] ||
  fail "the Étang's export holds another school's readings"

# --- What a machine's role may do, through psql itself.
pins_series=$(count "SELECT s.uuid FROM pimaflo.series s JOIN pimaflo.school k ON k.id = s.school_id
                     WHERE k.name = 'École des Pins' AND s.sent_by = 'pins1'")
before=$(count "SELECT count(*), sum(reading_ms) FROM pimaflo.items")
[ "$(as_role 'Étang 1' "SELECT count(*) FROM pimaflo.items")" = 4 ] || fail "the Étang's role reads another school's items"
[ "$(as_role 'Étang 1' "SELECT count(*) FROM pimaflo.learners")" = 1 ] || fail "the Étang's role reads another school's learners"
[ "$(as_role 'Étang 1' "SELECT count(*) FROM pimaflo.school")" = 1 ] || fail "the Étang's role sees another school"
[ "$(as_role pins2 "SELECT count(*) FROM pimaflo.items")" = 5 ] || fail "a machine does not read its own school"
refused() {  # ROLE SQL WHAT: the server must refuse it
  local out
  out=$(as_role "$1" "$2") && fail "$3 was allowed: $out"
  [[ "$out" == *"ERROR"* || "$out" == *"ERREUR"* ]] || fail "$3: $out"
}
# Updates and deletes of another machine's rows find nothing, or are refused.
[ "$(as_role pins2 "UPDATE pimaflo.items SET reading_ms = 1 WHERE series_uuid = '$pins_series'" )" = "" ] ||
  fail "update of another machine's items"
refused pins2 "DELETE FROM pimaflo.items" "a machine deleting items"
refused pins2 "DELETE FROM pimaflo.series" "a machine deleting series"
refused pins2 "INSERT INTO pimaflo.items(series_uuid, number, text, graphemes, reading_ms, correct, go_backs, replays)
               VALUES ('$pins_series', 99, 'x', 'x', 1, true, 0, 0)" "an item added to another machine's series"
refused pins2 "INSERT INTO pimaflo.items(series_uuid, number, text, graphemes, reading_ms, correct, go_backs, replays)
               VALUES ('$pins_series', 1, 'x', 'x', 1, true, 0, 0)
               ON CONFLICT (series_uuid, number) DO UPDATE SET reading_ms = 1" "an item of another machine replaced"
refused pins2 "INSERT INTO pimaflo.series(uuid, learner_id, started, look, mode, exposure_ms, syllables, source,
               selection, toggles, from_list, item_count, font_size, letter_case, list_path)
               SELECT '$pins_series', learner_id, started, 0, 1, 0, 0, 'x', '', '', false, 0, 0, 0, ''
               FROM pimaflo.series WHERE uuid = '$pins_series'
               ON CONFLICT (uuid) DO UPDATE SET learner_id = EXCLUDED.learner_id" "a series of another machine moved"
refused 'Étang 1' "INSERT INTO pimaflo.learners(name, folded, school_id)
               SELECT 'Intrus', 'intrus', id FROM pimaflo.school" "a learner made in another school"
refused 'Étang 1' "INSERT INTO pimaflo.series(uuid, learner_id, school_id, started, look, mode, exposure_ms, syllables,
               source, selection, toggles, from_list, item_count, font_size, letter_case, list_path)
               VALUES ('x', 1, (SELECT id FROM pimaflo.school WHERE name = 'École des Pins'), 'x', 0, 1, 0, 0, 'x', '',
               '', false, 0, 0, 0, '')" "a series written into another school"
refused pins1 "UPDATE pimaflo.learners SET name = 'X'" "a machine renaming a learner"
refused pins1 "SELECT pimaflo.delete_learner('léa')" "a machine erasing a learner"
refused pins1 "SELECT pimaflo.add_member('pins1', 'École de l''Étang', true)" "a machine joining another school"
[ "$(count "SELECT count(*), sum(reading_ms) FROM pimaflo.items")" = "$before" ] || fail "another machine's items changed"
# The school's administrator renames within its school only.
[ "$(as_role etang_dir "UPDATE pimaflo.learners SET name = 'Léa B.', folded = 'léa b.' RETURNING name")" = "Léa B." ] ||
  fail "the administrator cannot rename"
[ "$(count "SELECT count(*) FROM pimaflo.learners WHERE name = 'Léa'")" = 1 ] || fail "the Étang's rename reached the Pins"

# --- Erasure with a machine offline: p2 reads Léa while the server is away, the
# school erases Léa, p2 comes back: its copy goes, nothing of Léa returns.
series_of 'Léa' 2 4000 | on p2 nowhere env PIMAFLO_RECORD_SERVER='postgresql:///x?host=/nonexistent' "$machine" >/dev/null
out=$(on p1 pins_dir "$tool" delete-learner 'Léa') || fail "delete-learner by the administrator: $out"
[ "$(count "SELECT count(*) FROM pimaflo.learners l JOIN pimaflo.school k ON k.id = l.school_id
            WHERE folded = 'léa' AND k.name = 'École des Pins'")" = 0 ] || fail "Léa still on the server"
[ "$(count "SELECT string_agg(attname, ',' ORDER BY attnum) FROM pg_attribute
            WHERE attrelid = 'pimaflo.erased'::regclass AND attnum > 0")" = "learner_uuid,school_id,erased" ] ||
  fail "the tombstone holds more than the learner's id, school and time"
out=$(on p2 pins2 "$tool" sync) || fail "sync after the erasure: $out"
[ "$out" = $'1 élève effacé par l\'école a été supprimé de ce poste, avec ses lectures\n0 série envoyée (0 item), 0 en attente' ] ||
  fail "sync after the erasure said: $out"
[ "$(count "SELECT count(*) FROM pimaflo.learners WHERE folded = 'léa'")" = 0 ] || fail "Léa made again by the offline machine"
HOME=$work/p2 "$tool" learners 2>/dev/null | grep -q '^Léa' && fail "Léa still on the offline machine"
[ "$(on p2 pins2 "$tool" sync)" = "0 série envoyée (0 item), 0 en attente" ] || fail "the erasure said twice"
[ "$(as_role 'Étang 1' "SELECT count(*) FROM pimaflo.learners")" = 1 ] || fail "the Pins' erasure reached the Étang"
erased=$(count "SELECT learner_uuid FROM pimaflo.erased")
refused pins2 "SELECT pimaflo.put_learner('$erased', 'Léa', 'léa')" "a series sent for an erased learner"

# --- An odd row on the server: a blank name, a second Zoé under another key, a
# series of an unknown mode. Each is left out with one line; the rest is shown.
series_of 'Zoé' 2 500 | on p1 pins1 "$machine" >/dev/null
pg_psql "INSERT INTO pimaflo.learners(name, folded, school_id) SELECT '  ', '  ', id FROM pimaflo.school WHERE name = 'École des Pins';
         INSERT INTO pimaflo.learners(name, folded, school_id) SELECT 'Zoé', 'zoe-2', id FROM pimaflo.school WHERE name = 'École des Pins';
         INSERT INTO pimaflo.series(uuid, learner_id, school_id, started, look, mode, exposure_ms, syllables, source,
           selection, toggles, from_list, item_count, font_size, letter_case, list_path, sent_by)
         SELECT 'mode-42', l.id, l.school_id, '2026-12-01T10:00:00+00:00', 0, 42, 0, 0, 'x', '', '', false, 0, 0, 0, '', 'pins1'
         FROM pimaflo.learners l WHERE folded = 'zoé'"
out=$(on p1 pins1 "$tool" learners 2>"$work/err")
grep -qx "serveur de l'école" "$work/err" || fail "an odd row turned the school view off: $(cat "$work/err")"
grep -q $'^Zoé\t1\t' <<<"$out" || fail "Zoé with an odd twin: $out"
[ "$(grep -c "ignoré" "$work/err")" = 2 ] || fail "lines for the odd rows: $(cat "$work/err")"
grep -q "élève du serveur ignoré (.*) : le nom est vide" "$work/err" || fail "the blank name's line: $(cat "$work/err")"
grep -q "série du serveur ignorée (mode-42) : mode 42 inconnu" "$work/err" || fail "the odd series' line: $(cat "$work/err")"

# --- The reading aids go to the server and come back on another machine.
{ printf 'aids 2 1 opendyslexic\n'; series_of 'Noé' 2 700; } | on p1 pins1 "$machine" >/dev/null
[ "$(count "SELECT letter_spacing, syllable_colours, item_font FROM pimaflo.series s JOIN pimaflo.learners l
            ON l.id = s.learner_id WHERE l.folded = 'noé'")" = "2|t|opendyslexic" ] || fail "the aids on the server"
out=$(on p2 pins2 "$tool" export --learner Noé 2>/dev/null | tail -1)
[[ "$out" == *";2;1;opendyslexic"* ]] || fail "the aids read back school-wide: $out"

# --- A version 1 server, migrated in place by server-init: every reading kept,
# given to the school "école", read by a role of that school.
pg_psql "CREATE DATABASE ancien OWNER ecole" postgres
pg_as_server "$pg_bin/psql" -h "$pg_dir" -U postgres -d ancien -v ON_ERROR_STOP=1 -qX \
  <"$(dirname "$0")/v1-server.sql" >/dev/null || fail "the version 1 fixture did not load"
v1=$(pg_psql "SELECT count(*), sum(reading_ms) FROM pimaflo.items" ancien)
PIMAFLO_RECORD_SERVER="postgresql:///ancien?host=$pg_dir&user=ecole" "$tool" server-init --role ancien1 \
  >"$work/roles.sql" 2>"$work/init.err" || fail "migration: $(cat "$work/init.err")"
pg_as_server "$pg_bin/psql" -h "$pg_dir" -U postgres -d ancien -v ON_ERROR_STOP=1 -qX <"$work/roles.sql" >/dev/null ||
  fail "the role SQL after the migration"
pg_psql "ALTER ROLE ancien1 PASSWORD '$password'" ancien
[ "$(pg_psql "SELECT count(*), sum(reading_ms) FROM pimaflo.items" ancien)" = "$v1" ] || fail "items lost in the migration"
[ "$(pg_psql "SELECT value FROM pimaflo.meta WHERE key = 'schema_version'" ancien)" = 3 ] || fail "the migrated version"
out=$(HOME=$work/a1 PIMAFLO_RECORD_SERVER="postgresql:///ancien?host=$pg_dir&user=ancien1" "$tool" learners 2>/dev/null)
[ "$(grep -c $'\t1\t' <<<"$out")" = 3 ] || fail "the migrated school's learners: $out"

test_done "schools apart"
