// The sender child as the program sees it: nudges written, pass lines read, faults told once.
#include "schoolclient/follow.h"

#include <chrono>
#include <cstdlib>

namespace {

// Takes every line the child wrote so far into the follower's fields.
void takeLines(Follower& f) {
  std::vector<std::string> line;
  while (childTake(f.child, line)) {
    std::lock_guard<std::mutex> held(f.lock);
    if (line[0] == "pass" && line.size() >= 4) {
      f.passedNudges = std::atoll(line[1].c_str());
      f.status = std::atoi(line[2].c_str());
      f.pending = std::atoi(line[3].c_str());
    } else if (line[0] == "message" && line.size() >= 2) {
      f.message = line[1];
    }
  }
}

}  // namespace

bool followerStart(Follower& f, const std::string& recordPath, std::string& why) {
  // The record's writer may already be nudging.
  std::lock_guard<std::mutex> held(f.input);
  if (f.child.process) return true;
  return childStart(f.child, {"--record", recordPath, "sync", "--follow"}, CHILD_WITH_INPUT, why);
}

void followerNudge(Follower& f) {
  // A nudge the pipe cannot take now is covered by those still in it.
  std::lock_guard<std::mutex> held(f.input);
  if (childSay(f.child, "nudge")) f.nudges++;
}

std::string followerTakeMessage(Follower& f) {
  takeLines(f);
  std::lock_guard<std::mutex> held(f.lock);
  std::string out;
  out.swap(f.message);
  return out;
}

void followerLast(Follower& f, int& status, int& pending) {
  takeLines(f);
  std::lock_guard<std::mutex> held(f.lock);
  status = f.status;
  pending = f.pending;
}

void followerWaitIdle(Follower& f, int timeoutMs) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    takeLines(f);
    {
      std::lock_guard<std::mutex> held(f.lock);
      if (f.passedNudges >= f.nudges) return;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0 || childDone(f.child)) return;
    childWait(f.child, (int)left.count());
  }
}
