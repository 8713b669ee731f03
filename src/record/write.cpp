// Writing a series as it runs: its row at the start, one short statement per item, its figures at the end.
#include <glib.h>

#include <ctime>

#include "record/columns.h"
#include "record/ranges.h"
#include "record/record.h"
#include "record/sql.h"

std::string recordSourceName(const SeriesSetup& setup) {
  if (!setup.practice.empty()) return setup.practice;
  return setup.fromList ? setup.listName : std::string(pseudoWordSource);
}

long long recordBeginSeries(Record& record, long long learnerId, const SeriesSetup& setup) {
  gchar* uuid = g_uuid_string_random();
  long long id = recordWriteSeriesRow(record, uuid, recordNow(), learnerId, setup);
  g_free(uuid);
  return id;
}

long long recordWriteSeriesRow(Record& record, const std::string& uuid, const std::string& started,
                               long long learnerId, const SeriesSetup& setup) {
  if (!recordWritable(record)) return 0;
  if (!learnerId) learnerId = recordUnnamedLearner(record);
  if (!learnerId) return 0;
  // Written again from the journal, the row already there stays as it is. (Items are
  // written by the prepared statement of open.cpp, which leaves an item's error type
  // and note, given after the series, as they are.)
  static const std::string sql = recordInsertSql(SERIES_COLUMN, false);
  Query q(record.db, sql.c_str());
  RecordSeries row;
  row.started = started;
  row.setup = setup;
  q.bind(1, uuid);
  q.bind(2, learnerId);
  recordBindColumns(q.stmt, SERIES_COLUMN, row, RecordItem{});
  if (q.step() != SQLITE_DONE) {
    keepError(record);
    return 0;
  }
  long long id = recordSeriesIdOf(record, uuid);
  return id > 0 ? id : 0;
}

long long recordSeriesIdOf(Record& record, const std::string& uuid) {
  Query q(record.db, "SELECT id FROM series WHERE uuid = ?1");
  q.bind(1, uuid);
  int rc = q.step();
  if (rc == SQLITE_ROW) return q.integer(0);
  if (rc == SQLITE_DONE) return 0;
  keepError(record);
  return -1;
}

bool recordWriteItem(Record& record, long long seriesId, const RecordItem& item) {
  if (!recordWritable(record) || !record.itemWrite || seriesId <= 0 || item.number < 1) return false;
  sqlite3_stmt* s = record.itemWrite;
  std::string graphemes = recordGraphemesOf(item.text);
  sqlite3_bind_int64(s, 1, seriesId);
  sqlite3_bind_int(s, 2, item.number);
  sqlite3_bind_text(s, 3, item.text.data(), (int)item.text.size(), SQLITE_STATIC);
  sqlite3_bind_text(s, 4, graphemes.data(), (int)graphemes.size(), SQLITE_STATIC);
  sqlite3_bind_int(s, 5, item.readingMs);
  sqlite3_bind_int(s, 6, item.correct ? 1 : 0);
  sqlite3_bind_int(s, 7, item.goBacks);
  sqlite3_bind_int(s, 8, item.replays);
  if (item.shownMs >= 0)
    sqlite3_bind_int(s, 9, item.shownMs);
  else
    sqlite3_bind_null(s, 9);
  int rc = sqlite3_step(s);
  if (rc != SQLITE_DONE) keepError(record);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return rc == SQLITE_DONE;
}

bool recordFinishSeries(Record& record, long long seriesId, const SeriesResults& results) {
  return recordFinishSeriesAt(record, seriesId, results, recordNow());
}

bool recordFinishSeriesAt(Record& record, long long seriesId, const SeriesResults& results,
                          const std::string& ended) {
  if (!recordWritable(record)) return false;
  // A row never claims readings the record does not hold: with items missing,
  // its figures are those of the items kept.
  Query q(record.db,
          "WITH kept AS (SELECT count(*) AS rows, COALESCE(sum(correct), 0) AS right,"
          "   COALESCE(sum(reading_ms), 0) AS ms FROM items WHERE series_id = ?6)"
          " UPDATE series SET ended = ?1,"
          " items_read = CASE WHEN kept.rows < ?2 THEN kept.rows ELSE ?2 END,"
          " correct_count = CASE WHEN kept.rows < ?2 THEN kept.right ELSE ?3 END,"
          " total_reading_ms = CASE WHEN kept.rows < ?2 THEN kept.ms ELSE ?4 END, score = ?5"
          " FROM kept WHERE id = ?6");
  q.bind(1, ended);
  q.bind(2, results.itemsRead);
  q.bind(3, results.correctCount);
  q.bind(4, results.totalReadingMs);
  q.bind(5, results.score);
  q.bind(6, seriesId);
  if (q.step() != SQLITE_DONE) {
    keepError(record);
    return false;
  }
  bool found = sqlite3_changes(record.db) == 1;
  recordCheckpoint(record);
  return found;
}

void recordCheckpoint(Record& record) {
  // PASSIVE: copies what no reader still needs and never waits for anyone.
  if (recordWritable(record)) sqlite3_wal_checkpoint_v2(record.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

bool recordLastSetup(Record& record, long long learnerId, SeriesSetup& setup) {
  // The series written or received last: a series dated by a clock that was
  // wrong must not stay the last one for good.
  std::string sql = "SELECT " + setupColumns(recordSchemaVersion) +
                    " FROM series s WHERE s.learner_id = ?1 AND " SERIES_HOLDS_ITEMS("s") " ORDER BY s.id DESC LIMIT 1";
  Query q(record.db, sql.c_str());
  q.bind(1, learnerId);
  if (q.step() != SQLITE_ROW) return false;
  // Values the options column cannot hold never reach it: no set-up then.
  SeriesSetup read;
  if (!readSetupColumns(q, 0, read).empty()) return false;
  setup = read;
  if (setup.selection.empty()) setup.selection = recordSelectionOfReadings(record, learnerId);
  return true;
}

bool recordSetSeriesAids(Record& record, long long seriesId, const SeriesSetup& setup) {
  if (!recordWritable(record)) return false;
  Query q(record.db, "UPDATE series SET letter_spacing = ?1, syllable_colours = ?2, item_font = ?3 WHERE id = ?4");
  q.bind(1, setup.letterSpacing);
  q.bind(2, setup.syllableColours ? 1 : 0);
  q.bind(3, setup.itemFont);
  q.bind(4, seriesId);
  if (q.step() != SQLITE_DONE) {
    keepError(record);
    return false;
  }
  return sqlite3_changes(record.db) == 1;
}
