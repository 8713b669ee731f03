// The figures of the progress window: per series (median, share correct, per minute) and per grapheme.
#include <glib.h>

#include <algorithm>
#include <unordered_map>

#include "record/record.h"
#include "record/sql.h"
#include "record/units.h"

namespace {

// The items of the learner's filtered series, series by series.
const char* const filteredItems =
    "SELECT s.id, s.started, s.mode, s.source, i.reading_ms, i.correct, i.graphemes, s.from_list, i.text,"
    " i.error_note FROM series s JOIN items i ON i.series_id = s.id"
    " WHERE s.learner_id = ?1 AND (?2 < 0 OR s.mode = ?2) AND (?3 = '' OR s.source = ?3)"
    " AND (?4 = '' OR s.started >= ?4) AND (?5 = '' OR s.started < ?5) AND (?6 < 0 OR i.error_type = ?6)"
    " ORDER BY s.started, s.id";

// Binds the six parameters of filteredItems in order. A mode or error type below 0, or an empty
// source or bound, turns its condition off.
void bindFilter(Query& q, long long learnerId, const SeriesFilter& filter) {
  // When the days do not parse, from becomes "~", which sorts after any text beginning with a
  // digit, so no series passes s.started >= '~'.
  std::string from, to;
  // Days that are not dates take nothing rather than everything.
  if (!recordFilterBounds(filter, from, to)) from = "~";
  q.bind(1, learnerId);
  q.bind(2, (long long)filter.mode);
  q.bind(3, filter.source);
  q.bind(4, from);
  q.bind(5, to);
  q.bind(6, (long long)filter.errorType);
}

// Used per series or per grapheme: the reading times give the median, and correct counts how many
// of those items were read correctly.
struct Tally {
  std::vector<int> times;
  int correct = 0;
};

// Does nothing on an empty tally, so it can be called before the first series and after the last.
// For example, times 2000 and 3000 ms with one correct give items 2, shareCorrect 0.5,
// correctPerMinute 60000 / 5000 = 12 and a median of 2500.
void closePoint(SeriesPoint& point, Tally& tally, std::vector<SeriesPoint>& out) {
  if (tally.times.empty()) return;
  long long total = 0;
  for (int t : tally.times) total += t;
  point.items = (int)tally.times.size();
  point.shareCorrect = (double)tally.correct / point.items;
  point.correctPerMinute = total > 0 ? tally.correct * 60000.0 / total : 0;
  point.wordsPerMinute = point.countsWords && total > 0 ? point.correctWords * 60000.0 / total : 0;
  point.medianMs = median(tally.times);
  out.push_back(point);
}

}  // namespace

// Reorders the caller's vector. nth_element puts the mid-th smallest value at mid with nothing
// larger before it. For an even count, the lower middle is therefore the largest of the first
// half: {4, 1, 3, 2} gives upper 3 and lower 2, so the result is 2.5.
double median(std::vector<int>& values) {
  if (values.empty()) return 0;
  size_t mid = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + mid, values.end());
  double upper = values[mid];
  if (values.size() % 2) return upper;
  double lower = *std::max_element(values.begin(), values.begin() + mid);
  return (lower + upper) / 2;
}

// A unit in small letters: ASCII directly, anything else through GLib.
void foldUnit(const char* text, int length, std::string& out) {
  out.assign(text, length);
  // A unit that is all ASCII is lowered in place. Any byte at 0x80 or above sends the original
  // bytes to g_utf8_strdown, whose result replaces the partly lowered copy.
  bool ascii = true;
  for (char& c : out) {
    if ((unsigned char)c >= 0x80) ascii = false;
    if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
  }
  if (ascii) return;
  gchar* folded = g_utf8_strdown(text, length);
  out = folded;
  g_free(folded);
}

// Splits on spaces, skips the empty pieces left by repeated spaces, and keeps each folded unit
// once, so an item that holds a unit twice counts once for it.
void distinctUnits(const char* units, int length, std::vector<std::string>& seen) {
  seen.clear();
  std::string unit;
  for (int start = 0; start < length;) {
    int end = start;
    while (end < length && units[end] != ' ') end++;
    if (end > start) {
      foldUnit(units + start, end - start, unit);
      if (std::find(seen.begin(), seen.end(), unit) == seen.end()) seen.push_back(unit);
    }
    start = end + 1;
  }
}

std::vector<SeriesPoint> recordSeriesFigures(Record& record, long long learnerId, const SeriesFilter& filter) {
  std::vector<SeriesPoint> out;
  Query q(record.db, filteredItems);
  bindFilter(q, learnerId, filter);
  SeriesPoint point;
  Tally tally;
  while (q.step() == SQLITE_ROW) {
    // Rows arrive ordered by start time and then series id, so a series' items are consecutive and
    // a change of id closes the previous point.
    if (q.integer(0) != point.seriesId) {
      closePoint(point, tally, out);
      point = SeriesPoint{};
      tally = Tally{};
      point.seriesId = q.integer(0);
      point.started = recordShownTime(q.text(1));
      point.mode = (int)q.integer(2);
      point.source = q.text(3);
      point.countsWords = recordCountsWords(point.mode, q.integer(7) != 0);
    }
    bool correct = q.integer(5) != 0;
    tally.times.push_back((int)q.integer(4));
    tally.correct += correct ? 1 : 0;
    // Word figures are gathered only where recordCountsWords allows it for the mode and from_list;
    // otherwise wordsPerMinute stays 0.
    if (point.countsWords) {
      std::string text = q.text(8);
      point.words += recordWordCount(text);
      point.correctWords += recordCorrectWords(text, correct, q.text(9));
    }
  }
  closePoint(point, tally, out);
  return out;
}

std::vector<GraphemeRow> recordGraphemeTable(Record& record, long long learnerId, const SeriesFilter& filter) {
  std::unordered_map<std::string, Tally> tallies;
  Query q(record.db, filteredItems);
  bindFilter(q, learnerId, filter);
  std::vector<std::string> seen;
  while (q.step() == SQLITE_ROW) {
    int time = (int)q.integer(4);
    bool correct = q.integer(5) != 0;
    const char* units = (const char*)sqlite3_column_text(q.stmt, 6);
    int length = sqlite3_column_bytes(q.stmt, 6);
    distinctUnits(units, length, seen);
    // Each item adds its time and correctness to the tally of every distinct unit it holds, so one
    // item feeds several rows.
    for (const std::string& g : seen) {
      Tally& t = tallies[g];
      t.times.push_back(time);
      t.correct += correct ? 1 : 0;
    }
  }
  std::vector<GraphemeRow> out;
  for (auto& [grapheme, t] : tallies) {
    GraphemeRow row;
    row.grapheme = grapheme;
    row.items = (int)t.times.size();
    row.shareCorrect = (double)t.correct / row.items;
    row.medianMs = median(t.times);
    out.push_back(row);
  }
  // Puts the lowest share correct first; on a tie, the slower median comes first.
  std::stable_sort(out.begin(), out.end(), [](const GraphemeRow& a, const GraphemeRow& b) {
    if (a.shareCorrect != b.shareCorrect) return a.shareCorrect < b.shareCorrect;
    return a.medianMs > b.medianMs;
  });
  return out;
}
