// Writing a series as it runs: its row at the start, one short statement per item, its figures at the end.
#include <glib.h>

#include <ctime>

#include "record/ranges.h"
#include "record/record.h"
#include "record/sql.h"

std::string recordSourceName(const SeriesSetup& setup) {
  if (!setup.practice.empty()) return setup.practice;
  return setup.fromList ? setup.listName : std::string(pseudoWordSource);
}

long long recordBeginSeries(Record& record, long long learnerId, const SeriesSetup& setup) {
  if (!recordWritable(record)) return 0;
  if (!learnerId) learnerId = recordUnnamedLearner(record);
  if (!learnerId) return 0;
  Query q(record.db,
          "INSERT INTO series(uuid, learner_id, started, look, mode, exposure_ms, syllables, source, selection,"
          " toggles, from_list, item_count, font_size, letter_case, list_path, letter_spacing, syllable_colours,"
          " item_font) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18)");
  gchar* uuid = g_uuid_string_random();
  q.bind(1, std::string(uuid));
  g_free(uuid);
  q.bind(2, learnerId);
  q.bind(3, recordNow());
  q.bind(4, setup.look);
  q.bind(5, setup.mode);
  q.bind(6, setup.exposureMs);
  q.bind(7, setup.syllables);
  q.bind(8, recordSourceName(setup));
  q.bind(9, setup.selection);
  q.bind(10, setup.toggles);
  q.bind(11, setup.fromList ? 1 : 0);
  q.bind(12, setup.itemCount);
  q.bind(13, setup.fontSize);
  q.bind(14, setup.letterCase);
  q.bind(15, setup.listPath);
  q.bind(16, setup.letterSpacing);
  q.bind(17, setup.syllableColours ? 1 : 0);
  q.bind(18, setup.itemFont);
  if (q.step() != SQLITE_DONE) {
    keepError(record);
    return 0;
  }
  return sqlite3_last_insert_rowid(record.db);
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
  if (!recordWritable(record)) return false;
  Query q(record.db,
          "UPDATE series SET ended = ?1, items_read = ?2, correct_count = ?3, total_reading_ms = ?4, score = ?5"
          " WHERE id = ?6");
  q.bind(1, recordNow());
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
