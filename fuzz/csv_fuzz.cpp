// Fuzz target: the CSV reader, the guard of formula cells and the import's row checks on any bytes.
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <unistd.h>

#include "record/exchange.h"

namespace {

// One record for the whole run, in a folder of its own, removed at exit.
char folder[] = "/tmp/fuzz-csv-XXXXXX";
Record record;

void removeRecord() {
  recordClose(record);
  for (const char* name : {"/suivi.sqlite", "/suivi.sqlite-wal", "/suivi.sqlite-shm"})
    std::remove((std::string(folder) + name).c_str());
  rmdir(folder);
}

Record& fuzzRecord() {
  if (!record.db) {
    if (!mkdtemp(folder) || recordOpen(record, std::string(folder) + "/suivi.sqlite") != RECORD_CREATED) std::abort();
    // Nothing here needs to outlive a crash: no waiting for the disk.
    sqlite3_exec(record.db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    std::atexit(removeRecord);
  }
  return record;
}

bool formulaStart(const std::string& text, size_t at) {
  return at < text.size() && std::string_view("=+-@\t\r").find(text[at]) != std::string_view::npos;
}

// A row written back and read again gives its fields, guards taken off.
void checkRewrite(const CsvRow& row) {
  // Behind a byte-order mark, which the reader takes off: a field may start with another.
  std::string line = "\xEF\xBB\xBF";
  for (size_t i = 0; i < row.fields.size(); i++) {
    if (i) line += ';';
    size_t start = line.size();
    appendCsvField(line, row.fields[i]);
    // What a spreadsheet would run never starts a written field, quoted or not.
    if (formulaStart(line, start) || (line[start] == '"' && formulaStart(line, start + 1))) std::abort();
  }
  line += "\r\n";
  if (line.size() > csvMaxRowBytes) return;
  CsvReader again;
  again.pending = line;
  CsvRow back;
  if (csvNextRow(again, back) != CSV_ROW || back.fields.size() != row.fields.size()) std::abort();
  for (size_t i = 0; i < row.fields.size(); i++)
    if (csvUnguarded(back.fields[i]) != row.fields[i]) std::abort();
  if (csvNextRow(again, back) != CSV_END) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes((const char*)data, size);
  // Read whole from memory, and from a file in reads of a few bytes: the same rows.
  CsvReader memory;
  memory.pending = bytes;
  FILE* file = size ? fmemopen(bytes.data(), size, "rb") : nullptr;
  CsvReader chunked;
  chunked.in = file;
  chunked.chunkBytes = 1 + size % 7;
  CsvRow a, b;
  long long rows = 0;
  for (;;) {
    CsvRead x = csvNextRow(memory, a);
    CsvRead y = file ? csvNextRow(chunked, b) : CSV_END;
    if (x != y || (x != CSV_END && a.line != b.line) || (x == CSV_ROW && a.fields != b.fields)) std::abort();
    if (x == CSV_END || x == CSV_BROKEN) break;
    rows++;
    if (x == CSV_ROW) checkRewrite(a);
  }
  if (file) fclose(file);
  // The import reads the same rows, the first as its header, and counts each once.
  ImportReport report = recordImportCsv(fuzzRecord(), bytes);
  if (report.readable &&
      (report.rowsRead != rows - 1 || report.itemsAdded + report.refusedCount > report.rowsRead))
    std::abort();
  return 0;
}
