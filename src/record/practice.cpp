// Targeted practice from the record: the grapheme weights of a review series and the last series' misread items.
#include <algorithm>
#include <map>

#include "modes/modes.h"
#include "record/record.h"
#include "record/sql.h"
#include "record/units.h"

namespace {

// The value below which `share` of the values lie, between neighbours as the median is.
double quantile(std::vector<int> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  double at = share * (double)(values.size() - 1);
  size_t below = (size_t)at;
  if (below + 1 >= values.size()) return values.back();
  return values[below] + (at - (double)below) * (values[below + 1] - values[below]);
}

// One grapheme's readings: its misreadings, and its times and correct
// readings in each mode where the reader sets the pace.
struct Tally {
  int items = 0;
  int errors = 0;
  std::map<int, std::vector<int>> timesByMode;
  std::map<int, int> correctByMode;
};

}  // namespace

PracticeWeights practiceWeightsOf(const std::vector<PracticeReading>& readings) {
  PracticeWeights out;
  out.readings = (int)readings.size();
  std::map<std::string, Tally> tallies;
  std::map<int, std::vector<int>> timesByMode;
  std::vector<std::string> seen;
  for (const PracticeReading& r : readings) {
    bool paced = modeReaderSetsPace(r.mode);
    if (paced) timesByMode[r.mode].push_back(r.readingMs);
    if (!r.correct) out.even = false;
    distinctUnits(r.graphemes.data(), (int)r.graphemes.size(), seen);
    for (const std::string& g : seen) {
      Tally& t = tallies[g];
      t.items++;
      t.errors += r.correct ? 0 : 1;
      if (!paced) continue;
      t.timesByMode[r.mode].push_back(r.readingMs);
      t.correctByMode[r.mode] += r.correct ? 1 : 0;
    }
  }
  // Strictly above the third quartile: when every reading takes as long, none is slow.
  std::map<int, double> slowFrom;
  for (auto& [mode, times] : timesByMode) slowFrom[mode] = quantile(times, 0.75);
  for (auto& [grapheme, t] : tallies) {
    GraphemeWeight w;
    w.grapheme = grapheme;
    w.items = t.items;
    // A slow grapheme's correct readings count as half an error each.
    double misread = t.errors;
    for (auto& [mode, times] : t.timesByMode) {
      if (median(times) <= slowFrom[mode]) continue;
      w.slow = true;
      misread += 0.5 * t.correctByMode[mode];
    }
    w.errorRate = misread / w.items;
    w.weight = out.even ? 1.0 : std::max(w.errorRate, practiceFloorWeight);
    out.graphemes.push_back(w);
  }
  std::stable_sort(out.graphemes.begin(), out.graphemes.end(),
                   [](const GraphemeWeight& a, const GraphemeWeight& b) { return a.weight > b.weight; });
  return out;
}

// "Last" series are those written or received last, whatever their dates say.
PracticeWeights recordPracticeWeights(Record& record, long long learnerId) {
  std::vector<PracticeReading> readings;
  Query q(record.db,
          "SELECT i.graphemes, i.reading_ms, i.correct, s.mode FROM items i JOIN series s ON s.id = i.series_id"
          " WHERE i.series_id IN"
          " (SELECT id FROM series WHERE learner_id = ?1 AND " SERIES_HOLDS_ITEMS("series") " ORDER BY id DESC LIMIT ?2)");
  q.bind(1, learnerId);
  q.bind(2, (long long)practiceSeriesCount);
  while (q.step() == SQLITE_ROW)
    readings.push_back(PracticeReading{q.text(0), (int)q.integer(1), q.integer(2) != 0, (int)q.integer(3)});
  return practiceWeightsOf(readings);
}

double practiceWeightOf(const PracticeWeights& weights, const std::string& grapheme) {
  if (weights.even) return 1.0;
  std::string folded;
  foldUnit(grapheme.data(), (int)grapheme.size(), folded);
  for (const GraphemeWeight& w : weights.graphemes)
    if (w.grapheme == folded) return w.weight;
  return practiceFloorWeight;
}

std::vector<std::string> recordLastSeriesErrors(Record& record, long long learnerId) {
  std::vector<std::string> out;
  Query q(record.db,
          "SELECT text FROM items WHERE correct = 0 AND series_id ="
          " (SELECT id FROM series WHERE learner_id = ?1 AND " SERIES_HOLDS_ITEMS("series") " ORDER BY id DESC LIMIT 1)"
          " ORDER BY number");
  q.bind(1, learnerId);
  while (q.step() == SQLITE_ROW) out.push_back(q.text(0));
  return out;
}
