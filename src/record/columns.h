// The record's series and item columns, one row each: the local file, the school server and their values come from it.
#pragma once
#include <string>

#include "record/record.h"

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
