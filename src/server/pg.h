// Small helpers over libpq: parameterised statements only, results freed by scope, faults classified.
#pragma once
#include <libpq-fe.h>

#include <string>
#include <vector>

#include "record/sql.h"
#include "server/server.h"

// This machine's series `s` the server has not acknowledged, of those that hold
// an item (a series left before its first item is no series, and is not sent).
#define UNSENT_SERIES                                                                         \
  "(s.unsent > 0 OR EXISTS (SELECT 1 FROM items i WHERE i.series_id = s.id AND i.unsent > 0))" \
  " AND " SERIES_HOLDS_ITEMS("s")

// One statement's result, cleared when it goes out of scope.
struct PgResult {
  PGresult* res = nullptr;
  PgResult() = default;
  explicit PgResult(PGresult* r) : res(r) {}
  ~PgResult() { PQclear(res); }
  PgResult(const PgResult&) = delete;
  PgResult& operator=(const PgResult&) = delete;
  PgResult(PgResult&& o) noexcept : res(o.res) { o.res = nullptr; }
  bool ok() const;                    // the command or query succeeded
  int rows() const { return res ? PQntuples(res) : 0; }
  std::string text(int row, int column) const;
  long long integer(int row, int column) const;
  bool isNull(int row, int column) const { return PQgetisnull(res, row, column) != 0; }
};

// A constant statement with its parameters as text (NULL where a value is absent).
// Every value reaches the server as a bound parameter, never inside the SQL.
struct PgParams {
  std::vector<std::string> values;
  std::vector<bool> nulls;
  void add(const std::string& v) { values.push_back(v); nulls.push_back(false); }
  void add(long long v) { add(std::to_string(v)); }
  void addNull() { values.emplace_back(); nulls.push_back(true); }
};
PgResult pgExec(ServerLink& link, const char* sql, const PgParams& params = {});
// Keeps a failed statement's cause in the link (status and masked detail); false on failure.
bool pgCheck(ServerLink& link, const PgResult& result);
