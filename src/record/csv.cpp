// The CSV format: writing fields and rows, splitting text back into rows, the export.
#include <sqlite3.h>

#include <cstdio>
#include <string_view>

#include "record/exchange.h"
#include "record/sql.h"

void appendCsvField(std::string& out, std::string_view field) {
  if (field.find_first_of(";\"\r\n") == std::string_view::npos) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

bool parseCsv(const std::string& bytes, std::vector<CsvRow>& rows, std::string& problem) {
  size_t i = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  long long line = 1;
  const size_t n = bytes.size();
  while (i < n) {
    CsvRow row;
    row.line = line;
    std::string field;
    bool endOfRow = false;
    while (!endOfRow) {
      if (i < n && bytes[i] == '"') {
        long long quoteLine = line;
        i++;
        for (;;) {
          if (i >= n) {
            problem = "ligne " + std::to_string(quoteLine) + " : guillemet jamais fermé";
            return false;
          }
          char c = bytes[i++];
          if (c == '"') {
            if (i < n && bytes[i] == '"') {
              field += '"';
              i++;
            } else {
              break;
            }
          } else {
            if (c == '\n') line++;
            field += c;
          }
        }
      }
      // Unquoted text, or what follows a closing quote up to the separator.
      while (i < n && bytes[i] != ';' && bytes[i] != '\n' && !(bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n'))
        field += bytes[i++];
      row.fields.push_back(std::move(field));
      field.clear();
      if (i >= n) {
        endOfRow = true;
      } else if (bytes[i] == ';') {
        i++;
      } else {
        i += bytes[i] == '\r' ? 2 : 1;
        line++;
        endOfRow = true;
      }
    }
    bool blank = row.fields.size() == 1 && row.fields[0].empty();
    if (!blank) rows.push_back(std::move(row));
  }
  return true;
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
      buffer += name;
      buffer += ';';
      appendCsvField(buffer, column(0));
      buffer += ';';
      buffer += column(1);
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
