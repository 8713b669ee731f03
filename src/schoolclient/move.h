// "Donner à un élève…" in the school-wide copy: the move is made in this machine's
// record, which sends it again, and shown in the copy at once.
#pragma once
#include <functional>
#include <string>

#include "record/record.h"

// Where a change made while the copy is shown goes: the copy itself is lost at close.
struct SnapshotOutbox {
  Record* local = nullptr;        // this machine's record, whose unsent rows the sender sends
  std::function<void()> nudge;    // tells the sender; empty: none running
};
// What giving a series of the copy to a learner did.
enum SnapshotMove {
  SNAPSHOT_MOVED,       // moved here (sent again with its new learner) and in the copy
  SNAPSHOT_ELSEWHERE,   // read on another machine: only that machine's record can move it
  SNAPSHOT_NO_RECORD,   // the local record could not be changed
};
// Gives the copy's series to the learner named (made if missing, names compared
// as the server does) in the local record, which marks it unsent; then nudges the
// sender and makes the same change in the copy.
SnapshotMove serverMoveSnapshotSeries(Record& snapshot, SnapshotOutbox& outbox, long long seriesId,
                                      const std::string& name);
// The line the window shows for a move that did not happen ("" when it did).
std::string serverMoveMessage(SnapshotMove move);
