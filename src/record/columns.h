// The record's series and item columns, one row each: the local file, the school server and their values come from it.
#pragma once
#include <string>

#include "record/record.h"

struct sqlite3_stmt;

// Whose column it is.
enum ColumnOwner {
  SERIES_COLUMN,  // one value per series
  ITEM_COLUMN,    // one value per item
};

// A value as text, the way both databases take it in a bound parameter.
struct ColumnValue {
  std::string text;   // integers in decimal, booleans as 1 or 0
  bool null = false;  // absent: a running series' figures, an unlimited exposure's time on screen
};

// One column of a series or an item, beyond the keys (series uuid and learner, item number).
struct RecordColumn {
  const char* name;        // the same on this machine and on the server
  ColumnOwner owner;
  const char* sqliteType;  // as the record declares it
  const char* serverType;  // as the server declares it
  int serverSince;         // the server schema version that first holds it
  bool resent;             // a later send replaces it; false: the server keeps what it got first
  bool keepWhenNull;       // a null sent later leaves the server's value (a running series has no figures yet)
  ColumnValue (*ofSeries)(const RecordSeries& series);           // SERIES_COLUMN
  void (*toSeries)(RecordSeries& series, const std::string& v);  // SERIES_COLUMN
  ColumnValue (*ofItem)(const RecordItem& item);                 // ITEM_COLUMN
  void (*toItem)(RecordItem& item, const std::string& v);        // ITEM_COLUMN
};

// Every column, series first, in the order the server's tables and statements list them.
extern const RecordColumn recordColumns[];
extern const int recordColumnCount;

// The value of a column of a series or an item.
ColumnValue recordColumnValue(const RecordColumn& column, const RecordSeries& series, const RecordItem& item);
// Sets the column from its text; a null leaves the default (the server keeps a running series' figures empty).
void recordColumnSet(const RecordColumn& column, RecordSeries& series, RecordItem& item, const ColumnValue& value);

// --- in the record's own statements ---
// The columns of `owner` as a SELECT list, each after ", " and named through `alias`.
std::string recordColumnList(ColumnOwner owner, const char* alias);
// The record's statement writing a row of `owner`: its keys as ?1 and ?2 (a series'
// uuid and learner_id, an item's series_id and number), then the list's columns from
// ?3. On the same keys a series is left as it is, or, with `replace`, given its
// learner and every column sent again; an item is always replaced.
std::string recordInsertSql(ColumnOwner owner, bool replace);
// Binds the list's columns of `owner` from ?3 on.
void recordBindColumns(sqlite3_stmt* stmt, ColumnOwner owner, const RecordSeries& series, const RecordItem& item);
// Reads the list's columns of `owner` from result column `first` on, as recordColumnList selected them.
void recordReadColumns(sqlite3_stmt* stmt, int first, ColumnOwner owner, RecordSeries& series, RecordItem& item);
