// Small helpers over SQLite's C API: prepared statements, bound values, constant SQL only.
#include "record/sql.h"

#include "record/record.h"

// With a null `db` nothing is prepared, and a failed preparation also leaves `stmt` null. `ok()`
// reports this, and `step()` then answers SQLITE_MISUSE without calling SQLite.
Query::Query(sqlite3* db, const char* sql) {
  if (db) sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
}

// sqlite3_finalize accepts a null statement and does nothing, so a query that never prepared needs
// no check here.
Query::~Query() { sqlite3_finalize(stmt); }

void Query::bind(int index, long long value) { sqlite3_bind_int64(stmt, index, value); }

void Query::bind(int index, const std::string& value) {
  // SQLITE_TRANSIENT makes SQLite take its own copy, so `value` may go away before `step()`. The
  // byte length is passed, so embedded NULs are kept.
  sqlite3_bind_text(stmt, index, value.data(), (int)value.size(), SQLITE_TRANSIENT);
}

void Query::bindNull(int index) { sqlite3_bind_null(stmt, index); }

int Query::step() { return stmt ? sqlite3_step(stmt) : SQLITE_MISUSE; }

long long Query::integer(int column) const { return sqlite3_column_int64(stmt, column); }

std::string Query::text(int column) const {
  const unsigned char* p = sqlite3_column_text(stmt, column);
  // A NULL column gives a null pointer and becomes an empty string; `isNull` tells the two apart.
  // The byte count is read after the text, so it matches that conversion.
  return p ? std::string((const char*)p, sqlite3_column_bytes(stmt, column)) : std::string();
}

bool Query::isNull(int column) const { return sqlite3_column_type(stmt, column) == SQLITE_NULL; }

bool execConstant(sqlite3* db, const char* sql) {
  return db && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

long long queryInteger(sqlite3* db, const char* sql, long long fallback) {
  Query q(db, sql);
  // The fallback also covers a failed preparation (step gives SQLITE_MISUSE) and any error, not
  // only a query with no row.
  return q.step() == SQLITE_ROW ? q.integer(0) : fallback;
}

// SQLite's message and codes describe the connection's latest call, so this has to run before
// another call on `record.db` replaces them.
void keepError(Record& record) {
  if (!record.db) return;
  record.error = sqlite3_errmsg(record.db);
  record.fault = recordFaultOf(sqlite3_extended_errcode(record.db), sqlite3_system_errno(record.db));
}
