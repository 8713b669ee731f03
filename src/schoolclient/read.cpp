// Starting a school-wide read, taking its lines as they come, and ending it.
#include "schoolclient/read.h"

#include <cstdlib>

#include "record/record.h"
#include "schoolclient/copies.h"

// Ending first stops any earlier child and removes its copy, then resets every field; that is why
// kind and started are set after it.
bool schoolReadStart(SchoolRead& read, SchoolReadKind kind, const std::string& recordPath) {
  schoolReadEnd(read);
  read.kind = kind;
  read.started = std::chrono::steady_clock::now();
  std::vector<std::string> args{"--record", recordPath};
  if (kind == READ_LEARNERS) {
    args.push_back("school-learners");
  } else {
    // Only the copy read gets a file path. schoolReadPoll later accepts a "ready" line only when
    // it names this same path.
    read.copyPath = schoolCopyPath(recordPath);
    args.insert(args.end(), {"school-copy", read.copyPath});
  }
  std::string why;
  if (!childStart(read.child, args, CHILD_OUTPUT_ONLY, why)) {
    read.state = READ_FAILED;
    read.failure = "pimaflo-record ne démarre pas : " + why;
    read.source = "ce poste seulement";
    return false;
  }
  read.state = READ_WAITING;
  return true;
}

// A "failed" line only records the reason. The state becomes READ_FAILED when the child has ended
// without "end" or a matching "ready". Every line taken, known or not, counts as a change.
bool schoolReadPoll(SchoolRead& read) {
  if (read.state != READ_WAITING) return false;
  bool changed = false;
  std::vector<std::string> line;
  while (childTake(read.child, line)) {
    changed = true;
    const std::string& kind = line[0];
    if (kind == "learner" && line.size() >= 4)
      read.learners.push_back({line[1], std::atoi(line[2].c_str()), line[3]});
    else if (kind == "source" && line.size() >= 2)
      read.source = line[1];
    else if (kind == "skipped" && line.size() >= 2)
      read.skipped.push_back(line[1]);
    else if (kind == "failed" && line.size() >= 3)
      read.failure = line[2];
    else if (kind == "end" || (kind == "ready" && line.size() >= 2 && line[1] == read.copyPath))
      read.state = READ_DONE;
  }
  if (read.state == READ_WAITING && childDone(read.child)) {
    // Ended without its last line: a failure said, or a child that stopped.
    read.state = READ_FAILED;
    if (read.failure.empty()) read.failure = "pimaflo-record s'est arrêté avant la fin de la lecture";
    if (read.source.empty()) read.source = "ce poste seulement";
    changed = true;
  }
  // Rows that came before a failure are dropped, so a window never shows a partial list.
  if (read.state == READ_FAILED) read.learners.clear();
  return changed;
}

bool schoolReadSlow(const SchoolRead& read) {
  return read.state == READ_WAITING &&
         std::chrono::steady_clock::now() - read.started >= std::chrono::milliseconds(schoolSlowMs);
}

void schoolReadWait(SchoolRead& read, int timeoutMs) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // Polling before the first wait lets a read that is already over return at once.
  schoolReadPoll(read);
  while (read.state == READ_WAITING) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    childWait(read.child, (int)left.count());
    schoolReadPoll(read);
  }
}

// A child still at work is stopped; a finished one is only released. The reset leaves state
// READ_NONE, so schoolViewAsk would start the read again.
void schoolReadEnd(SchoolRead& read) {
  if (read.state == READ_WAITING) childStop(read.child);
  else childRelease(read.child);
  schoolRemoveCopy(read.copyPath);
  read = SchoolRead{};
}

bool schoolAddLearners(SchoolRead& read, Record& local) {
  if (read.state != READ_DONE || read.applied) return false;
  // The read is marked applied even when the record cannot be written, so the same read is never
  // applied twice.
  read.applied = true;
  if (!recordWritable(local)) return false;
  bool added = false;
  for (const SchoolLearner& l : read.learners)
    if (!recordFindLearner(local, l.name)) added = recordAddLearner(local, l.name) != 0 || added;
  return added;
}

void schoolViewAsk(SchoolView& view) {
  // It starts only from READ_NONE, so calling it at every frame starts the child once.
  if (view.read && view.read->state == READ_NONE) schoolReadStart(*view.read, view.kind, view.recordPath);
}
