// The record's tables and the migrations from each older version to the current one.
#pragma once
#include <sqlite3.h>

// Marks a SQLite file as a Pimaflo record ("PIMA"); another program's database lacks it.
constexpr int recordApplicationId = 0x50494D41;

// Brings an empty (version 0) or older file up to recordSchemaVersion, one step
// per version, each in its own transaction. False on error (nothing half-done).
bool migrateRecord(sqlite3* db);
// Writes the schema of version 1 only: the oldest file a user may have.
bool createVersion1(sqlite3* db);
