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

void take(CsvReader& r, RowBytes& bytes) {
  r.pending.remove_prefix(1);
  if (++bytes.count > csvMaxRowBytes) bytes.tooLong = true;
}

void keep(std::string& field, const RowBytes& bytes, char c) {
  if (!bytes.tooLong) field += c;
}

// A quoted part, the opening quote taken: up to its closing quote, "" for a quote.
bool readQuoted(CsvReader& r, RowBytes& bytes, std::string& field) {
  long long quoteLine = r.line;
  for (;;) {
    int c = peek(r);
    if (c < 0) {
      r.problem = "ligne " + std::to_string(quoteLine) + " : guillemet jamais fermé";
      return false;
    }
    take(r, bytes);
    if (c == '"') {
      if (peek(r) != '"') return true;
      take(r, bytes);
    } else if (c == '\n') {
      r.line++;
    }
    keep(field, bytes, (char)c);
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
        take(r, bytes);
        if (!readQuoted(r, bytes, field)) return CSV_BROKEN;
      }
      // Unquoted text, or what follows a closing quote, up to the separator.
      for (;;) {
        int c = peek(r);
        if (c < 0) {
          endOfRow = true;
          break;
        }
        take(r, bytes);
        if (c == ';') break;
        if (c == '\n' || (c == '\r' && peek(r) == '\n')) {
          if (c == '\r') take(r, bytes);
          r.line++;
          endOfRow = true;
          break;
        }
        keep(field, bytes, (char)c);
      }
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

long long recordExportCsv(Record& record, long long learnerId, FILE* out) {
  std::string buffer = "\xEF\xBB\xBF";
  buffer += csvHeader;
  buffer += "\r\n";
  long long rows = 0;
  // Learner by learner, so that each query walks its indexes in order without a sort.
  std::vector<Learner> learners = recordLearners(record);
  Query q(record.db,
          "SELECT s.uuid, s.started, s.mode, s.exposure_ms, s.syllables, s.source,"
          " i.number, i.text, i.reading_ms, i.correct, i.shown_ms, s.letter_spacing, s.syllable_colours, s.item_font"
          " FROM series s JOIN items i ON i.series_id = s.id WHERE s.learner_id = ?1"
          " ORDER BY s.started, s.id, i.number");
  std::string keptStarted, localStarted;  // a series' rows share their start
  for (const Learner& learner : learners) {
    if (learnerId && learner.id != learnerId) continue;
    sqlite3_reset(q.stmt);
    q.bind(1, learner.id);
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
