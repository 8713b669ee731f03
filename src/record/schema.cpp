// The record's tables and the migrations from each older version to the current one.
#include "record/schema.h"

#include "record/record.h"
#include "record/sql.h"

namespace {

// Version 1: learners, series with their set-up and results, items.
const char* const version1 =
    "CREATE TABLE learners("
    "  id INTEGER PRIMARY KEY,"
    "  name TEXT NOT NULL UNIQUE,"
    "  created TEXT NOT NULL);"
    "CREATE TABLE series("
    "  id INTEGER PRIMARY KEY,"
    "  uuid TEXT NOT NULL UNIQUE,"
    "  learner_id INTEGER NOT NULL REFERENCES learners(id) ON DELETE CASCADE,"
    "  started TEXT NOT NULL,"
    "  ended TEXT,"
    "  look INTEGER NOT NULL DEFAULT 0,"
    "  mode INTEGER NOT NULL,"
    "  exposure_ms INTEGER NOT NULL,"
    "  syllables INTEGER NOT NULL,"
    "  source TEXT NOT NULL,"
    "  selection TEXT NOT NULL DEFAULT '',"
    "  toggles TEXT NOT NULL DEFAULT '',"
    "  items_read INTEGER,"
    "  correct_count INTEGER,"
    "  total_reading_ms INTEGER,"
    "  score INTEGER);"
    "CREATE INDEX series_learner ON series(learner_id, started);"
    "CREATE TABLE items("
    "  series_id INTEGER NOT NULL REFERENCES series(id) ON DELETE CASCADE,"
    "  number INTEGER NOT NULL CHECK (number >= 1),"
    "  text TEXT NOT NULL,"
    "  graphemes TEXT NOT NULL,"
    "  reading_ms INTEGER NOT NULL,"
    "  correct INTEGER NOT NULL CHECK (correct IN (0, 1)),"
    "  go_backs INTEGER NOT NULL DEFAULT 0,"
    "  replays INTEGER NOT NULL DEFAULT 0,"
    "  PRIMARY KEY (series_id, number)) WITHOUT ROWID;"
    "PRAGMA application_id = 1346981185;"
    "PRAGMA user_version = 1;";

// Version 2: the time each item was really on screen, the rest of the set-up
// that comes back with a learner (item count, size, case, the list's path), and
// the program's state kept with the record (the learner chosen last).
const char* const version2 =
    "ALTER TABLE items ADD COLUMN shown_ms INTEGER CHECK (shown_ms IS NULL OR shown_ms >= 0);"
    "ALTER TABLE series ADD COLUMN from_list INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE series ADD COLUMN item_count INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE series ADD COLUMN font_size INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE series ADD COLUMN letter_case INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE series ADD COLUMN list_path TEXT NOT NULL DEFAULT '';"
    "UPDATE series SET from_list = (source <> 'logatomes'), item_count = COALESCE(items_read, 0);"
    "CREATE TABLE state(key TEXT PRIMARY KEY, value) WITHOUT ROWID;"
    "PRAGMA user_version = 2;";

// Raises a series' count of unsent changes on every change the server must hear of.
#define SERIES_CHANGED_TRIGGER                                                                                     \
  "CREATE TRIGGER series_changed AFTER UPDATE OF learner_id, ended, items_read, correct_count, total_reading_ms," \
  " score ON series BEGIN UPDATE series SET unsent = unsent + 1 WHERE id = NEW.id; END;"

// Version 3: the school server's outbox. `unsent` counts changes the server has
// not acknowledged (0: sent); triggers raise it on every change, so that the
// sender clears it only when the row is still as it was sent.
const char* const version3 =
    "ALTER TABLE series ADD COLUMN unsent INTEGER NOT NULL DEFAULT 1;"
    "ALTER TABLE items ADD COLUMN unsent INTEGER NOT NULL DEFAULT 1;"
    "CREATE INDEX series_unsent ON series(id) WHERE unsent > 0;"
    "CREATE INDEX items_unsent ON items(series_id) WHERE unsent > 0;"
    SERIES_CHANGED_TRIGGER
    "CREATE TRIGGER items_changed AFTER UPDATE OF text, reading_ms, correct, go_backs, replays, shown_ms ON items"
    " BEGIN UPDATE items SET unsent = unsent + 1 WHERE series_id = NEW.series_id AND number = NEW.number; END;"
    "CREATE TRIGGER learner_renamed AFTER UPDATE OF name ON learners"
    " BEGIN UPDATE series SET unsent = unsent + 1 WHERE learner_id = NEW.id; END;"
    "PRAGMA user_version = 3;";

// Version 4: the reading aids each series was shown with.
const char* const version4 =
    "ALTER TABLE series ADD COLUMN letter_spacing INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE series ADD COLUMN syllable_colours INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE series ADD COLUMN item_font TEXT NOT NULL DEFAULT 'andika';"
    "PRAGMA user_version = 4;";

// A time as versions 1 to 4 wrote it: local time without offset.
#define LOCAL_TIME_SHAPE "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T[0-9][0-9]:[0-9][0-9]:[0-9][0-9]'"
// That time in UTC with its offset, taken as this machine's local time; NULL
// when SQLite cannot read it (the text is then left as it is).
#define KEPT_TIME_OF(column) "strftime('%Y-%m-%dT%H:%M:%S+00:00', " column ", 'utc')"

// Version 5: times in UTC with their offset, so that their text sorts as time
// does whatever the zone or the season. The server already has these series as
// they were sent: their new spelling is not a change to send again, so the
// trigger that counts changes is off while they are rewritten.
const char* const version5 =
    "DROP TRIGGER series_changed;"
    "UPDATE series SET started = COALESCE(" KEPT_TIME_OF("started") ", started) WHERE started GLOB " LOCAL_TIME_SHAPE ";"
    "UPDATE series SET ended = COALESCE(" KEPT_TIME_OF("ended") ", ended) WHERE ended GLOB " LOCAL_TIME_SHAPE ";"
    "UPDATE learners SET created = COALESCE(" KEPT_TIME_OF("created") ", created) WHERE created GLOB " LOCAL_TIME_SHAPE ";"
    SERIES_CHANGED_TRIGGER
    "PRAGMA user_version = 5;";

// Version 6: one learner per name as a person reads it. Each learner keeps its
// name folded (recordFoldName), unique; the spellings of one name an older
// file holds ("Zoé" composed, decomposed, "ZOÉ") become one learner with all
// their series, in the same transaction.
const char* const version6 =
    "ALTER TABLE learners ADD COLUMN folded TEXT;"
    "CREATE UNIQUE INDEX learners_folded ON learners(folded);"
    "PRAGMA user_version = 6;";

static_assert(foldedNamesVersion == 6, "version6 adds the folded names");

// Version 7: the school server's id of each learner, once a send has made them
// known there, so that an erasure the school makes reaches this machine's copy.
const char* const version7 =
    "ALTER TABLE learners ADD COLUMN server_uuid TEXT;"
    "CREATE UNIQUE INDEX learners_server_uuid ON learners(server_uuid) WHERE server_uuid IS NOT NULL;"
    "PRAGMA user_version = 7;";

// Version 8: what a therapist adds after a series: an error type and its note
// per misread item, a note per series, and the learner's reference bands of
// words read per minute. The server hears of a changed type or note as of any
// other change, so both triggers now watch them too.
const char* const version8 =
    "ALTER TABLE items ADD COLUMN error_type INTEGER NOT NULL DEFAULT 0 CHECK (error_type BETWEEN 0 AND 7);"
    "ALTER TABLE items ADD COLUMN error_note TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE series ADD COLUMN note TEXT NOT NULL DEFAULT '';"
    "CREATE TABLE bands("
    "  id INTEGER PRIMARY KEY,"
    "  learner_id INTEGER NOT NULL REFERENCES learners(id) ON DELETE CASCADE,"
    "  low REAL NOT NULL CHECK (low >= 0),"
    "  high REAL NOT NULL CHECK (high >= low),"
    "  label TEXT NOT NULL);"
    "CREATE INDEX bands_learner ON bands(learner_id);"
    "DROP TRIGGER series_changed;"
    "CREATE TRIGGER series_changed AFTER UPDATE OF learner_id, ended, items_read, correct_count, total_reading_ms,"
    " score, note ON series BEGIN UPDATE series SET unsent = unsent + 1 WHERE id = NEW.id; END;"
    "DROP TRIGGER items_changed;"
    "CREATE TRIGGER items_changed AFTER UPDATE OF text, reading_ms, correct, go_backs, replays, shown_ms,"
    " error_type, error_note ON items"
    " BEGIN UPDATE items SET unsent = unsent + 1 WHERE series_id = NEW.series_id AND number = NEW.number; END;"
    "PRAGMA user_version = 8;";

// A step: its SQL, then what SQL alone cannot do (GLib's Unicode tables), in
// the same transaction.
struct Step {
  const char* sql;
  bool (*after)(sqlite3* db, std::vector<std::string>& mergedNames);
};

const Step steps[recordSchemaVersion] = {
    {version1, nullptr}, {version2, nullptr}, {version3, nullptr},
    {version4, nullptr}, {version5, nullptr}, {version6, foldLearnerNames},
    {version7, nullptr}, {version8, nullptr},
};

// One step in its own transaction. The version is read inside it, so that two
// programs opening the same old file migrate it once.
bool runStep(sqlite3* db, long long from, const Step& step, std::vector<std::string>& mergedNames) {
  if (!execConstant(db, "BEGIN IMMEDIATE")) return false;
  bool done = queryInteger(db, "PRAGMA user_version", -1) != from ||
              (execConstant(db, step.sql) && (!step.after || step.after(db, mergedNames)));
  if (!done) {
    execConstant(db, "ROLLBACK");
    return false;
  }
  return execConstant(db, "COMMIT");
}

}  // namespace

static_assert(recordApplicationId == 1346981185, "the constant in version1 must match");

bool createVersion1(sqlite3* db) {
  std::vector<std::string> none;
  return runStep(db, 0, steps[0], none);
}

bool migrateRecordTo(sqlite3* db, long long target, std::vector<std::string>& mergedNames) {
  if (target < 0 || target > recordSchemaVersion) return false;
  for (;;) {
    long long version = queryInteger(db, "PRAGMA user_version", -1);
    if (version < 0 || version > target) return false;
    if (version == target) return true;
    if (!runStep(db, version, steps[version], mergedNames)) return false;
  }
}

bool migrateRecord(sqlite3* db, std::vector<std::string>& mergedNames) {
  return migrateRecordTo(db, recordSchemaVersion, mergedNames);
}
