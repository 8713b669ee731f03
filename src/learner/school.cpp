// The school server as the program uses it: started after the record, nudged after
// each write, its faults said once on the home screen, stopped at exit.
#include "learner/school.h"

#include <cstdlib>

#include "platform/platform.h"

SchoolState school;

namespace {

// A server that did not answer the sender's last pass is not asked again by a
// window: the person would wait for libpq's time-out for nothing.
bool worthAsking() {
  if (!school.config.usable) return false;
  ServerStatus last = serverSenderStatus(school.sender);
  return last != SERVER_UNREACHABLE && last != SERVER_LOST;
}

}  // namespace

void schoolStart(const std::string& recordPath) {
  school.config = serverConfigFor(recordPath);
  if (school.config.uri.empty()) return;
  serverSenderStart(school.sender, recordPath, school.config);
  // Every way out of the program passes through exit().
  std::atexit(schoolStop);
}

void schoolNudge() { serverSenderNudge(school.sender); }

void schoolTellHome(std::string& homeMessage) {
  std::string line = serverSenderTakeMessage(school.sender);
  if (!line.empty()) {
    diagnostic("server: " + line);
    school.waiting = line;
  }
  if (homeMessage.empty() && !school.waiting.empty()) homeMessage.swap(school.waiting);
}

void schoolStop() { serverSenderStop(school.sender); }

bool schoolOpenRecord(Record& local, Record& snapshot, long long& learnerId, std::string& sourceLine) {
  int pending = 0;
  if (worthAsking()) {
    std::string detail;
    ServerStatus status = serverOpenSnapshot(school.config, local.path, snapshot, pending, detail);
    if (status == SERVER_OK) {
      std::string name;
      for (const Learner& l : recordLearners(local))
        if (l.id == learnerId) name = l.name;
      learnerId = name.empty() ? 0 : recordFindLearner(snapshot, name);
      // A copy: what is changed in it would be lost when the window closes.
      snapshot.readOnly = true;
      sourceLine = serverSourceLine(true, pending);
      return true;
    }
    diagnostic("server: " + serverMessage(status, detail));
  }
  pending = serverPendingSeries(local);
  sourceLine = school.config.uri.empty() ? "" : serverSourceLine(false, pending);
  return false;
}

void schoolAddServerLearners(Record& local) {
  if (!worthAsking() || !recordWritable(local)) return;
  std::vector<std::string> names;
  std::string detail;
  if (serverLearnerNames(school.config, names, detail) != SERVER_OK) {
    diagnostic("server: " + serverMessage(serverSenderStatus(school.sender), detail));
    return;
  }
  for (const std::string& name : names)
    if (!recordFindLearner(local, name)) recordAddLearner(local, name);
}
