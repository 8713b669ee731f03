// `check`: SQLite's integrity check, then the rules the program keeps when it writes, each broken one named with its mend.
#include <glib.h>

#include "record/record.h"
#include "record/schema.h"
#include "record/sql.h"

namespace {

// A rule the program keeps in every series it writes. `find` gives the
// offending series' ids with the count of rows concerned; `mend` fixes them all.
struct Rule {
  const char* problem;  // what is wrong, as the finding says it
  const char* find;     // (series id, rows) per offending series
  const char* repair;   // what --repair does, as the finding says it
  const char* mend;     // the SQL --repair runs; null: mended one by one (seriesMended)
};

// A time as the record keeps it: UTC, with its offset.
#define DATE_GLOB "'[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]T[0-2][0-9]:[0-5][0-9]:[0-5][0-9]+00:00'"

const Rule rules[] = {
    {"série sans identifiant", "SELECT id, 1 FROM series WHERE uuid = ''", "lui donne un identifiant", nullptr},
    {"série au mode inconnu", "SELECT id, 1 FROM series WHERE mode NOT BETWEEN 0 AND 7",
     "la range en « lecture flash »", "UPDATE series SET mode = 1 WHERE mode NOT BETWEEN 0 AND 7"},
    {"série aux réglages négatifs", "SELECT id, 1 FROM series WHERE exposure_ms < 0 OR syllables < 0",
     "les met à 0",
     "UPDATE series SET exposure_ms = max(exposure_ms, 0), syllables = max(syllables, 0)"
     " WHERE exposure_ms < 0 OR syllables < 0"},
    {"série à la date illisible", "SELECT id, 1 FROM series WHERE started NOT GLOB " DATE_GLOB,
     "lui donne la date de sa fin quand elle est lisible",
     "UPDATE series SET started = ended WHERE started NOT GLOB " DATE_GLOB " AND ended GLOB " DATE_GLOB},
    {"série finie avant d'avoir commencé", "SELECT id, 1 FROM series WHERE ended IS NOT NULL AND ended < started",
     "efface sa fin, comme pour une série interrompue",
     "UPDATE series SET ended = NULL WHERE ended IS NOT NULL AND ended < started"},
    // Pseudo-words, reviews and misread items are the series not read from a list.
    {"série sans liste à la source inconnue",
     "SELECT id, 1 FROM series WHERE from_list = 0 AND source NOT IN ('logatomes', 'révision', 'erreurs')",
     "la range parmi les séries lues dans une liste de ce nom",
     "UPDATE series SET from_list = 1 WHERE from_list = 0 AND source NOT IN ('logatomes', 'révision', 'erreurs')"},
    {"élément aux temps négatifs",
     "SELECT series_id, count(*) FROM items WHERE reading_ms < 0 OR go_backs < 0 OR replays < 0 GROUP BY series_id",
     "les met à 0",
     "UPDATE items SET reading_ms = max(reading_ms, 0), go_backs = max(go_backs, 0), replays = max(replays, 0)"
     " WHERE reading_ms < 0 OR go_backs < 0 OR replays < 0"},
    {"élément au-delà de la fin de sa série",
     "SELECT s.id, count(*) FROM items i JOIN series s ON s.id = i.series_id"
     " WHERE s.items_read IS NOT NULL AND i.number > max(s.items_read, s.item_count) GROUP BY s.id",
     "compte ces éléments dans la série",
     "UPDATE series SET items_read = (SELECT max(number) FROM items WHERE series_id = series.id)"
     " WHERE items_read IS NOT NULL AND (SELECT max(number) FROM items WHERE series_id = series.id)"
     " > max(items_read, item_count)"},
};

// A series without an identifier gets a new one, as a new series does.
bool seriesMended(Record& record, const Rule& rule) {
  std::vector<long long> ids;
  for (Query q(record.db, rule.find); q.step() == SQLITE_ROW;) ids.push_back(q.integer(0));
  for (long long id : ids) {
    Query q(record.db, "UPDATE series SET uuid = ?1 WHERE id = ?2");
    gchar* uuid = g_uuid_string_random();
    q.bind(1, std::string(uuid));
    g_free(uuid);
    q.bind(2, id);
    if (q.step() != SQLITE_DONE) return false;
  }
  return true;
}

// Findings of one rule beyond this many are summed up in one line.
constexpr int namedPerRule = 20;

// "série du 2026-10-05T09:00:00 de « Léa » (identifiant 3f2a…)".
std::string seriesNamed(Record& record, long long seriesId) {
  Query q(record.db,
          "SELECT s.started, l.name, s.uuid FROM series s LEFT JOIN learners l ON l.id = s.learner_id WHERE s.id = ?1");
  q.bind(1, seriesId);
  if (q.step() != SQLITE_ROW) return "série n° " + std::to_string(seriesId);
  return "série du " + terminalText(recordShownTime(q.text(0))) + " de « " + terminalText(q.text(1)) + " » (identifiant " +
         terminalText(q.text(2)) + ")";
}

// A learner's name as --repair leaves it: refused characters become spaces; a
// name left blank, or folding as another learner's, gets the learner's number.
std::string repairedName(Record& record, long long learnerId, const std::string& name) {
  std::string out = recordCleanName(name);
  NameProblem problem = recordNameProblem(out);
  std::string number = std::to_string(learnerId);
  if (problem == NAME_BLANK) out = std::string("élève ") + number;
  else if (problem == NAME_RESERVED) out += " " + number;
  long long other = recordFindLearner(record, out);
  if (other && other != learnerId) out += " (" + std::to_string(learnerId) + ")";
  return out;
}

// Learners whose names the rule of names refuses (stored by an older version).
// The unnamed learner's own name is reserved, not refused.
std::vector<std::pair<long long, std::string>> refusedNames(Record& record) {
  std::vector<std::pair<long long, std::string>> out;
  Query q(record.db, "SELECT id, name FROM learners ORDER BY id");
  while (q.step() == SQLITE_ROW) {
    NameProblem problem = recordNameProblem(q.text(1));
    if (problem != NAME_OK && problem != NAME_RESERVED) out.push_back({q.integer(0), q.text(1)});
  }
  return out;
}

void checkRules(Record& record, std::vector<std::string>& findings) {
  for (const Rule& rule : rules) {
    Query q(record.db, rule.find);
    if (!q.ok()) {
      findings.push_back(std::string("vérification impossible : ") + rule.problem);
      continue;
    }
    int found = 0;
    while (q.step() == SQLITE_ROW) {
      if (++found > namedPerRule) continue;
      long long rows = q.integer(1);
      findings.push_back(seriesNamed(record, q.integer(0)) + " : " + rule.problem +
                         (rows > 1 ? " (" + std::to_string(rows) + " éléments)" : "") + " ; --repair " + rule.repair);
    }
    if (found > namedPerRule)
      findings.push_back("… et " + std::to_string(found - namedPerRule) + " autres séries : " + rule.problem +
                         " ; --repair " + rule.repair);
  }
  for (const auto& [id, name] : refusedNames(record))
    findings.push_back("élève « " + terminalText(name) + " » : " + recordNameRefusal(recordNameProblem(name)) +
                       " ; --repair le renomme « " + terminalText(repairedName(record, id, name)) + " »");
}

}  // namespace

std::vector<std::string> recordCheck(Record& record) {
  std::vector<std::string> problems;
  if (!record.db) return {"pas de suivi ouvert"};
  {
    Query integrity(record.db, "PRAGMA integrity_check");
    int rc;
    while ((rc = integrity.step()) == SQLITE_ROW)
      if (integrity.text(0) != "ok") problems.push_back("intégrité : " + integrity.text(0));
    // A check that stops on a page it cannot read has found damage too.
    if (rc != SQLITE_DONE) problems.push_back(std::string("intégrité : ") + sqlite3_errmsg(record.db));
  }
  if (!problems.empty()) {
    record.damaged = true;
    problems.back() += " ; --repair met le fichier de côté et sauve ses lectures dans un nouveau suivi";
  }
  Query keys(record.db, "PRAGMA foreign_key_check");
  while (keys.step() == SQLITE_ROW) problems.push_back("ligne orpheline dans " + keys.text(0));
  if (queryInteger(record.db, "PRAGMA application_id", 0) != recordApplicationId)
    problems.push_back("ce fichier n'est pas un suivi de Pimaflo");
  long long version = queryInteger(record.db, "PRAGMA user_version", -1);
  if (version < recordSchemaVersion)
    problems.push_back("suivi de la version " + std::to_string(version) + " de son format, la version " +
                       std::to_string(recordSchemaVersion) + " est attendue ; --repair le met à jour");
  else if (version > recordSchemaVersion)
    problems.push_back("suivi d'une version plus récente de Pimaflo (" + std::to_string(version) +
                       ") : seules ses règles connues sont vérifiées");
  checkRules(record, problems);
  return problems;
}

bool recordRepairRules(Record& record, std::string& error) {
  if (!recordWritable(record)) {
    error = "le suivi ne peut pas être modifié";
    return false;
  }
  if (!execConstant(record.db, "BEGIN IMMEDIATE")) {
    keepError(record);
    error = record.error;
    return false;
  }
  bool ok = true;
  for (const Rule& rule : rules) ok = ok && (rule.mend ? execConstant(record.db, rule.mend) : seriesMended(record, rule));
  for (const auto& [id, name] : refusedNames(record)) {
    if (!ok) break;
    ok = recordRenameLearner(record, id, repairedName(record, id, name)) == RECORD_OK;
  }
  if (ok && execConstant(record.db, "COMMIT")) return true;
  keepError(record);
  error = record.error;
  execConstant(record.db, "ROLLBACK");
  return false;
}
