// The item source in the learner record: each source is written in the columns
// the record has always had, and a learner's last series gives a source back.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "learner/learner.h"
#include "modes/modes.h"
#include "record/record.h"
#include "record/sql.h"

namespace {

// A fresh folder under the build folder (never /tmp: it holds a record), removed at the end.
struct RecordFolder {
  std::string path;
  RecordFolder() {
    std::string base = std::string(PIMAFLO_BUILD_DIR) + "/test-scratch";
    mkdir(base.c_str(), 0700);
    std::string name = base + "/source-test-XXXXXX";
    path = mkdtemp(name.data());
  }
  ~RecordFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

TEST(SourceInRecord, EachSourceKeepsTheOldColumnsAndComesBack) {
  const struct {
    ItemSource source;
    bool listLoaded;
    const char* column;  // series.source as every earlier version wrote it
    bool fromList;       // series.from_list
    ItemSource back;     // what the learner's next set-up starts from
  } cases[] = {
      {SOURCE_PSEUDO_WORDS, true, "logatomes", false, SOURCE_PSEUDO_WORDS},
      {SOURCE_NONE, false, "logatomes", false, SOURCE_PSEUDO_WORDS},
      {SOURCE_WORD_LIST, true, "mots.txt", true, SOURCE_WORD_LIST},
      {SOURCE_WORD_LIST, false, "logatomes", false, SOURCE_PSEUDO_WORDS},  // ticked, but no list
      {SOURCE_BOTH, true, "mots.txt", true, SOURCE_WORD_LIST},             // a mix is a list series
      {SOURCE_REVIEW, true, "révision", false, SOURCE_PSEUDO_WORDS},
      {SOURCE_ERRORS, true, "erreurs", false, SOURCE_PSEUDO_WORDS},
  };
  RecordFolder folder;
  Record record;
  ASSERT_EQ(recordOpen(record, folder.path + "/suivi.sqlite"), RECORD_CREATED);
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(n) + ": " + c.column);
    long long learnerId = recordAddLearner(record, "élève " + std::to_string(++n));
    ASSERT_NE(learnerId, 0);
    SeriesSetup setup;
    setup.mode = MODE_FLASH;
    setup.exposureMs = 2000;
    putSourceInSetup(c.source, c.listLoaded, setup);
    if (setup.fromList) setup.listName = "mots.txt";
    long long seriesId = recordBeginSeries(record, learnerId, setup);
    RecordItem item;
    item.number = 1;
    item.text = "ba";
    recordWriteItem(record, seriesId, item);

    Query q(record.db, "SELECT source, from_list FROM series WHERE id = ?1");
    q.bind(1, seriesId);
    ASSERT_EQ(q.step(), SQLITE_ROW);
    EXPECT_EQ(q.text(0), c.column);
    EXPECT_EQ(q.integer(1), c.fromList ? 1 : 0);

    SeriesSetup read;
    ASSERT_TRUE(recordLastSetup(record, learnerId, read));
    EXPECT_EQ(recordSourceName(read), c.column);
    EXPECT_EQ(read.practice, setup.practice);
    EXPECT_EQ(sourceOfSetup(read), c.back);
  }
  recordClose(record);
}
