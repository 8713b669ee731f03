// Shared helpers of the record's tests: a fresh folder, a record in it, a file's bytes.
#include "fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "record/exchange.h"
#include "record/schema.h"
#include "record/sql.h"

// The scratch folder is made once under the build folder, and mkdir failing because it already
// exists is ignored; mkdtemp then replaces the XXXXXX in name with a fresh unique folder.
TempFolder::TempFolder() {
  // Under the build folder, never /tmp: records are kept as a child's would be.
  std::string base = std::string(PIMAFLO_BUILD_DIR) + "/test-scratch";
  mkdir(base.c_str(), 0700);
  std::string name = base + "/record-test-XXXXXX";
  path = mkdtemp(name.data());
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code form of remove_all reports failure through ignored instead of throwing from the
  // destructor.
  std::filesystem::remove_all(path, ignored);
}

// Reads the whole file in binary mode, so CRLF and BOM bytes come back untouched.
std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Truncates first, so the file holds exactly the given bytes afterwards.
void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// Drops what later versions added, recreates the two triggers in their version 4 form, where they
// count a change to the listed columns in unsent, and sets user_version to 4.
bool markAsVersion4(Record& record) {
  // Later versions' tables and columns go, and the triggers are those version 4 had.
  return execConstant(record.db,
                      "DROP TRIGGER series_changed; DROP TRIGGER items_changed; DROP TABLE bands;"
                      " ALTER TABLE items DROP COLUMN error_type; ALTER TABLE items DROP COLUMN error_note;"
                      " ALTER TABLE series DROP COLUMN note;"
                      " CREATE TRIGGER series_changed AFTER UPDATE OF learner_id, ended, items_read, correct_count,"
                      " total_reading_ms, score ON series BEGIN UPDATE series SET unsent = unsent + 1 WHERE id = NEW.id; END;"
                      " CREATE TRIGGER items_changed AFTER UPDATE OF text, reading_ms, correct, go_backs, replays, shown_ms"
                      " ON items BEGIN UPDATE items SET unsent = unsent + 1"
                      " WHERE series_id = NEW.series_id AND number = NEW.number; END;"
                      " DROP INDEX learners_folded; ALTER TABLE learners DROP COLUMN folded;"
                      " DROP INDEX learners_server_uuid; ALTER TABLE learners DROP COLUMN server_uuid;"
                      " PRAGMA user_version = 4");
}

// items is a list of "text:ms:correct" entries split by "|", numbered from 1; the series is
// finished with sums of its items, so "chat:1000:1|rat:3000:0" gives 2 read, 1 correct and 4000
// ms.
long long addSeries(Record& record, long long learnerId, int mode, const std::string& source,
                    const std::string& items) {
  SeriesSetup setup;
  setup.mode = mode;
  setup.exposureMs = 2000;
  // Any source other than pseudoWordSource is treated as a list and becomes the list name.
  setup.fromList = source != pseudoWordSource;
  setup.listName = setup.fromList ? source : "";
  long long series = recordBeginSeries(record, learnerId, setup);
  SeriesResults results;
  std::istringstream in(items);
  std::string entry;
  int number = 0;
  while (std::getline(in, entry, '|')) {
    RecordItem item;
    item.number = ++number;
    // The text runs up to the first colon and the time lies between the first and the last, so
    // "pato:1000:1" gives "pato", 1000 and correct.
    size_t a = entry.find(':'), b = entry.rfind(':');
    item.text = entry.substr(0, a);
    item.readingMs = std::atoi(entry.substr(a + 1, b - a - 1).c_str());
    // Only the exact cell "1" marks an item correct.
    item.correct = entry.substr(b + 1) == "1";
    recordWriteItem(record, series, item);
    results.itemsRead = number;
    results.correctCount += item.correct;
    results.totalReadingMs += item.readingMs;
  }
  recordFinishSeries(record, series, results);
  return series;
}

std::string exportedCsv(Record& record, long long learnerId) {
  char* data = nullptr;
  size_t size = 0;
  // open_memstream fills data and size only once the stream is closed, which is why fclose comes
  // before data is copied; data is then freed here.
  FILE* out = open_memstream(&data, &size);
  long long rows = recordExportCsv(record, learnerId, out);
  fclose(out);
  std::string text(data, size);
  free(data);
  // A negative row count from the export fails the calling test, but the text written so far is
  // still returned.
  EXPECT_GE(rows, 0);
  return text;
}

// Remembers whether TZ was set and its value, sets the given zone, and calls tzset so local-time
// conversions use it at once.
LocalZone::LocalZone(const char* tz) {
  const char* old = getenv("TZ");
  hadOne = old != nullptr;
  if (old) previous = old;
  setenv("TZ", tz, 1);
  tzset();
}

// Puts back the earlier TZ, or removes it if there was none, and calls tzset again so later tests
// see the usual zone.
LocalZone::~LocalZone() {
  if (hadOne)
    setenv("TZ", previous.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

// Builds a version 1 record holding one learner, an ended series with two items and a running
// series with NULL figures and one item, then checks that user_version is 1.
void writeVersion1Record(const std::string& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_TRUE(createVersion1(db));
  ASSERT_TRUE(execConstant(db,
      "INSERT INTO learners VALUES (1, 'Léa', '2026-01-05T10:00:00');"
      "INSERT INTO series(id, uuid, learner_id, started, ended, mode, exposure_ms, syllables, source,"
      " items_read, correct_count, total_reading_ms, score)"
      " VALUES (1, 'u-1', 1, '2026-01-05T10:00:00', '2026-01-05T10:03:00', 1, 2000, 2, 'logatomes', 2, 1, 3000, 1),"
      "        (2, 'u-2', 1, '2026-01-06T10:00:00', NULL, 0, 0, 0, 'animaux.txt', NULL, NULL, NULL, NULL);"
      "INSERT INTO items(series_id, number, text, graphemes, reading_ms, correct)"
      " VALUES (1, 1, 'pato', 'p a t o', 1000, 1), (1, 2, 'chori', 'ch o r i', 2000, 0),"
      "        (2, 1, 'chat', 'ch a t', 900, 1);"));
  EXPECT_EQ(queryInteger(db, "PRAGMA user_version", -1), 1);
  sqlite3_close(db);
}
