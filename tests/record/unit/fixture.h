// Shared helpers of the record's tests: a fresh folder, a record in it, a file's bytes.
#pragma once
#include <string>

#include "record/record.h"

// A new empty folder under the build folder, removed with its files when the test ends.
struct TempFolder {
  std::string path;
  TempFolder();
  ~TempFolder();
  std::string file(const std::string& name) const { return path + "/" + name; }
};

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
bool exists(const std::string& path);

// A record as the first version wrote it: Léa, a series of pseudo-words with two
// items (u-1) and a series of a list with one (u-2) that never ended.
void writeVersion1Record(const std::string& path);

// Gives an open record the schema version 4 wrote (no folded names) and that
// version's number; the rows stay as they are. False on an SQL error.
bool markAsVersion4(Record& record);

// A series of the learner with these items ("text:ms:1|0" each), finished.
long long addSeries(Record& record, long long learnerId, int mode, const std::string& source,
                    const std::string& items);

// The learner's rows (0: everyone's) as the CSV export writes them.
std::string exportedCsv(Record& record, long long learnerId = 0);

// The local zone of the process for the life of the value (TZ as POSIX spells a
// zone, so that no zone file is needed); the previous one after.
struct LocalZone {
  std::string previous;
  bool hadOne = false;
  explicit LocalZone(const char* tz);
  ~LocalZone();
};
// Paris: UTC+1, and UTC+2 from the last Sunday of March to the last of October.
constexpr const char* parisZone = "CET-1CEST,M3.5.0,M10.5.0/3";
