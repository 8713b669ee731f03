// The learner record at scale: makes a large record, times item writes and the
// progress window's reads of one learner.
//   record_bench make FILE [LEARNERS SERIES ITEMS]
//   record_bench write FILE        (median and slowest of 2,000 item writes, one statement each)
//   record_bench open FILE         (a learner's figures, grapheme table and series list)
//   record_bench check FILE        (the page walk every opening runs, against SQLite's quick_check)
//   record_bench queue FILE        (the program thread's cost of an item change through the writer's
//                                   queue, and the time until the record holds it all)
//   record_bench write-held FILE   (a series' start and an item written at once on a held record)
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "record/record.h"
#include "record/recover.h"

namespace {

double nowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// This process's CPU time: on a machine shared with other work, wall time
// also counts the waits for a core.
double cpuMs() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

const char* const words[] = {"chat", "loup", "rat", "chou", "lune", "moulin", "train", "bateau", "fleur",
                             "soleil", "oiseau", "gant", "pato", "chori", "lirabe", "moufin", "tigre", "plume",
                             "grenouille", "champignon"};

int make(const std::string& path, int learners, int seriesEach, int itemsEach) {
  Record r;
  if (recordOpen(r, path) != RECORD_CREATED) {
    std::fprintf(stderr, "%s exists or cannot be made\n", path.c_str());
    return 1;
  }
  // A bulk load: SQLite's own checkpoints every 1,000 pages rather than the
  // program's one per series (its fsync made the load ten times slower).
  sqlite3_exec(r.db, "PRAGMA wal_autocheckpoint = 1000", nullptr, nullptr, nullptr);
  std::mt19937 random(1);
  double start = nowMs();
  for (int l = 0; l < learners; l++) {
    long long learner = recordAddLearner(r, "Élève " + std::to_string(l + 1));
    for (int s = 0; s < seriesEach; s++) {
      SeriesSetup setup;
      setup.mode = (int)(random() % 8);
      setup.exposureMs = 1500;
      setup.fromList = s % 3 == 0;
      setup.listName = setup.fromList ? "liste" + std::to_string(s % 5) + ".txt" : "";
      sqlite3_exec(r.db, "BEGIN", nullptr, nullptr, nullptr);
      long long series = recordBeginSeries(r, learner, setup);
      for (int i = 1; i <= itemsEach; i++) {
        RecordItem item;
        item.number = i;
        item.text = words[random() % std::size(words)];
        item.readingMs = 400 + (int)(random() % 4000);
        item.correct = random() % 4 != 0;
        item.shownMs = 1500;
        recordWriteItem(r, series, item);
      }
      recordFinishSeries(r, series, SeriesResults{itemsEach, 0, 0, 0});
      sqlite3_exec(r.db, "COMMIT", nullptr, nullptr, nullptr);
    }
  }
  recordClose(r);
  std::printf("made %d learners x %d series x %d items in %.1f s\n", learners, seriesEach, itemsEach,
              (nowMs() - start) / 1000);
  return 0;
}

void report(const char* what, std::vector<double>& ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%s: median %.3f ms, 90th %.3f ms, slowest %.3f ms (%zu runs)\n", what, ms[ms.size() / 2],
              ms[ms.size() * 9 / 10], ms.back(), ms.size());
}

int write(const std::string& path) {
  Record r;
  recordOpen(r, path);
  long long series = recordBeginSeries(r, recordLearnerNamed(r, "Banc d'essai"), SeriesSetup{});
  std::vector<double> ms;
  for (int i = 1; i <= 2000; i++) {
    RecordItem item{i, words[i % std::size(words)], "", 1000 + i, i % 3 != 0, 0, 0, 1500};
    double t = nowMs();
    if (!recordWriteItem(r, series, item)) return 1;
    ms.push_back(nowMs() - t);
  }
  report("item write (autocommit, WAL, synchronous NORMAL)", ms);
  recordDeleteLearner(r, recordFindLearner(r, "Banc d'essai"));
  recordClose(r);
  return 0;
}

int open(const std::string& path) {
  Record r;
  double t0 = nowMs();
  if (recordOpen(r, path) != RECORD_OPENED) return 1;
  std::printf("opening the record: %.1f ms\n", nowMs() - t0);
  std::vector<Learner> learners = recordLearners(r);
  std::vector<double> all, figures, graphemes, series;
  for (size_t i = 0; i < learners.size(); i += 5) {
    long long id = learners[i].id;
    double a = nowMs();
    std::vector<SeriesPoint> p = recordSeriesFigures(r, id);
    double b = nowMs();
    std::vector<GraphemeRow> g = recordGraphemeTable(r, id);
    double c = nowMs();
    std::vector<RecordSeries> s = recordSeriesOf(r, id);
    double d = nowMs();
    figures.push_back(b - a);
    graphemes.push_back(c - b);
    series.push_back(d - c);
    all.push_back(d - a);
    if (p.empty() || g.empty() || s.empty()) return 1;
  }
  report("a learner's series figures", figures);
  report("a learner's grapheme table", graphemes);
  report("a learner's series list", series);
  report("opening a learner in the progress window (all three)", all);
  recordClose(r);
  return 0;
}

// The opening's look for damage, ten times, and SQLite's quick_check three
// times for comparison, on a connection of their own (the file warm in the page cache).
int check(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return 1;
  std::vector<double> walk, walkCpu, quick, quickCpu;
  for (int i = 0; i < 10; i++) {
    double t = nowMs(), c = cpuMs();
    if (!recordPagesSound(db)) return 1;
    walk.push_back(nowMs() - t);
    walkCpu.push_back(cpuMs() - c);
  }
  for (int i = 0; i < 3; i++) {
    double t = nowMs(), c = cpuMs();
    sqlite3_exec(db, "PRAGMA quick_check", nullptr, nullptr, nullptr);
    quick.push_back(nowMs() - t);
    quickCpu.push_back(cpuMs() - c);
  }
  report("the opening's page walk, wall", walk);
  report("the opening's page walk, CPU", walkCpu);
  report("PRAGMA quick_check, wall", quick);
  report("PRAGMA quick_check, CPU", quickCpu);
  sqlite3_close(db);
  return 0;
}

// As the program does: a series queued, one item every few milliseconds (far
// more often than a reader turns them), each queue call timed on this thread.
int queue(const std::string& path) {
  Record r;
  if (recordOpen(r, path) == RECORD_NOT_KEPT) return 1;
  RecordQueue q;
  recordQueueStart(q, path);
  std::vector<double> ms;
  double t = nowMs();
  std::string uuid = recordQueueBeginSeries(q, 0, "", SeriesSetup{});
  ms.push_back(nowMs() - t);
  constexpr int items = 2000;
  for (int i = 1; i <= items; i++) {
    RecordItem item{i, words[i % std::size(words)], "", 1000 + i, i % 3 != 0, 0, 0, 1500};
    std::this_thread::sleep_for(std::chrono::microseconds(2500));
    t = nowMs();
    recordQueueItem(q, uuid, item);
    ms.push_back(nowMs() - t);
  }
  t = nowMs();
  recordQueueFinish(q, uuid, SeriesResults{items, 0, 0, 0});
  ms.push_back(nowMs() - t);
  double last = nowMs();
  bool busy = recordQueueFault(q) == FAULT_BUSY;
  report(busy ? "item change, record held by another program (queue call)" : "item change, record free (queue call)", ms);
  if (!recordQueueWaitWritten(q, 120000)) return 1;
  std::printf("  all %d items in the record %.0f ms after the last one was queued%s\n", items, nowMs() - last,
              recordJournalWaiting(path) ? " (journal still there)" : "");
  recordQueueStop(q, 1000);
  long long id = recordSeriesIdOf(r, uuid);
  if ((int)recordItemsOf(r, id).size() != items) return 1;
  recordDeleteLearner(r, recordUnnamedLearner(r));
  recordClose(r);
  return 0;
}

// The same on a held record, written at once on the calling thread: a series'
// start and one item, each waiting out the busy timeout.
int writeHeld(const std::string& path) {
  Record r;
  if (recordOpen(r, path) == RECORD_NOT_KEPT) return 1;
  double t = nowMs();
  long long series = recordBeginSeries(r, 0, SeriesSetup{});
  std::printf("series start written at once, record held: %.0f ms, %s\n", nowMs() - t, series ? "written" : "lost");
  t = nowMs();
  bool written = recordWriteItem(r, 1, RecordItem{999, "chat", "", 1000, true, 0, 0, 1500});
  std::printf("item written at once, record held: %.0f ms, %s\n", nowMs() - t, written ? "written" : "lost");
  recordClose(r);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: record_bench make|write|open|check|queue|write-held FILE\n");
    return 2;
  }
  std::string command = argv[1];
  if (command == "make")
    return make(argv[2], argc > 3 ? std::atoi(argv[3]) : 50, argc > 4 ? std::atoi(argv[4]) : 1000,
                argc > 5 ? std::atoi(argv[5]) : 20);
  if (command == "write") return write(argv[2]);
  if (command == "open") return open(argv[2]);
  if (command == "check") return check(argv[2]);
  if (command == "queue") return queue(argv[2]);
  if (command == "write-held") return writeHeld(argv[2]);
  return 2;
}
