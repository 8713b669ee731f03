// Learners: the list, deleting for good, moving a series between them, the one chosen last.
#include "record/record.h"
#include "record/sql.h"

RecordStatus recordDeleteLearner(Record& record, long long learnerId) {
  if (!recordWritable(record)) return RECORD_UNWRITABLE;
  // Overwrite freed pages with zeros, then rebuild the file and empty the WAL,
  // so that no copy of the learner's rows stays in either file.
  std::string name;
  {
    Query named(record.db, "SELECT name FROM learners WHERE id = ?1");
    named.bind(1, learnerId);
    if (named.step() == SQLITE_ROW) name = named.text(0);
  }
  execConstant(record.db, "PRAGMA secure_delete = ON");
  Query q(record.db, "DELETE FROM learners WHERE id = ?1");
  q.bind(1, learnerId);
  int rc = q.step();
  int changed = sqlite3_changes(record.db);
  execConstant(record.db, "PRAGMA secure_delete = OFF");
  if (rc != SQLITE_DONE) {
    keepError(record);
    return RECORD_FAILED;
  }
  if (!changed) return RECORD_NO_SUCH;
  // Their readings still waiting beside the record go too.
  recordJournalForget(record.path, name);
  if (!execConstant(record.db, "VACUUM") || !execConstant(record.db, "PRAGMA wal_checkpoint(TRUNCATE)")) {
    // The rows are gone from the tables; what remains is freed pages until the next VACUUM.
    keepError(record);
  }
  return RECORD_OK;
}

std::vector<Learner> recordLearners(Record& record) {
  std::vector<Learner> out;
  Query q(record.db,
          // With max() the only min or max, SQLite takes s.started from the row of
          // the greatest id: the series written or received last.
          "SELECT l.id, l.name, count(s.id), COALESCE(s.started, ''), max(s.id) FROM learners l"
          " LEFT JOIN series s ON s.learner_id = l.id AND " SERIES_HOLDS_ITEMS("s")
          " GROUP BY l.id ORDER BY l.name COLLATE NOCASE, l.id");
  while (q.step() == SQLITE_ROW) out.push_back({q.integer(0), q.text(1), (int)q.integer(2), q.text(3)});
  return out;
}

int recordSeriesCount(Record& record, long long learnerId) {
  Query q(record.db, "SELECT count(*) FROM series WHERE learner_id = ?1 AND " SERIES_HOLDS_ITEMS("series"));
  q.bind(1, learnerId);
  return q.step() == SQLITE_ROW ? (int)q.integer(0) : 0;
}

RecordStatus recordMoveSeries(Record& record, long long seriesId, long long learnerId) {
  if (!recordWritable(record)) return RECORD_UNWRITABLE;
  Query q(record.db, "UPDATE series SET learner_id = ?1 WHERE id = ?2");
  q.bind(1, learnerId);
  q.bind(2, seriesId);
  int rc = q.step();
  if (rc != SQLITE_DONE) {
    keepError(record);
    return (rc & 0xff) == SQLITE_CONSTRAINT ? RECORD_NO_SUCH : RECORD_FAILED;
  }
  return sqlite3_changes(record.db) ? RECORD_OK : RECORD_NO_SUCH;
}

bool recordSetCurrentLearner(Record& record, long long learnerId) {
  if (!recordWritable(record)) return false;
  Query q(record.db, "INSERT INTO state(key, value) VALUES ('current learner', ?1)"
                     " ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  q.bind(1, learnerId);
  return q.step() == SQLITE_DONE;
}

long long recordCurrentLearner(Record& record) {
  Query q(record.db, "SELECT l.id FROM state s JOIN learners l ON l.id = s.value WHERE s.key = 'current learner'");
  return q.step() == SQLITE_ROW ? q.integer(0) : 0;
}
