// The sender: `pimaflo-record sync --follow` as the program's child. It sends what the
// record holds unsent, again at each nudge, and every 30 s after a failed pass.
//
// Its input: one line per nudge ("nudge"); when the input closes, it ends after the
// pass under way. Its output, one line after each pass and before it a fault to tell:
//   pass <TAB> NUDGES <TAB> STATUS <TAB> PENDING    nudges read before the pass began,
//                                                   its ServerStatus, series still unsent
//   message <TAB> TEXT                              a new fault, in French, told once
#pragma once
#include <atomic>
#include <string>

#include "schoolclient/child.h"

// What the program knows of its sender. Nudges come from the record's writer thread.
struct Follower {
  Child child;                           // the running child; no process: no server, or it could not start
  std::atomic<long long> nudges{0};      // nudge lines the child has been given
  std::mutex input;                      // nudges come from the writer thread and from a window's move
  std::mutex lock;                       // guards the fields below
  long long passedNudges = -1;           // NUDGES of the last pass line; -1 before the first
  int status = 0;                        // its STATUS (a ServerStatus)
  int pending = 0;                       // its PENDING
  std::string message;                   // a fault line not yet taken
};

// Starts the child on the record; false (with the reason) when it could not be started.
bool followerStart(Follower& f, const std::string& recordPath, std::string& why);
// Something new is in the record: send it soon. Never blocks; any thread.
void followerNudge(Follower& f);
// A new fault line, once; "" otherwise. Never blocks.
std::string followerTakeMessage(Follower& f);
// The last pass's status and count of unsent series (status 0 before the first). Never blocks.
void followerLast(Follower& f, int& status, int& pending);
// Waits until a pass has run after the last nudge, or the child has ended, up to
// `timeoutMs` (tests, benchmarks, the driver).
void followerWaitIdle(Follower& f, int timeoutMs);
