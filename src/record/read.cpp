// Reading the record back: series of a learner, items of a series, the report's item line.
#include <cstdio>

#include "record/record.h"
#include "record/sql.h"

namespace {

// The columns every series query selects, in seriesFromRow's order.
#define SERIES_COLUMNS                                                                                  \
  "s.id, s.uuid, s.learner_id, l.name, s.started, COALESCE(s.ended, ''), s.look, s.mode, s.exposure_ms," \
  " s.syllables, s.source, s.selection, s.toggles, s.from_list, s.item_count, s.font_size, s.letter_case," \
  " s.list_path, COALESCE(s.items_read, 0), COALESCE(s.correct_count, 0), COALESCE(s.total_reading_ms, 0),"  \
  " COALESCE(s.score, 0), (SELECT count(*) FROM items i WHERE i.series_id = s.id), s.letter_spacing,"        \
  " s.syllable_colours, s.item_font, s.note"

RecordSeries seriesFromRow(const Query& q) {
  RecordSeries s;
  s.id = q.integer(0);
  s.uuid = q.text(1);
  s.learnerId = q.integer(2);
  s.learnerName = q.text(3);
  s.started = q.text(4);
  s.ended = q.text(5);
  s.setup.look = (int)q.integer(6);
  s.setup.mode = (int)q.integer(7);
  s.setup.exposureMs = (int)q.integer(8);
  s.setup.syllables = (int)q.integer(9);
  s.setup.fromList = q.integer(13) != 0;
  s.setup.listName = s.setup.fromList ? q.text(10) : std::string();
  if (!s.setup.fromList && q.text(10) != pseudoWordSource) s.setup.practice = q.text(10);
  s.setup.selection = q.text(11);
  s.setup.toggles = q.text(12);
  s.setup.itemCount = (int)q.integer(14);
  s.setup.fontSize = (int)q.integer(15);
  s.setup.letterCase = (int)q.integer(16);
  s.setup.listPath = q.text(17);
  s.results = {(int)q.integer(18), (int)q.integer(19), (int)q.integer(20), (int)q.integer(21)};
  s.itemRows = (int)q.integer(22);
  s.setup.letterSpacing = (int)q.integer(23);
  s.setup.syllableColours = q.integer(24) != 0;
  s.setup.itemFont = q.text(25);
  s.note = q.text(26);
  return s;
}

}  // namespace

std::vector<RecordSeries> recordSeriesOf(Record& record, long long learnerId, const SeriesFilter& filter) {
  std::vector<RecordSeries> out;
  Query q(record.db, "SELECT " SERIES_COLUMNS " FROM series s JOIN learners l ON l.id = s.learner_id"
                     " WHERE (?1 = 0 OR s.learner_id = ?1) AND (?2 < 0 OR s.mode = ?2) AND (?3 = '' OR s.source = ?3)"
                     " AND (?4 = '' OR s.started >= ?4) AND (?5 = '' OR s.started < ?5) AND " SERIES_HOLDS_ITEMS("s")
                     " ORDER BY s.started, s.id");
  std::string from, to;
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
  Query q(record.db, "SELECT " SERIES_COLUMNS " FROM series s JOIN learners l ON l.id = s.learner_id WHERE s.id = ?1");
  q.bind(1, seriesId);
  return q.step() == SQLITE_ROW ? seriesFromRow(q) : RecordSeries{};
}

std::vector<RecordItem> recordItemsOf(Record& record, long long seriesId) {
  std::vector<RecordItem> out;
  Query q(record.db,
          "SELECT number, text, graphemes, reading_ms, correct, go_backs, replays, shown_ms, error_type, error_note"
          " FROM items"
          " WHERE series_id = ?1 ORDER BY number");
  q.bind(1, seriesId);
  while (q.step() == SQLITE_ROW) {
    RecordItem item;
    item.number = (int)q.integer(0);
    item.text = q.text(1);
    item.graphemes = q.text(2);
    item.readingMs = (int)q.integer(3);
    item.correct = q.integer(4) != 0;
    item.goBacks = (int)q.integer(5);
    item.replays = (int)q.integer(6);
    item.shownMs = q.isNull(7) ? -1 : (int)q.integer(7);
    item.errorType = (int)q.integer(8);
    item.errorNote = q.text(9);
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
  std::snprintf(time, sizeof time, "%d,%03d", item.readingMs / 1000, item.readingMs % 1000);
  return std::to_string(item.number) + " -  " + item.text + " - " + time + " s" + (item.correct ? "" : " X");
}
