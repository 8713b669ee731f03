// pimaflo-record as a child process of the program: started with GSubprocess, its
// standard output read line by line on a thread of its own, so that nothing the
// program's thread does ever waits for the child or for the network behind it.
#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

typedef struct _GSubprocess GSubprocess;

// What the reading thread and the program share; the thread holds it too, so
// that a child let go of leaves the thread nothing freed to touch.
struct ChildShared {
  std::mutex lock;                                // guards the fields below
  std::condition_variable changed;                // a line came, or the output ended
  std::deque<std::vector<std::string>> lines;     // lines read and not yet taken, split into fields
  bool ended = false;                             // the child's output is closed (it ended or was stopped)
};

// One child. Without a process, every call does nothing.
struct Child {
  GSubprocess* process = nullptr;          // null when none was started
  int input = -1;                          // its standard input (non-blocking), -1 when none or closed
  std::shared_ptr<ChildShared> shared;     // with the reading thread
};

// The tool beside the program's executable (PIMAFLO_RECORD_TOOL overrides it, for tests).
std::string childToolPath();
// What the child's standard input and error are.
enum ChildPipes {
  CHILD_OUTPUT_ONLY,      // no input; its errors go to the program's standard error
  CHILD_WITH_INPUT,       // an input the program writes to (childSay)
  CHILD_ERRORS_AS_LINES,  // no input; its errors come as lines among its output
};
// Starts `childToolPath() args...`. False with the reason in `why`.
bool childStart(Child& child, const std::vector<std::string>& args, ChildPipes pipes, std::string& why);
// Once its output has ended: the child's exit status (-1 when it was stopped or not started).
int childExitStatus(Child& child);
// Writes one line to the child's input without ever waiting: false when it could
// not take it now (its pipe is full, or it has ended).
bool childSay(Child& child, const std::string& line);
// The next line read, if any; never waits.
bool childTake(Child& child, std::vector<std::string>& fields);
// Waits up to `timeoutMs` for a line or for the end of the output (tests, the driver).
void childWait(Child& child, int timeoutMs);
// True once the child's output is closed and every line was taken.
bool childDone(Child& child);
// Closes the child's input: a follower ends after its pass under way. Never waits.
void childCloseInput(Child& child);
// Stops the child at once (a read nobody wants any more), then lets go of it.
void childStop(Child& child);
// Lets go of the child without stopping or waiting for it; it ends on its own.
void childRelease(Child& child);
