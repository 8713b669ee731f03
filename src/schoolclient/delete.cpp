// delete-learner through pimaflo-record: the server first, then this machine, as the tool does it.
#include "schoolclient/delete.h"

#include "schoolclient/child.h"

bool schoolDeleteLearner(const std::string& recordPath, const std::string& name, std::string& said,
                         const std::function<void()>& meanwhile) {
  Child child;
  if (!childStart(child, {"--record", recordPath, "delete-learner", name}, CHILD_ERRORS_AS_LINES, said)) {
    said = "pimaflo-record ne démarre pas : " + said;
    return false;
  }
  std::vector<std::string> line, lines;
  while (!childDone(child)) {
    if (meanwhile) meanwhile();
    childWait(child, 50);
    while (childTake(child, line))
      if (!line[0].empty()) lines.push_back(line[0]);
  }
  bool done = childExitStatus(child) == 0;
  childRelease(child);
  // Done: what was deleted, its last line; refused: why, its first.
  said = lines.empty() ? "" : done ? lines.back() : lines.front();
  // The tool's lines begin with its name; the window says the sentence only.
  const std::string prefix = "pimaflo-record : ";
  if (said.rfind(prefix, 0) == 0) said.erase(0, prefix.size());
  return done;
}
