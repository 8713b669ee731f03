// The timed loops' priority: raised where the system allows, given back on
// request, and a refusal said once while nothing changes.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/platform.h"

namespace {

int ownNice() { return getpriority(PRIO_PROCESS, (id_t)syscall(SYS_gettid)); }

bool mayLowerNice() {
  struct rlimit limit;
  return geteuid() == 0 || (getrlimit(RLIMIT_NICE, &limit) == 0 && 20 - (int)limit.rlim_cur < ownNice());
}

TEST(TimingPriority, RaisedWhereAllowedAndGivenBack) {
  if (!mayLowerNice()) GTEST_SKIP() << "this user may not lower a nice value";
  int before = ownNice();
  std::string how;
  ASSERT_TRUE(raiseTimingPriority(how)) << how;
  EXPECT_LT(ownNice(), before);
  EXPECT_EQ(how.rfind("granted: nice ", 0), 0u) << how;
  // Asked again during the same series: still granted, and given back to the first value.
  EXPECT_TRUE(raiseTimingPriority(how)) << how;
  dropTimingPriority();
  EXPECT_EQ(ownNice(), before);
  dropTimingPriority();  // nothing raised: nothing changes
  EXPECT_EQ(ownNice(), before);
}

// A user without RLIMIT_NICE and no RealtimeKit: both asks refused, the nice value
// unchanged, and one line on standard error for the process.
TEST(TimingPriority, RefusedOnceSaidAndNothingChanged) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to become an unprivileged user";
  int err[2];
  ASSERT_EQ(pipe(err), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    struct rlimit none = {0, 0};
    dup2(err[1], 2);
    close(err[0]);
    if (setrlimit(RLIMIT_NICE, &none) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    int before = ownNice();
    std::string how;
    bool first = raiseTimingPriority(how), second = raiseTimingPriority(how);
    dropTimingPriority();
    _exit(!first && !second && ownNice() == before && how.rfind("refused", 0) == 0 ? 0 : 1);
  }
  close(err[1]);
  std::string said;
  char buffer[512];
  for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;) said.append(buffer, (size_t)n);
  close(err[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "could not become an unprivileged user";
  EXPECT_EQ(WEXITSTATUS(status), 0) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("raised priority refused"), std::string::npos) << said;
}

}  // namespace
