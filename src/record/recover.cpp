// Damage inside a record: found quickly at opening, and every readable row saved from it.
#include "record/recover.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <vector>

#include "record/record.h"
#include "record/schema.h"
#include "record/sql.h"

namespace {

// SQLite's count walks a table's own tree, every interior and leaf page, and
// with cell_size_check on it checks each page's cells as it loads it. NOT
// INDEXED keeps it from counting a smaller index instead.
const char* const tableWalks[] = {
    "SELECT count(*) FROM learners NOT INDEXED",
    "SELECT count(*) FROM series NOT INDEXED",
    "SELECT count(*) FROM items NOT INDEXED",
    "SELECT count(*) FROM state NOT INDEXED",
    "SELECT count(*) FROM bands NOT INDEXED",
};

// Only a page SQLite cannot make sense of is damage: a lock held by another
// program or a failed read says nothing about the file, which stays in place.
bool isDamage(int rc) {
  rc &= 0xff;
  return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// A table an older version did not have yet is not there to walk.
bool walks(sqlite3* db, const char* sql) {
  Query q(db, sql);
  return !q.ok() || !isDamage(q.step());
}

// A count cannot be made to walk a chosen index, so indexes are read through
// SQLite's page statistics, which decode every page of the tree named and
// call those they cannot read "corrupted".
bool indexesSound(sqlite3* db) {
  std::vector<std::string> names;
  {
    Query q(db, "SELECT name FROM sqlite_schema WHERE type = 'index'"
                " AND tbl_name IN ('learners', 'series', 'items', 'state', 'bands')");
    int rc;
    while ((rc = q.step()) == SQLITE_ROW) names.push_back(q.text(0));
    if (rc != SQLITE_DONE) return !isDamage(rc);
  }
  Query q(db, "SELECT count(*) FROM dbstat WHERE name = ?1 AND pagetype NOT IN ('internal', 'leaf', 'overflow')");
  if (!q.ok()) return true;  // a SQLite built without the statistics: the tables' walk stands alone
  for (const std::string& name : names) {
    sqlite3_reset(q.stmt);
    q.bind(1, name);
    int rc = q.step();
    if (rc == SQLITE_ROW ? q.integer(0) != 0 : isDamage(rc)) return false;
  }
  return true;
}

// --- copying ---

// The program's keys (row ids, item numbers) start at 1: reading starts after 0.
constexpr long long firstKeyBefore = 0;

// True when a read of the rows after `key` starts without an error.
bool readsAfter(sqlite3_stmt* read, long long key) {
  sqlite3_reset(read);
  sqlite3_bind_int64(read, 1, key);
  int rc = sqlite3_step(read);
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// The smallest key after `failed` from which reading works again: doubling
// the leap over the damaged keys, then halving back so that no readable row
// is left behind. LLONG_MAX when there is none.
long long nextReadable(sqlite3_stmt* read, long long failed) {
  long long bad = failed, good = LLONG_MAX, leap = 1;
  for (;;) {
    long long probe = bad > LLONG_MAX - leap ? LLONG_MAX : bad + leap;
    if (probe == LLONG_MAX) break;
    if (readsAfter(read, probe)) {
      good = probe;
      break;
    }
    bad = probe;
    if (leap <= LLONG_MAX / 2) leap *= 2;
  }
  if (good == LLONG_MAX) return LLONG_MAX;
  while (good - bad > 1) {
    long long middle = bad + (good - bad) / 2;
    if (readsAfter(read, middle)) good = middle;
    else bad = middle;
  }
  return good;
}

// Gives `take` every row of `read` that can be read, in key order. `read`
// takes the key to read after as ?1 (other parameters stay bound) and
// returns the key as its column 0.
template <typename Take>
void eachReadableRow(sqlite3_stmt* read, Take take) {
  long long after = firstKeyBefore;
  for (;;) {
    sqlite3_reset(read);
    sqlite3_bind_int64(read, 1, after);
    int rc;
    while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
      after = sqlite3_column_int64(read, 0);
      take(read);
    }
    if (rc == SQLITE_DONE) return;
    after = nextReadable(read, after);
    if (after == LLONG_MAX) return;
  }
}

// The columns of one of the new file's tables that the damaged file's table
// has too, quoted. The names written into SQL are the new file's own, which
// this program made; the damaged file's are only compared with them.
std::string sharedColumns(sqlite3* to, sqlite3* from, const char* table) {
  std::vector<std::string> theirs;
  {
    Query q(from, "SELECT name FROM pragma_table_info(?1)");
    q.bind(1, std::string(table));
    while (q.step() == SQLITE_ROW) theirs.push_back(q.text(0));
  }
  std::string list;
  Query q(to, "SELECT name FROM pragma_table_info(?1)");
  q.bind(1, std::string(table));
  while (q.step() == SQLITE_ROW) {
    std::string name = q.text(0);
    bool shared = false;
    for (const std::string& other : theirs) shared = shared || other == name;
    if (shared) list += (list.empty() ? "\"" : ", \"") + name + "\"";
  }
  return list;
}

// One table's copy: the read from the damaged file and the write into the new one.
struct TableCopy {
  sqlite3_stmt* read = nullptr;   // key, then the shared columns
  sqlite3_stmt* write = nullptr;  // the shared columns, in the same order
  ~TableCopy() {
    sqlite3_finalize(read);
    sqlite3_finalize(write);
  }
};

// `where` narrows the read beyond "key > ?1" (e.g. one series' items).
bool prepareCopy(sqlite3* to, sqlite3* from, const char* table, const char* key, const char* where, TableCopy& copy) {
  std::string columns = sharedColumns(to, from, table);
  if (columns.empty()) return false;
  int count = 1;
  for (char c : columns) count += c == ',';
  std::string read = std::string("SELECT \"") + key + "\", " + columns + " FROM \"" + table + "\" NOT INDEXED WHERE \"" +
                     key + "\" > ?1" + where + " ORDER BY \"" + key + "\"";
  std::string write = std::string("INSERT OR IGNORE INTO \"") + table + "\"(" + columns + ") VALUES (?1";
  for (int i = 2; i <= count; i++) write += ", ?" + std::to_string(i);
  write += ")";
  return sqlite3_prepare_v2(from, read.c_str(), -1, &copy.read, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(to, write.c_str(), -1, &copy.write, nullptr) == SQLITE_OK;
}

// Writes the row `copy.read` stands on; true when it went in.
bool copyRow(sqlite3* to, TableCopy& copy) {
  sqlite3_reset(copy.write);
  int columns = sqlite3_column_count(copy.read);
  for (int i = 1; i < columns; i++) sqlite3_bind_value(copy.write, i, sqlite3_column_value(copy.read, i));
  return sqlite3_step(copy.write) == SQLITE_DONE && sqlite3_changes(to) == 1;
}

long long copyTable(sqlite3* to, sqlite3* from, const char* table, const char* key) {
  TableCopy copy;
  if (!prepareCopy(to, from, table, key, "", copy)) return 0;
  long long copied = 0;
  eachReadableRow(copy.read, [&](sqlite3_stmt*) { copied += copyRow(to, copy); });
  return copied;
}

// Each series' items, read by number within the series: items whose series
// row was lost have nowhere to go.
long long copyItems(sqlite3* to, sqlite3* from) {
  TableCopy copy;
  if (!prepareCopy(to, from, "items", "number", " AND series_id = ?2", copy)) return 0;
  long long copied = 0;
  for (Query series(to, "SELECT id FROM series ORDER BY id"); series.step() == SQLITE_ROW;) {
    sqlite3_reset(copy.read);  // a statement takes new values only once reset
    sqlite3_bind_int64(copy.read, 2, series.integer(0));
    eachReadableRow(copy.read, [&](sqlite3_stmt*) { copied += copyRow(to, copy); });
  }
  return copied;
}

// The program's state (the learner chosen last) is a few rows under text keys:
// read in one pass, as far as it goes.
void copyState(sqlite3* to, sqlite3* from) {
  Query read(from, "SELECT key, value FROM state NOT INDEXED");
  Query write(to, "INSERT OR IGNORE INTO state(key, value) VALUES (?1, ?2)");
  while (read.ok() && write.ok() && read.step() == SQLITE_ROW) {
    sqlite3_reset(write.stmt);
    sqlite3_bind_value(write.stmt, 1, sqlite3_column_value(read.stmt, 0));
    sqlite3_bind_value(write.stmt, 2, sqlite3_column_value(read.stmt, 1));
    write.step();
  }
}

// A series whose learner's row was lost keeps its readings under a stand-in
// learner, "élève n° 7 (nom perdu)", whom the teacher can rename.
void standInLearners(sqlite3* to, long long version) {
  std::vector<long long> lost;
  for (Query q(to, "SELECT DISTINCT learner_id FROM series WHERE learner_id NOT IN (SELECT id FROM learners)");
       q.step() == SQLITE_ROW;)
    lost.push_back(q.integer(0));
  for (long long id : lost) {
    std::string name = "élève n° " + std::to_string(id) + " (nom perdu)";
    Query add(to, "INSERT INTO learners(id, name, created) VALUES (?1, ?2, ?3)");
    add.bind(1, id);
    add.bind(2, name);
    add.bind(3, recordNow());
    if (add.step() != SQLITE_DONE) continue;
    if (version < foldedNamesVersion) continue;  // the migration folds them
    Query fold(to, "UPDATE learners SET folded = ?1 WHERE id = ?2");
    fold.bind(1, recordFoldName(name));
    fold.bind(2, id);
    fold.step();
  }
}

}  // namespace

bool recordPagesSound(sqlite3* db) {
  execConstant(db, "PRAGMA cell_size_check = ON");
  bool sound = true;
  for (const char* sql : tableWalks) sound = sound && walks(db, sql);
  sound = sound && indexesSound(db);
  // Only for this walk: ordinary reads need not pay for it.
  execConstant(db, "PRAGMA cell_size_check = OFF");
  return sound;
}

bool recoverRows(sqlite3* db, const std::string& damagedPath, Recovered& out) {
  out = Recovered{};
  // SQLite makes a WAL and its index beside a WAL-mode file it reads; the
  // damaged file keeps only the companions it came with.
  struct stat st;
  bool hadWal = stat((damagedPath + "-wal").c_str(), &st) == 0, hadShm = stat((damagedPath + "-shm").c_str(), &st) == 0;
  sqlite3* from = nullptr;
  if (sqlite3_open_v2(damagedPath.c_str(), &from, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(from);
    return false;
  }
  // The damaged file is read as data only: nothing in its schema runs.
  sqlite3_db_config(from, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(from, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  execConstant(from, "PRAGMA query_only = ON");
  long long version = queryInteger(from, "PRAGMA user_version", -1);
  std::vector<std::string> merged;
  // The new file starts at the damaged one's version, so that its rows fit as
  // they are; the usual migration then brings them up to date.
  bool ready = version >= 1 && version <= recordSchemaVersion && migrateRecordTo(db, version, merged) &&
               execConstant(db, "BEGIN IMMEDIATE");
  if (ready) {
    out.learners = copyTable(db, from, "learners", "id");
    out.series = copyTable(db, from, "series", "id");
    standInLearners(db, version);
    out.items = copyItems(db, from);
    if (version >= 2) copyState(db, from);
    if (version >= 8) copyTable(db, from, "bands", "id");
    out.seriesSaved = (int)queryInteger(db, "SELECT count(*) FROM series WHERE " SERIES_HOLDS_ITEMS("series"), 0);
    ready = execConstant(db, "COMMIT");
    if (!ready) {
      execConstant(db, "ROLLBACK");
      out = Recovered{};
    }
  }
  sqlite3_close_v2(from);
  if (!hadWal) unlink((damagedPath + "-wal").c_str());
  if (!hadShm) unlink((damagedPath + "-shm").c_str());
  return ready && out.learners + out.series + out.items > 0;
}
