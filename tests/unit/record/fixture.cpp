// Shared helpers of the record's tests: a fresh folder, a record in it, a file's bytes.
#include "fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

// mkdtemp needs a writable buffer: it replaces the XXXXXX in place with a unique name and creates
// the folder.
TempFolder::TempFolder() {
  char name[] = "/tmp/record-test-XXXXXX";
  path = mkdtemp(name);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing when the folder is already gone.
  std::filesystem::remove_all(path, ignored);
}

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  // Binary mode and a whole-buffer copy return the bytes exactly as stored.
  out << in.rdbuf();
  return out.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
  // Truncation keeps a shorter write from leaving the old file's tail behind.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool exists(const std::string& path) {
  struct stat st;
  // stat succeeds for any entry at the path, a file or a folder.
  return stat(path.c_str(), &st) == 0;
}

long long addSeries(Record& record, long long learnerId, int mode, const std::string& source,
                    const std::string& items) {
  SeriesSetup setup;
  setup.mode = mode;
  setup.exposureMs = 2000;
  // The pseudo-word source means no list, so the list name stays empty.
  setup.fromList = source != pseudoWordSource;
  setup.listName = setup.fromList ? source : "";
  long long series = recordBeginSeries(record, learnerId, setup);
  SeriesResults results;
  std::istringstream in(items);
  std::string entry;
  int number = 0;
  while (std::getline(in, entry, '|')) {
    RecordItem item;
    item.number = ++number;
    // With a the first colon and b the last, "lune:45:1" gives text "lune", 45 ms and correct.
    size_t a = entry.find(':'), b = entry.rfind(':');
    item.text = entry.substr(0, a);
    // atoi gives 0 when the middle field has no digits.
    item.readingMs = std::atoi(entry.substr(a + 1, b - a - 1).c_str());
    item.correct = entry.substr(b + 1) == "1";
    recordWriteItem(record, series, item);
    results.itemsRead = number;
    results.correctCount += item.correct;
    results.totalReadingMs += item.readingMs;
  }
  // The totals are written only after every item of the series.
  recordFinishSeries(record, series, results);
  return series;
}
