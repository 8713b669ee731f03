// Writing a series through the writer thread: a record another program holds,
// the side journal and its merge, a program killed meanwhile, the cause of a failure.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include "fixture.h"
#include "record/sql.h"

namespace {

// 20 items give the totals expectWholeSeries checks: items 3, 6, … 18 are misread, so 20 − 6 = 14
// correct, and 100 × (1 + … + 20) = 21000 ms.
constexpr int itemCount = 20;

// Another program holding a write transaction on the record until release().
// A process of its own, forked while this one has no connection open, as a
// second Pimaflo or a backup tool would be.
struct LockHolder {
  // -1 when no child holds the lock.
  pid_t pid = -1;
  int release = -1;  // closing it ends the transaction
  // Forks a child that opens the file and runs BEGIN IMMEDIATE, taking the write lock, reports 1
  // or 0 on ready, then blocks until release is closed, commits and exits.
  explicit LockHolder(const std::string& path) {
    int ready[2], done[2];
    // If a pipe cannot be made, pid stays -1 and holding() is false.
    if (pipe(ready) != 0 || pipe(done) != 0) return;
    pid = fork();
    if (pid == 0) {
      close(ready[0]);
      close(done[1]);
      sqlite3* db = nullptr;
      // held is 1 only when the opening and BEGIN IMMEDIATE both succeed.
      char held = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                          sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK
                      ? 1 : 0;
      if (write(ready[1], &held, 1) != 1) _exit(1);
      char c;
      // read returns 0 only once every write end of done is closed; the child closed its own copy
      // above, so only the parent's release keeps the lock held.
      while (read(done[0], &c, 1) > 0) {
      }
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
      sqlite3_close(db);
      _exit(0);
    }
    close(ready[1]);
    close(done[0]);
    release = done[1];
    char held = 0;
    // pid becomes -1 unless the child confirmed the lock, so holding() reports only a lock that is
    // actually held.
    if (read(ready[0], &held, 1) != 1 || !held) pid = -1;
    close(ready[0]);
  }
  bool holding() const { return pid > 0; }
  // Closing release lets the child commit and exit, and waitpid reaps it; both fields are reset,
  // so the destructor's call after an explicit stop does nothing.
  void stop() {
    if (release >= 0) close(release);
    release = -1;
    if (pid > 0) waitpid(pid, nullptr, 0);
    pid = -1;
  }
  ~LockHolder() { stop(); }
};

// A record made and closed again, so that no connection of this process is open at a fork.
std::string freshRecord(const TempFolder& dir) {
  std::string path = dir.file("suivi.sqlite");
  Record r;
  // EXPECT, not ASSERT, because gtest's ASSERT macros need a function returning void.
  EXPECT_EQ(recordOpen(r, path), RECORD_CREATED);
  EXPECT_GT(recordAddLearner(r, "Léa"), 0);
  recordClose(r);
  return path;
}

// A 20-item series of Léa's, queued as the program does: item n read in 100 n ms,
// every third one misread.
std::string queueSeries(RecordQueue& queue, long long learnerId) {
  SeriesSetup setup;
  setup.mode = 3;
  setup.itemCount = itemCount;
  // The returned uuid names the series in every later queue call and in the record.
  std::string uuid = recordQueueBeginSeries(queue, learnerId, "Léa", setup);
  SeriesResults results;
  for (int n = 1; n <= itemCount; n++) {
    RecordItem item{n, "pato" + std::to_string(n), "", 100 * n, n % 3 != 0, 0, 0, 1500};
    recordQueueItem(queue, uuid, item);
    results.itemsRead = n;
    results.correctCount += item.correct;
    results.totalReadingMs += item.readingMs;
  }
  results.score = 7;
  recordQueueFinish(queue, uuid, results);
  return uuid;
}

// The series as the record holds it, checked against queueSeries.
void expectWholeSeries(Record& r, const std::string& uuid) {
  // recordSeriesIdOf returns 0 while the uuid has no row in the record.
  long long id = recordSeriesIdOf(r, uuid);
  ASSERT_GT(id, 0);
  RecordSeries s = recordSeriesById(r, id);
  EXPECT_EQ(s.learnerName, "Léa");
  EXPECT_EQ(s.setup.mode, 3);
  EXPECT_FALSE(s.ended.empty());
  EXPECT_EQ(s.results.itemsRead, itemCount);
  EXPECT_EQ(s.results.correctCount, 14);
  EXPECT_EQ(s.results.totalReadingMs, 21000);
  std::vector<RecordItem> items = recordItemsOf(r, id);
  ASSERT_EQ(items.size(), (size_t)itemCount);
  for (int n = 1; n <= itemCount; n++) {
    EXPECT_EQ(items[n - 1].number, n);
    EXPECT_EQ(items[n - 1].text, "pato" + std::to_string(n));
    EXPECT_EQ(items[n - 1].readingMs, 100 * n);
  }
}

long long countOf(Record& r, const char* sql) { return queryInteger(r.db, sql, -1); }

TEST(RecordQueue, ARecordHeldByAnotherProgramGetsEveryReadingOnceReleased) {
  TempFolder dir;
  std::string path = freshRecord(dir);
  // The lock is taken before this process opens the record, so the queue's writer finds the file
  // held from its first try.
  LockHolder other(path);
  ASSERT_TRUE(other.holding());

  Record r;
  ASSERT_EQ(recordOpen(r, path), RECORD_OPENED);
  RecordQueue queue;
  recordQueueStart(queue, path);
  std::string uuid = queueSeries(queue, recordFindLearner(r, "Léa"));
  ASSERT_FALSE(uuid.empty());

  // Held: nothing written, all of it synced in the journal, the cause known.
  ASSERT_TRUE(recordQueueWaitKept(queue, 10000));
  EXPECT_FALSE(recordQueueWaitWritten(queue, 300));
  bool keptAside = false;
  // keptAside reports whether the readings are in the journal, which selects the line
  // recordFaultLine gives.
  EXPECT_EQ(recordQueueFault(queue, &keptAside), FAULT_BUSY);
  EXPECT_TRUE(keptAside);
  EXPECT_EQ(recordSeriesIdOf(r, uuid), 0);
  struct stat st;
  ASSERT_EQ(stat(recordJournalPath(path).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // Released: the writer's next try writes it all and merges the journal away.
  other.stop();
  // Once released, the writer's retry must write everything and empty the journal.
  ASSERT_TRUE(recordQueueWaitWritten(queue, 10000));
  EXPECT_EQ(recordQueueFault(queue), FAULT_NONE);
  EXPECT_FALSE(recordJournalWaiting(path));
  expectWholeSeries(r, uuid);
  // One series only: the retries added no copy of it.
  EXPECT_EQ(countOf(r, "SELECT count(*) FROM series"), 1);
  recordQueueStop(queue, 1000);
  recordClose(r);
}

TEST(RecordQueue, AProgramKilledWhileTheRecordIsHeldLeavesAJournalTheNextOpeningMerges) {
  TempFolder dir;
  std::string path = freshRecord(dir);
  LockHolder other(path);
  ASSERT_TRUE(other.holding());

  // The child sends the uuid, then one byte saying whether the journal was synced, then kills
  // itself so that nothing is finished or merged.
  int told[2];
  ASSERT_EQ(pipe(told), 0);
  pid_t program = fork();
  if (program == 0) {
    close(told[0]);
    RecordQueue queue;
    recordQueueStart(queue, path);
    // Learner id 0 with the name Léa: merging must find the learner by that name, as
    // expectWholeSeries checks learnerName.
    std::string uuid = queueSeries(queue, 0);
    char kept = recordQueueWaitKept(queue, 10000) ? 1 : 0;
    if (write(told[1], uuid.c_str(), uuid.size()) < 0 || write(told[1], &kept, 1) < 0) _exit(1);
    raise(SIGKILL);
  }
  close(told[1]);
  char buffer[128];
  std::string reply;
  ssize_t n;
  while ((n = read(told[0], buffer, sizeof buffer)) > 0) reply.append(buffer, (size_t)n);
  close(told[0]);
  int status = 0;
  waitpid(program, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ASSERT_FALSE(reply.empty());
  ASSERT_EQ(reply.back(), 1) << "the journal was not written before the kill";
  // The last byte is the kept flag; everything before it is the uuid.
  std::string uuid = reply.substr(0, reply.size() - 1);
  // The journal is kept in memory to replay it below.
  std::string journal = readBytes(recordJournalPath(path));
  ASSERT_FALSE(journal.empty());

  // The next start, once the other program let go.
  other.stop();
  Record r;
  ASSERT_EQ(recordOpen(r, path), RECORD_OPENED);
  // journalMerged counts the merged items, 20, which the opening message reports.
  EXPECT_EQ(r.journalMerged, itemCount);
  EXPECT_NE(recordOpenMessage(RECORD_OPENED, r).find("20 lectures qui attendaient"), std::string::npos);
  EXPECT_FALSE(recordJournalWaiting(path));
  expectWholeSeries(r, uuid);
  recordClose(r);

  // The same journal again, and one cut short in its last line: nothing doubles.
  writeBytes(recordJournalPath(path), journal + journal.substr(0, journal.size() / 2));
  ASSERT_EQ(recordOpen(r, path), RECORD_OPENED);
  // At least 20, since replayed lines may be counted even when they change nothing.
  EXPECT_GE(r.journalMerged, itemCount);
  expectWholeSeries(r, uuid);
  EXPECT_EQ(countOf(r, "SELECT count(*) FROM series"), 1);
  EXPECT_EQ(countOf(r, "SELECT count(*) FROM items"), itemCount);
  recordClose(r);
}

TEST(RecordQueue, ALearnerDeletedWhileTheirSeriesWaitsStaysDeleted) {
  TempFolder dir;
  std::string path = freshRecord(dir);
  Record r;
  ASSERT_EQ(recordOpen(r, path), RECORD_OPENED);
  long long tom = recordAddLearner(r, "Tom");
  ASSERT_EQ(recordDeleteLearner(r, tom), RECORD_OK);
  RecordQueue queue;
  recordQueueStart(queue, path);
  // The series carries Tom's deleted id with the name Léa; the writer must not make Tom again nor
  // file it under Léa, so no item row is written anywhere.
  queueSeries(queue, tom);
  ASSERT_TRUE(recordQueueWaitWritten(queue, 10000));
  EXPECT_EQ(recordFindLearner(r, "Tom"), 0);
  EXPECT_EQ(countOf(r, "SELECT count(*) FROM items"), 0);
  recordQueueStop(queue, 1000);
  recordClose(r);
}

TEST(RecordQueue, ALearnerDeletedWhileTheirSeriesWaitsInTheJournalIsNotMadeAgain) {
  TempFolder dir;
  std::string path = freshRecord(dir);
  std::string journal;
  {
    LockHolder other(path);
    ASSERT_TRUE(other.holding());
    RecordQueue queue;
    recordQueueStart(queue, path);
    queueSeries(queue, 0);
    // A second series with no learner id and no name, holding one item.
    std::string unnamed = recordQueueBeginSeries(queue, 0, "", SeriesSetup{});
    recordQueueItem(queue, unnamed, RecordItem{1, "lune", "", 900, true, 0, 0, -1});
    ASSERT_TRUE(recordQueueWaitKept(queue, 10000));
    // Stopped with no wait while the lock is still held, so both series remain only in the
    // journal.
    recordQueueStop(queue, 0);
    journal = readBytes(recordJournalPath(path));
  }
  Record r;
  ASSERT_EQ(recordOpen(r, path), RECORD_OPENED);
  // The same lines again, as another program would have left them since.
  writeBytes(recordJournalPath(path), journal);
  // Found by her name in capitals; deleting her must also strip her lines from the journal.
  ASSERT_EQ(recordDeleteLearner(r, recordFindLearner(r, "LÉA")), RECORD_OK);
  EXPECT_EQ(readBytes(recordJournalPath(path)).find("L\\303\\251a"), std::string::npos);
  // Only the unnamed series is left to merge: one series with its one item, and Léa is not made
  // again.
  EXPECT_EQ(recordMergeJournal(r), 1);
  EXPECT_EQ(recordFindLearner(r, "Léa"), 0);
  EXPECT_EQ(countOf(r, "SELECT count(*) FROM items"), 1);
  EXPECT_FALSE(recordJournalWaiting(path));
  recordClose(r);
}

TEST(RecordQueue, ASeriesRowNeverClaimsReadingsTheRecordLacks) {
  TempFolder dir;
  Record r;
  ASSERT_EQ(recordOpen(r, dir.file("suivi.sqlite")), RECORD_CREATED);
  long long id = recordBeginSeries(r, 0, SeriesSetup{});
  // Items 1 to 7 never arrived.
  for (int n = 8; n <= 20; n++) ASSERT_TRUE(recordWriteItem(r, id, RecordItem{n, "pato", "", 1000, n % 2 == 0, 0, 0, -1}));
  // The totals claimed here (20 read, 20 correct, 40000 ms) must give way to those of the 13 rows
  // present, 13 × 1000 = 13000 ms; only the score, 9, is kept as given.
  ASSERT_TRUE(recordFinishSeries(r, id, SeriesResults{20, 20, 40000, 9}));
  RecordSeries s = recordSeriesById(r, id);
  EXPECT_EQ(s.results.itemsRead, 13);
  EXPECT_EQ(s.results.correctCount, 7);
  EXPECT_EQ(s.results.totalReadingMs, 13000);
  EXPECT_EQ(s.results.score, 9);
  recordClose(r);
}

TEST(RecordFaults, EachCauseHasItsOwnLine) {
  const struct {
    int code, systemErrno;
    RecordFault fault;
  } cases[] = {
      {SQLITE_BUSY, 0, FAULT_BUSY},          {SQLITE_LOCKED, 0, FAULT_BUSY},
      {SQLITE_FULL, 0, FAULT_FULL},          {SQLITE_IOERR_WRITE, ENOSPC, FAULT_FULL},
      {SQLITE_IOERR_WRITE, EFBIG, FAULT_FULL}, {SQLITE_READONLY_DBMOVED, 0, FAULT_READ_ONLY},
      {SQLITE_CANTOPEN, EACCES, FAULT_READ_ONLY}, {SQLITE_IOERR_WRITE, EROFS, FAULT_READ_ONLY},
      {SQLITE_CORRUPT, 0, FAULT_DAMAGED},    {SQLITE_NOTADB, 0, FAULT_DAMAGED},
      {SQLITE_IOERR_FSYNC, EIO, FAULT_OTHER}, {SQLITE_DONE, 0, FAULT_NONE},
  };
  // The fault depends on the SQLite code and, for I/O errors, on the system errno: the same
  // SQLITE_IOERR_WRITE is FULL with ENOSPC or EFBIG and READ_ONLY with EROFS.
  for (const auto& c : cases) EXPECT_EQ(recordFaultOf(c.code, c.systemErrno), c.fault) << c.code << " " << c.systemErrno;

  TempFolder dir;
  std::string path = dir.file("suivi.sqlite");
  std::set<std::string> lines;
  for (RecordFault f : {FAULT_BUSY, FAULT_FULL, FAULT_READ_ONLY, FAULT_DAMAGED, FAULT_OTHER}) {
    // The third argument says whether the readings were kept in the journal; it picks one of the
    // two opening phrases checked here.
    std::string line = recordFaultLine(f, path, false);
    EXPECT_EQ(line.rfind("Les lectures ne sont pas gardées : ", 0), 0u) << line;
    // Each fault must have its own line, so no two causes read alike.
    EXPECT_TRUE(lines.insert(line).second) << line;
    EXPECT_EQ(recordFaultLine(f, path, true).rfind("Les lectures sont gardées à part en attendant : ", 0), 0u);
  }
  // A writable folder: it is the file that refuses.
  EXPECT_EQ(recordFaultLine(FAULT_READ_ONLY, path, false),
            "Les lectures ne sont pas gardées : le fichier de suivi est en lecture seule.");
  // No fault gives an empty line.
  EXPECT_EQ(recordFaultLine(FAULT_NONE, path, false), "");
}

TEST(RecordFaults, AFullDiskIsToldAsSuch) {
  TempFolder dir;
  Record r;
  ASSERT_EQ(recordOpen(r, dir.file("suivi.sqlite")), RECORD_CREATED);
  long long id = recordBeginSeries(r, 0, SeriesSetup{});
  // No page beyond those the file has: as a disk with no room left.
  execConstant(r.db, "PRAGMA max_page_count = 1");
  std::string text(4000, 'a');
  bool written = true;
  // Up to 50 writes of 4000 bytes; the first that needs a new page fails.
  for (int n = 1; n <= 50 && written; n++) written = recordWriteItem(r, id, RecordItem{n, text, "", 1, true, 0, 0, -1});
  ASSERT_FALSE(written);
  EXPECT_EQ(r.fault, FAULT_FULL);
  EXPECT_EQ(recordFaultLine(r.fault, r.path, false), "Les lectures ne sont pas gardées : le disque est plein.");
  recordClose(r);
}

TEST(RecordFaults, AFolderThatRefusesWritingKeepsItsLine) {
  TempFolder dir;
  std::string folder = dir.file("Pimaflo");
  // 0500 lets the owner read and enter the folder, but not create a file in it.
  ASSERT_EQ(mkdir(folder.c_str(), 0500), 0);
  auto refused = [&] {
    Record r;
    return recordOpen(r, folder + "/suivi.sqlite") == RECORD_NOT_KEPT && r.fault == FAULT_READ_ONLY &&
           recordOpenMessage(RECORD_NOT_KEPT, r) ==
               "Les lectures ne sont pas gardées : le dossier Documents/Pimaflo n'accepte pas d'écriture.";
  };
  // The superuser can write into the folder whatever its bits, so the check would not fail for it.
  if (geteuid() != 0) {
    EXPECT_TRUE(refused());
  } else {
    // The superuser writes into any folder: the opening runs as another account.
    pid_t child = fork();
    // The child gives up its group before its user, since after setuid it could no longer change
    // its group; the exit status carries the result.
    if (child == 0) _exit(setgid(65534) == 0 && setuid(65534) == 0 && refused() ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  chmod(folder.c_str(), 0700);
}

}  // namespace
