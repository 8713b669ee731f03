// Opening the record: a new file, migration from version 1, files that are not
// a usable record, a folder that cannot be written, two writers at once.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "fixture.h"
#include "record/schema.h"
#include "record/sql.h"

namespace {

long long pragma(Record& r, const char* sql) { return queryInteger(r.db, sql, -99); }

TEST(RecordOpen, NewRecordIsWalWithForeignKeysAtTheCurrentVersion) {
  TempFolder dir;
  Record r;
  // The two folders under the temporary one do not exist yet, so recordOpen must create the
  // missing parents before it can create the file.
  std::string path = dir.path + "/Documents/Pimaflo/suivi.sqlite";
  ASSERT_EQ(recordOpen(r, path), RECORD_CREATED);
  EXPECT_EQ(pragma(r, "PRAGMA user_version"), recordSchemaVersion);
  EXPECT_EQ(pragma(r, "PRAGMA application_id"), recordApplicationId);
  EXPECT_EQ(pragma(r, "PRAGMA foreign_keys"), 1);
  Query mode(r.db, "PRAGMA journal_mode");
  ASSERT_EQ(mode.step(), SQLITE_ROW);
  EXPECT_EQ(mode.text(0), "wal");
  // A new record gives an empty opening message: there is nothing to tell.
  EXPECT_EQ(recordOpenMessage(RECORD_CREATED, r), "");
  recordClose(r);
  // Reopening the same file must give RECORD_OPENED, so the creation is reported only on the first
  // opening.
  EXPECT_EQ(recordOpen(r, path), RECORD_OPENED);
  recordClose(r);
}

TEST(RecordOpen, MigratesAVersion1File) {
  TempFolder dir;
  std::string path = dir.file("suivi.sqlite");
  // The fixture writes a file in the version 1 layout; the opening must upgrade it in place and
  // report a plain opening, neither a creation nor a file moved aside.
  writeVersion1Record(path);

  Record r;
  ASSERT_EQ(recordOpen(r, path), RECORD_OPENED);
  EXPECT_EQ(pragma(r, "PRAGMA user_version"), recordSchemaVersion);
  std::vector<RecordSeries> series = recordSeriesOf(r, recordFindLearner(r, "Léa"));
  ASSERT_EQ(series.size(), 2u);
  // The first series was drawn from generated items and the second from the list named below, so
  // the migration must set fromList series by series.
  EXPECT_FALSE(series[0].setup.fromList);
  EXPECT_TRUE(series[1].setup.fromList);
  EXPECT_EQ(series[1].setup.listName, "animaux.txt");
  EXPECT_EQ(series[0].setup.itemCount, 2);
  // Series from before the reading aids were shown without any.
  SeriesSetup last;
  // recordLastSetup fills last from the learner's latest series and returns whether there was one.
  ASSERT_TRUE(recordLastSetup(r, recordFindLearner(r, "Léa"), last));
  EXPECT_EQ(last.letterSpacing, 0);
  EXPECT_FALSE(last.syllableColours);
  EXPECT_EQ(last.itemFont, "andika");
  std::vector<RecordItem> items = recordItemsOf(r, series[0].id);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].text, "chori");
  // -1 marks an item written before the shownMs column existed.
  EXPECT_EQ(items[1].shownMs, -1);
  // recordCheck returns the problems it finds; an empty list means the migrated file passes.
  EXPECT_TRUE(recordCheck(r).empty());
  // The migrated file takes the new columns.
  RecordItem item{3, "rato", "", 700, true, 0, 0, 650};
  EXPECT_TRUE(recordWriteItem(r, series[0].id, item));
  EXPECT_EQ(recordItemsOf(r, series[0].id)[2].shownMs, 650);
  recordClose(r);
}

// Each bad file is renamed aside byte for byte, and a new record starts.
TEST(RecordOpen, DamagedOrForeignFilesAreMovedAsideAndANewRecordStarts) {
  // make writes a bad file at the path and returns its exact bytes, for comparison with the copy
  // that is set aside.
  struct Case {
    const char* name;
    std::string (*make)(const std::string& path);
  };
  const Case cases[] = {
      {"garbage", [](const std::string& path) {
         // Starting with 5000 'x' bytes, the file lacks SQLite's header string.
         writeBytes(path, std::string(5000, 'x') + "not a database");
         return readBytes(path);
       }},
      {"truncated record", [](const std::string& path) {
         // A real record with 20 series of three items is built first, so that cutting the file to
         // half its size removes part of what was written.
         Record r;
         recordOpen(r, path);
         long long learner = recordAddLearner(r, "Léa");
         for (int s = 0; s < 20; s++)
           addSeries(r, learner, 1, "logatomes", "patorimacho:1234:1|chapidou:2000:0|lirabeto:1500:1");
         recordClose(r);  // checkpoints the WAL into the file
         std::string bytes = readBytes(path);
         bytes.resize(bytes.size() / 2);
         writeBytes(path, bytes);
         return bytes;
       }},
      {"another program's database", [](const std::string& path) {
         // A valid SQLite database, but with a table of its own and none of the record's: it must
         // be set aside, not adopted.
         sqlite3* db = nullptr;
         sqlite3_open(path.c_str(), &db);
         execConstant(db, "CREATE TABLE contacts(name TEXT); INSERT INTO contacts VALUES ('x');");
         sqlite3_close(db);
         return readBytes(path);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    std::string path = dir.file("suivi.sqlite");
    std::string before = c.make(path);
    Record r;
    ASSERT_EQ(recordOpen(r, path), RECORD_MOVED_ASIDE);
    ASSERT_FALSE(r.movedAsidePath.empty());
    // Only a fixed prefix of the set-aside name is checked.
    EXPECT_NE(r.movedAsidePath.find("suivi-illisible-20"), std::string::npos);
    EXPECT_EQ(readBytes(r.movedAsidePath), before);
    EXPECT_NE(recordOpenMessage(RECORD_MOVED_ASIDE, r).find("mis de côté"), std::string::npos);
    // The fresh record that replaces the bad file must take writes at once; recordAddLearner
    // returns 0 when it cannot write.
    EXPECT_TRUE(recordWritable(r));
    EXPECT_NE(recordAddLearner(r, "Tom"), 0);
    EXPECT_TRUE(recordCheck(r).empty());
    recordClose(r);
    // A second bad file the same second gets its own name: nothing is overwritten.
    std::string first = r.movedAsidePath;
    // The record just created is overwritten with garbage, so the next opening has to set aside a
    // second file.
    writeBytes(path, "garbage again");
    ASSERT_EQ(recordOpen(r, path), RECORD_MOVED_ASIDE);
    EXPECT_NE(r.movedAsidePath, first);
    EXPECT_EQ(readBytes(first), before);
    EXPECT_EQ(readBytes(r.movedAsidePath), "garbage again");
    recordClose(r);
  }
}

TEST(RecordOpen, ANewerRecordIsOnlyRead) {
  TempFolder dir;
  std::string path = dir.file("suivi.sqlite");
  Record r;
  ASSERT_EQ(recordOpen(r, path), RECORD_CREATED);
  long long learner = recordAddLearner(r, "Léa");
  addSeries(r, learner, 1, "logatomes", "pato:1000:1");
  // user_version one above the current schema makes the file look as if a newer program wrote it.
  execConstant(r.db, ("PRAGMA user_version = " + std::to_string(recordSchemaVersion + 1)).c_str());
  recordClose(r);
  // These bytes, taken after closing, are compared at the end: the read-only session must not
  // change the file at all.
  std::string before = readBytes(path);

  ASSERT_EQ(recordOpen(r, path), RECORD_NEWER);
  EXPECT_TRUE(r.readOnly);
  EXPECT_FALSE(recordOpenMessage(RECORD_NEWER, r).empty());
  EXPECT_EQ(recordLearners(r).size(), 1u);  // still readable
  RecordStatus status;
  // The optional status output tells why recordAddLearner returned 0.
  EXPECT_EQ(recordAddLearner(r, "Tom", &status), 0);
  EXPECT_EQ(status, RECORD_UNWRITABLE);
  EXPECT_EQ(recordBeginSeries(r, learner, SeriesSetup{}), 0);
  EXPECT_EQ(recordDeleteLearner(r, learner), RECORD_UNWRITABLE);
  recordClose(r);
  EXPECT_EQ(readBytes(path), before);
}

TEST(RecordOpen, AFolderThatCannotBeWrittenKeepsNothingWithoutFailing) {
  TempFolder dir;
  // A plain file sits where the folder should be, so the folder cannot be made; the second path
  // lies under /proc, where no folder can be made either.
  writeBytes(dir.file("Pimaflo"), "a file where the folder should be");
  for (std::string path : {dir.file("Pimaflo/suivi.sqlite"), std::string("/proc/pimaflo-test/suivi.sqlite")}) {
    SCOPED_TRACE(path);
    Record r;
    ASSERT_EQ(recordOpen(r, path), RECORD_NOT_KEPT);
    // Nothing is open, and every call below must cope with the null connection, returning its
    // empty or failing value.
    EXPECT_EQ(r.db, nullptr);
    EXPECT_NE(recordOpenMessage(RECORD_NOT_KEPT, r).find("pas gardées"), std::string::npos);
    EXPECT_EQ(recordBeginSeries(r, 0, SeriesSetup{}), 0);
    EXPECT_FALSE(recordWriteItem(r, 1, RecordItem{1, "pato", "", 0, false, 0, 0, -1}));
    EXPECT_TRUE(recordLearners(r).empty());
    recordClose(r);
  }
}

TEST(RecordOpen, TwoProgramsWritingAtOnceKeepBothSeries) {
  TempFolder dir;
  std::string path = dir.file("suivi.sqlite");
  Record setupRecord;
  ASSERT_EQ(recordOpen(setupRecord, path), RECORD_CREATED);
  recordClose(setupRecord);
  // 150 items per writer keeps the two threads writing at the same time for a while.
  constexpr int itemsEach = 150;
  // Each thread has its own Record on the same file, so the two compete as separate connections;
  // ok stays true only while every step succeeds, and the && stops further steps after the first
  // failure. recordLearnerNamed must give an id for a name not yet in the record, as neither
  // learner is added beforehand.
  auto writer = [&](const char* learner, bool* ok) {
    Record r;
    *ok = recordOpen(r, path) == RECORD_OPENED;
    long long series = recordBeginSeries(r, recordLearnerNamed(r, learner), SeriesSetup{});
    *ok = *ok && series > 0;
    for (int n = 1; n <= itemsEach && *ok; n++) *ok = recordWriteItem(r, series, RecordItem{n, "pato", "", n, true, 0, 0, -1});
    *ok = *ok && recordFinishSeries(r, series, SeriesResults{itemsEach, itemsEach, 0, 0});
    recordClose(r);
  };
  bool okA = false, okB = false;
  // The flags are passed by pointer so that each thread's result is visible here once it has been
  // joined.
  std::thread a(writer, "Léa", &okA), b(writer, "Tom", &okB);
  a.join();
  b.join();
  EXPECT_TRUE(okA);
  EXPECT_TRUE(okB);
  Record r;
  recordOpen(r, path);
  // Each learner must have exactly one series holding all 150 item rows: neither writer lost rows
  // to the other.
  for (const char* name : {"Léa", "Tom"}) {
    std::vector<RecordSeries> s = recordSeriesOf(r, recordFindLearner(r, name));
    ASSERT_EQ(s.size(), 1u) << name;
    EXPECT_EQ(s[0].itemRows, itemsEach) << name;
  }
  recordClose(r);
}

}  // namespace

namespace {

// A program killed with SIGKILL in the middle of a series: every item it had
// written is in the record, and the record checks clean.
TEST(RecordOpen, KillDuringASeriesLosesNoWrittenItem) {
  TempFolder dir;
  std::string path = dir.file("suivi.sqlite");
  // The child sends each item's number only after recordWriteItem returned true, so every number
  // read here is an item the record accepted.
  int acks[2];
  ASSERT_EQ(pipe(acks), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child writes items without end; _exit leaves at once on a failure, without running the
  // test framework's exit handlers in the child.
  if (child == 0) {
    close(acks[0]);
    Record r;
    recordOpen(r, path);
    long long series = recordBeginSeries(r, recordLearnerNamed(r, "Léa"), SeriesSetup{});
    for (int n = 1;; n++) {
      // readingMs is 1000 + n, so the item at index i must read 1001 + i below.
      if (!recordWriteItem(r, series, RecordItem{n, "patorimo", "", 1000 + n, n % 2 == 0, 0, 0, 1500})) _exit(1);
      if (write(acks[1], &n, sizeof n) != sizeof n) _exit(1);
    }
  }
  // With the parent's write end closed, reads end at end of file once the child is dead.
  close(acks[1]);
  int last = 0, n = 0;
  while (last < 200 && read(acks[0], &n, sizeof n) == sizeof n) last = n;
  kill(child, SIGKILL);
  while (read(acks[0], &n, sizeof n) == sizeof n) last = n;  // items written before the kill landed
  close(acks[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_GE(last, 200);

  Record r;
  ASSERT_EQ(recordOpen(r, path), RECORD_OPENED);
  std::vector<RecordSeries> series = recordSeriesOf(r, recordFindLearner(r, "Léa"));
  ASSERT_EQ(series.size(), 1u);
  std::vector<RecordItem> items = recordItemsOf(r, series[0].id);
  // There may be one more item than acknowledged: written, but killed before its number was sent.
  ASSERT_GE((int)items.size(), last);
  for (int i = 0; i < last; i++) EXPECT_EQ(items[i].readingMs, 1001 + i);
  // The series was never finished, so it has no end time.
  EXPECT_TRUE(series[0].ended.empty());
  EXPECT_EQ(recordCheck(r), std::vector<std::string>{});
  recordClose(r);
}

}  // namespace

namespace {

// A full disk (here: a page limit): the write fails and says so, the series
// goes on without it, and what was kept stays sound.
TEST(RecordOpen, AFullDiskRefusesWritesWithoutDamage) {
  TempFolder dir;
  Record r;
  ASSERT_EQ(recordOpen(r, dir.file("suivi.sqlite")), RECORD_CREATED);
  long long series = recordBeginSeries(r, recordLearnerNamed(r, "Léa"), SeriesSetup{});
  ASSERT_TRUE(recordWriteItem(r, series, RecordItem{1, "pato", "", 900, true, 0, 0, -1}));
  // A cap of 12 pages makes the database refuse to grow, as a full disk would.
  ASSERT_TRUE(execConstant(r.db, "PRAGMA max_page_count = 12"));
  // With 3000-byte texts the cap is reached in a few writes; the loop stops with n at the number
  // of the refused item.
  std::string longText(3000, 'a');
  int n = 2;
  while (n < 200 && recordWriteItem(r, series, RecordItem{n, longText, "", 900, true, 0, 0, -1})) n++;
  ASSERT_LT(n, 200) << "the limit was never reached";
  EXPECT_NE(r.error.find("full"), std::string::npos) << r.error;
  // Items 1 to n-1 were kept, so n-1 rows: the refused write left no partial row behind.
  EXPECT_EQ((int)recordItemsOf(r, series).size(), n - 1);
  EXPECT_EQ(recordCheck(r), std::vector<std::string>{});
  recordClose(r);
}

}  // namespace
