// The timing log keeps an item's lines in memory and writes them once the item
// has left the screen: no write may block a timed loop.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "exercise/timinglog.h"

namespace {
std::string fileText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}
}  // namespace

// The log's file is chosen once per process, from the environment: this test
// sets it before anything else of the process asks.
TEST(TimingLog, LinesWaitForTheFlushThenKeepTheirOrder) {
  std::string path = testing::TempDir() + "timinglog-" + std::to_string(getpid()) + ".log";
  std::remove(path.c_str());
  setenv("PIMAFLO_TIMING_LOG", path.c_str(), 1);
  ASSERT_TRUE(timingLogOn());
  logTiming(0, "start");
  logPresent(0, "whole papa");
  logTiming(0, "end");
  EXPECT_EQ(fileText(path), "");
  flushTimingLog();
  std::istringstream lines(fileText(path));
  std::string line, whats;
  int count = 0;
  while (std::getline(lines, line)) {
    count++;
    // CLOCK ITEM PERIOD SINCE WHAT
    std::istringstream fields(line);
    std::string clock, item, period, since, what;
    fields >> clock >> item >> period >> since;
    std::getline(fields, what);
    EXPECT_EQ(period, "0") << line;
    whats += what + "|";
  }
  EXPECT_EQ(count, 3);
  EXPECT_EQ(whats, " start| whole papa| end|");
  flushTimingLog();  // nothing new: nothing written twice
  std::string after = fileText(path);
  EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 3);
  std::remove(path.c_str());
}
