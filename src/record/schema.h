// The record's tables and the migrations from each older version to the current one.
#pragma once
#include <sqlite3.h>

#include <string>
#include <vector>

// Marks a SQLite file as a Pimaflo record ("PIMA"); another program's database lacks it.
constexpr int recordApplicationId = 0x50494D41;

// The first version whose learners carry their folded name (recordFoldName).
constexpr int foldedNamesVersion = 6;

// Brings an empty (version 0) or older file up to recordSchemaVersion, one step
// per version, each in its own transaction. False on error (nothing half-done).
// The names whose spellings a step merged into one learner go into `mergedNames`.
bool migrateRecord(sqlite3* db, std::vector<std::string>& mergedNames);
// The same, stopping at `target` (a file copied from one of that version).
bool migrateRecordTo(sqlite3* db, long long target, std::vector<std::string>& mergedNames);
// Writes the schema of version 1 only: the oldest file a user may have.
bool createVersion1(sqlite3* db);
// Gives every learner its fold and merges the learners whose names fold alike
// into one (the unnamed learner, else the first made), keeping all their series;
// each merged name goes into `merged` ("« Zoé » (3 écritures)"). Runs inside
// the caller's transaction (names.cpp).
bool foldLearnerNames(sqlite3* db, std::vector<std::string>& merged);
