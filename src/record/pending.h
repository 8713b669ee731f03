// A write waiting for the record: what the queue holds and the journal keeps.
#pragma once
#include <string>
#include <vector>

#include "record/record.h"

enum PendingKind { PENDING_SERIES, PENDING_ITEM, PENDING_AIDS, PENDING_FINISH };

struct PendingWrite {
  PendingKind kind = PENDING_ITEM;
  std::string uuid;            // the series it belongs to
  std::string time;            // the start (series) or the end (finish), as kept
  long long learnerId = 0;     // the series' learner in this record (0: by name)
  std::string learnerName;     // the same by name, "" for "sans nom": the journal's key
  SeriesSetup setup;           // the set-up (series) or the aids (aids)
  RecordItem item;             // the item (item)
  SeriesResults results;       // the figures (finish)
  bool journaled = false;      // already in the side journal
};

// Writes one waiting write into the record. False with Record::error and
// Record::fault set; a write for a series the record does not hold (its learner
// deleted since) is done, with nothing written.
bool pendingApply(Record& record, const PendingWrite& write);

// Appends the writes to the record's side journal and syncs it; false if it
// could not be written (`fault` says why).
bool journalAppend(const std::string& recordPath, const std::vector<PendingWrite*>& writes, RecordFault& fault);
