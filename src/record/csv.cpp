// The CSV format: writing guarded fields and rows, reading rows one at a time, the export.
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <string_view>

#include "record/exchange.h"
#include "record/sql.h"

namespace {

// What a spreadsheet takes for the start of a formula, and the guard itself.
bool guardedStart(char c) { return c != '\0' && std::string_view("=+-@\t\r'").find(c) != std::string_view::npos; }

// At least `need` bytes pending, reading more of the file when there is one.
bool fill(CsvReader& r, size_t need) {
  while (r.pending.size() < need) {
    if (!r.in) return false;
    size_t kept = r.pending.size();
    if (kept) std::memmove(r.storage.data(), r.pending.data(), kept);
    r.storage.resize(kept + r.chunkBytes);
    size_t got = std::fread(r.storage.data() + kept, 1, r.chunkBytes, r.in);
    r.storage.resize(kept + got);
    r.pending = std::string_view(r.storage.data(), r.storage.size());
    if (got == 0) return false;
  }
  return true;
}

// The next byte without taking it; -1 at the end of the input.
int peek(CsvReader& r) { return fill(r, 1) ? (unsigned char)r.pending[0] : -1; }

// One row's bytes as they are taken; past the limit the fields stop growing.
struct RowBytes {
  size_t count = 0;
  bool tooLong = false;
};

// Takes the next `n` pending bytes, into the field when it is given.
void take(CsvReader& r, RowBytes& bytes, size_t n, std::string* field = nullptr) {
  bytes.count += n;
  if (bytes.count > csvMaxRowBytes) bytes.tooLong = true;
  if (field && !bytes.tooLong) field->append(r.pending.data(), n);
  r.pending.remove_prefix(n);
}

// A quoted part, the opening quote taken: up to its closing quote, "" for a quote.
bool readQuoted(CsvReader& r, RowBytes& bytes, std::string& field) {
  long long quoteLine = r.line;
  for (;;) {
    if (!fill(r, 1)) {
      r.problem = "ligne " + std::to_string(quoteLine) + " : guillemet jamais fermé";
      return false;
    }
    size_t quote = r.pending.find('"');
    size_t n = quote == std::string_view::npos ? r.pending.size() : quote;
    for (size_t i = 0; i < n; i++) r.line += r.pending[i] == '\n';
    take(r, bytes, n, &field);
    if (quote == std::string_view::npos) continue;
    take(r, bytes, 1);
    if (peek(r) != '"') return true;
    take(r, bytes, 1, &field);
  }
}

// Unquoted text, or what follows a closing quote, up to the separator or the
// row's end; false at the row's end.
bool readUnquoted(CsvReader& r, RowBytes& bytes, std::string& field) {
  for (;;) {
    if (!fill(r, 1)) return false;
    size_t stop = r.pending.find_first_of(";\n\r");
    if (stop == std::string_view::npos) {
      take(r, bytes, r.pending.size(), &field);
      continue;
    }
    take(r, bytes, stop, &field);
    char c = r.pending[0];
    take(r, bytes, 1);
    if (c == ';') return true;
    if (c == '\n' || peek(r) == '\n') {
      if (c == '\r') take(r, bytes, 1);
      r.line++;
      return false;
    }
    if (!bytes.tooLong) field += '\r';  // a CR alone is text
  }
}

}  // namespace

void appendCsvField(std::string& out, std::string_view field) {
  bool guard = !field.empty() && guardedStart(field[0]);
  bool quote = field.find_first_of(";\"\r\n") != std::string_view::npos;
  if (!guard && !quote) {
    out += field;
    return;
  }
  if (quote) out += '"';
  if (guard) out += '\'';
  for (char c : field) {
    if (quote && c == '"') out += '"';
    out += c;
  }
  if (quote) out += '"';
}

std::string csvUnguarded(std::string_view field) {
  if (field.size() >= 2 && field[0] == '\'' && guardedStart(field[1])) field.remove_prefix(1);
  return std::string(field);
}

CsvRead csvNextRow(CsvReader& r, CsvRow& row) {
  if (!r.markSkipped) {
    r.markSkipped = true;
    if (fill(r, 3) && r.pending.starts_with("\xEF\xBB\xBF")) r.pending.remove_prefix(3);
  }
  for (;;) {
    if (peek(r) < 0) {
      if (r.in && std::ferror(r.in)) {
        r.problem = "ligne " + std::to_string(r.line) + " : lecture du fichier impossible";
        return CSV_BROKEN;
      }
      return CSV_END;
    }
    row.line = r.line;
    // The row's strings are reused from one row to the next.
    size_t count = 0;
    RowBytes bytes;
    bool endOfRow = false;
    while (!endOfRow) {
      if (count == row.fields.size()) row.fields.emplace_back();
      std::string& field = row.fields[count++];
      field.clear();
      if (peek(r) == '"') {
        take(r, bytes, 1);
        if (!readQuoted(r, bytes, field)) return CSV_BROKEN;
      }
      endOfRow = !readUnquoted(r, bytes, field);
    }
    row.fields.resize(count);
    if (bytes.tooLong) {
      row.fields.clear();
      return CSV_TOO_LONG;
    }
    bool blank = count == 1 && row.fields[0].empty();
    if (!blank) return CSV_ROW;
  }
}

long long recordExportCsv(Record& record, long long learnerId, FILE* out, long long seriesId) {
  std::string buffer = "\xEF\xBB\xBF";
  buffer += csvHeader;
  buffer += "\r\n";
  long long rows = 0;
  // Learner by learner, so that each query walks its indexes in order without a sort.
  std::vector<Learner> learners = recordLearners(record);
  Query q(record.db,
          "SELECT s.uuid, s.started, s.mode, s.exposure_ms, s.syllables, s.source,"
          " i.number, i.text, i.reading_ms, i.correct, i.shown_ms, s.letter_spacing, s.syllable_colours, s.item_font,"
          " i.error_type, i.error_note, s.note"
          " FROM series s JOIN items i ON i.series_id = s.id WHERE s.learner_id = ?1 AND (?2 = 0 OR s.id = ?2)"
          " ORDER BY s.started, s.id, i.number");
  std::string keptStarted, localStarted;  // a series' rows share their start
  for (const Learner& learner : learners) {
    if (learnerId && learner.id != learnerId) continue;
    sqlite3_reset(q.stmt);
    q.bind(1, learner.id);
    q.bind(2, seriesId);
    std::string name;
    appendCsvField(name, learner.name);
    while (q.step() == SQLITE_ROW) {
      auto column = [&](int c) {
        return std::string_view((const char*)sqlite3_column_text(q.stmt, c), sqlite3_column_bytes(q.stmt, c));
      };
      auto number = [&](int c) {
        char digits[24];
        buffer.append(digits, std::snprintf(digits, sizeof digits, "%lld", (long long)sqlite3_column_int64(q.stmt, c)));
      };
      if (column(1) != keptStarted) {
        keptStarted = column(1);
        time_t when;
        // Local time with its offset; a time the record cannot read goes out as it is.
        localStarted = recordParseTime(keptStarted, when) ? recordLocalTime(when, true) : keptStarted;
      }
      buffer += name;
      buffer += ';';
      appendCsvField(buffer, column(0));
      buffer += ';';
      appendCsvField(buffer, localStarted);
      buffer += ';';
      buffer += recordModeName(sqlite3_column_int(q.stmt, 2));
      buffer += ';';
      number(3);
      buffer += ';';
      number(4);
      buffer += ';';
      appendCsvField(buffer, column(5));
      buffer += ';';
      number(6);
      buffer += ';';
      appendCsvField(buffer, column(7));
      buffer += ';';
      number(8);
      buffer += sqlite3_column_int(q.stmt, 9) ? ";1;" : ";0;";
      if (sqlite3_column_type(q.stmt, 10) != SQLITE_NULL) number(10);
      buffer += ';';
      number(11);
      buffer += sqlite3_column_int(q.stmt, 12) ? ";1;" : ";0;";
      appendCsvField(buffer, column(13));
      buffer += ';';
      appendCsvField(buffer, errorTypeField(sqlite3_column_int(q.stmt, 14), std::string(column(15))));
      buffer += ';';
      appendCsvField(buffer, column(16));
      buffer += "\r\n";
      rows++;
      if (buffer.size() > (1 << 20)) {
        if (fwrite(buffer.data(), 1, buffer.size(), out) != buffer.size()) return -1;
        buffer.clear();
      }
    }
  }
  if (fwrite(buffer.data(), 1, buffer.size(), out) != buffer.size() || fflush(out) != 0) return -1;
  return rows;
}
