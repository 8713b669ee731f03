// Loads a word-list file several times: the time of each load, the first one's CPU time and the peak resident memory.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "lists/wordlist.h"

static double cpuMs() {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

static long peakResidentKb() {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s LIST [RUNS]\n", argv[0]);
    return 2;
  }
  // RUNS 0 loads nothing: the process alone, to subtract from a count of instructions.
  int runs = argc > 2 ? std::atoi(argv[2]) : 10;
  if (runs <= 0) return 0;
  long before = peakResidentKb();
  std::vector<double> ms;
  long afterFirst = 0;
  double firstCpu = 0;
  for (int i = 0; i < runs; i++) {
    double cpuStart = cpuMs();
    auto start = std::chrono::steady_clock::now();
    bool loaded = loadWordListFromFile(argv[1]);
    auto end = std::chrono::steady_clock::now();
    if (i == 0) firstCpu = cpuMs() - cpuStart;
    if (!loaded) {
      std::fprintf(stderr, "not loaded: %s\n", argv[1]);
      return 1;
    }
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    if (i == 0) afterFirst = peakResidentKb();
  }
  double first = ms.front();
  std::sort(ms.begin(), ms.end());
  std::printf("%d items | first load %.1f ms (CPU %.1f ms) | all %d loads min %.1f median %.1f max %.1f ms"
              " | peak resident MB: start %.1f, after first load %.1f, after all %.1f\n",
              wordListSize, first, firstCpu, runs, ms.front(), ms[ms.size() / 2], ms.back(),
              before / 1024.0, afterFirst / 1024.0, peakResidentKb() / 1024.0);
  return 0;
}
