// Reading the record back: series of a learner, items of a series, the report's item line.
#include <cstdio>

#include "record/columns.h"
#include "record/record.h"
#include "record/sql.h"

namespace {

// The columns every series query selects, in seriesFromRow's order: the keys,
// the items held, then the column list's.
const std::string& seriesColumns() {
  // Built once and kept for the program's life; column 4 counts the item rows the record holds for
  // the series.
  static const std::string columns =
      "s.id, s.uuid, s.learner_id, l.name, (SELECT count(*) FROM items i WHERE i.series_id = s.id)" +
      recordColumnList(SERIES_COLUMN, "s");
  return columns;
}

RecordSeries seriesFromRow(const Query& q) {
  RecordSeries s;
  RecordItem none;
  s.id = q.integer(0);
  s.uuid = q.text(1);
  s.learnerId = q.integer(2);
  s.learnerName = q.text(3);
  s.itemRows = (int)q.integer(4);
  // The list's columns start at index 5, after the five keys; the RecordItem passed alongside is a
  // local that is discarded.
  recordReadColumns(q.stmt, 5, SERIES_COLUMN, s, none);
  return s;
}

const std::string& itemsSql() {
  static const std::string sql =
      "SELECT number" + recordColumnList(ITEM_COLUMN, "items") + " FROM items WHERE series_id = ?1 ORDER BY number";
  return sql;
}

}  // namespace

std::vector<RecordSeries> recordSeriesOf(Record& record, long long learnerId, const SeriesFilter& filter) {
  std::vector<RecordSeries> out;
  // Each filter part switches itself off: learner ?1 = 0, mode ?2 < 0, source ?3 '' and an empty
  // bound take all. The bounds compare as text, which works because kept times sort as time does.
  std::string sql = "SELECT " + seriesColumns() +
                    " FROM series s JOIN learners l ON l.id = s.learner_id"
                    " WHERE (?1 = 0 OR s.learner_id = ?1) AND (?2 < 0 OR s.mode = ?2) AND (?3 = '' OR s.source = ?3)"
                    " AND (?4 = '' OR s.started >= ?4) AND (?5 = '' OR s.started < ?5) AND " SERIES_HOLDS_ITEMS("s")
                    " ORDER BY s.started, s.id";
  Query q(record.db, sql.c_str());
  std::string from, to;
  // A day that is not a date gives no series at all rather than an unfiltered list.
  if (!recordFilterBounds(filter, from, to)) return out;
  q.bind(1, learnerId);
  q.bind(2, (long long)filter.mode);
  q.bind(3, filter.source);
  q.bind(4, from);
  q.bind(5, to);
  while (q.step() == SQLITE_ROW) out.push_back(seriesFromRow(q));
  return out;
}

RecordSeries recordSeriesById(Record& record, long long seriesId) {
  std::string sql = "SELECT " + seriesColumns() + " FROM series s JOIN learners l ON l.id = s.learner_id WHERE s.id = ?1";
  Query q(record.db, sql.c_str());
  q.bind(1, seriesId);
  // When no row has that id, the result is a default series whose id is 0.
  return q.step() == SQLITE_ROW ? seriesFromRow(q) : RecordSeries{};
}

std::vector<RecordItem> recordItemsOf(Record& record, long long seriesId) {
  std::vector<RecordItem> out;
  Query q(record.db, itemsSql().c_str());
  q.bind(1, seriesId);
  while (q.step() == SQLITE_ROW) {
    RecordItem item;
    RecordSeries none;
    // Column 0 is the number; the item columns follow from 1, with a discarded series.
    item.number = (int)q.integer(0);
    recordReadColumns(q.stmt, 1, ITEM_COLUMN, none, item);
    out.push_back(item);
  }
  return out;
}

std::vector<std::string> recordSourcesOf(Record& record, long long learnerId) {
  std::vector<std::string> out;
  Query q(record.db, "SELECT DISTINCT source FROM series WHERE (?1 = 0 OR learner_id = ?1) AND " SERIES_HOLDS_ITEMS("series")
                     " ORDER BY source");
  q.bind(1, learnerId);
  while (q.step() == SQLITE_ROW) out.push_back(q.text(0));
  return out;
}

std::string recordItemLine(const RecordItem& item) {
  char time[32];
  // Seconds, a comma and three zero-padded milliseconds: 1234 ms gives "1,234" and 5 ms gives
  // "0,005".
  std::snprintf(time, sizeof time, "%d,%03d", item.readingMs / 1000, item.readingMs % 1000);
  // Two spaces follow the first dash: item 3 "chat" read wrong gives "3 -  chat - 1,234 s X".
  return std::to_string(item.number) + " -  " + item.text + " - " + time + " s" + (item.correct ? "" : " X");
}
