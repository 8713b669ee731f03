// The server's schema: its tables, the program's functions, its version and migrations, the role's SQL.
#include <libpq-fe.h>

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

const char* const steps[serverSchemaVersion] = {version1};

// Two server-init at once: the second waits, then finds the schema current.
constexpr const char* lockSql = "SELECT pg_advisory_xact_lock(1346981185)";

// Runs a constant script (several statements, no parameters: nothing from outside).
bool execScript(ServerLink& link, const char* sql) {
  return pgCheck(link, PgResult(PQexec(link.conn, sql)));
}

// The version on the server: 0 with no schema, -1 on a fault (kept in the link).
int readVersion(ServerLink& link) {
  PgResult exists = pgExec(link, "SELECT to_regclass('pimaflo.meta') IS NOT NULL");
  if (!pgCheck(link, exists)) return -1;
  if (exists.text(0, 0) != "t") return 0;
  PgResult v = pgExec(link, "SELECT value::integer FROM pimaflo.meta WHERE key = 'schema_version'");
  if (!pgCheck(link, v)) return -1;
  return v.rows() ? (int)v.integer(0, 0) : 0;
}

}  // namespace

ServerStatus serverCheckSchema(ServerLink& link) {
  int version = readVersion(link);
  if (version < 0) return link.status;
  link.schemaVersion = version;
  if (version > serverSchemaVersion) link.status = SERVER_NEWER;
  else if (version < serverSchemaVersion) link.status = SERVER_NO_SCHEMA;
  else link.status = SERVER_OK;
  return link.status;
}

ServerStatus serverInitSchema(ServerLink& link, bool& changed) {
  changed = false;
  if (!execScript(link, "BEGIN")) return link.status;
  auto fail = [&] {
    PQclear(PQexec(link.conn, "ROLLBACK"));
    return link.status;
  };
  if (!pgCheck(link, pgExec(link, lockSql))) return fail();
  int version = readVersion(link);
  if (version < 0) return fail();
  if (version > serverSchemaVersion) {
    link.schemaVersion = version;
    link.status = SERVER_NEWER;
    return fail();
  }
  for (int v = version; v < serverSchemaVersion; v++) {
    if (!execScript(link, steps[v])) return fail();
    PgParams p;
    p.add((long long)v + 1);
    if (!pgCheck(link, pgExec(link, "UPDATE pimaflo.meta SET value = $1 WHERE key = 'schema_version'", p))) return fail();
    changed = true;
  }
  if (!execScript(link, "COMMIT")) return link.status;
  link.schemaVersion = serverSchemaVersion;
  link.status = SERVER_OK;
  return SERVER_OK;
}

namespace {

bool plainIdentifier(const std::string& s) {
  if (s.empty() || s.size() > 63 || (s[0] >= '0' && s[0] <= '9')) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// An identifier quoted for SQL, as PostgreSQL reads it back.
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace

std::string serverRoleSql(const std::string& role, const std::string& database) {
  std::string r = plainIdentifier(role) ? role : quoted(role);
  std::string db = quoted(database.empty() ? "pimaflo" : database);
  return "-- En propriétaire de la base (ou en superutilisateur), dans psql connecté à " + db + " :\n"
         "CREATE ROLE " + r + " LOGIN;\n"
         "\\password " + r + "\n"
         "GRANT CONNECT ON DATABASE " + db + " TO " + r + ";\n"
         "GRANT USAGE ON SCHEMA pimaflo TO " + r + ";\n"
         "-- Tout lire ; n'écrire que par les fonctions du programme (ajouter, ou remplacer la\n"
         "-- même série ou le même item ; effacer un élève) : ni UPDATE ni DELETE sur les tables.\n"
         "GRANT SELECT ON pimaflo.meta, pimaflo.learners, pimaflo.series, pimaflo.items TO " + r + ";\n"
         "GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pimaflo TO " + r + ";\n";
}
