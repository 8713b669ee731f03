// Exchange with spreadsheets and other machines: the CSV export, and imports that merge.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "record/record.h"

// The CSV's first line, exactly. The last three columns, the reading aids the
// series was shown with, came later: a file with the older first line (the same
// without them) still imports, its series with no aid.
constexpr const char* csvHeader =
    "learner;series;started;mode;exposure_ms;syllables;source;item;text;reading_ms;correct;shown_ms;"
    "letter_spacing;syllable_colours;item_font";
constexpr int csvColumns = 15;
constexpr int csvColumnsWithoutAids = 12;

// Writes the learner's items (learnerId 0: everyone's) as CSV: UTF-8 with a
// byte-order mark, CR LF, `;`, RFC 4180 quoting. Returns the rows written, -1 on a write error.
long long recordExportCsv(Record& record, long long learnerId, FILE* out);

struct ImportReport {
  bool readable = true;              // false: neither our CSV nor a record; nothing was done
  std::string problem;               // why not, in one line
  long long rowsRead = 0;            // data rows (CSV) or items (record) looked at
  int seriesAdded = 0;               // series new to this record
  long long itemsAdded = 0;          // items new to this record
  std::vector<std::string> refused;  // "ligne 12 : …", one per refused row
};

// Merges a CSV export or another machine's suivi.sqlite into the record. A
// series already there (same id) only gains the items it lacks, so importing
// the same file twice adds nothing.
ImportReport recordImportFile(Record& record, const std::string& path);
// The same for CSV text already read.
ImportReport recordImportCsv(Record& record, const std::string& bytes);

// One CSV record: its first line's number and its fields.
struct CsvRow {
  long long line = 0;
  std::vector<std::string> fields;
};
// Splits CSV text (a leading byte-order mark skipped, CR LF or LF) into rows.
// False with `problem` set when a quote is never closed.
bool parseCsv(const std::string& bytes, std::vector<CsvRow>& rows, std::string& problem);
// Appends one field, quoted when it holds `;`, a quote or a line break.
void appendCsvField(std::string& out, std::string_view field);
