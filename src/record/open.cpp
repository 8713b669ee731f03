// Opening the record: its place, its checks, moving a damaged or foreign file aside.
#include <fcntl.h>
#include <glib.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>

#include "record/privatefiles.h"
#include "record/record.h"
#include "record/recover.h"
#include "record/schema.h"
#include "record/sql.h"

namespace {

enum FileState { FILE_MISSING, FILE_SQLITE, FILE_BAD };

// How long a writer waits for another program's transaction.
constexpr int busyTimeoutMs = 5000;

bool fileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

long long fileSize(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? (long long)st.st_size : -1;
}

unsigned readBigEndian(const unsigned char* p, int bytes) {
  unsigned v = 0;
  for (int i = 0; i < bytes; i++) v = (v << 8) | p[i];
  return v;
}

// Looks at the header without SQLite: garbage, or a file shorter than the
// pages its header counts (a truncated copy), is bad. With a WAL beside it the
// main file may lag its header, so the length is only checked without one.
FileState headerState(const std::string& path) {
  long long size = fileSize(path);
  if (size < 0) return FILE_MISSING;
  if (size == 0) return FILE_SQLITE;  // SQLite makes an empty file a new database
  unsigned char header[100];
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return FILE_BAD;
  size_t got = fread(header, 1, sizeof header, f);
  fclose(f);
  if (got < sizeof header || memcmp(header, "SQLite format 3", 16) != 0) return FILE_BAD;
  unsigned pageSize = readBigEndian(header + 16, 2);
  if (pageSize == 1) pageSize = 65536;
  bool countValid = readBigEndian(header + 24, 4) == readBigEndian(header + 92, 4);
  long long pages = readBigEndian(header + 28, 4);
  if (countValid && fileSize(path + "-wal") <= 0 && pages * pageSize > size) return FILE_BAD;
  return FILE_SQLITE;
}

// Renames without ever replacing a file already there.
bool renameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: check, then rename.
  if (fileExists(to)) return false;
  return rename(from.c_str(), to.c_str()) == 0;
}

// "suivi.sqlite" becomes "suivi-illisible-2026-12-13-221700.sqlite" (then -2, -3…),
// with its WAL and shared-memory files beside it under the same name.
bool moveAside(Record& record) {
  std::string dir = record.path.substr(0, record.path.rfind('/') + 1);
  std::string base = record.path.substr(dir.size());
  std::string stem = base.size() > 7 && base.ends_with(".sqlite") ? base.substr(0, base.size() - 7) : base;
  char stamp[32];
  time_t now = time(nullptr);
  struct tm local;
  localtime_r(&now, &local);
  strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  for (int n = 1; n < 1000; n++) {
    std::string target = dir + stem + "-illisible-" + stamp;
    if (n > 1) target += '-' + std::to_string(n);
    target += ".sqlite";
    if (fileExists(target) || fileExists(target + "-wal")) continue;
    if (!renameNoReplace(record.path, target)) {
      if (errno == EEXIST) continue;
      return false;
    }
    for (const char* suffix : {"-wal", "-shm"})
      if (fileExists(record.path + suffix)) renameNoReplace(record.path + suffix, target + suffix);
    record.movedAsidePath = target;
    return true;
  }
  return false;
}

void closeDb(Record& record) {
  sqlite3_finalize(record.itemWrite);
  record.itemWrite = nullptr;
  if (record.db) sqlite3_close_v2(record.db);
  record.db = nullptr;
}

bool openDb(Record& record, int flags) {
  if (flags & SQLITE_OPEN_CREATE) createPrivateFile(record.path);  // SQLite would make it with the umask's mode
  if (sqlite3_open_v2(record.path.c_str(), &record.db, flags, nullptr) != SQLITE_OK) {
    keepError(record);
    closeDb(record);
    return false;
  }
  sqlite3_busy_timeout(record.db, busyTimeoutMs);
  sqlite3_extended_result_codes(record.db, 1);
  // A record may come from another machine (import): its schema runs no SQL
  // functions with side effects, and SQL cannot write the file's raw structure.
  sqlite3_db_config(record.db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(record.db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  return true;
}

enum Probe { PROBE_EMPTY, PROBE_OURS, PROBE_FOREIGN, PROBE_DAMAGED, PROBE_LOCKED };

// What the open file holds: nothing yet, a record, or something else.
Probe probe(Record& record) {
  Query q(record.db, "SELECT count(*) FROM sqlite_schema");
  if (!q.ok()) {
    int code = sqlite3_errcode(record.db) & 0xff;
    keepError(record);
    return code == SQLITE_BUSY || code == SQLITE_LOCKED ? PROBE_LOCKED : PROBE_DAMAGED;
  }
  int rc = q.step();
  if (rc != SQLITE_ROW) {
    keepError(record);
    rc &= 0xff;
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED ? PROBE_LOCKED : PROBE_DAMAGED;
  }
  long long tables = q.integer(0);
  long long appId = queryInteger(record.db, "PRAGMA application_id", -1);
  if (tables == 0 && appId == 0) return PROBE_EMPTY;
  if (appId != recordApplicationId) return PROBE_FOREIGN;
  // Ours by its mark: its tables must be there.
  long long ours = queryInteger(record.db,
      "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name IN ('learners', 'series', 'items')", -1);
  return ours == 3 ? PROBE_OURS : PROBE_DAMAGED;
}

bool prepareWrites(Record& record) {
  const char* sql =
      "INSERT INTO items(series_id, number, text, graphemes, reading_ms, correct, go_backs, replays, shown_ms)"
      " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"
      " ON CONFLICT(series_id, number) DO UPDATE SET text = excluded.text, graphemes = excluded.graphemes,"
      " reading_ms = excluded.reading_ms, correct = excluded.correct, go_backs = excluded.go_backs,"
      " replays = excluded.replays, shown_ms = excluded.shown_ms";
  return sqlite3_prepare_v3(record.db, sql, -1, SQLITE_PREPARE_PERSISTENT, &record.itemWrite, nullptr) == SQLITE_OK;
}

// A writable record in WAL mode at the current version; false leaves it closed.
bool setUpWritable(Record& record) {
  {
    Query mode(record.db, "PRAGMA journal_mode = WAL");
    if (mode.step() != SQLITE_ROW || mode.text(0) != "wal") {
      keepError(record);
      return false;
    }
  }  // finalized here: a live statement would keep the migration from committing
  execConstant(record.db, "PRAGMA synchronous = NORMAL");
  // No checkpoint inside an item's write (one took 15 ms): the record checkpoints
  // itself after a series and after an import, outside every timed period.
  execConstant(record.db, "PRAGMA wal_autocheckpoint = 0");
  execConstant(record.db, "PRAGMA foreign_keys = ON");
  if (!migrateRecord(record.db, record.mergedNames) || !prepareWrites(record)) {
    keepError(record);
    return false;
  }
  return true;
}

// Moves the damaged file aside and starts a new record at its place with every
// row that can still be read from it; false when nothing can be kept.
bool startFromDamaged(Record& record) {
  closeDb(record);
  record.seriesSaved = 0;
  if (!moveAside(record)) return false;
  if (!openDb(record, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) return false;
  Recovered recovered;
  recoverRows(record.db, record.movedAsidePath, recovered);
  record.seriesSaved = recovered.seriesSaved;
  if (setUpWritable(record)) return true;
  closeDb(record);
  return false;
}

// A file this account cannot change: a read-only folder or key, another
// account's files. SQLite would need to make the WAL's index beside it.
bool cannotWrite(const std::string& path) {
  std::string dir = path.find('/') == std::string::npos ? "." : path.substr(0, path.rfind('/'));
  if (dir.empty()) dir = "/";
  return access(path.c_str(), W_OK) != 0 || access(dir.c_str(), W_OK) != 0;
}

// The file as an SQLite URI with `query`: every byte of the path that a URI
// would read as syntax is escaped, so "?" or "#" in a folder's name stay names.
std::string fileUri(const std::string& path, const char* query) {
  gchar* escaped = g_uri_escape_string(path.c_str(), "/", FALSE);
  std::string uri = std::string(path.starts_with('/') ? "file://" : "file:") + escaped + "?" + query;
  g_free(escaped);
  return uri;
}

// Opens a record that cannot be written. With a WAL left beside it, SQLite
// reads it through the WAL's index when one is there (mode=ro); otherwise,
// or when that fails, the file is taken as it is (immutable=1): nothing
// can change it from this account, and no lock or index is needed.
bool openReadOnlyFile(Record& record) {
  int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  std::string path = record.path;
  bool opened = false;
  if (fileSize(path + "-wal") > 0) {
    record.path = fileUri(path, "mode=ro");
    opened = openDb(record, flags) && queryInteger(record.db, "SELECT count(*) FROM sqlite_schema", -1) >= 0;
    if (!opened) closeDb(record);
  }
  if (!opened) {
    record.path = fileUri(path, "immutable=1");
    opened = openDb(record, flags);
  }
  record.path = path;
  return opened;
}

}  // namespace

std::string recordPathIn(const std::string& documentsFolder) { return documentsFolder + "/Pimaflo/suivi.sqlite"; }

bool recordWritable(const Record& record) { return record.db && !record.readOnly; }

void recordClose(Record& record) {
  closeDb(record);
  record.readOnly = false;
}

RecordOpenResult recordOpen(Record& record, const std::string& path) {
  recordClose(record);
  record.path = path;
  record.movedAsidePath.clear();
  record.mergedNames.clear();
  record.seriesSaved = 0;
  record.damaged = false;
  record.error.clear();
  record.fault = FAULT_NONE;
  record.journalMerged = 0;
  std::string dir = path.find('/') == std::string::npos ? "." : path.substr(0, path.rfind('/'));
  if (!dir.empty() && !makePrivateFolder(dir)) {
    int cause = errno;  // before the message's allocations can change it
    record.error = "le dossier " + dir + " ne peut pas être créé : " + strerror(cause);
    record.fault = recordFaultOf(SQLITE_CANTOPEN, cause);
    return RECORD_NOT_KEPT;
  }
  bool existed = fileExists(path);
  bool movedAside = false;
  if (headerState(path) == FILE_BAD) {
    if (!moveAside(record)) return RECORD_NOT_KEPT;
    movedAside = true;
    existed = false;
  }
  if (!openDb(record, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) return RECORD_NOT_KEPT;
  Probe state = probe(record);
  if (state == PROBE_LOCKED) {
    closeDb(record);
    return RECORD_NOT_KEPT;
  }
  if (state == PROBE_FOREIGN || state == PROBE_DAMAGED) {
    closeDb(record);
    if (!moveAside(record)) return RECORD_NOT_KEPT;
    movedAside = true;
    existed = false;
    if (!openDb(record, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) return RECORD_NOT_KEPT;
  }
  long long version = state == PROBE_OURS ? queryInteger(record.db, "PRAGMA user_version", 0) : 0;
  bool damaged = state == PROBE_OURS && version <= recordSchemaVersion && !recordPagesSound(record.db);
  if (damaged && !startFromDamaged(record)) return RECORD_NOT_KEPT;
  if (version > recordSchemaVersion) {
    closeDb(record);
    if (!openDb(record, SQLITE_OPEN_READONLY)) return RECORD_NOT_KEPT;
    record.readOnly = true;
    execConstant(record.db, "PRAGMA query_only = ON");
    return RECORD_NEWER;
  }
  if (!damaged && !setUpWritable(record)) {
    closeDb(record);
    return RECORD_NOT_KEPT;
  }
  // Readings an earlier run could not write wait beside the record.
  record.journalMerged = std::max(recordMergeJournal(record), 0);
  if (damaged) return RECORD_RECOVERED;
  if (movedAside) return RECORD_MOVED_ASIDE;
  return existed && state == PROBE_OURS ? RECORD_OPENED : RECORD_CREATED;
}

bool recordOpenSecond(Record& record, const std::string& path, int busyTimeoutMs) {
  recordClose(record);
  record.path = path;
  record.error.clear();
  record.fault = FAULT_NONE;
  if (!openDb(record, SQLITE_OPEN_READWRITE)) return false;
  sqlite3_busy_timeout(record.db, busyTimeoutMs);
  execConstant(record.db, "PRAGMA synchronous = NORMAL");
  execConstant(record.db, "PRAGMA wal_autocheckpoint = 0");
  execConstant(record.db, "PRAGMA foreign_keys = ON");
  if (!prepareWrites(record)) {
    keepError(record);
    closeDb(record);
    return false;
  }
  return true;
}

bool recordOpenForReading(Record& record, const std::string& path, bool evenDamaged) {
  recordClose(record);
  record.path = path;
  record.damaged = false;
  if (headerState(path) != FILE_SQLITE || fileSize(path) == 0) return false;
  if (!(cannotWrite(path) ? openReadOnlyFile(record) : openDb(record, SQLITE_OPEN_READONLY))) return false;
  record.readOnly = true;
  execConstant(record.db, "PRAGMA query_only = ON");
  long long version = queryInteger(record.db, "PRAGMA user_version", -1);
  if (probe(record) != PROBE_OURS || version < 1) {
    recordClose(record);
    return false;
  }
  record.damaged = !recordPagesSound(record.db);
  if (record.damaged && !evenDamaged) {
    recordClose(record);
    return false;
  }
  return true;
}

bool recordRecover(Record& record) {
  if (!recordWritable(record)) return false;
  record.movedAsidePath.clear();
  record.damaged = false;
  return startFromDamaged(record);
}

namespace {

// "Noms réunis en un seul élève, toutes leurs lectures gardées : « Zoé » (3 écritures)."
std::string mergedNamesLine(const Record& record) {
  if (record.mergedNames.empty()) return "";
  constexpr size_t shown = 3;  // the home screen has one line
  const std::vector<std::string>& names = record.mergedNames;
  std::string line = "Noms réunis en un seul élève, toutes leurs lectures gardées : ";
  for (size_t i = 0; i < names.size() && i < shown; i++) line += (i ? ", " : "") + names[i];
  if (names.size() > shown) line += " et " + std::to_string(names.size() - shown) + " autres";
  return line + ".";
}

std::string resultLine(RecordOpenResult result, const Record& record) {
  switch (result) {
    case RECORD_MOVED_ASIDE: {
      std::string name = record.movedAsidePath.substr(record.movedAsidePath.rfind('/') + 1);
      return "Le fichier de suivi était abîmé ou inconnu : il a été mis de côté sous le nom « " + name +
             " » et un nouveau suivi commence.";
    }
    case RECORD_RECOVERED: {
      std::string name = record.movedAsidePath.substr(record.movedAsidePath.rfind('/') + 1);
      int n = record.seriesSaved;
      std::string saved = n == 0   ? "aucune série n'a pu être sauvée, un nouveau suivi commence."
                          : n == 1 ? "1 série a été sauvée dans un nouveau suivi."
                                   : std::to_string(n) + " séries ont été sauvées dans un nouveau suivi.";
      return "Le fichier de suivi était abîmé : il a été mis de côté sous le nom « " + name + " » ; " + saved;
    }
    case RECORD_NEWER:
      return "Ce suivi vient d'une version plus récente de Pimaflo : il est seulement lu, les lectures ne "
             "sont pas gardées.";
    case RECORD_NOT_KEPT:
      return recordFaultLine(record.fault == FAULT_NONE ? FAULT_OTHER : record.fault, record.path, false);
    default:
      return "";
  }
}

}  // namespace

std::string recordOpenMessage(RecordOpenResult result, const Record& record) {
  std::string line;
  int n = record.journalMerged;
  std::string journal = n == 1 ? "1 lecture qui attendait à côté du suivi y a été ajoutée."
                        : n > 1 ? std::to_string(n) + " lectures qui attendaient à côté du suivi y ont été ajoutées."
                                : "";
  for (const std::string& part : {resultLine(result, record), mergedNamesLine(record), journal})
    if (!part.empty()) line += (line.empty() ? "" : " ") + part;
  return line;
}
