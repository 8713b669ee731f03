// Exchange with spreadsheets and other machines: the CSV export, and imports that merge.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "record/record.h"

// The CSV's first line, exactly. Later columns came at the end: the reading
// aids the series was shown with, then the item's error type (its note after
// " : ") and the series' note. A file with an older first line (the same
// without them) still imports, its series with no aid and no note.
constexpr const char* csvHeader =
    "learner;series;started;mode;exposure_ms;syllables;source;item;text;reading_ms;correct;shown_ms;"
    "letter_spacing;syllable_colours;item_font;error_type;series_note";
constexpr int csvColumns = 17;
constexpr int csvColumnsWithoutNotes = 15;
constexpr int csvColumnsWithoutAids = 12;

// Writes the learner's items (learnerId 0: everyone's) as CSV: UTF-8 with a
// byte-order mark, CR LF, `;`, RFC 4180 quoting; times in local time with their
// offset; text that a spreadsheet would take for a formula guarded by a leading
// apostrophe (see appendCsvField). With a seriesId, only that series' rows.
// Returns the rows written, -1 on a write error.
long long recordExportCsv(Record& record, long long learnerId, FILE* out, long long seriesId = 0);

// The refusals an import keeps in its report; the rest are only counted (and
// heard by onRefusal), so that a file of bad rows takes no more memory than a good one.
constexpr size_t importKeptRefusals = 1000;

struct ImportReport {
  bool readable = true;              // false: neither our CSV nor a record; nothing was done
  std::string problem;               // why nothing was done, or why the import stopped early
  long long rowsRead = 0;            // data rows (CSV) or items (record) looked at
  int seriesAdded = 0;               // series new to this record
  long long itemsAdded = 0;          // items new to this record
  long long refusedCount = 0;        // refusals in all
  std::vector<std::string> refused;  // "ligne 12 : …", the first importKeptRefusals of them
  // Set by the caller to hear every refusal as it comes.
  std::function<void(const std::string&)> onRefusal;
};

// Merges a CSV export or another machine's suivi.sqlite into the record, a row
// at a time: only one row and the batch being committed are in memory. A series
// already there (same id) only gains the items it lacks, so importing the same
// file twice adds nothing. Every value is checked against the same ranges
// (record/ranges.h) whichever kind of file brings it; dates that do not exist,
// or lie more than a day ahead of this machine's clock, are refused.
// Only regular files are read: a device, a pipe or a folder is refused.
ImportReport recordImportFile(Record& record, const std::string& path);
// The same for CSV text already read.
ImportReport recordImportCsv(Record& record, std::string_view bytes);
// The same into the caller's report, whose onRefusal hears each refusal.
void recordImportFile(Record& record, const std::string& path, ImportReport& report);
void recordImportCsv(Record& record, std::string_view bytes, ImportReport& report);

// --- the CSV format (csv.cpp) ---

// One CSV record: its first line's number and its fields.
struct CsvRow {
  long long line = 0;
  std::vector<std::string> fields;
};

// Longer rows are skipped whole and refused: no export comes near it.
constexpr size_t csvMaxRowBytes = 64 * 1024;

// A CSV read one row at a time, from an open file or from bytes in memory.
struct CsvReader {
  FILE* in = nullptr;            // the file; null when `pending` holds the whole input
  std::string_view pending;      // bytes not yet taken (a view of `storage` when reading a file)
  std::string storage;           // the file's bytes read and not yet taken
  size_t chunkBytes = 1 << 16;   // how much one read of the file asks for
  long long line = 1;            // the line the next row starts on
  bool markSkipped = false;      // a leading byte-order mark has been looked for
  std::string problem;           // why the rest cannot be read (CSV_BROKEN)
};

enum CsvRead {
  CSV_ROW,       // a row that is not blank
  CSV_TOO_LONG,  // a row over csvMaxRowBytes, skipped (row.line says where it began)
  CSV_END,       // no more rows
  CSV_BROKEN,    // a quote never closed, or the file could not be read: see problem
};
// The next row (CR LF or LF ends it; a leading byte-order mark is skipped).
CsvRead csvNextRow(CsvReader& reader, CsvRow& row);

// Appends one text field: guarded by a leading apostrophe when it starts with
// =, +, -, @, a tab or a CR (a spreadsheet would run it as a formula) or with an
// apostrophe itself (so that the guard can be taken off exactly), then quoted
// when it holds `;`, a quote or a line break.
void appendCsvField(std::string& out, std::string_view field);
// A text field as written before appendCsvField guarded it.
std::string csvUnguarded(std::string_view field);
