// Learner names: one rule for what a name may hold, how it is stored, how two names match and how a terminal shows them.
#include <glib.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>

#include "record/record.h"
#include "record/schema.h"
#include "record/sql.h"

namespace {

// The characters that reorder a line's text (embeddings, overrides, isolates,
// marks): they make a name show other than it is stored.
bool isBidiControl(gunichar c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Characters that end or break a line, or drive a terminal: C0, DEL, C1, and
// the line and paragraph separators.
bool isControl(gunichar c) {
  GUnicodeType type = g_unichar_type(c);
  return type == G_UNICODE_CONTROL || type == G_UNICODE_LINE_SEPARATOR || type == G_UNICODE_PARAGRAPH_SEPARATOR;
}

std::string normalized(const std::string& text, GNormalizeMode mode) {
  gchar* out = g_utf8_normalize(text.data(), (gssize)text.size(), mode);
  if (!out) return text;  // not UTF-8: kept as it is
  std::string result = out;
  g_free(out);
  return result;
}

// A name folded, then without its accents: the closeness of names a person
// might have meant ("zoe" for "Zoé").
std::string baseLetters(const std::string& name) {
  std::string decomposed = normalized(recordFoldName(name), G_NORMALIZE_NFD);
  std::string out;
  for (const char* p = decomposed.c_str(); *p; p = g_utf8_next_char(p)) {
    gunichar c = g_utf8_get_char(p);
    if (g_unichar_type(c) == G_UNICODE_NON_SPACING_MARK) continue;
    char bytes[6];
    out.append(bytes, g_unichar_to_utf8(c, bytes));
  }
  return out;
}

// Edits (insertions, deletions, replacements of one byte) from a to b, stopping at `limit` + 1.
int editDistance(const std::string& a, const std::string& b, int limit) {
  if ((int)a.size() - (int)b.size() > limit || (int)b.size() - (int)a.size() > limit) return limit + 1;
  std::vector<int> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); j++) row[j] = (int)j;
  for (size_t i = 1; i <= a.size(); i++) {
    int diagonal = row[0];
    row[0] = (int)i;
    for (size_t j = 1; j <= b.size(); j++) {
      int above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

long long insertLearner(Record& record, const std::string& name, RecordStatus& status) {
  Query q(record.db, "INSERT INTO learners(name, folded, created) VALUES (?1, ?2, ?3)");
  q.bind(1, name);
  q.bind(2, recordFoldName(name));
  q.bind(3, recordNow());
  int rc = q.step();
  if (rc == SQLITE_DONE) {
    status = RECORD_OK;
    return sqlite3_last_insert_rowid(record.db);
  }
  keepError(record);
  status = (rc & 0xff) == SQLITE_CONSTRAINT ? RECORD_NAME_TAKEN : RECORD_FAILED;
  return 0;
}

// The learners whose names fold alike, the first made first.
std::map<std::string, std::vector<std::pair<long long, std::string>>> learnersByFold(sqlite3* db) {
  std::map<std::string, std::vector<std::pair<long long, std::string>>> groups;
  Query q(db, "SELECT id, name FROM learners ORDER BY id");
  while (q.step() == SQLITE_ROW) groups[recordFoldName(q.text(1))].push_back({q.integer(0), q.text(1)});
  return groups;
}

// The learner `from`'s series and place as current learner go to `to`; `from` goes.
bool mergeLearnerInto(sqlite3* db, long long from, long long to) {
  const char* const steps[] = {"UPDATE series SET learner_id = ?2 WHERE learner_id = ?1",
                               "UPDATE state SET value = ?2 WHERE key = 'current learner' AND value = ?1",
                               "DELETE FROM learners WHERE id = ?1"};
  for (const char* sql : steps) {
    Query q(db, sql);
    q.bind(1, from);
    q.bind(2, to);
    if (q.step() != SQLITE_DONE) return false;
  }
  return true;
}

}  // namespace

std::string recordFoldName(const std::string& name) {
  gchar* composed = g_utf8_normalize(name.data(), (gssize)name.size(), G_NORMALIZE_NFC);
  if (!composed) return name;  // not UTF-8: compared as it is
  gchar* folded = g_utf8_casefold(composed, -1);
  // Folding can decompose (U+0130 gives i and a combining dot): composed again.
  gchar* again = g_utf8_normalize(folded, -1, G_NORMALIZE_NFC);
  std::string out = again ? again : folded;
  g_free(again);
  g_free(folded);
  g_free(composed);
  return out;
}

std::string recordComposedName(const std::string& name) { return normalized(name, G_NORMALIZE_NFC); }

std::string recordCleanName(const std::string& name) {
  std::string spaced = name;  // a NUL would end GLib's string early
  std::replace(spaced.begin(), spaced.end(), '\0', ' ');
  gchar* valid = g_utf8_make_valid(spaced.data(), (gssize)spaced.size());
  std::string out;
  for (const char* p = valid; *p; p = g_utf8_next_char(p)) {
    gunichar c = g_utf8_get_char(p);
    if (isControl(c) || isBidiControl(c)) out += ' ';
    else out.append(p, (const char*)g_utf8_next_char(p));
  }
  g_free(valid);
  return recordComposedName(out);
}

NameProblem recordNameProblem(const std::string& name) {
  if (name.find('\0') != std::string::npos) return NAME_CONTROL;  // GLib takes it for the end
  if (!g_utf8_validate_len(name.data(), name.size(), nullptr)) return NAME_NOT_TEXT;
  bool blank = true;
  for (const char* p = name.data(); p < name.data() + name.size(); p = g_utf8_next_char(p)) {
    gunichar c = g_utf8_get_char(p);
    if (isControl(c)) return NAME_CONTROL;
    if (isBidiControl(c)) return NAME_BIDI;
    if (!g_unichar_isspace(c)) blank = false;
  }
  if (blank) return NAME_BLANK;
  if (recordFoldName(name) == recordFoldName(unnamedLearnerName)) return NAME_RESERVED;
  return NAME_OK;
}

const char* recordNameRefusal(NameProblem problem) {
  switch (problem) {
    case NAME_BLANK: return "le nom est vide";
    case NAME_NOT_TEXT: return "le nom n'est pas du texte UTF-8 valide";
    case NAME_CONTROL: return "le nom contient un caractère de contrôle (retour à la ligne, tabulation, échappement…)";
    case NAME_BIDI: return "le nom contient un caractère qui change le sens de l'écriture";
    case NAME_RESERVED: return "« sans nom » est réservé aux séries faites sans élève choisi";
    default: return "";
  }
}

long long recordFindLearner(Record& record, const std::string& name) {
  std::string folded = recordFoldName(name);
  if (queryInteger(record.db, "PRAGMA user_version", 0) >= foldedNamesVersion) {
    Query q(record.db, "SELECT id FROM learners WHERE folded = ?1");
    q.bind(1, folded);
    return q.step() == SQLITE_ROW ? q.integer(0) : 0;
  }
  // An older file, only read: its names were never folded.
  Query q(record.db, "SELECT id, name FROM learners ORDER BY id");
  while (q.step() == SQLITE_ROW)
    if (recordFoldName(q.text(1)) == folded) return q.integer(0);
  return 0;
}

long long recordAddLearner(Record& record, const std::string& name, RecordStatus* status) {
  RecordStatus s = RECORD_UNWRITABLE;
  long long id = 0;
  if (recordNameProblem(name) != NAME_OK)
    s = RECORD_BAD_NAME;
  else if (recordWritable(record))
    id = insertLearner(record, recordComposedName(name), s);
  if (status) *status = s;
  return id;
}

long long recordLearnerNamed(Record& record, const std::string& name) {
  long long id = recordFindLearner(record, name);
  if (id) return id;
  RecordStatus status;
  id = recordAddLearner(record, name, &status);
  // Another program may have made the same learner meanwhile.
  return status == RECORD_NAME_TAKEN ? recordFindLearner(record, name) : id;
}

long long recordUnnamedLearner(Record& record) { return recordCopiedLearner(record, unnamedLearnerName); }

long long recordImportedLearner(Record& record, const std::string& name, NameProblem& problem) {
  problem = recordNameProblem(name);
  // The anonymous readings of another machine join this one's.
  if (problem == NAME_RESERVED) {
    problem = NAME_OK;
    return recordUnnamedLearner(record);
  }
  return problem == NAME_OK ? recordLearnerNamed(record, name) : 0;
}

long long recordCopiedLearner(Record& record, const std::string& name) {
  long long id = recordFindLearner(record, name);
  if (id || !recordWritable(record)) return id;
  RecordStatus status;
  id = insertLearner(record, recordComposedName(name), status);
  return status == RECORD_NAME_TAKEN ? recordFindLearner(record, name) : id;
}

RecordStatus recordRenameLearner(Record& record, long long learnerId, const std::string& name) {
  if (recordNameProblem(name) != NAME_OK) return RECORD_BAD_NAME;
  if (!recordWritable(record)) return RECORD_UNWRITABLE;
  std::string composed = recordComposedName(name);
  Query q(record.db, "UPDATE learners SET name = ?1, folded = ?2 WHERE id = ?3");
  q.bind(1, composed);
  q.bind(2, recordFoldName(composed));
  q.bind(3, learnerId);
  int rc = q.step();
  if (rc != SQLITE_DONE) {
    keepError(record);
    return (rc & 0xff) == SQLITE_CONSTRAINT ? RECORD_NAME_TAKEN : RECORD_FAILED;
  }
  return sqlite3_changes(record.db) ? RECORD_OK : RECORD_NO_SUCH;
}

std::vector<std::string> recordCloseNames(Record& record, const std::string& name) {
  std::string wanted = baseLetters(name);
  int limit = g_utf8_strlen(wanted.c_str(), -1) < 4 ? 1 : 2;
  std::vector<std::string> out;
  for (const Learner& l : recordLearners(record)) {
    std::string base = baseLetters(l.name);
    if (base == wanted || editDistance(base, wanted, limit) <= limit) out.push_back(l.name);
  }
  return out;
}

bool foldLearnerNames(sqlite3* db, std::vector<std::string>& merged) {
  for (auto& [folded, group] : learnersByFold(db)) {
    // "sans nom" keeps the anonymous readings' learner; otherwise the first made stays.
    auto kept = std::find_if(group.begin(), group.end(),
                             [](const auto& l) { return l.second == unnamedLearnerName; });
    if (kept == group.end()) kept = group.begin();
    for (const auto& other : group)
      if (other.first != kept->first && !mergeLearnerInto(db, other.first, kept->first)) return false;
    if (group.size() > 1)
      merged.push_back("« " + recordComposedName(kept->second) + " » (" + std::to_string(group.size()) +
                       " écritures)");
    // The name is renamed only when its composed form differs, so that the
    // server is sent nothing for a name already stored as it should be.
    std::string composed = recordComposedName(kept->second);
    Query q(db, composed == kept->second ? "UPDATE learners SET folded = ?3 WHERE id = ?1"
                                         : "UPDATE learners SET name = ?2, folded = ?3 WHERE id = ?1");
    q.bind(1, kept->first);
    q.bind(2, composed);
    q.bind(3, folded);
    if (q.step() != SQLITE_DONE) return false;
  }
  return true;
}

std::string terminalText(const std::string& text) {
  std::string out;
  const char* p = text.data();
  const char* end = p + text.size();
  char code[16];
  while (p < end) {
    gunichar c = *p ? g_utf8_get_char_validated(p, end - p) : 0;
    if (c == (gunichar)-1 || c == (gunichar)-2) {
      std::snprintf(code, sizeof code, "\\x%02X", (unsigned char)*p);
      out += code;
      p++;
      continue;
    }
    const char* next = g_utf8_next_char(p);
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (isControl(c) || g_unichar_type(c) == G_UNICODE_FORMAT) {
      std::snprintf(code, sizeof code, "\\u{%04X}", (unsigned)c);
      out += code;
    } else {
      out.append(p, next);
    }
    p = next;
  }
  return out;
}
