// `check`: SQLite's integrity check, then the invariants the program relies on.
#include "record/record.h"
#include "record/schema.h"
#include "record/sql.h"

namespace {

// Each invariant is a count of offending rows, with the line said when it is not 0.
struct Invariant {
  const char* sql;
  const char* problem;
};

const Invariant invariants[] = {
    {"SELECT count(*) FROM learners WHERE trim(name, ' ' || char(9, 10, 13)) = ''", "élève au nom vide"},
    {"SELECT count(*) FROM series WHERE uuid = ''", "série sans identifiant"},
    {"SELECT count(*) FROM series WHERE mode NOT BETWEEN 0 AND 7", "série au mode inconnu"},
    {"SELECT count(*) FROM series WHERE exposure_ms < 0 OR syllables < 0", "série aux réglages négatifs"},
    {"SELECT count(*) FROM series WHERE started NOT GLOB "
     "'[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]T[0-2][0-9]:[0-5][0-9]:[0-5][0-9]+00:00'",
     "série à la date illisible"},
    {"SELECT count(*) FROM series WHERE ended IS NOT NULL AND ended < started", "série finie avant d'avoir commencé"},
    {"SELECT count(*) FROM series WHERE from_list = 0 AND source <> 'logatomes'", "série de logatomes mal nommée"},
    {"SELECT count(*) FROM items WHERE reading_ms < 0 OR go_backs < 0 OR replays < 0", "élément aux temps négatifs"},
    {"SELECT count(*) FROM items i JOIN series s ON s.id = i.series_id"
     " WHERE s.items_read IS NOT NULL AND i.number > max(s.items_read, s.item_count)",
     "élément au-delà de la fin de sa série"},
};

}  // namespace

std::vector<std::string> recordCheck(Record& record) {
  std::vector<std::string> problems;
  if (!record.db) return {"pas de suivi ouvert"};
  Query integrity(record.db, "PRAGMA integrity_check");
  while (integrity.step() == SQLITE_ROW)
    if (integrity.text(0) != "ok") problems.push_back("intégrité : " + integrity.text(0));
  Query keys(record.db, "PRAGMA foreign_key_check");
  while (keys.step() == SQLITE_ROW) problems.push_back("ligne orpheline dans " + keys.text(0));
  if (queryInteger(record.db, "PRAGMA application_id", 0) != recordApplicationId)
    problems.push_back("ce fichier n'est pas un suivi de Pimaflo");
  long long version = queryInteger(record.db, "PRAGMA user_version", -1);
  if (version != recordSchemaVersion)
    problems.push_back("version du suivi " + std::to_string(version) + ", attendue " +
                       std::to_string(recordSchemaVersion));
  for (const Invariant& inv : invariants) {
    long long n = queryInteger(record.db, inv.sql, -1);
    if (n < 0)
      problems.push_back(std::string("vérification impossible : ") + inv.problem);
    else if (n > 0)
      problems.push_back(std::to_string(n) + " × " + inv.problem);
  }
  return problems;
}
