// The school-wide record: the server's rows, with this machine's unsent series on top, in a private copy.
#include <glib/gstdio.h>
#include <sqlite3.h>

#include <map>

#include "record/sql.h"
#include "server/pg.h"
#include "server/server.h"

namespace {

struct Copy {
  Record& to;
  std::map<std::string, long long> seriesOfUuid;     // uuid -> series id in the snapshot
  // Prepared once: a school's record has many thousand items.
  Query itemInsert{to.db,
                   "INSERT INTO items(series_id, number, text, graphemes, reading_ms, correct, go_backs, replays,"
                   " shown_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) ON CONFLICT(series_id, number) DO UPDATE"
                   " SET text = excluded.text, graphemes = excluded.graphemes, reading_ms = excluded.reading_ms,"
                   " correct = excluded.correct, go_backs = excluded.go_backs, replays = excluded.replays,"
                   " shown_ms = excluded.shown_ms"};
};

bool insertSeries(Copy& c, const RecordSeries& s, long long learnerId) {
  Query q(c.to.db,
          "INSERT INTO series(uuid, learner_id, started, ended, look, mode, exposure_ms, syllables, source, selection,"
          " toggles, from_list, item_count, font_size, letter_case, list_path, items_read, correct_count,"
          " total_reading_ms, score) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16,"
          " ?17, ?18, ?19, ?20)"
          " ON CONFLICT(uuid) DO UPDATE SET learner_id = excluded.learner_id, ended = excluded.ended,"
          " items_read = excluded.items_read, correct_count = excluded.correct_count,"
          " total_reading_ms = excluded.total_reading_ms, score = excluded.score");
  q.bind(1, s.uuid);
  q.bind(2, learnerId);
  q.bind(3, s.started);
  if (s.ended.empty())
    q.bindNull(4);
  else
    q.bind(4, s.ended);
  const SeriesSetup& u = s.setup;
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
  long long results[] = {s.results.itemsRead, s.results.correctCount, s.results.totalReadingMs, s.results.score};
  for (int i = 0; i < 4; i++) q.bind(17 + i, results[i]);
  if (q.step() != SQLITE_DONE) return false;
  Query id(c.to.db, "SELECT id FROM series WHERE uuid = ?1");
  id.bind(1, s.uuid);
  if (id.step() != SQLITE_ROW) return false;
  c.seriesOfUuid[s.uuid] = id.integer(0);
  return true;
}

bool insertItem(Copy& c, long long seriesId, const RecordItem& item) {
  Query& q = c.itemInsert;
  sqlite3_reset(q.stmt);
  q.bind(1, seriesId);
  q.bind(2, (long long)item.number);
  q.bind(3, item.text);
  q.bind(4, item.graphemes);
  q.bind(5, (long long)item.readingMs);
  q.bind(6, item.correct ? 1LL : 0LL);
  q.bind(7, (long long)item.goBacks);
  q.bind(8, (long long)item.replays);
  if (item.shownMs >= 0)
    q.bind(9, (long long)item.shownMs);
  else
    q.bindNull(9);
  return q.step() == SQLITE_DONE;
}

bool copyServer(ServerLink& link, Copy& c) {
  PgResult learners = pgExec(link, "SELECT name FROM pimaflo.learners ORDER BY id");
  if (!pgCheck(link, learners)) return false;
  std::map<std::string, long long> byName;
  for (int r = 0; r < learners.rows(); r++) {
    long long id = recordCopiedLearner(c.to, learners.text(r, 0));
    if (!id) return false;
    byName[learners.text(r, 0)] = id;
  }
  PgResult series = pgExec(link,
      "SELECT s.uuid, l.name, s.started, COALESCE(s.ended, ''), s.look, s.mode, s.exposure_ms, s.syllables, s.source,"
      " s.selection, s.toggles, s.from_list::integer, s.item_count, s.font_size, s.letter_case, s.list_path,"
      " COALESCE(s.items_read, 0), COALESCE(s.correct_count, 0), COALESCE(s.total_reading_ms, 0), COALESCE(s.score, 0)"
      // In the order the server received them: the series received last is a
      // learner's last one, whatever the clock of the machine that read it said.
      " FROM pimaflo.series s JOIN pimaflo.learners l ON l.id = s.learner_id ORDER BY s.received, s.started, s.uuid");
  if (!pgCheck(link, series)) return false;
  for (int r = 0; r < series.rows(); r++) {
    RecordSeries s;
    s.uuid = series.text(r, 0);
    s.started = series.text(r, 2);
    s.ended = series.text(r, 3);
    s.setup.look = (int)series.integer(r, 4);
    s.setup.mode = (int)series.integer(r, 5);
    s.setup.exposureMs = (int)series.integer(r, 6);
    s.setup.syllables = (int)series.integer(r, 7);
    s.setup.fromList = series.integer(r, 11) != 0;
    s.setup.listName = s.setup.fromList ? series.text(r, 8) : std::string();
    s.setup.selection = series.text(r, 9);
    s.setup.toggles = series.text(r, 10);
    s.setup.itemCount = (int)series.integer(r, 12);
    s.setup.fontSize = (int)series.integer(r, 13);
    s.setup.letterCase = (int)series.integer(r, 14);
    s.setup.listPath = series.text(r, 15);
    s.results = {(int)series.integer(r, 16), (int)series.integer(r, 17), (int)series.integer(r, 18),
                 (int)series.integer(r, 19)};
    if (!insertSeries(c, s, byName[series.text(r, 1)])) return false;
  }
  PgResult items = pgExec(link,
      "SELECT series_uuid, number, text, graphemes, reading_ms, correct::integer, go_backs, replays, shown_ms"
      " FROM pimaflo.items ORDER BY series_uuid, number");
  if (!pgCheck(link, items)) return false;
  for (int r = 0; r < items.rows(); r++) {
    RecordItem item;
    item.number = (int)items.integer(r, 1);
    item.text = items.text(r, 2);
    item.graphemes = items.text(r, 3);
    item.readingMs = (int)items.integer(r, 4);
    item.correct = items.integer(r, 5) != 0;
    item.goBacks = (int)items.integer(r, 6);
    item.replays = (int)items.integer(r, 7);
    item.shownMs = items.isNull(r, 8) ? -1 : (int)items.integer(r, 8);
    if (!insertItem(c, c.seriesOfUuid[items.text(r, 0)], item)) return false;
  }
  return true;
}

// Removes a copy's files; only a copy's (".ecole-…" beside the record), never a record.
void removeCopy(const std::string& path) {
  size_t slash = path.rfind('/');
  if (path.compare(slash == std::string::npos ? 0 : slash + 1, 7, ".ecole-") != 0) return;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) g_remove((path + suffix).c_str());
}

// This machine's series the server lacks or holds an older copy of; returns their count.
int copyUnsent(Copy& c, const std::string& recordPath) {
  Record local;
  if (!recordOpenForReading(local, recordPath)) return 0;
  std::vector<long long> ids;
  bool outbox = queryInteger(local.db, "PRAGMA user_version", 0) >= 3;
  Query q(local.db, outbox ? "SELECT s.id FROM series s WHERE " UNSENT_SERIES
                           : "SELECT s.id FROM series s WHERE " SERIES_HOLDS_ITEMS("s"));
  while (q.step() == SQLITE_ROW) ids.push_back(q.integer(0));
  for (long long id : ids) {
    RecordSeries s = recordSeriesById(local, id);
    long long learnerId = recordCopiedLearner(c.to, s.learnerName);
    if (!learnerId || !insertSeries(c, s, learnerId)) continue;
    for (const RecordItem& item : recordItemsOf(local, id)) insertItem(c, c.seriesOfUuid[s.uuid], item);
  }
  recordClose(local);
  return (int)ids.size();
}

}  // namespace

ServerStatus serverOpenSnapshot(const ServerConfig& config, const std::string& recordPath, const std::string& snapshotPath,
                                Record& snapshot, int& pendingSeries, std::string& detail) {
  pendingSeries = 0;
  ServerLink link;
  if (!serverConnect(link, config) || serverCheckSchema(link) != SERVER_OK) {
    detail = link.detail;
    serverDisconnect(link);
    return link.status;
  }
  // A copy left by an earlier reader under this name is not this one.
  removeCopy(snapshotPath);
  RecordOpenResult opened = recordOpen(snapshot, snapshotPath);
  bool ok = opened == RECORD_CREATED && execConstant(snapshot.db, "BEGIN");
  Copy copy{snapshot, {}};
  // The server's rows in one read transaction, so that series and items agree.
  ok = ok && pgCheck(link, pgExec(link, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
  ok = ok && copyServer(link, copy);
  ServerStatus status = ok ? SERVER_OK : (link.status == SERVER_OK ? SERVER_NO_RECORD : link.status);
  detail = ok ? "" : link.detail.empty() ? snapshot.error : link.detail;
  serverDisconnect(link);
  if (ok) pendingSeries = copyUnsent(copy, recordPath);
  if (!ok || !execConstant(snapshot.db, "COMMIT")) {
    serverCloseSnapshot(snapshot);
    return ok ? SERVER_NO_RECORD : status;
  }
  return SERVER_OK;
}

void serverCloseSnapshot(Record& snapshot) {
  std::string path = snapshot.path;
  recordClose(snapshot);
  removeCopy(path);
}
