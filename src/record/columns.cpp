// The list of the record's series and item columns, and how each one's value is read and set.
#include "record/columns.h"

#include <sqlite3.h>

#include <cstdlib>

namespace {

ColumnValue number(long long v) { return {std::to_string(v), false}; }
ColumnValue flag(bool v) { return {v ? "1" : "0", false}; }
ColumnValue text(const std::string& v) { return {v, false}; }
// A series' figure: absent until the series has ended.
ColumnValue figure(const RecordSeries& s, int v) { return s.ended.empty() ? ColumnValue{"", true} : number(v); }
// strtol stops at the first non-digit and gives 0 when no digit is read, so "12ms" reads as 12 and
// "" as 0.
int integer(const std::string& v) { return (int)std::strtol(v.c_str(), nullptr, 10); }
// Booleans come back as 1 or 0 from SQLite and as t or f from the server.
bool truth(const std::string& v) { return v == "1" || v == "t" || v == "true"; }

// Each macro fills the four accessor slots that end a RecordColumn. A series macro gives the
// series reader and writer and leaves the item pair null; an item macro does the reverse. A row
// must therefore use a macro that matches its owner.
#define SERIES_INT(field)                                                                 \
  [](const RecordSeries& s) { return number(s.field); }, [](RecordSeries& s, const std::string& v) { s.field = integer(v); }, \
      nullptr, nullptr
#define SERIES_TEXT(field)                                                              \
  [](const RecordSeries& s) { return text(s.field); }, [](RecordSeries& s, const std::string& v) { s.field = v; }, \
      nullptr, nullptr
// The reader reports null while the series has no end, but the writer still stores whatever number
// is read back.
#define SERIES_FIGURE(field)                                                                  \
  [](const RecordSeries& s) { return figure(s, s.results.field); },                           \
      [](RecordSeries& s, const std::string& v) { s.results.field = integer(v); }, nullptr, nullptr
#define ITEM_INT(field)                                                                               \
  nullptr, nullptr, [](const RecordItem& i) { return number(i.field); },                              \
      [](RecordItem& i, const std::string& v) { i.field = integer(v); }
#define ITEM_TEXT(field) \
  nullptr, nullptr, [](const RecordItem& i) { return text(i.field); }, [](RecordItem& i, const std::string& v) { i.field = v; }

// The source is a list's name, a practice's name or the pseudo-words'; from_list tells them apart.
ColumnValue sourceOf(const RecordSeries& s) { return text(recordSourceName(s.setup)); }
void setSource(RecordSeries& s, const std::string& v) {
  // Kept as the list's name until from_list is known: recordColumnSet settles the two.
  s.setup.listName = v;
}

}  // namespace

// The fields are, in order: name, owner, SQLite type, server type, server schema version, resent,
// keepWhenNull, then the accessors. The order of each owner's rows fixes both the SELECT list and
// the parameter numbers from ?3, so inserting a row shifts every later column.
const RecordColumn recordColumns[] = {
    {"started", SERIES_COLUMN, "TEXT NOT NULL", "text NOT NULL", 1, false, false, SERIES_TEXT(started)},
    {"ended", SERIES_COLUMN, "TEXT", "text", 1, true, true,
     [](const RecordSeries& s) { return s.ended.empty() ? ColumnValue{"", true} : text(s.ended); },
     [](RecordSeries& s, const std::string& v) { s.ended = v; }, nullptr, nullptr},
    {"look", SERIES_COLUMN, "INTEGER NOT NULL DEFAULT 0", "integer NOT NULL", 1, false, false, SERIES_INT(setup.look)},
    {"mode", SERIES_COLUMN, "INTEGER NOT NULL", "integer NOT NULL", 1, false, false, SERIES_INT(setup.mode)},
    {"exposure_ms", SERIES_COLUMN, "INTEGER NOT NULL", "integer NOT NULL", 1, false, false, SERIES_INT(setup.exposureMs)},
    {"syllables", SERIES_COLUMN, "INTEGER NOT NULL", "integer NOT NULL", 1, false, false, SERIES_INT(setup.syllables)},
    {"source", SERIES_COLUMN, "TEXT NOT NULL", "text NOT NULL", 1, false, false, sourceOf, setSource, nullptr, nullptr},
    {"selection", SERIES_COLUMN, "TEXT NOT NULL DEFAULT ''", "text NOT NULL", 1, false, false, SERIES_TEXT(setup.selection)},
    {"toggles", SERIES_COLUMN, "TEXT NOT NULL DEFAULT ''", "text NOT NULL", 1, false, false, SERIES_TEXT(setup.toggles)},
    {"from_list", SERIES_COLUMN, "INTEGER NOT NULL DEFAULT 0", "boolean NOT NULL", 1, false, false,
     [](const RecordSeries& s) { return flag(s.setup.fromList); },
     [](RecordSeries& s, const std::string& v) { s.setup.fromList = truth(v); }, nullptr, nullptr},
    {"item_count", SERIES_COLUMN, "INTEGER NOT NULL DEFAULT 0", "integer NOT NULL", 1, false, false, SERIES_INT(setup.itemCount)},
    {"font_size", SERIES_COLUMN, "INTEGER NOT NULL DEFAULT 0", "integer NOT NULL", 1, false, false, SERIES_INT(setup.fontSize)},
    {"letter_case", SERIES_COLUMN, "INTEGER NOT NULL DEFAULT 0", "integer NOT NULL", 1, false, false, SERIES_INT(setup.letterCase)},
    {"list_path", SERIES_COLUMN, "TEXT NOT NULL DEFAULT ''", "text NOT NULL", 1, false, false, SERIES_TEXT(setup.listPath)},
    {"items_read", SERIES_COLUMN, "INTEGER", "integer", 1, true, true, SERIES_FIGURE(itemsRead)},
    {"correct_count", SERIES_COLUMN, "INTEGER", "integer", 1, true, true, SERIES_FIGURE(correctCount)},
    {"total_reading_ms", SERIES_COLUMN, "INTEGER", "integer", 1, true, true, SERIES_FIGURE(totalReadingMs)},
    {"score", SERIES_COLUMN, "INTEGER", "integer", 1, true, true, SERIES_FIGURE(score)},
    // The reading aids: chosen during a series, so a later send carries the last ones.
    {"letter_spacing", SERIES_COLUMN, "INTEGER NOT NULL DEFAULT 0", "integer NOT NULL DEFAULT 0", 2, true, false,
     SERIES_INT(setup.letterSpacing)},
    {"syllable_colours", SERIES_COLUMN, "INTEGER NOT NULL DEFAULT 0", "boolean NOT NULL DEFAULT false", 2, true, false,
     [](const RecordSeries& s) { return flag(s.setup.syllableColours); },
     [](RecordSeries& s, const std::string& v) { s.setup.syllableColours = truth(v); }, nullptr, nullptr},
    {"item_font", SERIES_COLUMN, "TEXT NOT NULL DEFAULT 'andika'", "text NOT NULL DEFAULT 'andika'", 2, true, false,
     SERIES_TEXT(setup.itemFont)},
    // The session's note, written after the series: a later send carries it.
    {"note", SERIES_COLUMN, "TEXT NOT NULL DEFAULT ''", "text NOT NULL DEFAULT ''", 3, true, false, SERIES_TEXT(note)},

    {"text", ITEM_COLUMN, "TEXT NOT NULL", "text NOT NULL", 1, true, false, ITEM_TEXT(text)},
    {"graphemes", ITEM_COLUMN, "TEXT NOT NULL", "text NOT NULL", 1, true, false, ITEM_TEXT(graphemes)},
    {"reading_ms", ITEM_COLUMN, "INTEGER NOT NULL", "integer NOT NULL", 1, true, false, ITEM_INT(readingMs)},
    {"correct", ITEM_COLUMN, "INTEGER NOT NULL", "boolean NOT NULL", 1, true, false, nullptr, nullptr,
     [](const RecordItem& i) { return flag(i.correct); }, [](RecordItem& i, const std::string& v) { i.correct = truth(v); }},
    {"go_backs", ITEM_COLUMN, "INTEGER NOT NULL DEFAULT 0", "integer NOT NULL", 1, true, false, ITEM_INT(goBacks)},
    {"replays", ITEM_COLUMN, "INTEGER NOT NULL DEFAULT 0", "integer NOT NULL", 1, true, false, ITEM_INT(replays)},
    {"shown_ms", ITEM_COLUMN, "INTEGER", "integer", 1, true, false, nullptr, nullptr,
     [](const RecordItem& i) { return i.shownMs >= 0 ? number(i.shownMs) : ColumnValue{"", true}; },
     [](RecordItem& i, const std::string& v) { i.shownMs = integer(v); }},
    // A misread item's error type and note, given after the series.
    {"error_type", ITEM_COLUMN, "INTEGER NOT NULL DEFAULT 0", "integer NOT NULL DEFAULT 0", 3, true, false,
     ITEM_INT(errorType)},
    {"error_note", ITEM_COLUMN, "TEXT NOT NULL DEFAULT ''", "text NOT NULL DEFAULT ''", 3, true, false,
     ITEM_TEXT(errorNote)},
};

// The count is taken from the array itself, so a new row reaches every loop below with no separate
// count to keep in step.
const int recordColumnCount = (int)(sizeof recordColumns / sizeof recordColumns[0]);

ColumnValue recordColumnValue(const RecordColumn& column, const RecordSeries& series, const RecordItem& item) {
  // Only the pair belonging to the owner is filled, so the other pointer is never called.
  return column.owner == SERIES_COLUMN ? column.ofSeries(series) : column.ofItem(item);
}

void recordColumnSet(const RecordColumn& column, RecordSeries& series, RecordItem& item, const ColumnValue& value) {
  // A null leaves the field at whatever it already held, usually the struct's default. Only
  // shown_ms is reset, to -1, which its reader turns back into null.
  if (value.null) {
    if (column.owner == ITEM_COLUMN && std::string(column.name) == "shown_ms") item.shownMs = -1;
    return;
  }
  if (column.owner == SERIES_COLUMN)
    column.toSeries(series, value.text);
  else
    column.toItem(item, value.text);
  // The source names a list only when the items came from one; else it is a practice's name or the pseudo-words'.
  if (column.owner == SERIES_COLUMN && (std::string(column.name) == "source" || std::string(column.name) == "from_list")) {
    // This runs after either column, so the result is the same whichever comes first. setSource
    // parks the name in listName, and a later from_list takes it back from listName or practice.
    // For example, "Fables" with from_list true leaves listName "Fables" and practice empty. With
    // from_list false it leaves listName empty and practice "Fables". If the name is
    // pseudoWordSource, both are emptied.
    SeriesSetup& u = series.setup;
    std::string source = u.listName.empty() ? u.practice : u.listName;
    // With no name in either field there is nothing to settle; this is also the case once
    // pseudo-words have emptied both fields.
    if (source.empty()) return;
    u.listName = u.fromList ? source : std::string();
    u.practice = !u.fromList && source != pseudoWordSource ? source : std::string();
  }
}

// For SERIES_COLUMN and alias "s" this gives ", s.started, s.ended, …". The leading comma lets the
// caller append it straight after its key columns, and recordReadColumns expects the columns in
// this order.
std::string recordColumnList(ColumnOwner owner, const char* alias) {
  std::string out;
  for (int c = 0; c < recordColumnCount; c++)
    if (recordColumns[c].owner == owner) out += std::string(", ") + alias + "." + recordColumns[c].name;
  return out;
}

// For items this builds "INSERT INTO items(series_id, number, text, …) VALUES (?1, ?2, ?3, …) ON
// CONFLICT(series_id, number) DO UPDATE SET text = excluded.text, …". Only resent columns enter
// the SET list. So when a series uuid conflicts and replace is set, the end time, figures, reading
// aids and note are replaced, while started, mode and the rest keep their first values.
std::string recordInsertSql(ColumnOwner owner, bool replace) {
  bool series = owner == SERIES_COLUMN;
  std::string names = series ? "uuid, learner_id" : "series_id, number";
  std::string values = "?1, ?2", set = series ? "learner_id = excluded.learner_id" : "";
  // Parameters start after the two keys, matching the count that recordBindColumns starts from.
  int n = 2;
  for (int c = 0; c < recordColumnCount; c++) {
    const RecordColumn& column = recordColumns[c];
    if (column.owner != owner) continue;
    names += std::string(", ") + column.name;
    values += ", ?" + std::to_string(++n);
    if (column.resent) set += (set.empty() ? "" : ", ") + std::string(column.name) + " = excluded." + column.name;
  }
  // A series conflict is ignored unless replace is set. An item conflict always updates, and every
  // item column is resent, so its SET list is never empty.
  std::string conflict = series ? (replace ? "uuid) DO UPDATE SET " + set : std::string("uuid) DO NOTHING"))
                                : "series_id, number) DO UPDATE SET " + set;
  return std::string("INSERT INTO ") + (series ? "series" : "items") + "(" + names + ") VALUES (" + values +
         ") ON CONFLICT(" + conflict;
}

void recordBindColumns(sqlite3_stmt* stmt, ColumnOwner owner, const RecordSeries& series, const RecordItem& item) {
  // This must use the same owner filter and table order as recordInsertSql, so that each value
  // lands on the parameter number its column was given.
  int n = 2;
  for (int c = 0; c < recordColumnCount; c++) {
    if (recordColumns[c].owner != owner) continue;
    ColumnValue v = recordColumnValue(recordColumns[c], series, item);
    n++;
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because v is destroyed at the
    // end of each pass.
    if (v.null)
      sqlite3_bind_null(stmt, n);
    else  // the column's affinity stores a number as one
      sqlite3_bind_text(stmt, n, v.text.data(), (int)v.text.size(), SQLITE_TRANSIENT);
  }
}

void recordReadColumns(sqlite3_stmt* stmt, int first, ColumnOwner owner, RecordSeries& series, RecordItem& item) {
  // `first` is the result index where recordColumnList's columns begin in the caller's SELECT,
  // after the key columns it listed.
  int at = first;
  for (int c = 0; c < recordColumnCount; c++) {
    if (recordColumns[c].owner != owner) continue;
    // The type is checked before the text is read, because for a NULL sqlite3_column_text returns
    // a null pointer that cannot build a string.
    bool null = sqlite3_column_type(stmt, at) == SQLITE_NULL;
    const char* text = (const char*)sqlite3_column_text(stmt, at);
    recordColumnSet(recordColumns[c], series, item,
                    {null ? std::string() : std::string(text, sqlite3_column_bytes(stmt, at)), null});
    at++;
  }
}
