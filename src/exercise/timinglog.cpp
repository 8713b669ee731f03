// The timing log: one line per presented frame, to document exposure times.
#include "exercise/timinglog.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "exercise/series_state.h"
#include "platform/platform.h"

namespace {
FILE* logFile = nullptr;
bool looked = false;
}  // namespace

int timingOrigin = 0;

bool timingLogOn() {
  if (!looked) {
    looked = true;
    const char* path = std::getenv("PIMAFLO_TIMING_LOG");
    if (path && *path) logFile = std::fopen(path, "a");
  }
  return logFile != nullptr;
}

namespace {
void writeLine(int clock, int period, const std::string& what) {
  std::fprintf(logFile, "%d %d %d %d %s\n", clock, series.itemNumber, period, clock - timingOrigin, what.c_str());
  std::fflush(logFile);
}
}  // namespace

void logTiming(int period, const std::string& what) {
  if (timingLogOn()) writeLine(clockMs(), period, what);
}

void logPresent(int period, const std::string& what) {
  if (timingLogOn()) writeLine(presentedAtMs(), period, what);
}

void logFirstHomeFrame() {
  if (!timingLogOn()) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  long long ms = now.tv_sec * 1000LL + now.tv_nsec / 1000000;
  writeLine(clockMs(), 0, "first home frame, monotonic " + std::to_string(ms));
}
