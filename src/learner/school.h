// The school server as the program uses it, through pimaflo-record as a child process:
// the record's unsent rows sent by `sync --follow`, its fault lines for the home screen,
// and the school-wide reads the windows show when they arrive. Nothing here waits for
// the network, and the program never links libpq.
#pragma once
#include <string>

#include "record/record.h"
#include "schoolclient/follow.h"
#include "schoolclient/read.h"

struct SchoolState {
  bool configured = false;    // an address is set (PIMAFLO_RECORD_SERVER or suivi-serveur.txt)
  std::string recordPath;     // the local record, which the children open too
  Follower sender;            // sync --follow; no child without a server
  std::string waiting;        // a fault line the home screen had no room for yet
  SchoolRead learners;        // the learners window's read, kept until its learners are added here
  SchoolRead copy;            // the progress window's school-wide copy, while it is open
};
extern SchoolState school;

// After the record is opened: clears copies an earlier run left, and starts the
// sender when a server is configured.
void schoolStart(const std::string& recordPath);
// An item or a finished series is in the record: send it soon. Never blocks; any thread.
void schoolNudge();
// On the home screen: a new fault line goes into `homeMessage` when that is free;
// learners another machine made, once they arrived, are added to `local`.
void schoolTellHome(std::string& homeMessage, Record& local);
// The last pass's status and unsent series (the driver; waits up to `timeoutMs` for the pass after the last nudge).
void schoolSenderReport(int& status, int& pending, int timeoutMs);
// For the learners window: what it reads the school's learners into (it asks once painted).
SchoolView schoolLearnersView();
// For "Suivi de lecture": what it reads the school-wide copy into (it asks once painted).
SchoolView schoolProgressView();
// Whether an address is set beside `recordPath` or in PIMAFLO_RECORD_SERVER (read, not checked).
bool schoolAddressSet(const std::string& recordPath);
