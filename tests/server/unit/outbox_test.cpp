// The outbox in the local record: every change marks its row unsent again, and
// a mark of "sent" holds only for the row as it was read.
#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <functional>

#include "record/sql.h"
#include "server/server.h"

namespace {

struct TempRecord {
  std::string folder;
  Record record;
  TempRecord() {
    gchar* dir = g_dir_make_tmp("pimaflo-outbox-XXXXXX", nullptr);
    folder = dir;
    g_free(dir);
    recordOpen(record, folder + "/suivi.sqlite");
  }
  ~TempRecord() {
    recordClose(record);
    for (const char* f : {"/suivi.sqlite", "/suivi.sqlite-wal", "/suivi.sqlite-shm"}) g_remove((folder + f).c_str());
    g_rmdir(folder.c_str());
  }
};

RecordItem item(int number, int ms) {
  RecordItem i;
  i.number = number;
  i.text = "pato";
  i.readingMs = ms;
  i.correct = true;
  return i;
}

// What the sender does once the server has committed: clear the counters read.
void markAllSent(Record& r) {
  ASSERT_TRUE(execConstant(r.db, "UPDATE series SET unsent = 0; UPDATE items SET unsent = 0"));
}

TEST(ServerOutbox, EveryChangeMakesItsSeriesPendingAgain) {
  TempRecord t;
  Record& r = t.record;
  long long lea = recordLearnerNamed(r, "Léa");
  long long series = recordBeginSeries(r, lea, SeriesSetup{});
  ASSERT_TRUE(recordWriteItem(r, series, item(1, 900)));
  EXPECT_EQ(serverPendingSeries(r), 1);
  markAllSent(r);
  EXPECT_EQ(serverPendingSeries(r), 0);

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  long long tom = recordLearnerNamed(r, "Tom");
  const Change changes[] = {
      {"a new item", [&] { recordWriteItem(r, series, item(2, 800)); }},
      {"an item read again", [&] { recordWriteItem(r, series, item(1, 1200)); }},
      {"the series finished", [&] { recordFinishSeries(r, series, SeriesResults{2, 2, 2000, 10}); }},
      {"the learner renamed", [&] { recordRenameLearner(r, lea, "Léa B"); }},
      {"the series moved", [&] { recordMoveSeries(r, series, tom); }},
  };
  for (const Change& c : changes) {
    c.apply();
    EXPECT_EQ(serverPendingSeries(r), 1) << c.what;
    markAllSent(r);
  }
}

TEST(ServerOutbox, AMarkHoldsOnlyForTheRowAsItWasRead) {
  TempRecord t;
  Record& r = t.record;
  long long series = recordBeginSeries(r, recordLearnerNamed(r, "Léa"), SeriesSetup{});
  ASSERT_TRUE(recordWriteItem(r, series, item(1, 900)));
  long long counter = queryInteger(r.db, "SELECT unsent FROM items", -1);
  // Re-read while the sender was talking to the server.
  ASSERT_TRUE(recordWriteItem(r, series, item(1, 1300)));
  Query mark(r.db, "UPDATE items SET unsent = 0 WHERE series_id = ?1 AND number = 1 AND unsent = ?2");
  mark.bind(1, series);
  mark.bind(2, counter);
  ASSERT_EQ(mark.step(), SQLITE_DONE);
  EXPECT_GT(queryInteger(r.db, "SELECT unsent FROM items", -1), 0);
  EXPECT_EQ(serverPendingSeries(r), 1);
}

TEST(ServerOutbox, NoServerNoThreadAndARefusedAddressIsToldOnce) {
  ServerSender sender;
  serverSenderStart(sender, "/nonexistent/suivi.sqlite", serverConfigOf("postgresql://a:b@c/d", "x"));
  ASSERT_TRUE(sender.shared);
  EXPECT_FALSE(sender.shared->running);
  serverSenderNudge(sender);  // does nothing, does not wait
  EXPECT_NE(serverSenderTakeMessage(sender).find("mot de passe"), std::string::npos);
  EXPECT_EQ(serverSenderTakeMessage(sender), "");
  serverSenderStop(sender);
}

}  // namespace
