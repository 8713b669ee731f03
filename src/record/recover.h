// Damage inside a record: found quickly at opening, and every readable row saved from it.
#pragma once
#include <sqlite3.h>

#include <string>

// Reads every page of the record's tables and indexes and checks each one's
// layout: false when one is damaged. Bounded by the file's size, not by its
// rows' contents, so that it can run at every opening (see docs/performance.md).
bool recordPagesSound(sqlite3* db);

// What was copied out of a damaged record.
struct Recovered {
  long long learners = 0;  // learner rows read (a name lost with its page gets a stand-in)
  long long series = 0;    // series rows read
  long long items = 0;     // item rows read
  int seriesSaved = 0;     // series that still hold an item: the count a teacher reads
};

// Copies every row that can still be read from the damaged record at
// `damagedPath` (opened read-only) into `db`, a new empty file: learners,
// series, items and the program's state, each table read in key order and
// stepping over the keys whose pages cannot be read. `db` ends at the damaged
// file's version; migrating it further is the caller's. False when nothing
// could be read (the new file then holds no table, or an empty record).
bool recoverRows(sqlite3* db, const std::string& damagedPath, Recovered& out);
