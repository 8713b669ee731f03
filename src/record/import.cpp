// Imports that merge: a CSV export or another machine's record, read a row at a time, keyed on the series id.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "record/exchange.h"
#include "record/ranges.h"
#include "record/sql.h"

namespace {

// Items written in one transaction: the batch an import holds besides its row,
// and short enough that the program's own writes get in between.
constexpr int batchItems = 500;
// Batches between two checkpoints, which keep the WAL short during a long import.
constexpr int batchesPerCheckpoint = 20;
// How far ahead of this machine's clock another machine's may have been.
constexpr time_t futureSlackSeconds = 24 * 3600;

// An incoming series, as far as one row tells it.
struct IncomingSeries {
  std::string learner;
  std::string startedText;   // the start as a CSV wrote it, once read into series.started
  RecordSeries series;       // uuid, started and ended as kept, set-up, results
  bool hasResults = false;   // false: its figures are counted from its items (a CSV, a series never ended)
};

// The writing side of an import: each row goes straight into the record, inside
// a transaction committed every batchItems rows.
struct Merge {
  Record& record;
  ImportReport& report;
  long long lastSeriesBefore = 0;   // series with a greater id were made by this import
  bool inTransaction = false;
  int batchRows = 0;                // rows since BEGIN
  int batches = 0;                  // transactions committed
  std::string batchFirst{};           // where the open batch's first row came from
  std::string batchLast{};            // and its last one
  int batchSeriesAdded = 0;         // counted in the report once committed
  long long batchItemsAdded = 0;
  // The last row's learner and series: the next rows of the same series look nothing up.
  std::string learner{};
  long long learnerId = 0;          // 0: not looked up since the name changed
  std::string uuid{};
  long long seriesId = 0;           // 0: none yet; -1: refused, for seriesRefusal
  std::string seriesRefusal{};
  bool figuresFromItems = false;
  Query findSeries{record.db, "SELECT id, learner_id FROM series WHERE uuid = ?1"};
  Query addSeries{record.db,
                  "INSERT INTO series(uuid, learner_id, started, ended, look, mode, exposure_ms, syllables, source,"
                  " selection, toggles, from_list, item_count, font_size, letter_case, list_path, letter_spacing,"
                  " syllable_colours, item_font, items_read, correct_count, total_reading_ms, score, note)"
                  " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19,"
                  " ?20, ?21, ?22, ?23, ?24)"};
  Query addItem{record.db,
                "INSERT INTO items(series_id, number, text, graphemes, reading_ms, correct, go_backs, replays,"
                " shown_ms, error_type, error_note) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)"
                " ON CONFLICT(series_id, number) DO NOTHING"};
  // A series this import made takes its note from the first row that has one.
  Query addNote{record.db, "UPDATE series SET note = ?2 WHERE id = ?1 AND note = ''"};
  // A series without a results screen: its figures from its items.
  Query itemFigures{record.db,
                    "UPDATE series SET items_read = (SELECT max(number) FROM items WHERE series_id = ?1),"
                    " correct_count = (SELECT sum(correct) FROM items WHERE series_id = ?1),"
                    " total_reading_ms = (SELECT min(sum(reading_ms), 2147483647) FROM items WHERE series_id = ?1),"
                    " item_count = (SELECT max(number) FROM items WHERE series_id = ?1) WHERE id = ?1"};
};

void refuse(ImportReport& report, const std::string& where, const std::string& why) {
  std::string line = where + " : " + why;
  report.refusedCount++;
  if (report.refused.size() < importKeptRefusals) report.refused.push_back(line);
  if (report.onRefusal) report.onRefusal(line);
}

// A start or end time that exists and lies at most a day ahead of this
// machine's clock, as the record keeps it.
bool keptTimeOf(const std::string& text, time_t now, std::string& kept, std::string& why) {
  time_t when;
  if (!recordParseTime(text, when)) {
    why = "date « " + text + " » impossible ou illisible (attendu par exemple 2026-12-13T14:05:09+01:00)";
    return false;
  }
  if (when > now + futureSlackSeconds) {
    why = "date « " + text + " » à plus d'un jour dans le futur (l'horloge de la machine qui l'a écrite était fausse ?)";
    return false;
  }
  kept = recordKeptTime(when);
  return true;
}

// Stops the import: the open batch is undone and the reason kept.
bool stop(Merge& m, const std::string& why) {
  keepError(m.record);
  if (m.inTransaction) execConstant(m.record.db, "ROLLBACK");
  m.inTransaction = false;
  std::string rows = m.batchFirst.empty() || m.batchFirst == m.batchLast ? m.batchLast
                                                                         : m.batchFirst + " à " + m.batchLast;
  m.report.problem = rows + " : " + why + " (" + m.record.error + ") ; l'import s'arrête là, ce qui précède est gardé";
  return false;
}

bool begin(Merge& m, const std::string& where) {
  m.batchLast = where;
  if (m.inTransaction) return true;
  m.batchFirst = where;
  if (!execConstant(m.record.db, "BEGIN IMMEDIATE")) return stop(m, "le suivi est occupé ou refuse l'écriture");
  m.inTransaction = true;
  m.batchRows = 0;
  m.batchSeriesAdded = 0;
  m.batchItemsAdded = 0;
  return true;
}

// The current series' figures, when this import made it without a results screen.
bool finishSeries(Merge& m) {
  if (m.seriesId <= m.lastSeriesBefore || !m.figuresFromItems) return true;
  sqlite3_reset(m.itemFigures.stmt);
  m.itemFigures.bind(1, m.seriesId);
  return m.itemFigures.step() == SQLITE_DONE;
}

bool commit(Merge& m) {
  if (!m.inTransaction) return true;
  if (!finishSeries(m) || !execConstant(m.record.db, "COMMIT")) return stop(m, "écriture refusée");
  m.inTransaction = false;
  m.report.seriesAdded += m.batchSeriesAdded;
  m.report.itemsAdded += m.batchItemsAdded;
  if (++m.batches % batchesPerCheckpoint == 0) recordCheckpoint(m.record);
  return true;
}

// A new series' row with the incoming set-up; its id, 0 on a write error.
long long insertSeries(Merge& m, const IncomingSeries& in, long long learnerId) {
  Query& q = m.addSeries;
  sqlite3_reset(q.stmt);
  const RecordSeries& s = in.series;
  const SeriesSetup& u = s.setup;
  q.bind(1, s.uuid);
  q.bind(2, learnerId);
  q.bind(3, s.started);
  if (s.ended.empty())
    q.bindNull(4);
  else
    q.bind(4, s.ended);
  long long numbers[] = {u.look, u.mode, u.exposureMs, u.syllables};
  for (int i = 0; i < 4; i++) q.bind(5 + i, numbers[i]);
  q.bind(9, recordSourceName(u));
  q.bind(10, u.selection);
  q.bind(11, u.toggles);
  q.bind(12, u.fromList ? 1LL : 0LL);
  q.bind(13, (long long)u.itemCount);
  q.bind(14, (long long)u.fontSize);
  q.bind(15, (long long)u.letterCase);
  q.bind(16, u.listPath);
  q.bind(17, (long long)u.letterSpacing);
  q.bind(18, u.syllableColours ? 1LL : 0LL);
  q.bind(19, u.itemFont);
  long long results[] = {s.results.itemsRead, s.results.correctCount, s.results.totalReadingMs, s.results.score};
  for (int i = 0; i < 4; i++) {
    if (in.hasResults)
      q.bind(20 + i, results[i]);
    else
      q.bindNull(20 + i);
  }
  q.bind(24, s.note);
  return q.step() == SQLITE_DONE ? sqlite3_last_insert_rowid(m.record.db) : 0;
}

// Makes the incoming series current: found by its key, or made. False on a
// write error; a key that is another learner's is a refusal of the series' rows.
bool takeSeries(Merge& m, const IncomingSeries& in) {
  if (!finishSeries(m)) return false;
  m.uuid = in.series.uuid;
  m.figuresFromItems = !in.hasResults;
  m.seriesRefusal.clear();
  if (in.learner != m.learner) {
    m.learner = in.learner;
    m.learnerId = 0;
  }
  Query& find = m.findSeries;
  sqlite3_reset(find.stmt);
  find.bind(1, in.series.uuid);
  if (find.step() == SQLITE_ROW) {
    m.seriesId = find.integer(0);
    if (!m.learnerId) m.learnerId = recordFindLearner(m.record, in.learner);
    if (find.integer(1) != m.learnerId) {
      m.seriesId = -1;
      m.seriesRefusal = "la série " + in.series.uuid + " est déjà celle d'un autre élève";
    }
    return true;
  }
  NameProblem name;
  if (!m.learnerId) m.learnerId = recordImportedLearner(m.record, in.learner, name);
  if (!m.learnerId) {
    m.seriesId = -1;
    m.seriesRefusal = "le suivi refuse l'élève « " + in.learner + " »";
    return true;
  }
  m.seriesId = insertSeries(m, in, m.learnerId);
  if (!m.seriesId) return false;
  m.batchSeriesAdded++;
  return true;
}

// One item of an incoming series; false when the import must stop.
bool mergeItem(Merge& m, const IncomingSeries& in, const RecordItem& item, const std::string& where) {
  if (!begin(m, where)) return false;
  if ((in.series.uuid != m.uuid || in.learner != m.learner || m.seriesId == 0) && !takeSeries(m, in))
    return stop(m, "écriture refusée");
  if (m.seriesId < 0) {
    refuse(m.report, where, m.seriesRefusal);
    return true;
  }
  if (!in.series.note.empty() && m.seriesId > m.lastSeriesBefore) {
    sqlite3_reset(m.addNote.stmt);
    m.addNote.bind(1, m.seriesId);
    m.addNote.bind(2, in.series.note);
    if (m.addNote.step() != SQLITE_DONE) return stop(m, "écriture refusée");
  }
  Query& q = m.addItem;
  sqlite3_reset(q.stmt);
  q.bind(1, m.seriesId);
  q.bind(2, (long long)item.number);
  q.bind(3, item.text);
  q.bind(4, recordGraphemesOf(item.text));
  q.bind(5, (long long)item.readingMs);
  q.bind(6, item.correct ? 1LL : 0LL);
  q.bind(7, (long long)item.goBacks);
  q.bind(8, (long long)item.replays);
  if (item.shownMs >= 0)
    q.bind(9, (long long)item.shownMs);
  else
    q.bindNull(9);
  q.bind(10, (long long)item.errorType);
  q.bind(11, item.errorNote);
  if (q.step() != SQLITE_DONE) return stop(m, "écriture refusée");
  m.batchItemsAdded += sqlite3_changes(m.record.db);
  if (++m.batchRows >= batchItems) return commit(m);
  return true;
}

void startMerge(Merge& m) { m.lastSeriesBefore = queryInteger(m.record.db, "SELECT COALESCE(max(id), 0) FROM series", 0); }

// --- CSV ---

// The columns the file's rows have, from its first line: csvColumns, or fewer
// for an export older than the notes or than the aids; 0 when it is none of them.
int columnsOfHeader(const CsvRow& first) {
  std::string header;
  for (size_t i = 0; i < first.fields.size(); i++) header += (i ? ";" : "") + first.fields[i];
  std::string_view ours = csvHeader;
  if (header == ours) return csvColumns;
  // An older line is ours up to one of its columns.
  for (int columns : {csvColumnsWithoutNotes, csvColumnsWithoutAids}) {
    size_t end = 0;
    for (int i = 0; i < columns; i++) end = ours.find(';', end) + 1;
    if (header == ours.substr(0, end - 1)) return columns;
  }
  return 0;
}

// Reads one data row of a file with `columns` columns; the reason when it is refused.
std::string readCsvRow(const CsvRow& row, int columns, time_t now, IncomingSeries& in, RecordItem& item) {
  const std::vector<std::string>& f = row.fields;
  if ((int)f.size() != columns)
    return std::to_string(f.size()) + " colonnes au lieu de " + std::to_string(columns);
  std::string why;
  in.learner = csvUnguarded(f[0]);
  if (NameProblem p = recordNameProblem(in.learner); p != NAME_OK && p != NAME_RESERVED) return recordNameRefusal(p);
  RecordSeries& s = in.series;
  s.uuid = csvUnguarded(f[1]);
  if (s.uuid.empty()) return "série sans identifiant";
  // The rows of a series share their start: it is read once.
  if (f[2] != in.startedText) {
    in.startedText.clear();
    if (!keptTimeOf(f[2], now, s.started, why)) return why;
    in.startedText = f[2];
  }
  SeriesSetup& setup = s.setup;
  setup.mode = recordModeOfName(f[3]);
  if (setup.mode < 0) return "mode « " + f[3] + " » inconnu";
  long long exposure, syllables, number, reading, correct, shown = -1, spacing = 0, colours = 0;
  if (!wholeFieldInRange(f[4], exposureRange, exposure, why) || !wholeFieldInRange(f[5], syllablesRange, syllables, why))
    return why;
  std::string source = csvUnguarded(f[6]);
  if (source.empty()) return "source vide";
  if (!wholeFieldInRange(f[7], itemNumberRange, number, why) || !wholeFieldInRange(f[9], readingRange, reading, why) ||
      !wholeFieldInRange(f[10], correctRange, correct, why) ||
      (!f[11].empty() && !wholeFieldInRange(f[11], shownRange, shown, why)))
    return why;
  setup.itemFont = itemFontNames[0];
  item.errorType = ERROR_NONE;
  item.errorNote.clear();
  s.note.clear();
  if (columns == csvColumns) {
    if (!readErrorTypeField(csvUnguarded(f[15]), item.errorType, item.errorNote))
      return "type d'erreur « " + f[15] + " » inconnu (attendu par exemple « omission » ou « autre : a lu lapin »)";
    if (item.errorType != ERROR_NONE && correct) return "type d'erreur pour un item lu correctement";
    s.note = csvUnguarded(f[16]);
  }
  if (columns >= csvColumnsWithoutNotes) {
    if (!wholeFieldInRange(f[12], letterSpacingRange, spacing, why) ||
        !wholeFieldInRange(f[13], syllableColoursRange, colours, why))
      return why;
    setup.itemFont = csvUnguarded(f[14]);
    if (!knownItemFont(setup.itemFont)) return "police « " + setup.itemFont + " » inconnue";
  }
  setup.exposureMs = (int)exposure;
  setup.syllables = (int)syllables;
  // Review and misread-item series come from the record, not from a list file.
  setup.practice = source == reviewSource || source == errorsSource ? source : std::string();
  setup.fromList = source != pseudoWordSource && setup.practice.empty();
  setup.listName = setup.fromList ? source : std::string();
  setup.letterSpacing = (int)spacing;
  setup.syllableColours = colours != 0;
  in.hasResults = false;
  item.number = (int)number;
  item.text = csvUnguarded(f[8]);
  item.readingMs = (int)reading;
  item.correct = correct != 0;
  item.shownMs = (int)shown;
  return "";
}

void importCsv(Record& record, CsvReader& reader, ImportReport& report) {
  CsvRow row;
  CsvRead first = csvNextRow(reader, row);
  int columns = first == CSV_ROW ? columnsOfHeader(row) : 0;
  if (columns == 0) {
    report.readable = false;
    report.problem = first == CSV_BROKEN ? reader.problem : std::string("la première ligne n'est pas l'en-tête attendu : ") + csvHeader;
    return;
  }
  Merge m{record, report};
  startMerge(m);
  time_t now = time(nullptr);
  IncomingSeries in;
  RecordItem item;
  for (;;) {
    CsvRead got = csvNextRow(reader, row);
    if (got == CSV_END) break;
    if (got == CSV_BROKEN) {
      report.problem = reader.problem + " ; la suite du fichier n'est pas lue";
      break;
    }
    report.rowsRead++;
    std::string where = "ligne " + std::to_string(row.line);
    std::string why = got == CSV_TOO_LONG ? "ligne de plus de 64 Kio" : readCsvRow(row, columns, now, in, item);
    if (!why.empty())
      refuse(report, where, why);
    else if (!mergeItem(m, in, item, where))
      break;
  }
  commit(m);
  recordCheckpoint(record);
}

// --- another record ---

// The series rows of a record of any version, in readSeriesRow's order.
std::string seriesQuery(long long version) {
  return "SELECT s.id, s.uuid, l.name, s.started, s.ended, s.items_read, s.correct_count, s.total_reading_ms,"
         " s.score, " + setupColumns(version) + (version >= 8 ? ", s.note" : ", ''") +
         " FROM series s JOIN learners l ON l.id = s.learner_id ORDER BY s.id";
}

bool textColumn(const Query& q, int column, const char* name, std::string& value, std::string& why) {
  if (sqlite3_column_type(q.stmt, column) != SQLITE_TEXT) {
    why = std::string(name) + " n'est pas un texte";
    return false;
  }
  value = q.text(column);
  return true;
}

// One series row of another record, checked as a CSV row is; the reason when refused.
std::string readSeriesRow(const Query& q, time_t now, IncomingSeries& in) {
  std::string why, started, ended;
  RecordSeries& s = in.series;
  s = RecordSeries{};
  if (!textColumn(q, 1, "uuid", s.uuid, why) || !textColumn(q, 2, "le nom", in.learner, why) ||
      !textColumn(q, 3, "started", started, why))
    return why;
  if (s.uuid.empty()) return "série sans identifiant";
  if (NameProblem p = recordNameProblem(in.learner); p != NAME_OK && p != NAME_RESERVED) return recordNameRefusal(p);
  if (!keptTimeOf(started, now, s.started, why)) return why;
  if (!q.isNull(4) && (!textColumn(q, 4, "ended", ended, why) || !keptTimeOf(ended, now, s.ended, why))) return why;
  why = readSetupColumns(q, 9, s.setup);
  if (!why.empty()) return why;
  if (!textColumn(q, 9 + setupColumnCount, "note", s.note, why)) return why;
  // A series that never reached its results screen has no figures: they come from its items.
  in.hasResults = !q.isNull(5);
  SeriesResults& r = s.results;
  const WholeColumn results[] = {{5, itemsReadRange, r.itemsRead},
                                 {6, correctCountRange, r.correctCount},
                                 {7, totalReadingRange, r.totalReadingMs},
                                 {8, scoreRange, r.score}};
  for (const WholeColumn& c : results)
    if (in.hasResults && !q.isNull(c.column) && !readWholeColumns(q, {c}, why)) return why;
  return "";
}

// One item row of another record; the reason when refused.
std::string readItemRow(const Query& q, RecordItem& item) {
  std::string why;
  int correct = 0;
  if (!textColumn(q, 1, "text", item.text, why) ||
      !readWholeColumns(q,
                        {{0, itemNumberRange, item.number},
                         {2, readingRange, item.readingMs},
                         {3, correctRange, correct},
                         {4, goBacksRange, item.goBacks},
                         {5, replaysRange, item.replays}},
                        why))
    return why;
  item.correct = correct != 0;
  item.shownMs = -1;
  if (!q.isNull(6) && !readWholeColumns(q, {{6, shownRange, item.shownMs}}, why)) return why;
  if (!readWholeColumns(q, {{7, errorTypeRange, item.errorType}}, why) ||
      !textColumn(q, 8, "error_note", item.errorNote, why))
    return why;
  if (item.errorType != ERROR_NONE && item.correct) return "type d'erreur pour un item lu correctement";
  return "";
}

// The key a refusal names: the series' id, or its row number when it has none.
std::string seriesKey(const Query& q) {
  return sqlite3_column_type(q.stmt, 1) == SQLITE_TEXT && !q.text(1).empty() ? "série " + q.text(1)
                                                                             : "ligne n° " + q.text(0);
}

void importRecordFile(Record& record, const std::string& path, ImportReport& report) {
  Record other;
  if (!recordOpenForReading(other, path)) {
    report.readable = false;
    report.problem = other.damaged ? "ce suivi est abîmé : « pimaflo-record --record FICHIER check --repair » en sauve "
                                     "les lectures dans un nouveau suivi, à importer ensuite"
                                   : "ce fichier SQLite n'est pas un suivi de Pimaflo lisible";
    return;
  }
  long long version = queryInteger(other.db, "PRAGMA user_version", 0);
  Query series(other.db, seriesQuery(version).c_str());
  Query items(other.db, (std::string("SELECT number, text, reading_ms, correct, go_backs, replays, ") +
                         (version >= 2 ? "shown_ms" : "NULL") +
                         (version >= 8 ? ", error_type, error_note" : ", 0, ''") +
                         " FROM items WHERE series_id = ?1 ORDER BY number")
                            .c_str());
  Merge m{record, report};
  startMerge(m);
  time_t now = time(nullptr);
  IncomingSeries in;
  RecordItem item;
  bool going = series.ok() && items.ok();
  if (!going) report.problem = "les séries de ce suivi ne se lisent pas (" + std::string(sqlite3_errmsg(other.db)) + ")";
  while (going && series.step() == SQLITE_ROW) {
    std::string key = "table series, " + seriesKey(series);
    std::string why = readSeriesRow(series, now, in);
    if (!why.empty()) {
      refuse(report, key, why);
      continue;
    }
    sqlite3_reset(items.stmt);
    items.bind(1, series.integer(0));
    while (going && items.step() == SQLITE_ROW) {
      report.rowsRead++;
      std::string where = "table items, " + seriesKey(series) + ", item " + items.text(0);
      why = readItemRow(items, item);
      if (!why.empty())
        refuse(report, where, why);
      else
        going = mergeItem(m, in, item, where);
    }
  }
  commit(m);
  recordClose(other);
  recordCheckpoint(record);
}

void refuseFile(ImportReport& report, const std::string& problem) {
  report.readable = false;
  report.problem = problem;
}

}  // namespace

void recordImportCsv(Record& record, std::string_view bytes, ImportReport& report) {
  if (!recordWritable(record)) return refuseFile(report, "le suivi ne peut pas être modifié");
  CsvReader reader;
  reader.pending = bytes;
  importCsv(record, reader, report);
}

ImportReport recordImportCsv(Record& record, std::string_view bytes) {
  ImportReport report;
  recordImportCsv(record, bytes, report);
  return report;
}

void recordImportFile(Record& record, const std::string& path, ImportReport& report) {
  // Not waiting for a pipe's writer: only a regular file is read, and its type
  // is asked of what was opened.
  int fd = open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return refuseFile(report, "fichier introuvable ou illisible : " + path + " (" + strerror(errno) + ")");
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return refuseFile(report, path + " n'est pas un fichier ordinaire : seuls un export CSV ou un suivi se lisent");
  }
  char magic[16] = {};
  ssize_t got = pread(fd, magic, sizeof magic, 0);
  if (got <= 0) {
    close(fd);
    return refuseFile(report, "fichier vide ou illisible : " + path);
  }
  if (!recordWritable(record)) {
    close(fd);
    return refuseFile(report, "le suivi ne peut pas être modifié");
  }
  if (got == 16 && memcmp(magic, "SQLite format 3", 16) == 0) {
    close(fd);
    return importRecordFile(record, path, report);
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  FILE* in = fdopen(fd, "rb");
  if (!in) {
    close(fd);
    return refuseFile(report, "fichier illisible : " + path);
  }
  CsvReader reader;
  reader.in = in;
  importCsv(record, reader, report);
  fclose(in);
}

ImportReport recordImportFile(Record& record, const std::string& path) {
  ImportReport report;
  recordImportFile(record, path, report);
  return report;
}
