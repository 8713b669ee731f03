// Small helpers over SQLite's C API: prepared statements, bound values, constant SQL only.
#pragma once
#include <sqlite3.h>

#include <string>

// One prepared statement, finalized when it goes out of scope.
struct Query {
  sqlite3_stmt* stmt = nullptr;
  Query(sqlite3* db, const char* sql);
  ~Query();
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;
  bool ok() const { return stmt != nullptr; }
  // Binding is by 1-based index, as in SQLite.
  void bind(int index, long long value);
  void bind(int index, const std::string& value);
  void bindNull(int index);
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int step();
  long long integer(int column) const;
  std::string text(int column) const;
  bool isNull(int column) const;
};

// A series counts once it holds an item: one left before its first item ended
// (or still waiting for it) is in no count, list, chart or "last series", as
// the CSV, which has only items, would leave it out anyway. `alias` names the
// series table in the query.
#define SERIES_HOLDS_ITEMS(alias) "EXISTS (SELECT 1 FROM items WHERE items.series_id = " alias ".id)"

// Runs constant SQL with no parameters (pragmas, schema); false on error.
bool execConstant(sqlite3* db, const char* sql);
// The single integer a constant query returns, or `fallback`.
long long queryInteger(sqlite3* db, const char* sql, long long fallback);
// Keeps SQLite's last message in the record for the caller's diagnostic.
struct Record;
void keepError(Record& record);
