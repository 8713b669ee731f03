// The server's schema: its tables, the program's functions, its version and migrations, the role's SQL.
#include <libpq-fe.h>

#include "record/columns.h"
#include "server/pg.h"
#include "server/server.h"

namespace {

// Version 1. Learners are one per folded name across machines; series are keyed
// on their UUID and items on (UUID, number). The program's role writes only
// through the functions below, which insert or, on the same key, replace.
const char* const version1 = R"SQL(
CREATE SCHEMA pimaflo;
CREATE TABLE pimaflo.meta(key text PRIMARY KEY, value text NOT NULL);
CREATE TABLE pimaflo.learners(
  id bigserial PRIMARY KEY,
  name text NOT NULL,
  folded text NOT NULL UNIQUE,
  created timestamptz NOT NULL DEFAULT now());
CREATE TABLE pimaflo.series(
  uuid text PRIMARY KEY,
  learner_id bigint NOT NULL REFERENCES pimaflo.learners(id) ON DELETE CASCADE,
  started text NOT NULL,
  ended text,
  look integer NOT NULL,
  mode integer NOT NULL,
  exposure_ms integer NOT NULL,
  syllables integer NOT NULL,
  source text NOT NULL,
  selection text NOT NULL,
  toggles text NOT NULL,
  from_list boolean NOT NULL,
  item_count integer NOT NULL,
  font_size integer NOT NULL,
  letter_case integer NOT NULL,
  list_path text NOT NULL,
  items_read integer,
  correct_count integer,
  total_reading_ms integer,
  score integer,
  received timestamptz NOT NULL DEFAULT now());
CREATE INDEX series_learner ON pimaflo.series(learner_id, started);
CREATE TABLE pimaflo.items(
  series_uuid text NOT NULL REFERENCES pimaflo.series(uuid) ON DELETE CASCADE,
  number integer NOT NULL CHECK (number >= 1),
  text text NOT NULL,
  graphemes text NOT NULL,
  reading_ms integer NOT NULL,
  correct boolean NOT NULL,
  go_backs integer NOT NULL,
  replays integer NOT NULL,
  shown_ms integer,
  PRIMARY KEY (series_uuid, number));

CREATE FUNCTION pimaflo.put_learner(p_name text, p_folded text) RETURNS bigint
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pimaflo, pg_temp AS $$
DECLARE found bigint;
BEGIN
  INSERT INTO pimaflo.learners(name, folded) VALUES (p_name, p_folded)
    ON CONFLICT (folded) DO NOTHING RETURNING id INTO found;
  IF found IS NULL THEN
    SELECT id INTO found FROM pimaflo.learners WHERE folded = p_folded;
  END IF;
  RETURN found;
END $$;

CREATE FUNCTION pimaflo.put_series(p_uuid text, p_learner bigint, p_started text, p_ended text, p_look integer,
  p_mode integer, p_exposure integer, p_syllables integer, p_source text, p_selection text, p_toggles text,
  p_from_list boolean, p_item_count integer, p_font_size integer, p_letter_case integer, p_list_path text,
  p_items_read integer, p_correct integer, p_total_ms integer, p_score integer) RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = pimaflo, pg_temp AS $$
  INSERT INTO pimaflo.series(uuid, learner_id, started, ended, look, mode, exposure_ms, syllables, source, selection,
    toggles, from_list, item_count, font_size, letter_case, list_path, items_read, correct_count, total_reading_ms, score)
  VALUES (p_uuid, p_learner, p_started, p_ended, p_look, p_mode, p_exposure, p_syllables, p_source, p_selection,
    p_toggles, p_from_list, p_item_count, p_font_size, p_letter_case, p_list_path, p_items_read, p_correct, p_total_ms,
    p_score)
  ON CONFLICT (uuid) DO UPDATE SET learner_id = EXCLUDED.learner_id,
    ended = COALESCE(EXCLUDED.ended, series.ended),
    items_read = COALESCE(EXCLUDED.items_read, series.items_read),
    correct_count = COALESCE(EXCLUDED.correct_count, series.correct_count),
    total_reading_ms = COALESCE(EXCLUDED.total_reading_ms, series.total_reading_ms),
    score = COALESCE(EXCLUDED.score, series.score)
$$;

CREATE FUNCTION pimaflo.put_item(p_uuid text, p_number integer, p_text text, p_graphemes text, p_reading_ms integer,
  p_correct boolean, p_go_backs integer, p_replays integer, p_shown_ms integer) RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = pimaflo, pg_temp AS $$
  INSERT INTO pimaflo.items(series_uuid, number, text, graphemes, reading_ms, correct, go_backs, replays, shown_ms)
  VALUES (p_uuid, p_number, p_text, p_graphemes, p_reading_ms, p_correct, p_go_backs, p_replays, p_shown_ms)
  ON CONFLICT (series_uuid, number) DO UPDATE SET text = EXCLUDED.text, graphemes = EXCLUDED.graphemes,
    reading_ms = EXCLUDED.reading_ms, correct = EXCLUDED.correct, go_backs = EXCLUDED.go_backs,
    replays = EXCLUDED.replays, shown_ms = EXCLUDED.shown_ms
$$;

CREATE FUNCTION pimaflo.delete_learner(p_folded text) RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pimaflo, pg_temp AS $$
DECLARE gone integer;
BEGIN
  SELECT count(*) INTO gone FROM pimaflo.series s JOIN pimaflo.learners l ON l.id = s.learner_id
    WHERE l.folded = p_folded;
  DELETE FROM pimaflo.learners WHERE folded = p_folded;
  IF NOT FOUND THEN RETURN -1; END IF;
  RETURN gone;
END $$;

REVOKE ALL ON FUNCTION pimaflo.put_learner(text, text) FROM PUBLIC;
REVOKE ALL ON FUNCTION pimaflo.put_series(text, bigint, text, text, integer, integer, integer, integer, text, text,
  text, boolean, integer, integer, integer, text, integer, integer, integer, integer) FROM PUBLIC;
REVOKE ALL ON FUNCTION pimaflo.put_item(text, integer, text, text, integer, boolean, integer, integer, integer)
  FROM PUBLIC;
REVOKE ALL ON FUNCTION pimaflo.delete_learner(text) FROM PUBLIC;
INSERT INTO pimaflo.meta(key, value) VALUES ('schema_version', '0');
)SQL";

// Version 2: schools apart. Each learner, series and item belongs to one school;
// a role logs in for a school (or for one machine of it), reads that school
// only, and adds or replaces only the rows it sent itself; only the school's
// administrator role renames and erases. PostgreSQL's row-level security holds
// this, whatever client connects. An erased learner leaves a tombstone (their
// id and the time, nothing else) that machines learn at their next send.
// A version 1 server's rows become the school "école"; its series belong to no
// machine until one sends them again. RLS is not forced on the tables' owner:
// that is the account that runs server-init, and no machine logs in as it.
// The record's columns added since version 1 follow, from the column list.
const char* const version2 = R"SQL(
CREATE TABLE pimaflo.school(
  id bigserial PRIMARY KEY,
  name text NOT NULL UNIQUE CHECK (btrim(name) <> ''),
  created timestamptz NOT NULL DEFAULT now());
CREATE TABLE pimaflo.members(
  role name PRIMARY KEY,
  school_id bigint NOT NULL REFERENCES pimaflo.school(id) ON DELETE CASCADE,
  admin boolean NOT NULL DEFAULT false);
CREATE TABLE pimaflo.erased(
  learner_uuid uuid PRIMARY KEY,
  school_id bigint NOT NULL REFERENCES pimaflo.school(id) ON DELETE CASCADE,
  erased timestamptz NOT NULL DEFAULT now());

-- The school of the role logged in (NULL: none), and whether it is the school's administrator.
CREATE FUNCTION pimaflo.my_school() RETURNS bigint LANGUAGE sql STABLE SECURITY INVOKER
  SET search_path = pg_catalog, pg_temp AS $$ SELECT school_id FROM pimaflo.members WHERE role = current_user $$;
CREATE FUNCTION pimaflo.is_admin() RETURNS boolean LANGUAGE sql STABLE SECURITY INVOKER
  SET search_path = pg_catalog, pg_temp AS
  $$ SELECT COALESCE((SELECT admin FROM pimaflo.members WHERE role = current_user), false) $$;

INSERT INTO pimaflo.school(name) SELECT 'école' WHERE EXISTS (SELECT 1 FROM pimaflo.learners);

ALTER TABLE pimaflo.learners ADD COLUMN uuid uuid NOT NULL DEFAULT gen_random_uuid(),
  ADD COLUMN school_id bigint REFERENCES pimaflo.school(id) ON DELETE CASCADE;
UPDATE pimaflo.learners SET school_id = (SELECT id FROM pimaflo.school WHERE name = 'école');
ALTER TABLE pimaflo.learners ALTER COLUMN school_id SET NOT NULL, ALTER COLUMN school_id SET DEFAULT pimaflo.my_school(),
  DROP CONSTRAINT learners_folded_key, ADD CONSTRAINT learners_uuid UNIQUE (uuid),
  ADD CONSTRAINT learners_school_folded UNIQUE (school_id, folded), ADD CONSTRAINT learners_id_school UNIQUE (id, school_id);

ALTER TABLE pimaflo.series ADD COLUMN school_id bigint, ADD COLUMN sent_by name;
UPDATE pimaflo.series s SET school_id = l.school_id FROM pimaflo.learners l WHERE l.id = s.learner_id;
ALTER TABLE pimaflo.series ALTER COLUMN school_id SET NOT NULL, ALTER COLUMN school_id SET DEFAULT pimaflo.my_school(),
  ALTER COLUMN sent_by SET DEFAULT current_user, DROP CONSTRAINT series_learner_id_fkey,
  ADD CONSTRAINT series_learner FOREIGN KEY (learner_id, school_id) REFERENCES pimaflo.learners(id, school_id)
    ON DELETE CASCADE,
  ADD CONSTRAINT series_uuid_school UNIQUE (uuid, school_id);

ALTER TABLE pimaflo.items ADD COLUMN school_id bigint;
UPDATE pimaflo.items i SET school_id = s.school_id FROM pimaflo.series s WHERE s.uuid = i.series_uuid;
ALTER TABLE pimaflo.items ALTER COLUMN school_id SET NOT NULL, ALTER COLUMN school_id SET DEFAULT pimaflo.my_school(),
  DROP CONSTRAINT items_series_uuid_fkey,
  ADD CONSTRAINT items_series FOREIGN KEY (series_uuid, school_id) REFERENCES pimaflo.series(uuid, school_id)
    ON DELETE CASCADE;

DROP FUNCTION pimaflo.put_learner(text, text);
DROP FUNCTION pimaflo.put_series(text, bigint, text, text, integer, integer, integer, integer, text, text,
  text, boolean, integer, integer, integer, text, integer, integer, integer, integer);
DROP FUNCTION pimaflo.put_item(text, integer, text, text, integer, boolean, integer, integer, integer);
DROP FUNCTION pimaflo.delete_learner(text);

-- The learner a machine sends a series for: the one it knows by id, else the one
-- of that name in its school, made if missing. An erased learner is refused.
CREATE FUNCTION pimaflo.put_learner(p_uuid uuid, p_name text, p_folded text) RETURNS uuid
LANGUAGE plpgsql SECURITY INVOKER SET search_path = pg_catalog, pg_temp AS $$
DECLARE found uuid;
BEGIN
  IF p_uuid IS NOT NULL THEN
    IF EXISTS (SELECT 1 FROM pimaflo.erased WHERE learner_uuid = p_uuid) THEN
      RAISE EXCEPTION 'learner % was erased by the school', p_uuid USING ERRCODE = 'PF001';
    END IF;
    SELECT uuid INTO found FROM pimaflo.learners WHERE uuid = p_uuid;
    IF found IS NOT NULL THEN RETURN found; END IF;
  END IF;
  INSERT INTO pimaflo.learners(name, folded) VALUES (p_name, p_folded)
    ON CONFLICT (school_id, folded) DO NOTHING RETURNING uuid INTO found;
  IF found IS NULL THEN
    SELECT uuid INTO found FROM pimaflo.learners WHERE folded = p_folded AND school_id = pimaflo.my_school();
  END IF;
  RETURN found;
END $$;

-- Erases a learner of the role's school: a tombstone, then the learner and all their readings.
-- -1 when the school has no learner of that name.
CREATE FUNCTION pimaflo.delete_learner(p_folded text) RETURNS integer
LANGUAGE plpgsql SECURITY INVOKER SET search_path = pg_catalog, pg_temp AS $$
DECLARE l record; gone integer;
BEGIN
  SELECT id, uuid, school_id INTO l FROM pimaflo.learners
    WHERE folded = p_folded AND school_id = pimaflo.my_school();
  IF NOT FOUND THEN RETURN -1; END IF;
  SELECT count(*) INTO gone FROM pimaflo.series WHERE learner_id = l.id;
  INSERT INTO pimaflo.erased(learner_uuid, school_id) VALUES (l.uuid, l.school_id);
  DELETE FROM pimaflo.learners WHERE id = l.id;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'only the school''s administrator erases learners' USING ERRCODE = 'insufficient_privilege';
  END IF;
  RETURN gone;
END $$;

-- Run by a superuser (server-init prints the calls): the school, made if
-- missing; the role, made if missing, with a machine's rights or the
-- administrator's; the role joined to the school. Names are quoted as identifiers.
CREATE FUNCTION pimaflo.add_member(p_role text, p_school text, p_admin boolean) RETURNS void
LANGUAGE plpgsql SECURITY INVOKER SET search_path = pg_catalog, pg_temp AS $$
DECLARE school bigint;
BEGIN
  INSERT INTO pimaflo.school(name) VALUES (p_school) ON CONFLICT (name) DO NOTHING;
  SELECT id INTO school FROM pimaflo.school WHERE name = p_school;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = p_role) THEN
    EXECUTE format('CREATE ROLE %I LOGIN', p_role);
  END IF;
  EXECUTE format('GRANT CONNECT ON DATABASE %I TO %I', current_database(), p_role);
  EXECUTE format('GRANT USAGE ON SCHEMA pimaflo TO %I', p_role);
  EXECUTE format('GRANT SELECT ON pimaflo.meta, pimaflo.school, pimaflo.members, pimaflo.learners, pimaflo.series,'
                 ' pimaflo.items, pimaflo.erased TO %I', p_role);
  EXECUTE format('GRANT INSERT (name, folded) ON pimaflo.learners TO %I', p_role);
  EXECUTE format('GRANT USAGE ON SEQUENCE pimaflo.learners_id_seq TO %I', p_role);
  EXECUTE format('GRANT INSERT, UPDATE ON pimaflo.series, pimaflo.items TO %I', p_role);
  EXECUTE format('GRANT EXECUTE ON FUNCTION pimaflo.put_learner(uuid, text, text) TO %I', p_role);
  IF p_admin THEN
    EXECUTE format('GRANT UPDATE (name, folded), DELETE ON pimaflo.learners TO %I', p_role);
    EXECUTE format('GRANT DELETE ON pimaflo.series, pimaflo.items TO %I', p_role);
    EXECUTE format('GRANT INSERT ON pimaflo.erased TO %I', p_role);
    EXECUTE format('GRANT EXECUTE ON FUNCTION pimaflo.delete_learner(text) TO %I', p_role);
  END IF;
  INSERT INTO pimaflo.members(role, school_id, admin) VALUES (p_role, school, p_admin)
    ON CONFLICT (role) DO UPDATE SET school_id = EXCLUDED.school_id, admin = EXCLUDED.admin;
END $$;
REVOKE ALL ON FUNCTION pimaflo.put_learner(uuid, text, text) FROM PUBLIC;
REVOKE ALL ON FUNCTION pimaflo.delete_learner(text) FROM PUBLIC;
REVOKE ALL ON FUNCTION pimaflo.add_member(text, text, boolean) FROM PUBLIC;

ALTER TABLE pimaflo.meta ENABLE ROW LEVEL SECURITY;
CREATE POLICY readable ON pimaflo.meta FOR SELECT USING (true);
ALTER TABLE pimaflo.school ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_school ON pimaflo.school FOR SELECT USING (id = (SELECT pimaflo.my_school()));
ALTER TABLE pimaflo.members ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_role ON pimaflo.members FOR SELECT USING (role = current_user);

ALTER TABLE pimaflo.learners ENABLE ROW LEVEL SECURITY;
CREATE POLICY school_reads ON pimaflo.learners FOR SELECT USING (school_id = (SELECT pimaflo.my_school()));
CREATE POLICY machine_adds ON pimaflo.learners FOR INSERT WITH CHECK (school_id = (SELECT pimaflo.my_school())
  AND NOT EXISTS (SELECT 1 FROM pimaflo.erased e WHERE e.learner_uuid = learners.uuid));
CREATE POLICY admin_renames ON pimaflo.learners FOR UPDATE
  USING (school_id = (SELECT pimaflo.my_school()) AND (SELECT pimaflo.is_admin()))
  WITH CHECK (school_id = (SELECT pimaflo.my_school()));
CREATE POLICY admin_erases ON pimaflo.learners FOR DELETE
  USING (school_id = (SELECT pimaflo.my_school()) AND (SELECT pimaflo.is_admin()));

ALTER TABLE pimaflo.series ENABLE ROW LEVEL SECURITY;
CREATE POLICY school_reads ON pimaflo.series FOR SELECT USING (school_id = (SELECT pimaflo.my_school()));
CREATE POLICY machine_sends ON pimaflo.series FOR INSERT
  WITH CHECK (school_id = (SELECT pimaflo.my_school()) AND sent_by = current_user);
CREATE POLICY machine_resends ON pimaflo.series FOR UPDATE
  USING (school_id = (SELECT pimaflo.my_school()) AND (sent_by = current_user OR sent_by IS NULL))
  WITH CHECK (school_id = (SELECT pimaflo.my_school()) AND sent_by = current_user);
CREATE POLICY admin_erases ON pimaflo.series FOR DELETE
  USING (school_id = (SELECT pimaflo.my_school()) AND (SELECT pimaflo.is_admin()));

ALTER TABLE pimaflo.items ENABLE ROW LEVEL SECURITY;
CREATE POLICY school_reads ON pimaflo.items FOR SELECT USING (school_id = (SELECT pimaflo.my_school()));
CREATE POLICY machine_sends ON pimaflo.items FOR INSERT WITH CHECK (school_id = (SELECT pimaflo.my_school())
  AND EXISTS (SELECT 1 FROM pimaflo.series s WHERE s.uuid = items.series_uuid AND s.sent_by = current_user));
CREATE POLICY machine_resends ON pimaflo.items FOR UPDATE
  USING (EXISTS (SELECT 1 FROM pimaflo.series s WHERE s.uuid = items.series_uuid AND s.sent_by = current_user))
  WITH CHECK (school_id = (SELECT pimaflo.my_school())
    AND EXISTS (SELECT 1 FROM pimaflo.series s WHERE s.uuid = items.series_uuid AND s.sent_by = current_user));
CREATE POLICY admin_erases ON pimaflo.items FOR DELETE
  USING (school_id = (SELECT pimaflo.my_school()) AND (SELECT pimaflo.is_admin()));

ALTER TABLE pimaflo.erased ENABLE ROW LEVEL SECURITY;
CREATE POLICY school_reads ON pimaflo.erased FOR SELECT USING (school_id = (SELECT pimaflo.my_school()));
CREATE POLICY admin_erases ON pimaflo.erased FOR INSERT
  WITH CHECK (school_id = (SELECT pimaflo.my_school()) AND (SELECT pimaflo.is_admin()));
)SQL";

// Version 3: nothing but the column list's new columns (a misread item's error
// type and note, the session's note), which follow.
const char* const version3 = "SELECT 1;";

// Each entry moves a schema from the version equal to its index to the next one: steps[0] builds
// version 1 from nothing, steps[1] turns version 1 into version 2, and so on. serverInitSchema
// walks this array from the version it reads up to serverSchemaVersion, so a server found at
// version 1 runs steps[1] and then steps[2], each followed by that version's added columns.
const char* const steps[serverSchemaVersion] = {version1, version2, version3};

// The column list's columns the server gained at `version`, as ALTER TABLE
// statements (version 1 wrote its tables out in full).
std::string addedColumns(int version) {
  // Empty when the version adds no column, which serverInitSchema takes as nothing to run.
  std::string sql;
  // Version 1's script already writes every table out in full, so nothing may be added on top of
  // it here.
  if (version == 1) return sql;
  // Scans the whole column list each time; a version with no column whose serverSince matches it
  // yields an empty string.
  for (int c = 0; c < recordColumnCount; c++) {
    const RecordColumn& column = recordColumns[c];
    // Only columns first placed on the server at exactly this version are added, so a column is
    // added once, by the step that reaches its version, and never again on later steps.
    if (column.serverSince != version) continue;
    // A column owned by the series goes to pimaflo.series and every other owner to pimaflo.items;
    // for example a series column c of server type t with serverSince 3 gives "ALTER TABLE
    // pimaflo.series ADD COLUMN c t;". Name and type are pasted into the SQL as they stand, so
    // they come from the program's own column list, never from input.
    sql += std::string("ALTER TABLE pimaflo.") + (column.owner == SERIES_COLUMN ? "series" : "items") +
           " ADD COLUMN " + column.name + " " + column.serverType + ";\n";
  }
  // Statements are joined with ";\n", so execScript can send the whole string in one call.
  return sql;
}


// Two server-init at once: the second waits, then finds the schema current.
constexpr const char* lockSql = "SELECT pg_advisory_xact_lock(1346981185)";

// Runs a constant script (several statements, no parameters: nothing from outside).
bool execScript(ServerLink& link, const char* sql) {
  // PQexec is used instead of pgExec because a script holds several statements, which libpq
  // accepts only without parameters. The temporary result lives until the end of this full
  // expression, so pgCheck reads it before it is cleared.
  return pgCheck(link, PgResult(PQexec(link.conn, sql)));
}

// The version on the server: 0 with no schema, -1 on a fault (kept in the link).
int readVersion(ServerLink& link) {
  // to_regclass gives NULL instead of raising an error when the table is missing; inside
  // serverInitSchema's transaction an error here would abort everything that follows.
  PgResult exists = pgExec(link, "SELECT to_regclass('pimaflo.meta') IS NOT NULL");
  // pgCheck has already written the cause into the link, so callers only need to see -1.
  if (!pgCheck(link, exists)) return -1;
  // "t" is PostgreSQL's text form of boolean true; anything else means no pimaflo schema yet,
  // which counts as version 0.
  if (exists.text(0, 0) != "t") return 0;
  // The value is stored as text and cast on the server, so a value that is not a number makes this
  // statement fail and the function return -1.
  PgResult v = pgExec(link, "SELECT value::integer FROM pimaflo.meta WHERE key = 'schema_version'");
  if (!pgCheck(link, v)) return -1;
  // A meta table without the schema_version row also reads as 0. Version 1's script inserts that
  // row as '0', so the UPDATE after each step always finds it.
  return v.rows() ? (int)v.integer(0, 0) : 0;
}

}  // namespace

// Compares the server's version with the program's, then checks that the logged-in role belongs to
// a school. SERVER_OK only when both hold; serverLearnerNames reads learners only after this
// returns SERVER_OK.
ServerStatus serverCheckSchema(ServerLink& link) {
  int version = readVersion(link);
  // On a fault the link already holds the status and detail pgCheck set, and schemaVersion is left
  // as it was.
  if (version < 0) return link.status;
  // Kept whatever the comparison gives, so a caller can report the version found even when the
  // server is newer or older.
  link.schemaVersion = version;
  // A newer server is left alone, and an older one is reported as SERVER_NO_SCHEMA, the same as no
  // schema at all; both stop here before any school query.
  if (version > serverSchemaVersion) link.status = SERVER_NEWER;
  else if (version < serverSchemaVersion) link.status = SERVER_NO_SCHEMA;
  else link.status = SERVER_OK;
  if (link.status != SERVER_OK) return link.status;
  // A role outside every school would read nothing and have every send refused.
  PgResult member = pgExec(link, "SELECT pimaflo.my_school() IS NOT NULL");
  if (!pgCheck(link, member)) return link.status;
  // SERVER_NO_SCHOOL is kept apart from a fault, as the connection and schema are both fine and
  // only the role's membership is missing.
  link.status = member.text(0, 0) == "t" ? SERVER_OK : SERVER_NO_SCHOOL;
  return link.status;
}

// Runs every missing step in one transaction: BEGIN, the advisory lock, the version read, each
// step with its added columns and its meta update, then COMMIT. Any fault rolls the whole thing
// back, so a server is never left between two versions. changed is true only when at least one
// step ran.
ServerStatus serverInitSchema(ServerLink& link, bool& changed) {
  changed = false;
  // When BEGIN itself fails there is no transaction to roll back, so the cause is returned
  // directly.
  if (!execScript(link, "BEGIN")) return link.status;
  // Rolls back and returns the status of the first fault. The ROLLBACK result is cleared at once
  // and never passed to pgCheck, so it cannot overwrite the cause already kept in the link.
  auto fail = [&] {
    PQclear(PQexec(link.conn, "ROLLBACK"));
    return link.status;
  };
  // The lock is taken before the version is read: a second server-init waits here, then reads the
  // version the first one committed and runs no step. pg_advisory_xact_lock is released by COMMIT
  // or ROLLBACK, so no unlock is needed.
  if (!pgCheck(link, pgExec(link, lockSql))) return fail();
  // Read inside the transaction and after the lock, so the value cannot change before COMMIT.
  int version = readVersion(link);
  if (version < 0) return fail();
  // A server newer than the program is never written to; the transaction holds only the lock and
  // is rolled back.
  if (version > serverSchemaVersion) {
    link.schemaVersion = version;
    link.status = SERVER_NEWER;
    return fail();
  }
  // From a fresh server (version 0) this runs v = 0, 1, 2 when serverSchemaVersion is 3: steps[0]
  // with no added columns, and then steps[1] and steps[2], each with the columns whose serverSince
  // is 2 or 3, and meta is set to 1, 2 and 3 in turn.
  for (int v = version; v < serverSchemaVersion; v++) {
    // The step and the ALTER statements run as two separate scripts, the step first, because the
    // added columns may alter tables that the step creates.
    std::string added = addedColumns(v + 1);
    // A version may be only the column list's new columns: its own step is then "".
    if ((*steps[v] && !execScript(link, steps[v])) || (!added.empty() && !execScript(link, added.c_str())))
      return fail();
    // The new version reaches the server as a bound parameter; PgParams turns v + 1 into its
    // decimal text, for example "2".
    PgParams p;
    p.add((long long)v + 1);
    if (!pgCheck(link, pgExec(link, "UPDATE pimaflo.meta SET value = $1 WHERE key = 'schema_version'", p))) return fail();
    // Set only after the meta update, so a step that fails never reports a change, and the
    // rollback undoes the earlier steps anyway.
    changed = true;
  }
  // If COMMIT fails, the link keeps the cause from pgCheck, and schemaVersion and changed are not
  // used as proof that the server moved.
  if (!execScript(link, "COMMIT")) return link.status;
  // The link takes the new version only after COMMIT has succeeded.
  link.schemaVersion = serverSchemaVersion;
  link.status = SERVER_OK;
  return SERVER_OK;
}

namespace {

// Text as an SQL string literal (standard_conforming_strings on, as the script sets it).
std::string literal(const std::string& s) {
  // Wraps the text in single quotes and doubles each quote inside it, so l'école becomes
  // 'l''école'. Backslashes are copied as they are, which reads correctly only because the script
  // from serverRoleSql starts with SET standard_conforming_strings = on.
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

}  // namespace

// Builds a psql script for a superuser to run. It holds a comment naming the database and how to
// run the file, the standard_conforming_strings setting, one add_member call per machine role and
// one for the administrator, and then guidance, in French, on passwords and .pgpass. When the
// database name is empty it defaults to "pimaflo". The school and role names go through literal(),
// while the database name appears only in the script's comment lines.
std::string serverRoleSql(const SchoolRoles& roles, const std::string& database) {
  std::string db = database.empty() ? "pimaflo" : database;
  std::string school = literal(roles.school);
  std::string out = "-- En superutilisateur PostgreSQL, connecté à la base " + db +
                    " (par exemple : sudo -u postgres psql -d " + db + " -f roles.sql) :\n"
                    "SET standard_conforming_strings = on;\n";
  // Every machine role is registered without administrator rights; add_member creates the school
  // and the role when they are missing and replaces an existing membership, so the same script can
  // be run again.
  for (const std::string& machine : roles.machines)
    out += "SELECT pimaflo.add_member(" + literal(machine) + ", " + school + ", false);\n";
  // The administrator comes last and is optional. A role listed both as a machine and as the
  // administrator ends up with admin set, because this later call updates its membership row.
  if (!roles.admin.empty()) out += "SELECT pimaflo.add_member(" + literal(roles.admin) + ", " + school + ", true);\n";
  // The script sets no passwords: each role's password is set afterwards in psql, and each machine
  // keeps its own line in ~/.pgpass, or uses a client certificate instead.
  out += "-- Puis le mot de passe de chaque rôle, dans psql : \\password NOM_DU_RÔLE\n"
         "-- et sur chaque poste, la ligne de son rôle dans ~/.pgpass, fichier en mode 0600 :\n"
         "--   hôte:5432:" + db + ":NOM_DU_RÔLE:mot-de-passe\n"
         "-- (ou un certificat client : sslcert et sslkey dans l'adresse, « cert » dans pg_hba.conf).\n";
  return out;
}
