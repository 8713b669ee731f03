// The learner record: every reading kept per learner in one SQLite file.
//
// How a program uses it: at start, recordOpen(record, recordPathIn(documentsFolder())) and
// show recordOpenMessage() once if it is not empty; the current learner is
// recordCurrentLearner(). Choosing a learner: recordSetCurrentLearner(), then
// recordLastSetup() gives their options back. A series is written through the
// writer's queue (recordQueueStart once the record is open): at its start,
// recordQueueBeginSeries() (learner 0 is "sans nom"); when a result line is
// written, recordQueueItem() (going back writes the same number again); at the
// results screen, recordQueueFinish(); at exit, recordQueueStop(). None of them
// waits for the disk. recordBeginSeries(), recordWriteItem() and
// recordFinishSeries() write the same at once, for tools and the writer itself.
// When the record is not kept (db null), call recordOpen() again at the next
// series. Every call returns at once on a record that is not kept, so the
// series runs either way.
#pragma once
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct PseudoWordShape;

// The schema this build writes; older files are migrated, newer ones only read.
constexpr int recordSchemaVersion = 8;
// The name series with no chosen learner go under.
constexpr const char* unnamedLearnerName = "sans nom";
// The source text of generated pseudo-words (lists are named by their file name).
constexpr const char* pseudoWordSource = "logatomes";
// The faces an item can be drawn in, by the name the record, the preferences file
// and the driver give them.
constexpr const char* itemFontNames[] = {"andika", "opendyslexic", "liberation"};

// Why the record could not be written, for the one line a teacher reads.
enum RecordFault {
  FAULT_NONE,
  FAULT_BUSY,       // another program holds a write transaction on the file
  FAULT_FULL,       // no room left on the disk (or over the file size allowed)
  FAULT_READ_ONLY,  // the file or its folder refuses writing
  FAULT_DAMAGED,    // the file is broken inside
  FAULT_OTHER,      // any other failure of the disk or of SQLite
};

enum RecordOpenResult {
  RECORD_OPENED,       // an existing record, writable
  RECORD_CREATED,      // no record before: a new empty one
  RECORD_MOVED_ASIDE,  // the file was damaged or another program's: renamed aside, a new one started
  RECORD_RECOVERED,    // damaged inside: renamed aside, its readable rows copied into a new one
  RECORD_NEWER,        // written by a newer version: opened read-only, nothing is written
  RECORD_NOT_KEPT,     // the folder or file cannot be written: readings are not kept
};

// The open record. Owned by the caller; every call takes it. With db null
// (not kept) every write returns false and every reader returns nothing.
struct Record {
  sqlite3* db = nullptr;              // the connection; null when nothing is kept
  std::string path;                   // the file
  bool readOnly = false;              // a newer version's record, or a merge source
  std::string movedAsidePath;         // where a damaged or foreign file went
  int seriesSaved = 0;                // series copied out of the damaged file into this one
  bool damaged = false;               // a page cannot be read: found at opening or by recordCheck
  std::vector<std::string> mergedNames;  // names whose spellings became one learner at this opening
  std::string error;                  // SQLite's last message, for a diagnostic line
  RecordFault fault = FAULT_NONE;     // the cause of the last failure kept in `error`
  int journalMerged = 0;              // waiting readings merged from the side journal at this opening
  sqlite3_stmt* itemWrite = nullptr;  // prepared once: items are written during series
};

enum RecordStatus {
  RECORD_OK,
  RECORD_BAD_NAME,     // the name breaks the rule of names: recordNameProblem says why
  RECORD_NAME_TAKEN,   // another learner has that name
  RECORD_NO_SUCH,      // no learner or series with that id or name
  RECORD_UNWRITABLE,   // not kept, or read-only
  RECORD_FAILED,       // SQLite refused (full disk, busy too long); see Record::error
  RECORD_BAD_VALUE,    // a value out of its range (an error type for an item read well, a band upside down)
};

// What the options column held when a series started: enough to show the
// series and to give the learner their set-up back. A series imported from a
// CSV kept only its mode, exposure, syllables, source and aids: the rest is 0 or empty.
struct SeriesSetup {
  int look = 0;                // 0 decorated, 1 plain
  int mode = 1;                // display mode 0..7
  int exposureMs = 0;          // requested exposure per period; 0 = unlimited
  int syllables = 0;           // syllables of generated pseudo-words
  int itemCount = 0;           // items asked for
  int fontSize = 0;            // item size in points
  int letterCase = 0;          // 0 as written, 1 capitals, 2 small letters
  bool fromList = false;       // items from a word list (else pseudo-words)
  std::string listName;        // the list's file name, when fromList
  std::string listPath;        // its full path, to reload it
  std::string selection;       // ticked graphemes, "b,d|a,i" (consonants|vowels)
  std::string toggles;         // the syllable-shape toggles, e.g. "1010"
  std::string practice;        // reviewSource or errorsSource when the items come from the record
  // The reading aids on the board; a series of an older file had none.
  int letterSpacing = 0;             // 0 normal, 1 large, 2 extra-large
  bool syllableColours = false;      // syllables in alternating colours
  std::string itemFont = "andika";   // andika, opendyslexic or liberation
};

// The results screen's figures, written when the series ends.
struct SeriesResults {
  int itemsRead = 0;
  int correctCount = 0;
  int totalReadingMs = 0;
  int score = 0;
};

struct RecordSeries {
  long long id = 0;            // row id in this file
  std::string uuid;            // stable across machines: the merge key
  long long learnerId = 0;
  std::string learnerName;
  std::string started;         // as kept: UTC with its offset (see recordNow)
  std::string ended;           // the same; empty while running or after a crash
  SeriesSetup setup;
  SeriesResults results;
  int itemRows = 0;            // items in the record
  std::string note;            // the session's note ("remarque de séance"); empty when none
};

struct RecordItem {
  int number = 0;              // 1-based, as in the report
  std::string text;            // UTF-8
  std::string graphemes;       // filled by the record from its cutter: units separated by spaces
  int readingMs = 0;           // the report's reading time
  bool correct = false;
  int goBacks = 0;             // times the reader came back to it
  int replays = 0;             // times it was shown again
  int shownMs = -1;            // time really on screen; -1 = unlimited exposure (no figure)
  int errorType = 0;           // ErrorType of a misread item; ERROR_NONE when not given
  std::string errorNote = "";  // free text beside the type ("a lu « lapin »", "2 mots" for a sentence)
};

// The kinds of error a therapist gives a misread item, numbered as keys 1 to 7
// set them in the item list; the record keeps the number, the CSV the name.
enum ErrorType {
  ERROR_NONE = 0,
  ERROR_GRAPHEME = 1,        // "confusion de graphème": one grapheme read as another
  ERROR_INVERSION = 2,       // letters or syllables in the wrong order
  ERROR_OMISSION = 3,        // a letter or a sound left out
  ERROR_ADDITION = 4,        // "ajout": a letter or a sound added
  ERROR_LEXICALISATION = 5,  // a real word said for a pseudo-word
  ERROR_GUESS = 6,           // "devinette": guessed from its start
  ERROR_OTHER = 7,           // "autre": said in the note
};
constexpr int errorTypeCount = 8;
// The type's name as the item list, the CSV and the bilan give it; "" for ERROR_NONE.
const char* errorTypeName(int type);
// The type of a name, or of its key "1".."7"; "" and "aucune" give ERROR_NONE;
// -1 for anything else.
int errorTypeOfName(const std::string& name);
// The CSV's `error_type` field: the name, then " : " and the note when there is one.
std::string errorTypeField(int type, const std::string& note);
// Reads that field back; false when the name before the colon is no type's, or
// a note comes without a type.
bool readErrorTypeField(const std::string& field, int& type, std::string& note);

// A learner's reference band on the words-per-minute chart: a therapist's own
// norms, since none are built in.
struct ReferenceBand {
  double low = 0;              // words correctly read per minute at its bottom
  double high = 0;             // and at its top
  std::string label;           // "CE1, fin d'année"
};

struct Learner {
  long long id = 0;
  std::string name;
  int seriesCount = 0;
  std::string lastSeries;      // start of the series written or received last, as kept; empty if none
};

// Series filters of the progress window and the bilan: mode -1, source "" and
// an empty bound take all.
struct SeriesFilter {
  int mode = -1;
  std::string source;
  std::string from = "";       // first day taken, "2026-09-01" (local); "" from the first series
  std::string to = "";         // last day taken, itself included; "" up to the last series
  int errorType = -1;          // the grapheme table: only items misread with this ErrorType
};

// One series' point on the charts.
struct SeriesPoint {
  long long seriesId = 0;
  std::string started;           // local time, as the charts show it
  int mode = 0;
  std::string source;
  int items = 0;
  double medianMs = 0;           // median reading time per item
  double shareCorrect = 0;       // 0..1
  double correctPerMinute = 0;   // items correctly read per minute of reading
  bool countsWords = false;      // a list of words or sentences: the series has an MCLM
  int words = 0;                 // words in its items (countsWords)
  int correctWords = 0;          // of which read correctly
  double wordsPerMinute = 0;     // MCLM: words correctly read per minute of reading
};

// One grapheme met in a learner's items.
struct GraphemeRow {
  std::string grapheme;        // folded to small letters
  int items = 0;               // items that hold it
  double shareCorrect = 0;     // 0..1
  double medianMs = 0;
};

// --- opening (open.cpp) ---
// The record's usual place, Pimaflo/suivi.sqlite in the documents folder the
// platform finds (documentsFolder(), which guards against an unsound HOME).
std::string recordPathIn(const std::string& documentsFolder);
// Opens or creates the record at `path`, making its folder. Never fails hard:
// see RecordOpenResult. A damaged or foreign file is renamed aside, never deleted.
RecordOpenResult recordOpen(Record& record, const std::string& path);
// Opens another record only to read it (a merge source, a listing). A file this
// account cannot write (a read-only folder or key) is read as it stands. False
// if it is not a record, or if it is damaged (then `damaged` is set), unless
// `evenDamaged`: `check` reads a damaged record to say what is wrong.
bool recordOpenForReading(Record& record, const std::string& path, bool evenDamaged = false);
// What opening does with a damaged file, on demand (`check --repair`): the
// open writable record is renamed aside and its readable rows copied into a
// new one at its place (RECORD_RECOVERED's line says how many series). False
// when the record is not writable or the new one cannot be made.
bool recordRecover(Record& record);
void recordClose(Record& record);
// The one line a teacher reads about an opening; empty when all is well.
std::string recordOpenMessage(RecordOpenResult result, const Record& record);
bool recordWritable(const Record& record);
// A second connection to a record recordOpen has set up already, for a thread of
// its own (the series writer): no migration, no moving aside, a short busy wait
// (the caller retries). False with `error` and `fault` set.
bool recordOpenSecond(Record& record, const std::string& path, int busyTimeoutMs);

// --- faults (faults.cpp) ---
// The cause of a failure from SQLite's extended code and the system's errno.
RecordFault recordFaultOf(int sqliteCode, int systemErrno);
// The home line for readings that could not be written, one sentence per cause
// ("" for FAULT_NONE): lost, or `keptAside` in the side journal until the
// record takes them. A read-only folder and a read-only file are told apart
// from the record's path.
std::string recordFaultLine(RecordFault fault, const std::string& recordPath, bool keptAside);

// --- names (names.cpp) ---
// One rule for learners' names wherever they come from: stored composed (NFC),
// refused when they hold what a list or a terminal cannot show as it is, and
// matched without regard to case or Unicode form.
enum NameProblem {
  NAME_OK,
  NAME_BLANK,      // empty or only white space
  NAME_NOT_TEXT,   // not valid UTF-8
  NAME_CONTROL,    // a control character: line break, tab, escape, …
  NAME_BIDI,       // a character that reorders the text around it
  NAME_RESERVED,   // "sans nom", however written: the series run with no learner chosen
};
NameProblem recordNameProblem(const std::string& name);
// Why a name is refused, in French, without capital or full stop ("" for NAME_OK).
const char* recordNameRefusal(NameProblem problem);
// The name as two names are compared: NFC, case folded by GLib, NFC again. So
// "Zoé" typed composed or decomposed and "ZOÉ" fold alike; "Zoe" does not.
// The school server compares the same fold.
std::string recordFoldName(const std::string& name);
// The name as it is stored: NFC (a name that is not UTF-8 stays as it is).
std::string recordComposedName(const std::string& name);
// The name with every refused character a space and every byte that is not
// UTF-8 a U+FFFD, composed: what an older version stored, made acceptable.
std::string recordCleanName(const std::string& name);
// The learner whose name folds as `name` does; 0 if none.
long long recordFindLearner(Record& record, const std::string& name);
// Adds a learner under the composed name; 0 and `status` say why not
// (RECORD_BAD_NAME, RECORD_NAME_TAKEN for a name that folds as another's, …).
long long recordAddLearner(Record& record, const std::string& name, RecordStatus* status = nullptr);
// The learner with that name, made if missing (the headless driver's `set learner`).
long long recordLearnerNamed(Record& record, const std::string& name);
// The learner of series run with no learner chosen.
long long recordUnnamedLearner(Record& record);
// The learner an imported row goes to: "sans nom" is this record's unnamed
// learner; any other name is found or made. 0 with `problem` set when refused.
long long recordImportedLearner(Record& record, const std::string& name, NameProblem& problem);
// The learner of a name another record holds already (the school server's copy,
// this machine's own rows): found, or made without the rule's checks, since an
// older version may have stored a name the rule now refuses. 0 if not kept.
long long recordCopiedLearner(Record& record, const std::string& name);
RecordStatus recordRenameLearner(Record& record, long long learnerId, const std::string& name);
// The learners' names a person may have meant: the same letters without their
// accents, or one or two letters apart ("Zoé" for "zoe").
std::vector<std::string> recordCloseNames(Record& record, const std::string& name);
// Text as a terminal line shows it safely: control and format characters (line
// breaks, escapes, bidi controls) as \n, \t, \u{202E}, bytes that are not UTF-8 as \xFF.
std::string terminalText(const std::string& text);

// --- learners (learners.cpp) ---
// Removes the learner and all their series for good (secure_delete, then VACUUM).
RecordStatus recordDeleteLearner(Record& record, long long learnerId);
std::vector<Learner> recordLearners(Record& record);
int recordSeriesCount(Record& record, long long learnerId);
RecordStatus recordMoveSeries(Record& record, long long seriesId, long long learnerId);
// The learner chosen last, kept in the record for the next start (0: none, or deleted since).
bool recordSetCurrentLearner(Record& record, long long learnerId);
long long recordCurrentLearner(Record& record);

// --- writing a series (write.cpp) ---
// Starts a series for the learner (0: "sans nom"); returns its id, 0 if not kept.
long long recordBeginSeries(Record& record, long long learnerId, const SeriesSetup& setup);
// Writes or replaces (going back) one item of the series. One short statement.
bool recordWriteItem(Record& record, long long seriesId, const RecordItem& item);
// Writes the end time and the results screen's figures, then checkpoints.
bool recordFinishSeries(Record& record, long long seriesId, const SeriesResults& results);
// Copies the WAL into the file. Items never trigger it; recordFinishSeries and
// imports call it, and a program may call it at any quiet moment.
void recordCheckpoint(Record& record);
// The series row with the uuid given, started at `started` (as kept), for the
// learner (0: "sans nom"); written once whatever the number of calls. Its id, 0
// if not written (see Record::error and Record::fault).
long long recordWriteSeriesRow(Record& record, const std::string& uuid, const std::string& started,
                               long long learnerId, const SeriesSetup& setup);
// The id of the series with that uuid; 0 if none, -1 if the record could not be read.
long long recordSeriesIdOf(Record& record, const std::string& uuid);
// recordFinishSeries with the end time given (as kept). When rows are missing
// (fewer than the figures say), the row's figures are those of the rows kept.
bool recordFinishSeriesAt(Record& record, long long seriesId, const SeriesResults& results,
                          const std::string& ended);
// The set-up of the learner's latest series; false if they have none. A series
// that kept no grid (one imported from a CSV) gives the grid's graphemes met in
// the learner's readings instead, so that a review draws what they read; its
// item size and other values it did not keep stay 0 (see SeriesSetup).
bool recordLastSetup(Record& record, long long learnerId, SeriesSetup& setup);
// The aids chosen during a series replace those it began with, so that the
// learner's next set-up brings back the last ones.
bool recordSetSeriesAids(Record& record, long long seriesId, const SeriesSetup& setup);
// The item source as the CSV and the filters name it.
std::string recordSourceName(const SeriesSetup& setup);

// --- writing a series without waiting (queue.cpp, journal.cpp) ---
// The program's timed loop never waits for the disk: during a series it only
// queues. A writer thread with its own connection writes in order, retrying a
// busy or failing record with a growing pause. A series is known by its uuid,
// made when it is queued, so its start waits for nothing either. What fails
// once is also appended to the side journal beside the record (suivi.sqlite-attente,
// 0600), synced to disk, so that it outlives a crash; the journal is merged into
// the record as soon as the record takes writes again, at the next recordOpen
// otherwise. Merging is idempotent: a series is keyed by its uuid, an item by
// its series and number, so a journal merged twice doubles nothing.
struct QueueShared;
struct RecordQueue {
  std::shared_ptr<QueueShared> shared;  // with the writer thread; null before start
};
// Pauses between two tries of a failing write: doubling up to the longest.
constexpr int queueFirstRetryMs = 20;
constexpr int queueLongestRetryMs = 2000;
// How long the writer's own statements wait for another program's lock before
// the queue tries again later.
constexpr int queueBusyTimeoutMs = 50;
// How long a stop waits for the writer to journal what is left.
constexpr int queueStopWaitMs = 3000;
// Starts the writer thread on the record at `path` (opened by recordOpen before).
// `onWritten`, if given, is called on the writer's thread each time writes have
// reached the record (the school server's sender is nudged so).
void recordQueueStart(RecordQueue& queue, const std::string& path, void (*onWritten)() = nullptr);
bool recordQueueRunning(const RecordQueue& queue);
// Queues a series' start and returns its uuid ("" when the queue is not running).
// The learner is `learnerId` when it is not 0, so that a learner deleted
// meanwhile is not made again (their series is then dropped); otherwise, and
// when the series is merged from the journal, the learner named `learnerName`
// ("" for "sans nom"), found or made.
std::string recordQueueBeginSeries(RecordQueue& queue, long long learnerId, const std::string& learnerName,
                                   const SeriesSetup& setup);
void recordQueueItem(RecordQueue& queue, const std::string& uuid, const RecordItem& item);
void recordQueueAids(RecordQueue& queue, const std::string& uuid, const SeriesSetup& setup);
void recordQueueFinish(RecordQueue& queue, const std::string& uuid, const SeriesResults& results);
// The cause of the writer's latest failure; FAULT_NONE once everything queued is
// in the record. `keptAside`: the journal takes what is not written (false when
// appending to it failed). Never blocks.
RecordFault recordQueueFault(RecordQueue& queue, bool* keptAside = nullptr);
// Waits until everything queued is in the record, at most `timeoutMs`; false on timeout.
bool recordQueueWaitWritten(RecordQueue& queue, int timeoutMs);
// Waits until everything queued is in the record or in the journal, at most `timeoutMs`.
bool recordQueueWaitKept(RecordQueue& queue, int timeoutMs);
// Ends the writer: what is still queued after `waitMs` goes to the journal, synced.
void recordQueueStop(RecordQueue& queue, int waitMs);

// The side journal of the record at `recordPath`.
std::string recordJournalPath(const std::string& recordPath);
bool recordJournalWaiting(const std::string& recordPath);
// Writes what the journal holds into the record in one transaction, then
// removes the journal. The number of items it held, -1 on failure (the journal
// stays, see Record::error and Record::fault).
int recordMergeJournal(Record& record);
// Removes the learner's series from the journal (a deleted learner stays deleted).
void recordJournalForget(const std::string& recordPath, const std::string& learnerName);

// --- error types, notes and bands (notes.cpp) ---
// After a series: the item's error type (ERROR_NONE clears it) and its note.
// RECORD_NO_SUCH when the series has no such item; the type given to an item
// read correctly is refused (RECORD_BAD_VALUE).
RecordStatus recordSetErrorType(Record& record, long long seriesId, int number, int type, const std::string& note);
RecordStatus recordSetSeriesNote(Record& record, long long seriesId, const std::string& note);
// The learner's bands, lowest first.
std::vector<ReferenceBand> recordBandsOf(Record& record, long long learnerId);
// The bands as one line a person types, "40-60 CE1, fin d'année ; 70-90 CE2", and back;
// false when a band is not "LOW-HIGH LABEL" with 0 ≤ LOW ≤ HIGH.
bool recordParseBands(const std::string& text, std::vector<ReferenceBand>& bands);
std::string recordBandsText(const std::vector<ReferenceBand>& bands);
// Replaces the learner's bands; a band whose low is above its high, or negative, is refused.
RecordStatus recordSetBands(Record& record, long long learnerId, const std::vector<ReferenceBand>& bands);

// --- time (times.cpp) ---
// The record keeps times in UTC with their offset, "2026-12-13T13:05:09+00:00", so
// that their text sorts as time does; it shows and exports them in local time.
// Now, as the record keeps it.
std::string recordNow();
std::string recordKeptTime(time_t when);
// Reads ISO 8601 text: "2026-12-13T14:05:09" (local time, as older records and
// exports wrote it), or the same followed by "Z" or an offset such as "+01:00".
// False for any other shape and for a date or time that does not exist.
bool recordParseTime(const std::string& text, time_t& when);
// Local time, "2026-12-13T14:05:09", followed by its offset ("+01:00") when asked.
std::string recordLocalTime(time_t when, bool withOffset);
// A kept time in local time without offset, as screens and lists show it; text
// that is not a time comes back as it is.
std::string recordShownTime(const std::string& kept);

// --- reading (read.cpp, figures.cpp) ---
// The learner's series (learnerId 0: everyone's), oldest first.
std::vector<RecordSeries> recordSeriesOf(Record& record, long long learnerId, const SeriesFilter& filter = {});
RecordSeries recordSeriesById(Record& record, long long seriesId);
std::vector<RecordItem> recordItemsOf(Record& record, long long seriesId);
std::vector<SeriesPoint> recordSeriesFigures(Record& record, long long learnerId, const SeriesFilter& filter = {});
// Per grapheme met: worst first (lowest share correct, then slowest).
std::vector<GraphemeRow> recordGraphemeTable(Record& record, long long learnerId, const SeriesFilter& filter = {});
// The distinct sources of a learner's series, for the filter.
std::vector<std::string> recordSourcesOf(Record& record, long long learnerId);
// The filter's days as bounds of kept times: [from, to) in the record's UTC
// spelling, "" where open; false when a day is not a date.
bool recordFilterBounds(const SeriesFilter& filter, std::string& from, std::string& to);
// An item as the report shows it: "3 -  chat - 1,234 s" and " X" when not correct.
std::string recordItemLine(const RecordItem& item);

// --- words read per minute (words.cpp) ---
// MCLM ("mots correctement lus par minute") counts the words of list items:
// an item's words are its pieces between spaces and apostrophes ("l'arbre" is
// two). An item read correctly counts all its words; one misread counts none,
// unless its error note starts with the number of words wrong, "2 mots" or
// "1 mot : « le » oublié": then the others count.
int recordWordCount(const std::string& text);
// The words wrong that a note gives; -1 when it starts with no "N mot(s)".
int recordWrongWords(const std::string& errorNote);
int recordCorrectWords(const std::string& text, bool correct, const std::string& errorNote);
// Series of word lists and sentences read at the reader's pace have an MCLM;
// pseudo-words keep "items lus correctement par minute".
bool recordCountsWords(int mode, bool fromList);

// --- check (check.cpp) ---
// SQLite's integrity check plus the rules the program keeps when it writes; one
// line per problem, naming the series (or learner) and saying what --repair does.
// Damage SQLite finds sets `damaged`: recordRecover is then the repair.
std::vector<std::string> recordCheck(Record& record);
// Mends what breaks the rules, as the lines of recordCheck say, in one
// transaction; every reading is kept. False with `error` when nothing was changed.
bool recordRepairRules(Record& record, std::string& error);

// --- graphemes (graphemes.cpp) ---
// The letter units of an item as the program's cutter gives them, separated by spaces.
std::string recordGraphemesOf(const std::string& itemUtf8);

// --- modes (modes.cpp) ---
// The mode's name as the mode panel shows it; "" outside 0..7.
const char* recordModeName(int mode);
// The mode of a name; -1 if unknown.
int recordModeOfName(const std::string& name);

// --- targeted practice (practice.cpp) ---
// Review series weigh the graphemes of the learner's latest series.
constexpr int practiceSeriesCount = 10;
// A grapheme read well keeps this weight, so that it still comes up.
constexpr double practiceFloorWeight = 0.10;
// What a review series is called in the record, the filters and the CSV.
constexpr const char* reviewSource = "révision";
// What a series of the last series' misread items is called there.
constexpr const char* errorsSource = "erreurs";

// One recorded reading, as the weights see it.
struct PracticeReading {
  std::string graphemes;       // units separated by spaces, as the record keeps them
  int readingMs = 0;
  bool correct = false;
  int mode = 1;                // the series' display mode: times compare within one mode
};

// A grapheme's weight in the next review series.
struct GraphemeWeight {
  std::string grapheme;        // folded to small letters
  int items = 0;               // readings that hold it
  double errorRate = 0;        // share misread, a slow grapheme's correct readings counting half
  bool slow = false;           // in some mode its median time lies in the learner's slowest quarter there
  double weight = 1;           // errorRate, at least practiceFloorWeight; 1 for all in an even draw
};

struct PracticeWeights {
  std::vector<GraphemeWeight> graphemes;  // every grapheme met, heaviest first
  bool even = true;            // nothing misread (or nothing read): every grapheme drawn alike
  int readings = 0;            // readings the weights come from
};

// The weights of these readings: each grapheme's error rate, floored. A
// grapheme is slow in a mode when its median time there lies above the third
// quartile of all readings in that mode, and its correct readings in that mode
// then count half an error each. Only modes where the reader sets the pace
// count for slowness: in "défilé de mots" the time is the exposure.
PracticeWeights practiceWeightsOf(const std::vector<PracticeReading>& readings);
// The weights from the learner's last practiceSeriesCount series.
PracticeWeights recordPracticeWeights(Record& record, long long learnerId);
// The weight a grapheme gets in the draw: its own, the floor when it was never
// met, 1 in an even draw. Compared folded to small letters.
double practiceWeightOf(const PracticeWeights& weights, const std::string& grapheme);
// The items marked wrong in the learner's last series, in their order.
std::vector<std::string> recordLastSeriesErrors(Record& record, long long learnerId);

// --- review draw (review.cpp) ---
// The syllable-shape toggles as a series' set-up keeps them: "1010" for
// inverted, doubled, complex l, complex r.
std::string recordTogglesOf(const PseudoWordShape& shape);
void recordApplyToggles(const std::string& toggles, PseudoWordShape& shape);
// The generator's per-cell weights (consonants, then vowels) for a review
// series; empty, an even draw, when nothing was misread.
std::vector<double> practiceCellWeights(const PracticeWeights& weights);
// The grid's graphemes met in the learner's last practiceSeriesCount series, as a
// series' set-up keeps them ("ch,t|a,ou"); "" when none is met.
std::string recordSelectionOfReadings(Record& record, long long learnerId);
// `count` review pseudo-words for a printed sheet, from the learner's last
// set-up (ticked graphemes, or the default ones; toggles; its syllable count
// unless `syllables` is 1..8), weighted as a review series draws them, from a
// draw of their own: the same seed and record give the same words.
std::vector<std::string> recordReviewWords(Record& record, long long learnerId, int count, uint32_t seed,
                                           int syllables);
