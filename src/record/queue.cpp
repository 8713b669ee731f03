// The series writer: its own thread and connection, so that the program's timed
// loop only queues; a failing write is tried again with a growing pause and
// kept meanwhile in the side journal.
#include <glib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "record/pending.h"

struct QueueShared {
  std::mutex lock;
  std::condition_variable wake;     // new writes, or the stop
  std::condition_variable settled;  // a pass ended or the thread did
  std::string path;                 // the record
  void (*onWritten)() = nullptr;    // called on the writer's thread after writes reached the record
  std::deque<PendingWrite> incoming;  // queued by the program, not yet taken by the thread
  bool stopping = false;            // the program ends: journal what is left and leave
  bool running = false;             // the thread has not ended
  bool written = true;              // everything queued is in the record
  bool kept = true;                 // everything queued is in the record or in the journal
  RecordFault fault = FAULT_NONE;   // the latest failure's cause, FAULT_NONE once all is written
  bool journalFailing = false;      // the latest append to the journal failed
};

namespace {

// What the thread holds between passes.
struct Writer {
  Record record;                    // its own connection; closed until the first pass opens it
  std::deque<PendingWrite> pending; // taken from the queue, in order, not yet in the record
  std::map<std::string, PendingWrite> seriesRows;  // each series' first write, by uuid, for the journal
  bool journalDue = true;           // the journal may hold writes: merge it once all is written
  bool journalFailing = false;      // the latest append failed: what waits is only in memory
  int pauseMs = 0;                  // before the next try; 0 while writes succeed
};

// Appends the writes not yet in the journal, each series' row first, so that
// the journal alone rebuilds the series in any record.
bool journalNew(Writer& w, const std::string& path, RecordFault& fault) {
  std::vector<PendingWrite*> lines;
  std::map<std::string, bool> rowFirst;
  for (PendingWrite& p : w.pending) {
    if (p.journaled) continue;
    if (p.kind == PENDING_SERIES) rowFirst[p.uuid] = true;
    auto row = w.seriesRows.find(p.uuid);
    if (!rowFirst[p.uuid] && row != w.seriesRows.end()) lines.push_back(&row->second);
    rowFirst[p.uuid] = true;
    lines.push_back(&p);
  }
  w.journalFailing = !journalAppend(path, lines, fault);
  if (w.journalFailing) return false;
  for (PendingWrite& p : w.pending) p.journaled = true;
  w.journalDue = true;
  return true;
}

// Writes what waits, in order; then merges the journal once nothing else waits.
bool writePending(Writer& w, const std::string& path) {
  if (!w.record.db && !recordOpenSecond(w.record, path, queueBusyTimeoutMs)) return false;
  while (!w.pending.empty()) {
    if (!pendingApply(w.record, w.pending.front())) return false;
    w.pending.pop_front();
  }
  if (w.journalDue) {
    if (recordMergeJournal(w.record) < 0) return false;
    w.journalDue = false;
  }
  return true;
}

void run(std::shared_ptr<QueueShared> shared) {
  QueueShared& s = *shared;
  Writer w;
  std::unique_lock<std::mutex> held(s.lock);
  while (true) {
    for (PendingWrite& p : s.incoming) {
      if (p.kind == PENDING_SERIES) w.seriesRows[p.uuid] = p;
      w.pending.push_back(std::move(p));
    }
    s.incoming.clear();
    bool stopping = s.stopping;
    held.unlock();
    RecordFault fault = FAULT_NONE;
    bool keptAll = true;
    // Once a write has failed, what follows goes to the journal before the record.
    if (w.pauseMs > 0 || stopping) keptAll = journalNew(w, s.path, fault);
    bool anything = !w.pending.empty() || (w.journalDue && recordJournalWaiting(s.path));
    bool written = !stopping && writePending(w, s.path);
    if (written && anything && s.onWritten) s.onWritten();
    if (!written && !stopping) {
      fault = w.record.fault == FAULT_NONE ? FAULT_OTHER : w.record.fault;
      // A first failure: what waits is journaled at once.
      if (w.pauseMs == 0) keptAll = journalNew(w, s.path, fault) && keptAll;
      w.pauseMs = w.pauseMs == 0 ? queueFirstRetryMs : std::min(2 * w.pauseMs, queueLongestRetryMs);
    } else if (written) {
      w.pauseMs = 0;
    }
    held.lock();
    s.fault = written ? FAULT_NONE : fault;
    s.written = written && s.incoming.empty();
    s.kept = (written || keptAll) && s.incoming.empty();
    s.journalFailing = w.journalFailing;
    s.settled.notify_all();
    if (stopping) break;
    auto news = [&] { return s.stopping || !s.incoming.empty(); };
    if (w.pauseMs == 0)
      s.wake.wait(held, news);
    else
      // New writes during the pause are journaled at once; the record is tried again after it.
      s.wake.wait_for(held, std::chrono::milliseconds(w.pauseMs), news);
  }
  held.unlock();
  recordClose(w.record);
  held.lock();
  s.running = false;
  s.settled.notify_all();
}

void queueWrite(RecordQueue& queue, PendingWrite&& write) {
  if (!queue.shared) return;
  QueueShared& s = *queue.shared;
  {
    std::lock_guard<std::mutex> held(s.lock);
    if (s.stopping) return;
    s.incoming.push_back(std::move(write));
    s.written = s.kept = false;
  }
  s.wake.notify_one();
}

bool waitFor(RecordQueue& queue, int timeoutMs, bool QueueShared::*flag) {
  if (!queue.shared) return true;
  QueueShared& s = *queue.shared;
  std::unique_lock<std::mutex> held(s.lock);
  return s.settled.wait_for(held, std::chrono::milliseconds(timeoutMs), [&] { return s.*flag || !s.running; }) &&
         s.*flag;
}

}  // namespace

void recordQueueStart(RecordQueue& queue, const std::string& path, void (*onWritten)()) {
  if (queue.shared) return;
  queue.shared = std::make_shared<QueueShared>();
  queue.shared->path = path;
  queue.shared->onWritten = onWritten;
  queue.shared->running = true;
  // Its first pass merges a journal an earlier run left.
  std::thread(run, queue.shared).detach();
}

bool recordQueueRunning(const RecordQueue& queue) { return queue.shared != nullptr; }

std::string recordQueueBeginSeries(RecordQueue& queue, long long learnerId, const std::string& learnerName,
                                   const SeriesSetup& setup) {
  if (!queue.shared) return "";
  PendingWrite w;
  w.kind = PENDING_SERIES;
  gchar* uuid = g_uuid_string_random();
  w.uuid = uuid;
  g_free(uuid);
  w.time = recordNow();
  w.learnerId = learnerId;
  w.learnerName = learnerName;
  w.setup = setup;
  std::string made = w.uuid;
  queueWrite(queue, std::move(w));
  return made;
}

void recordQueueItem(RecordQueue& queue, const std::string& uuid, const RecordItem& item) {
  PendingWrite w;
  w.kind = PENDING_ITEM;
  w.uuid = uuid;
  w.item = item;
  queueWrite(queue, std::move(w));
}

void recordQueueAids(RecordQueue& queue, const std::string& uuid, const SeriesSetup& setup) {
  PendingWrite w;
  w.kind = PENDING_AIDS;
  w.uuid = uuid;
  w.setup = setup;
  queueWrite(queue, std::move(w));
}

void recordQueueFinish(RecordQueue& queue, const std::string& uuid, const SeriesResults& results) {
  PendingWrite w;
  w.kind = PENDING_FINISH;
  w.uuid = uuid;
  w.time = recordNow();
  w.results = results;
  queueWrite(queue, std::move(w));
}

RecordFault recordQueueFault(RecordQueue& queue, bool* keptAside) {
  if (!queue.shared) return FAULT_NONE;
  std::lock_guard<std::mutex> held(queue.shared->lock);
  if (keptAside) *keptAside = !queue.shared->journalFailing;
  return queue.shared->fault;
}

bool recordQueueWaitWritten(RecordQueue& queue, int timeoutMs) { return waitFor(queue, timeoutMs, &QueueShared::written); }

bool recordQueueWaitKept(RecordQueue& queue, int timeoutMs) { return waitFor(queue, timeoutMs, &QueueShared::kept); }

void recordQueueStop(RecordQueue& queue, int waitMs) {
  if (!queue.shared) return;
  QueueShared& s = *queue.shared;
  {
    std::unique_lock<std::mutex> held(s.lock);
    // A failing record is not waited for once the journal holds everything.
    s.settled.wait_for(held, std::chrono::milliseconds(waitMs),
                       [&] { return s.written || !s.running || (s.fault != FAULT_NONE && s.kept); });
    s.stopping = true;
    s.wake.notify_one();
    // Journaling what is left is one append and one sync.
    s.settled.wait_for(held, std::chrono::milliseconds(queueStopWaitMs), [&] { return !s.running; });
  }
  queue.shared.reset();
}
