// Imports that merge: a CSV export or another machine's record, keyed on the series id.
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <fstream>
#include <map>
#include <sstream>

#include "record/exchange.h"
#include "record/sql.h"

namespace {

// A series to merge, from CSV rows or from another record.
struct IncomingSeries {
  std::string learner;
  RecordSeries series;                 // uuid, started, ended, set-up (learnerId unused)
  std::vector<RecordItem> items;
  std::vector<long long> lines;        // each item's CSV line, 0 from a record
};

bool parseInt(const std::string& text, long long low, long long high, long long& value) {
  if (text.empty() || text.size() > 12) return false;
  size_t i = text[0] == '-' ? 1 : 0;
  if (i == text.size()) return false;
  long long v = 0;
  for (; i < text.size(); i++) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
  }
  if (text[0] == '-') v = -v;
  if (v < low || v > high) return false;
  value = v;
  return true;
}

bool isLocalTime(const std::string& t) {
  const char* shape = "dddd-dd-ddTdd:dd:dd";
  if (t.size() != strlen(shape)) return false;
  for (size_t i = 0; i < t.size(); i++)
    if (shape[i] == 'd' ? (t[i] < '0' || t[i] > '9') : t[i] != shape[i]) return false;
  return true;
}

constexpr long long maxMs = 24LL * 3600 * 1000;  // a day: no reading lasts longer

// The columns the file's rows have, from its first line: csvColumns, or
// csvColumnsWithoutAids for an export older than the aids; 0 when it is neither.
int columnsOfHeader(const CsvRow& first) {
  std::string header;
  for (size_t i = 0; i < first.fields.size(); i++) header += (i ? ";" : "") + first.fields[i];
  std::string_view ours = csvHeader;
  if (header == ours) return csvColumns;
  size_t end = 0;  // the older line is ours up to its 12th column
  for (int i = 0; i < csvColumnsWithoutAids; i++) end = ours.find(';', end) + 1;
  return header == ours.substr(0, end - 1) ? csvColumnsWithoutAids : 0;
}

// Reads one data row of a file with `columns` columns into `incoming`; the reason
// when it is refused.
std::string readRow(const CsvRow& row, int columns, IncomingSeries& incoming, RecordItem& item) {
  const std::vector<std::string>& f = row.fields;
  if ((int)f.size() != columns)
    return std::to_string(f.size()) + " colonnes au lieu de " + std::to_string(columns);
  if (learnerNameBlank(f[0])) return "nom d'élève vide";
  if (f[1].empty()) return "série sans identifiant";
  if (!isLocalTime(f[2])) return "date « " + f[2] + " » illisible (attendu 2026-12-13T14:05:09)";
  int mode = recordModeOfName(f[3]);
  if (mode < 0) return "mode « " + f[3] + " » inconnu";
  long long exposure, syllables, number, reading, correct, shown = -1;
  if (!parseInt(f[4], 0, maxMs, exposure)) return "exposure_ms n'est pas un nombre de millisecondes";
  if (!parseInt(f[5], 0, 100, syllables)) return "syllables n'est pas un nombre";
  if (f[6].empty()) return "source vide";
  if (!parseInt(f[7], 1, 1000000, number)) return "item n'est pas un numéro";
  if (!parseInt(f[9], 0, maxMs, reading)) return "reading_ms n'est pas un nombre de millisecondes";
  if (!parseInt(f[10], 0, 1, correct)) return "correct n'est ni 1 ni 0";
  if (!f[11].empty() && !parseInt(f[11], 0, maxMs, shown)) return "shown_ms n'est pas un nombre de millisecondes";
  long long spacing = 0, colours = 0;
  std::string font = itemFontNames[0];
  if (columns == csvColumns) {
    if (!parseInt(f[12], 0, 2, spacing)) return "letter_spacing n'est ni 0, ni 1, ni 2";
    if (!parseInt(f[13], 0, 1, colours)) return "syllable_colours n'est ni 1 ni 0";
    if (std::find(std::begin(itemFontNames), std::end(itemFontNames), f[14]) == std::end(itemFontNames))
      return "police « " + f[14] + " » inconnue";
    font = f[14];
  }
  incoming.learner = f[0];
  incoming.series.uuid = f[1];
  incoming.series.started = f[2];
  SeriesSetup& setup = incoming.series.setup;
  setup.mode = mode;
  setup.exposureMs = (int)exposure;
  setup.syllables = (int)syllables;
  // Review and misread-item series come from the record, not from a list file.
  if (f[6] == reviewSource || f[6] == errorsSource) setup.practice = f[6];
  setup.fromList = f[6] != pseudoWordSource && setup.practice.empty();
  setup.listName = setup.fromList ? f[6] : std::string();
  setup.letterSpacing = (int)spacing;
  setup.syllableColours = colours != 0;
  setup.itemFont = font;
  item.number = (int)number;
  item.text = f[8];
  item.readingMs = (int)reading;
  item.correct = correct != 0;
  item.shownMs = (int)shown;
  return "";
}

// The series' row for its key, made with the incoming set-up if missing.
// 0 when the key belongs to another learner's series.
long long seriesFor(Record& record, const IncomingSeries& in, long long learnerId, bool& made) {
  made = false;
  Query find(record.db, "SELECT id, learner_id FROM series WHERE uuid = ?1");
  find.bind(1, in.series.uuid);
  if (find.step() == SQLITE_ROW) return find.integer(1) == learnerId ? find.integer(0) : 0;
  const SeriesSetup& s = in.series.setup;
  Query q(record.db,
          "INSERT INTO series(uuid, learner_id, started, ended, look, mode, exposure_ms, syllables, source, selection,"
          " toggles, from_list, item_count, font_size, letter_case, list_path, letter_spacing, syllable_colours,"
          " item_font) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19)");
  q.bind(1, in.series.uuid);
  q.bind(2, learnerId);
  q.bind(3, in.series.started);
  if (in.series.ended.empty())
    q.bindNull(4);
  else
    q.bind(4, in.series.ended);
  q.bind(5, s.look);
  q.bind(6, s.mode);
  q.bind(7, s.exposureMs);
  q.bind(8, s.syllables);
  q.bind(9, recordSourceName(s));
  q.bind(10, s.selection);
  q.bind(11, s.toggles);
  q.bind(12, s.fromList ? 1 : 0);
  q.bind(13, s.itemCount);
  q.bind(14, s.fontSize);
  q.bind(15, s.letterCase);
  q.bind(16, s.listPath);
  q.bind(17, s.letterSpacing);
  q.bind(18, s.syllableColours ? 1 : 0);
  q.bind(19, s.itemFont);
  if (q.step() != SQLITE_DONE) return -1;
  made = true;
  return sqlite3_last_insert_rowid(record.db);
}

// One series in one short transaction: its learner, its row, the items it lacks.
void mergeSeries(Record& record, const IncomingSeries& in, ImportReport& report) {
  auto refuseAll = [&](const std::string& why) {
    for (long long line : in.lines) report.refused.push_back("ligne " + std::to_string(line) + " : " + why);
    if (in.lines.empty()) report.refused.push_back("série " + in.series.uuid + " : " + why);
  };
  if (!execConstant(record.db, "BEGIN IMMEDIATE")) {
    keepError(record);
    refuseAll("suivi occupé ou non modifiable (" + record.error + ")");
    return;
  }
  long long learnerId = recordLearnerNamed(record, in.learner);
  bool made = false;
  long long seriesId = learnerId ? seriesFor(record, in, learnerId, made) : -1;
  if (seriesId <= 0) {
    keepError(record);
    execConstant(record.db, "ROLLBACK");
    refuseAll(seriesId == 0 ? "la série " + in.series.uuid + " est déjà celle d'un autre élève"
                            : "écriture refusée (" + record.error + ")");
    return;
  }
  Query add(record.db,
            "INSERT INTO items(series_id, number, text, graphemes, reading_ms, correct, go_backs, replays, shown_ms)"
            " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) ON CONFLICT(series_id, number) DO NOTHING");
  long long added = 0;
  for (const RecordItem& item : in.items) {
    sqlite3_reset(add.stmt);
    add.bind(1, seriesId);
    add.bind(2, (long long)item.number);
    add.bind(3, item.text);
    add.bind(4, item.graphemes.empty() ? recordGraphemesOf(item.text) : item.graphemes);
    add.bind(5, (long long)item.readingMs);
    add.bind(6, item.correct ? 1LL : 0LL);
    add.bind(7, (long long)item.goBacks);
    add.bind(8, (long long)item.replays);
    if (item.shownMs >= 0)
      add.bind(9, (long long)item.shownMs);
    else
      add.bindNull(9);
    if (add.step() != SQLITE_DONE) {
      keepError(record);
      execConstant(record.db, "ROLLBACK");
      refuseAll("écriture refusée (" + record.error + ")");
      return;
    }
    added += sqlite3_changes(record.db);
  }
  if (made && in.series.results.itemsRead == 0) {
    // A CSV has no results screen: its figures come from its items.
    Query figures(record.db,
                  "UPDATE series SET items_read = (SELECT max(number) FROM items WHERE series_id = ?1),"
                  " correct_count = (SELECT sum(correct) FROM items WHERE series_id = ?1),"
                  " total_reading_ms = (SELECT sum(reading_ms) FROM items WHERE series_id = ?1),"
                  " item_count = (SELECT max(number) FROM items WHERE series_id = ?1) WHERE id = ?1");
    figures.bind(1, seriesId);
    figures.step();
  } else if (made) {
    Query figures(record.db,
                  "UPDATE series SET items_read = ?2, correct_count = ?3, total_reading_ms = ?4, score = ?5"
                  " WHERE id = ?1");
    figures.bind(1, seriesId);
    figures.bind(2, (long long)in.series.results.itemsRead);
    figures.bind(3, (long long)in.series.results.correctCount);
    figures.bind(4, (long long)in.series.results.totalReadingMs);
    figures.bind(5, (long long)in.series.results.score);
    figures.step();
  }
  if (!execConstant(record.db, "COMMIT")) {
    keepError(record);
    execConstant(record.db, "ROLLBACK");
    refuseAll("écriture refusée (" + record.error + ")");
    return;
  }
  report.seriesAdded += made ? 1 : 0;
  report.itemsAdded += added;
  // Keeps the WAL short during a long import.
  if (made && report.seriesAdded % 500 == 0) recordCheckpoint(record);
}

ImportReport importRecordFile(Record& record, const std::string& path) {
  ImportReport report;
  Record other;
  if (!recordOpenForReading(other, path)) {
    report.readable = false;
    report.problem = "ce fichier SQLite n'est pas un suivi de Pimaflo lisible";
    return report;
  }
  for (const RecordSeries& s : recordSeriesOf(other, 0)) {
    IncomingSeries in;
    in.learner = s.learnerName;
    in.series = s;
    in.items = recordItemsOf(other, s.id);
    report.rowsRead += (long long)in.items.size();
    mergeSeries(record, in, report);
  }
  recordClose(other);
  recordCheckpoint(record);
  return report;
}

}  // namespace

ImportReport recordImportCsv(Record& record, const std::string& bytes) {
  ImportReport report;
  std::vector<CsvRow> rows;
  if (!parseCsv(bytes, rows, report.problem)) {
    report.readable = false;
    return report;
  }
  int columns = rows.empty() ? 0 : columnsOfHeader(rows[0]);
  if (columns == 0) {
    report.readable = false;
    report.problem = std::string("la première ligne n'est pas l'en-tête attendu : ") + csvHeader;
    return report;
  }
  // Rows grouped by series key, in the order the file first names them.
  std::vector<IncomingSeries> groups;
  std::map<std::string, size_t> byKey;
  for (size_t r = 1; r < rows.size(); r++) {
    report.rowsRead++;
    IncomingSeries row;
    RecordItem item;
    std::string why = readRow(rows[r], columns, row, item);
    if (why.empty()) {
      auto [at, fresh] = byKey.try_emplace(row.series.uuid, groups.size());
      if (fresh) groups.push_back(row);
      IncomingSeries& group = groups[at->second];
      if (group.learner != row.learner) why = "la série " + row.series.uuid + " a déjà un autre élève plus haut";
      if (why.empty()) {
        group.items.push_back(item);
        group.lines.push_back(rows[r].line);
      }
    }
    if (!why.empty()) report.refused.push_back("ligne " + std::to_string(rows[r].line) + " : " + why);
  }
  if (!recordWritable(record)) {
    report.readable = false;
    report.problem = "le suivi ne peut pas être modifié";
    return report;
  }
  for (const IncomingSeries& group : groups)
    if (!group.items.empty()) mergeSeries(record, group, report);
  recordCheckpoint(record);
  return report;
}

ImportReport recordImportFile(Record& record, const std::string& path) {
  ImportReport report;
  std::ifstream in(path, std::ios::binary);
  char magic[16] = {};
  in.read(magic, sizeof magic);
  if (in.gcount() == 0) {
    report.readable = false;
    report.problem = "fichier introuvable, vide ou illisible : " + path;
    return report;
  }
  if (!recordWritable(record)) {
    report.readable = false;
    report.problem = "le suivi ne peut pas être modifié";
    return report;
  }
  if (in.gcount() == 16 && memcmp(magic, "SQLite format 3", 16) == 0) return importRecordFile(record, path);
  in.clear();
  in.seekg(0);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return recordImportCsv(record, bytes.str());
}
