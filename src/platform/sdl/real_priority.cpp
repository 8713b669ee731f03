// Raised priority for the timed loops of a series: through SDL (which asks
// RealtimeKit where the system runs it), else as far as the user's own limit goes.
#include <SDL.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/platform.h"

namespace {

struct PriorityState {
  bool raised = false;     // the thread's nice value was changed by raiseTimingPriority
  int niceBefore = 0;      // the value it had, given back on the home screen
  bool refusalSaid = false;  // the refusal has been reported once in this process
};
PriorityState priority;

pid_t threadId() { return (pid_t)syscall(SYS_gettid); }

// The nice value of the calling thread, or false when it cannot be read.
bool threadNice(int& nice) {
  errno = 0;
  nice = getpriority(PRIO_PROCESS, (id_t)threadId());
  return !(nice == -1 && errno != 0);
}

// The lowest nice value the user may set without privilege (RLIMIT_NICE).
int niceFloor() {
  struct rlimit limit;
  if (getrlimit(RLIMIT_NICE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return -20;
  int floor = 20 - (int)limit.rlim_cur;
  return floor < -20 ? -20 : floor;
}

}  // namespace

bool raiseTimingPriority(std::string& how) {
  int before = 0;
  if (!threadNice(before)) {
    how = std::string("refused: ") + std::strerror(errno);
    return false;
  }
  if (!priority.raised) priority.niceBefore = before;
  std::string way = "SDL";
  SDL_ClearError();
  if (SDL_SetThreadPriority(SDL_THREAD_PRIORITY_TIME_CRITICAL) != 0) {
    way = "setpriority";
    int floor = niceFloor();
    if (floor < before) setpriority(PRIO_PROCESS, (id_t)threadId(), floor);
  }
  int now = 0;
  if (threadNice(now) && now < priority.niceBefore) {
    priority.raised = true;
    how = "granted: nice " + std::to_string(now) + " through " + way;
    return true;
  }
  how = "refused: " + std::string(SDL_GetError()[0] ? SDL_GetError() : "no lower nice value allowed");
  if (!priority.refusalSaid) {
    priority.refusalSaid = true;
    std::fprintf(stderr, "pimaflo: raised priority %s; exposure timing runs at normal priority\n", how.c_str());
  }
  return false;
}

void dropTimingPriority() {
  if (!priority.raised) return;
  // Raising one's own nice value needs no privilege.
  setpriority(PRIO_PROCESS, (id_t)threadId(), priority.niceBefore);
  priority.raised = false;
}
