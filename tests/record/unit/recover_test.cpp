// A record damaged inside (its first page sound, a later one broken): found at
// opening, moved aside, and every readable row saved into a new record.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <tuple>
#include <utility>

#include "fixture.h"
#include "record/schema.h"
#include "record/sql.h"

namespace {

constexpr int seriesCount = 40;
constexpr int itemsPerSeries = 20;

// Items in the order the file keeps them: series id, then number.
using ItemKey = std::pair<long long, int>;
using ItemValue = std::tuple<std::string, std::string, int>;  // series uuid, text, reading time

// Léa and Tom, 40 series of 20 items (several pages of items), Tom chosen last.
void writeRecord(const std::string& path) {
  Record r;
  ASSERT_EQ(recordOpen(r, path), RECORD_CREATED);
  long long lea = recordAddLearner(r, "Léa"), tom = recordAddLearner(r, "Tom");
  for (int s = 0; s < seriesCount; s++) {
    std::string items;
    for (int i = 1; i <= itemsPerSeries; i++)
      items += (i > 1 ? "|" : "") + std::string("patoriche") + std::to_string(s) + "x" + std::to_string(i) + ":" +
               std::to_string(800 + s * 10 + i) + ":" + (i % 3 ? "1" : "0");
    addSeries(r, s % 2 ? tom : lea, 1, "logatomes", items);
  }
  recordSetCurrentLearner(r, tom);
  recordClose(r);
}

std::map<ItemKey, ItemValue> itemsOf(Record& r) {
  std::map<ItemKey, ItemValue> out;
  for (const RecordSeries& s : recordSeriesOf(r, 0))
    for (const RecordItem& item : recordItemsOf(r, s.id)) out[{s.id, item.number}] = {s.uuid, item.text, item.readingMs};
  return out;
}

// The page of the b-tree `tree` (a table or an index) chosen by `which` among
// its pages of that type, in page order: "middle" leaf, or the "first".
long long pageOf(const std::string& path, const std::string& tree, const char* type, bool middle) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  std::vector<long long> pages;
  {
    Query q(db, "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = ?2 ORDER BY pageno");
    q.bind(1, tree);
    q.bind(2, std::string(type));
    while (q.step() == SQLITE_ROW) pages.push_back(q.integer(0));
  }
  sqlite3_close(db);
  if (pages.empty()) return 0;
  return middle ? pages[pages.size() / 2] : pages.front();
}

// Overwrites one whole page with text that no page starts with.
void damagePage(const std::string& path, long long page) {
  constexpr long long pageSize = 4096;  // SQLite's default, which the record keeps
  std::string bytes = readBytes(path);
  ASSERT_GE((long long)bytes.size(), page * pageSize);
  for (long long i = 0; i < pageSize; i++) bytes[(page - 1) * pageSize + i] = "garbage!"[i % 8];
  writeBytes(path, bytes);
}

// Each case breaks one page; the opening finds it and keeps every row that
// does not live on that page.
TEST(RecordRecover, APageDamagedInsideIsFoundAtOpeningAndEveryReadableRowSaved) {
  struct Case {
    const char* name;
    const char* tree;
    const char* pageType;
    bool middle;
    bool itemsLost;        // some items lived on that page
    bool namesLost;        // the learners' names lived on it
  };
  const Case cases[] = {
      {"a leaf of the items", "items", "leaf", true, true, false},
      {"the learners' only page", "learners", "leaf", false, false, true},
      {"a leaf of the index of series by learner", "series_learner", "leaf", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    std::string path = dir.file("suivi.sqlite");
    writeRecord(path);
    Record before;
    ASSERT_TRUE(recordOpenForReading(before, path));
    std::map<ItemKey, ItemValue> original = itemsOf(before);
    recordClose(before);
    ASSERT_EQ(original.size(), size_t(seriesCount * itemsPerSeries));

    long long page = pageOf(path, c.tree, c.pageType, c.middle);
    ASSERT_GT(page, 1);
    damagePage(path, page);
    std::string damaged = readBytes(path);

    Record r;
    ASSERT_EQ(recordOpen(r, path), RECORD_RECOVERED);
    EXPECT_EQ(readBytes(r.movedAsidePath), damaged);
    EXPECT_FALSE(exists(r.movedAsidePath + "-wal") || exists(r.movedAsidePath + "-shm"));
    EXPECT_TRUE(recordWritable(r));
    EXPECT_TRUE(recordCheck(r).empty());

    std::map<ItemKey, ItemValue> saved = itemsOf(r);
    for (const auto& [key, value] : saved) EXPECT_EQ(original[key], value) << key.first << " " << key.second;
    size_t lost = original.size() - saved.size();
    if (c.itemsLost) {
      // One leaf's rows, and they follow each other in key order.
      EXPECT_GT(lost, 0u);
      EXPECT_LT(lost, 4096u / 20);
      std::vector<bool> kept;
      for (const auto& entry : original) kept.push_back(saved.count(entry.first));
      size_t runs = 0;
      for (size_t i = 0; i < kept.size(); i++) runs += !kept[i] && (i == 0 || kept[i - 1]);
      EXPECT_EQ(runs, 1u);
    } else {
      EXPECT_EQ(lost, 0u);
    }

    int holding = 0;
    for (const RecordSeries& s : recordSeriesOf(r, 0)) holding += s.itemRows > 0;
    EXPECT_EQ(r.seriesSaved, holding);
    std::map<long long, int> seriesWithItems;
    for (const auto& entry : saved) seriesWithItems[entry.first.first]++;
    EXPECT_EQ(holding, (int)seriesWithItems.size());
    if (!c.itemsLost) {
      EXPECT_EQ(holding, seriesCount);
    }
    std::string line = recordOpenMessage(RECORD_RECOVERED, r);
    std::string name = r.movedAsidePath.substr(r.movedAsidePath.rfind('/') + 1);
    EXPECT_EQ(line, "Le fichier de suivi était abîmé : il a été mis de côté sous le nom « " + name + " » ; " +
                        std::to_string(r.seriesSaved) + " séries ont été sauvées dans un nouveau suivi.");

    // The learners: by name, or under a stand-in when their names were lost;
    // the one chosen last is still chosen.
    std::vector<Learner> learners = recordLearners(r);
    ASSERT_EQ(learners.size(), 2u);
    if (c.namesLost) {
      EXPECT_NE(recordFindLearner(r, "élève n° 2 (nom perdu)"), 0);
      EXPECT_EQ(recordCurrentLearner(r), recordFindLearner(r, "élève n° 2 (nom perdu)"));
    } else {
      EXPECT_EQ(recordCurrentLearner(r), recordFindLearner(r, "Tom"));
    }
    // Later series are kept again.
    long long next = addSeries(r, recordCurrentLearner(r), 1, "logatomes", "pato:900:1");
    EXPECT_EQ(recordItemsOf(r, next).size(), 1u);
    recordClose(r);
    ASSERT_EQ(recordOpen(r, path), RECORD_OPENED);
    recordClose(r);
  }
}

// A damaged file of an older version: its rows are copied as that version
// kept them, then migrated as any older file is.
TEST(RecordRecover, ADamagedOlderFileIsSavedAndMigrated) {
  TempFolder dir;
  std::string path = dir.file("suivi.sqlite");
  writeVersion1Record(path);
  damagePage(path, pageOf(path, "series_learner", "leaf", false));
  Record r;
  ASSERT_EQ(recordOpen(r, path), RECORD_RECOVERED);
  EXPECT_EQ(queryInteger(r.db, "PRAGMA user_version", -1), recordSchemaVersion);
  std::vector<RecordSeries> series = recordSeriesOf(r, recordFindLearner(r, "Léa"));
  ASSERT_EQ(series.size(), 2u);
  EXPECT_EQ(series[0].uuid, "u-1");
  EXPECT_TRUE(series[1].setup.fromList);  // what version 2's step works out
  EXPECT_EQ(recordItemsOf(r, series[0].id).size(), 2u);
  EXPECT_EQ(r.seriesSaved, 2);
  EXPECT_TRUE(recordCheck(r).empty());
  recordClose(r);
}

// Reading a damaged record says so instead of showing part of it as the whole;
// `check` reads it anyway, and nothing touches the file.
TEST(RecordRecover, ReadingADamagedRecordSaysSoAndChangesNothing) {
  TempFolder dir;
  std::string path = dir.file("suivi.sqlite");
  writeRecord(path);
  damagePage(path, pageOf(path, "items", "leaf", true));
  std::string damaged = readBytes(path);

  Record r;
  EXPECT_FALSE(recordOpenForReading(r, path));
  EXPECT_TRUE(r.damaged);
  EXPECT_EQ(r.db, nullptr);
  ASSERT_TRUE(recordOpenForReading(r, path, true));
  EXPECT_TRUE(r.damaged);
  std::vector<std::string> problems = recordCheck(r);
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(problems[0].rfind("intégrité : ", 0), 0u) << problems[0];
  EXPECT_FALSE(recordRecover(r));  // only read: nothing is moved
  recordClose(r);
  EXPECT_EQ(readBytes(path), damaged);
}

// What `check --repair` does when the full check finds damage the opening
// let through: the same move aside and copy, from the open record.
TEST(RecordRecover, RecoverOnDemandMovesTheOpenRecordAsideAndKeepsItsRows) {
  TempFolder dir;
  std::string path = dir.file("suivi.sqlite");
  writeRecord(path);
  Record r;
  ASSERT_EQ(recordOpen(r, path), RECORD_OPENED);
  ASSERT_TRUE(recordRecover(r));
  EXPECT_TRUE(exists(r.movedAsidePath));
  EXPECT_EQ(r.seriesSaved, seriesCount);
  EXPECT_EQ(itemsOf(r).size(), size_t(seriesCount * itemsPerSeries));
  EXPECT_NE(recordOpenMessage(RECORD_RECOVERED, r).find("40 séries ont été sauvées"), std::string::npos);
  recordClose(r);
}

}  // namespace
