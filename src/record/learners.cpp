// Learners: adding, renaming, deleting for good, and moving a series between them.
#include <glib.h>

#include "record/record.h"
#include "record/sql.h"

bool learnerNameBlank(const std::string& name) {
  const char* p = name.c_str();
  const char* end = p + name.size();
  while (p < end) {
    gunichar c = g_utf8_get_char_validated(p, end - p);
    if (c == (gunichar)-1 || c == (gunichar)-2) return false;  // not text, but not blank either
    if (!g_unichar_isspace(c)) return false;
    p = g_utf8_next_char(p);
  }
  return true;
}

long long recordFindLearner(Record& record, const std::string& name) {
  Query q(record.db, "SELECT id FROM learners WHERE name = ?1");
  q.bind(1, name);
  return q.step() == SQLITE_ROW ? q.integer(0) : 0;
}

long long recordAddLearner(Record& record, const std::string& name, RecordStatus* status) {
  RecordStatus s = RECORD_OK;
  long long id = 0;
  if (!recordWritable(record)) {
    s = RECORD_UNWRITABLE;
  } else if (learnerNameBlank(name)) {
    s = RECORD_EMPTY_NAME;
  } else {
    Query q(record.db, "INSERT INTO learners(name, created) VALUES (?1, ?2)");
    q.bind(1, name);
    q.bind(2, recordNow());
    int rc = q.step();
    if (rc == SQLITE_DONE) {
      id = sqlite3_last_insert_rowid(record.db);
    } else {
      keepError(record);
      s = (rc & 0xff) == SQLITE_CONSTRAINT ? RECORD_NAME_TAKEN : RECORD_FAILED;
    }
  }
  if (status) *status = s;
  return id;
}

long long recordLearnerNamed(Record& record, const std::string& name) {
  long long id = recordFindLearner(record, name);
  if (id) return id;
  RecordStatus status;
  id = recordAddLearner(record, name, &status);
  // Another program may have made the same learner meanwhile.
  return status == RECORD_NAME_TAKEN ? recordFindLearner(record, name) : id;
}

long long recordUnnamedLearner(Record& record) { return recordLearnerNamed(record, unnamedLearnerName); }

RecordStatus recordRenameLearner(Record& record, long long learnerId, const std::string& name) {
  if (!recordWritable(record)) return RECORD_UNWRITABLE;
  if (learnerNameBlank(name)) return RECORD_EMPTY_NAME;
  Query q(record.db, "UPDATE learners SET name = ?1 WHERE id = ?2");
  q.bind(1, name);
  q.bind(2, learnerId);
  int rc = q.step();
  if (rc != SQLITE_DONE) {
    keepError(record);
    return (rc & 0xff) == SQLITE_CONSTRAINT ? RECORD_NAME_TAKEN : RECORD_FAILED;
  }
  return sqlite3_changes(record.db) ? RECORD_OK : RECORD_NO_SUCH;
}

RecordStatus recordDeleteLearner(Record& record, long long learnerId) {
  if (!recordWritable(record)) return RECORD_UNWRITABLE;
  // Overwrite freed pages with zeros, then rebuild the file and empty the WAL,
  // so that no copy of the learner's rows stays in either file.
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
          " LEFT JOIN series s ON s.learner_id = l.id GROUP BY l.id ORDER BY l.name COLLATE NOCASE, l.id");
  while (q.step() == SQLITE_ROW) out.push_back({q.integer(0), q.text(1), (int)q.integer(2), q.text(3)});
  return out;
}

int recordSeriesCount(Record& record, long long learnerId) {
  Query q(record.db, "SELECT count(*) FROM series WHERE learner_id = ?1");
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
