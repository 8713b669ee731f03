// The school server as the program uses it: pimaflo-record started after the record,
// nudged after each write, its faults said once on the home screen; the windows' reads.
#include "learner/school.h"

#include <glib.h>

#include <fstream>

#include "platform/platform.h"
#include "schoolclient/copies.h"
#include "server/server.h"

SchoolState school;

bool schoolAddressSet(const std::string& recordPath) {
  const char* variable = g_getenv(serverConfigVariable);
  if (variable) return std::string(variable).find_first_not_of(" \t\r\n") != std::string::npos;
  std::ifstream in(recordPath.substr(0, recordPath.rfind('/') + 1) + serverConfigFileName);
  std::string line;
  return in && std::getline(in, line) && line.find_first_not_of(" \t\r\n") != std::string::npos;
}

void schoolStart(const std::string& recordPath) {
  school.recordPath = recordPath;
  // A copy a killed run left holds pupils' readings: it goes, server or not.
  schoolRemoveStaleCopies(recordPath);
  school.configured = schoolAddressSet(recordPath);
  if (!school.configured) return;
  // No stop at exit: the kernel closes the sender's input with the program, and the
  // sender ends after its pass under way, whatever way the program ended.
  std::string why;
  if (!followerStart(school.sender, recordPath, why)) {
    school.waiting = "pimaflo-record ne démarre pas (" + why + ") : séries gardées sur ce poste";
    diagnostic("server: " + school.waiting);
  }
}

void schoolNudge() { followerNudge(school.sender); }

void schoolTellHome(std::string& homeMessage, Record& local) {
  std::string line = followerTakeMessage(school.sender);
  if (!line.empty()) {
    diagnostic("server: " + line);
    school.waiting = line;
  }
  if (homeMessage.empty() && !school.waiting.empty()) homeMessage.swap(school.waiting);
  // The learners window may have closed before the school's learners came.
  if (school.learners.state != READ_WAITING) return;
  schoolReadPoll(school.learners);
  if (school.learners.state == READ_WAITING) return;
  schoolAddLearners(school.learners, local);
  schoolReadEnd(school.learners);
}

void schoolSenderReport(int& status, int& pending, int timeoutMs) {
  if (!school.sender.child.process) {
    status = school.configured ? (int)SERVER_FAILED : (int)SERVER_NONE;
    pending = 0;
    return;
  }
  followerWaitIdle(school.sender, timeoutMs);
  followerLast(school.sender, status, pending);
}

namespace {

SchoolView viewOf(SchoolRead& read, SchoolReadKind kind) {
  SchoolView view;
  view.configured = school.configured;
  view.recordPath = school.recordPath;
  view.nudge = schoolNudge;
  if (!school.configured) return view;
  // A read an earlier window left under way is not this window's.
  schoolReadEnd(read);
  view.kind = kind;
  view.read = &read;
  return view;
}

}  // namespace

SchoolView schoolLearnersView() { return viewOf(school.learners, READ_LEARNERS); }

SchoolView schoolProgressView() { return viewOf(school.copy, READ_COPY); }
