// The timing log: one line per presented frame, to document exposure times.
#include "exercise/timinglog.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "exercise/series_state.h"
#include "platform/platform.h"

namespace {
// Lines wait in memory while an item is on screen: a write to the file can block
// for tens of milliseconds (the file system's journal), which a timed loop must
// never do. Room for a few thousand lines, kept from the file's opening on.
constexpr size_t PENDING_CAPACITY = 256 * 1024;

struct TimingLog {
  FILE* file = nullptr;   // the open log, or null when there is none
  bool looked = false;    // the environment has been read
  std::string pending;    // lines not yet written, at most PENDING_CAPACITY bytes
};
TimingLog timingLog;

void writePending() {
  if (timingLog.pending.empty()) return;
  std::fwrite(timingLog.pending.data(), 1, timingLog.pending.size(), timingLog.file);
  std::fflush(timingLog.file);
  timingLog.pending.clear();
}

void writeLine(int clock, int period, const std::string& what) {
  char head[64];
  int n = std::snprintf(head, sizeof head, "%d %d %d %d ", clock, series.itemNumber, period, clock - timingOrigin);
  if (n < 0) return;
  // Only a line that would not fit goes to the file at once; none does in an item.
  if (timingLog.pending.size() + (size_t)n + what.size() + 1 > PENDING_CAPACITY) writePending();
  timingLog.pending.append(head, (size_t)n).append(what).push_back('\n');
}
}  // namespace

int timingOrigin = 0;

bool timingLogOn() {
  if (!timingLog.looked) {
    timingLog.looked = true;
    const char* path = std::getenv("PIMAFLO_TIMING_LOG");
    if (path && *path) timingLog.file = std::fopen(path, "a");
    if (timingLog.file) {
      timingLog.pending.reserve(PENDING_CAPACITY);
      std::atexit(flushTimingLog);
    }
  }
  return timingLog.file != nullptr;
}

void logTiming(int period, const std::string& what) {
  if (timingLogOn()) writeLine(clockMs(), period, what);
}

void logPresent(int period, const std::string& what) {
  if (timingLogOn()) writeLine(presentedAtMs(), period, what);
}

void flushTimingLog() {
  if (timingLog.file) writePending();
}

void logFirstHomeFrame() {
  if (!timingLogOn()) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  long long ms = now.tv_sec * 1000LL + now.tv_nsec / 1000000;
  writeLine(clockMs(), 0, "first home frame, monotonic " + std::to_string(ms));
  flushTimingLog();
}
