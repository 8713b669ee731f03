// What a therapist adds after a series: error types and notes per item, a note per series, reference bands.
#include <glib.h>

#include <cctype>
#include <cstdio>

#include "record/record.h"
#include "record/sql.h"

namespace {

// Indexed by error type. Slot 0 stays empty so that only types 1 and up have a name, and no name
// holds a colon, which readErrorTypeField relies on.
const char* const errorTypeNames[errorTypeCount] = {
    "", "confusion de graphème", "inversion", "omission", "ajout", "lexicalisation", "devinette", "autre",
};

// The text without the spaces around it.
std::string trimmed(const std::string& text) {
  // Only spaces and tabs are trimmed, and a text made only of them gives "".
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A band's bound as typed: "40", or "42,5" with a decimal comma.
std::string wholeOrDecimal(double v) {
  char text[32];
  // %g gives "40" for 40 and "42.5" for 42.5, rounded to six significant digits, and the point
  // then becomes a decimal comma.
  std::snprintf(text, sizeof text, "%g", v);
  std::string out = text;
  for (char& c : out)
    if (c == '.') c = ',';
  return out;
}

// A bound of a band from `at` on, "40" or "42,5" (a point also does), whatever
// the locale; `at` then stands after it.
bool bandBound(const std::string& text, size_t& at, double& value) {
  std::string digits;
  // Digits, commas and points are gathered with each comma turned into a point, so g_ascii_strtod
  // reads them the same in any locale: "42,5-60" from 0 gives "42.5", and `at` stops at the dash.
  for (; at < text.size() && (std::isdigit((unsigned char)text[at]) || text[at] == ',' || text[at] == '.'); at++)
    digits += text[at] == ',' ? '.' : text[at];
  // A bound must start with a digit, so ",5" is refused.
  if (digits.empty() || !std::isdigit((unsigned char)digits[0])) return false;
  char* end = nullptr;
  value = g_ascii_strtod(digits.c_str(), &end);
  // Anything strtod leaves unread, such as the second point of "1.2.3", makes the bound fail.
  return *end == '\0';
}

// A write aimed at one row: it gives RECORD_NO_SUCH when the update touched no row, as for an
// unknown series or item.
RecordStatus stepWrite(Record& record, Query& q) {
  if (q.step() != SQLITE_DONE) {
    keepError(record);
    return RECORD_FAILED;
  }
  return sqlite3_changes(record.db) == 1 ? RECORD_OK : RECORD_NO_SUCH;
}

}  // namespace

const char* errorTypeName(int type) { return type > 0 && type < errorTypeCount ? errorTypeNames[type] : ""; }

int errorTypeOfName(const std::string& name) {
  std::string n = trimmed(name);
  if (n.empty() || n == "aucune") return ERROR_NONE;
  // A single digit names a type by number, so "3" gives 3. "0" is not taken here and ends as -1.
  if (n.size() == 1 && n[0] >= '1' && n[0] < '0' + errorTypeCount) return n[0] - '0';
  for (int t = 1; t < errorTypeCount; t++)
    if (n == errorTypeNames[t]) return t;
  return -1;
}

std::string errorTypeField(int type, const std::string& note) {
  std::string field = errorTypeName(type);
  // A note is kept only after a named type, as in "inversion : lu à l'envers".
  if (!field.empty() && !note.empty()) field += " : " + note;
  return field;
}

bool readErrorTypeField(const std::string& field, int& type, std::string& note) {
  // The names hold no colon: the first one ends the name.
  size_t colon = field.find(':');
  // With no colon, substr(0, npos) takes the whole field as the name.
  type = errorTypeOfName(field.substr(0, colon));
  note = colon == std::string::npos ? "" : trimmed(field.substr(colon + 1));
  // A note with no error type is refused, so "aucune : x" fails while a plain "aucune" passes.
  return type >= 0 && (type != ERROR_NONE || note.empty());
}

RecordStatus recordSetErrorType(Record& record, long long seriesId, int number, int type, const std::string& note) {
  if (!recordWritable(record)) return RECORD_UNWRITABLE;
  // The type and note are checked before the item is looked up, so a bad value is reported even
  // for an unknown item.
  if (type < 0 || type >= errorTypeCount || (type == ERROR_NONE && !note.empty())) return RECORD_BAD_VALUE;
  Query read(record.db, "SELECT correct FROM items WHERE series_id = ?1 AND number = ?2");
  read.bind(1, seriesId);
  read.bind(2, (long long)number);
  if (read.step() != SQLITE_ROW) return RECORD_NO_SUCH;
  // Only a misread item has a kind of error.
  if (read.integer(0) && type != ERROR_NONE) return RECORD_BAD_VALUE;
  Query q(record.db, "UPDATE items SET error_type = ?3, error_note = ?4 WHERE series_id = ?1 AND number = ?2");
  q.bind(1, seriesId);
  q.bind(2, (long long)number);
  q.bind(3, (long long)type);
  q.bind(4, note);
  return stepWrite(record, q);
}

RecordStatus recordSetSeriesNote(Record& record, long long seriesId, const std::string& note) {
  if (!recordWritable(record)) return RECORD_UNWRITABLE;
  Query q(record.db, "UPDATE series SET note = ?2 WHERE id = ?1");
  q.bind(1, seriesId);
  q.bind(2, note);
  return stepWrite(record, q);
}

std::vector<ReferenceBand> recordBandsOf(Record& record, long long learnerId) {
  std::vector<ReferenceBand> out;
  // Equal bounds keep the order in which the bands were inserted.
  Query q(record.db, "SELECT low, high, label FROM bands WHERE learner_id = ?1 ORDER BY low, high, id");
  q.bind(1, learnerId);
  while (q.step() == SQLITE_ROW)
    out.push_back({sqlite3_column_double(q.stmt, 0), sqlite3_column_double(q.stmt, 1), q.text(2)});
  return out;
}

RecordStatus recordSetBands(Record& record, long long learnerId, const std::vector<ReferenceBand>& bands) {
  if (!recordWritable(record)) return RECORD_UNWRITABLE;
  for (const ReferenceBand& b : bands)
    if (!(b.low >= 0) || !(b.high >= b.low) || b.high > 1e6) return RECORD_BAD_VALUE;
  // The write lock is taken at once, so no other writer can come between the learner check and the
  // replacement of its bands.
  if (!execConstant(record.db, "BEGIN IMMEDIATE")) {
    keepError(record);
    return RECORD_FAILED;
  }
  bool ok;
  {
    Query known(record.db, "SELECT 1 FROM learners WHERE id = ?1");
    known.bind(1, learnerId);
    if (known.step() != SQLITE_ROW) {
      // The transaction is ended before returning, so the connection is not left inside it.
      execConstant(record.db, "ROLLBACK");
      return RECORD_NO_SUCH;
    }
    Query clear(record.db, "DELETE FROM bands WHERE learner_id = ?1");
    clear.bind(1, learnerId);
    ok = clear.step() == SQLITE_DONE;
    Query add(record.db, "INSERT INTO bands(learner_id, low, high, label) VALUES (?1, ?2, ?3, ?4)");
    for (const ReferenceBand& b : bands) {
      if (!ok) break;
      // Resetting lets one prepared statement insert each band in turn.
      sqlite3_reset(add.stmt);
      add.bind(1, learnerId);
      sqlite3_bind_double(add.stmt, 2, b.low);
      sqlite3_bind_double(add.stmt, 3, b.high);
      add.bind(4, b.label);
      ok = add.step() == SQLITE_DONE;
    }
  }
  // A failed delete, insert or commit rolls everything back, and the learner keeps its old bands.
  if (!ok || !execConstant(record.db, "COMMIT")) {
    keepError(record);
    execConstant(record.db, "ROLLBACK");
    return RECORD_FAILED;
  }
  return RECORD_OK;
}

bool recordParseBands(const std::string& text, std::vector<ReferenceBand>& bands) {
  bands.clear();
  size_t start = 0;
  // `<=` lets the empty part after a trailing ';' be visited, and setting start past the end stops
  // the loop.
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end == std::string::npos ? text.size() + 1 : end + 1;
    // Blank parts are skipped, so "40-60 faible ; ;" gives one band.
    if (part.find_first_not_of(" \t") == std::string::npos) continue;
    size_t at = part.find_first_not_of(" \t");
    double low, high;
    // Each part is low, dash, high, then the label: "40-60 faible" gives 40, 60 and "faible".
    if (!bandBound(part, at, low) || at >= part.size() || part[at] != '-' || !bandBound(part, ++at, high)) return false;
    if (!(high >= low) || high > 1e6) return false;
    std::string label = part.substr(at);
    size_t first = label.find_first_not_of(" \t");
    label = first == std::string::npos ? "" : label.substr(first, label.find_last_not_of(" \t") - first + 1);
    bands.push_back({low, high, label});
  }
  return true;
}

std::string recordBandsText(const std::vector<ReferenceBand>& bands) {
  std::string text;
  for (const ReferenceBand& b : bands)
    text += (text.empty() ? "" : " ; ") + wholeOrDecimal(b.low) + "-" + wholeOrDecimal(b.high) + " " + b.label;
  return text;
}
