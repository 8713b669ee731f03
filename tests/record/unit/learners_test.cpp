// Learners: series moved, deletion that leaves nothing behind, the one chosen last.
#include <gtest/gtest.h>

#include "fixture.h"

namespace {

TEST(RecordLearners, ASeriesWithNoLearnerGoesToSansNomAndCanBeMoved) {
  TempFolder dir;
  Record r;
  recordOpen(r, dir.file("suivi.sqlite"));
  long long series = addSeries(r, 0, 1, "logatomes", "pato:1000:1");
  long long unnamed = recordFindLearner(r, unnamedLearnerName);
  ASSERT_NE(unnamed, 0);
  EXPECT_EQ(recordSeriesCount(r, unnamed), 1);
  long long lea = recordAddLearner(r, "Léa");
  EXPECT_EQ(recordMoveSeries(r, series, lea), RECORD_OK);
  EXPECT_EQ(recordSeriesCount(r, unnamed), 0);
  EXPECT_EQ(recordSeriesCount(r, lea), 1);
  // Moving the series to a learner id that nothing in this fresh record has, or moving a series id
  // that does not exist, must both report RECORD_NO_SUCH.
  EXPECT_EQ(recordMoveSeries(r, series, 9999), RECORD_NO_SUCH);  // the foreign key holds
  EXPECT_EQ(recordMoveSeries(r, 9999, lea), RECORD_NO_SUCH);
  recordClose(r);
}

TEST(RecordLearners, DeletingALearnerLeavesNoTraceInTheFiles) {
  TempFolder dir;
  std::string path = dir.file("suivi.sqlite");
  Record r;
  recordOpen(r, path);
  long long gone = recordAddLearner(r, "Zéphyrine Quatremains");
  long long kept = recordAddLearner(r, "Léa");
  // Thirty series each of the learner to delete and of the learner kept, so the deleted learner's
  // list name and words fill many rows that the files could still carry after the delete.
  for (int s = 0; s < 30; s++) {
    addSeries(r, gone, 3, "liste-secrète-zzq.txt", "xylographiequz:1500:1|quokkazz:2000:0");
    addSeries(r, kept, 1, "logatomes", "pato:1000:1");
  }
  EXPECT_EQ(recordSeriesCount(r, gone), 30);
  EXPECT_EQ(recordDeleteLearner(r, gone), RECORD_OK);
  EXPECT_EQ(recordFindLearner(r, "Zéphyrine Quatremains"), 0);
  EXPECT_EQ(recordSeriesCount(r, gone), 0);
  // The thirty series left are all the kept learner's; learner 0 asks recordSeriesOf for
  // everyone's.
  EXPECT_EQ(recordSeriesOf(r, 0).size(), 30u);
  EXPECT_TRUE(recordCheck(r).empty());
  // While the program still has it open, and after it closes.
  for (int pass = 0; pass < 2; pass++) {
    // Both the main file and its write-ahead log are searched. The first pass runs while the
    // record is still open and the second after recordClose, so a trace left in either file at
    // either moment fails.
    for (const char* suffix : {"", "-wal"}) {
      std::string bytes = readBytes(path + suffix);
      for (const char* trace : {"Zéphyrine", "liste-secrète-zzq", "xylographiequz", "quokkazz"})
        EXPECT_EQ(bytes.find(trace), std::string::npos) << trace << " in " << suffix << " pass " << pass;
    }
    recordClose(r);
  }
  // The loop has closed the record, so a delete now must report RECORD_UNWRITABLE instead of
  // writing.
  EXPECT_EQ(recordDeleteLearner(r, kept), RECORD_UNWRITABLE);  // closed
}

TEST(RecordLearners, TheLearnerChosenLastIsCurrentAtTheNextStart) {
  TempFolder dir;
  std::string path = dir.file("suivi.sqlite");
  Record r;
  recordOpen(r, path);
  EXPECT_EQ(recordCurrentLearner(r), 0);
  long long lea = recordAddLearner(r, "Léa"), tom = recordAddLearner(r, "Tom");
  EXPECT_TRUE(recordSetCurrentLearner(r, lea));
  EXPECT_TRUE(recordSetCurrentLearner(r, tom));
  recordClose(r);
  recordOpen(r, path);
  EXPECT_EQ(recordCurrentLearner(r), tom);
  // Deleting the learner chosen last sets the current learner back to 0.
  recordDeleteLearner(r, tom);
  EXPECT_EQ(recordCurrentLearner(r), 0);
  recordClose(r);
}

}  // namespace
