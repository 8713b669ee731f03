// The school-wide reads a window asks of pimaflo-record (school-learners, school-copy):
// started without waiting, their lines taken when the window or the frame loop looks.
#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "schoolclient/child.h"

// How far a read has come.
enum SchoolReadState {
  READ_NONE,      // never started, or ended and let go of
  READ_WAITING,   // the child is at work
  READ_DONE,      // every row came (the learners), or the copy is ready
  READ_FAILED,    // the server could not be read: `failure` says why, `source` says "ce poste seulement"
};

// What to read.
enum SchoolReadKind {
  READ_LEARNERS,  // each learner with the school's count of series and last series
  READ_COPY,      // the school-wide record, copied beside the local one
};

// A learner as the school's server knows them.
struct SchoolLearner {
  std::string name;
  int series = 0;     // the school's series of theirs
  std::string last;   // the last one's start, as the record keeps times ("" when none)
};

// One read. Its rows stay in the program only as long as a window shows them.
struct SchoolRead {
  Child child;                                     // the child at work
  SchoolReadKind kind = READ_LEARNERS;
  SchoolReadState state = READ_NONE;
  std::chrono::steady_clock::time_point started;   // when it was asked for, for "serveur lent…"
  std::vector<SchoolLearner> learners;             // READ_LEARNERS: the rows so far
  std::string copyPath;                            // READ_COPY: the file asked for, removed at the end
  std::string source;                              // where the figures come from, as the child says it
  std::string failure;                             // READ_FAILED: the child's one line
  std::vector<std::string> skipped;                // server rows left out of the read, one line each
  bool applied = false;                            // the rows were taken into the local record
};

// After this long without the rows, a window says "serveur lent…".
constexpr int schoolSlowMs = 2000;
// The note itself.
constexpr const char* schoolSlowNote = "serveur lent…";

// Ends any read under way and starts a new one. False (and READ_FAILED) when the child cannot start.
bool schoolReadStart(SchoolRead& read, SchoolReadKind kind, const std::string& recordPath);
// Takes the lines the child wrote so far; true when the read changed. Never blocks.
bool schoolReadPoll(SchoolRead& read);
// Still waiting, after schoolSlowMs or more.
bool schoolReadSlow(const SchoolRead& read);
// Waits up to `timeoutMs` for the read to end (the driver, tests).
void schoolReadWait(SchoolRead& read, int timeoutMs);
// Stops a read under way, removes its copy, and forgets its rows.
void schoolReadEnd(SchoolRead& read);

// Adds to `local` the learners the read brought that it lacks, once. True when it did.
struct Record;
bool schoolAddLearners(SchoolRead& read, Record& local);

// What a window is given of the school besides the local record.
struct SchoolView {
  bool configured = false;        // a school server is set
  std::string recordPath;         // the local record's file, for the child
  SchoolReadKind kind = READ_LEARNERS;  // what the window asks for
  SchoolRead* read = nullptr;     // where its answer goes; null without a server
  std::function<void()> nudge;    // tells the sender after a change; empty: none
};
// Starts the view's read, once: a window asks after its first paint, so that
// starting the child never delays the local record's rows.
void schoolViewAsk(SchoolView& view);
