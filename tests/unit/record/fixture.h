// Shared helpers of the record's tests: a fresh folder, a record in it, a file's bytes.
#pragma once
#include <string>

#include "record/record.h"

// A new empty folder under /tmp, removed with its files when the test ends.
struct TempFolder {
  std::string path;
  TempFolder();
  ~TempFolder();
  std::string file(const std::string& name) const { return path + "/" + name; }
};

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
bool exists(const std::string& path);

// A series of the learner with these items ("text:ms:1|0" each), finished.
long long addSeries(Record& record, long long learnerId, int mode, const std::string& source,
                    const std::string& items);
