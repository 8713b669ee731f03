// The school-wide record: the server's rows, with this machine's unsent series on top, in a private copy.
#include <glib/gstdio.h>
#include <sqlite3.h>

#include <map>

#include "record/columns.h"
#include "record/sql.h"
#include "server/pg.h"
#include "server/server.h"

namespace {

// The column list's columns of `owner`, as a SELECT list on the server (booleans as 1 or 0).
std::string serverColumns(ColumnOwner owner, const char* alias) {
  std::string out;
  for (int c = 0; c < recordColumnCount; c++) {
    const RecordColumn& column = recordColumns[c];
    if (column.owner != owner) continue;
    std::string name = std::string(alias) + "." + column.name;
    out += ", " + (std::string(column.serverType).rfind("boolean", 0) == 0 ? "(" + name + ")::integer" : name);
  }
  return out;
}

struct Copy {
  Record& to;
  std::vector<std::string>* skipped;             // one line per server row left out; null: not told
  std::map<std::string, long long> seriesOfUuid;  // uuid -> series id in the snapshot
  // Prepared once: a school's record has many thousand items.
  Query itemInsert{to.db, recordInsertSql(ITEM_COLUMN, true).c_str()};
};

void skip(Copy& c, const std::string& line) {
  if (c.skipped) c.skipped->push_back(line);
}

bool insertSeries(Copy& c, const RecordSeries& s, long long learnerId) {
  static const std::string sql = recordInsertSql(SERIES_COLUMN, true);
  Query q(c.to.db, sql.c_str());
  q.bind(1, s.uuid);
  q.bind(2, learnerId);
  recordBindColumns(q.stmt, SERIES_COLUMN, s, RecordItem{});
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
  recordBindColumns(q.stmt, ITEM_COLUMN, RecordSeries{}, item);
  return q.step() == SQLITE_DONE;
}

// A row's columns from the server, from `first` on, in the column list's order.
void readColumns(const PgResult& rows, int r, int first, ColumnOwner owner, RecordSeries& series, RecordItem& item) {
  int at = first;
  for (int c = 0; c < recordColumnCount; c++) {
    const RecordColumn& column = recordColumns[c];
    if (column.owner != owner) continue;
    recordColumnSet(column, series, item, {rows.text(r, at), rows.isNull(r, at)});
    at++;
  }
}

// Why the program cannot show a series the server holds; "" when it can.
std::string seriesProblem(const RecordSeries& s) {
  time_t when;
  if (!recordParseTime(s.started, when)) return "début illisible « " + terminalText(s.started) + " »";
  if (!recordModeName(s.setup.mode)[0]) return "mode " + std::to_string(s.setup.mode) + " inconnu";
  return "";
}

// The server's rows of the role's school (its policies show no other). A row
// the program cannot take is left out with one line naming it; the rest is shown.
bool copyServer(ServerLink& link, Copy& c) {
  PgResult learners = pgExec(link, "SELECT uuid::text, name FROM pimaflo.learners ORDER BY id");
  if (!pgCheck(link, learners)) return false;
  std::map<std::string, long long> byUuid;
  for (int r = 0; r < learners.rows(); r++) {
    std::string name = learners.text(r, 1);
    NameProblem problem = recordNameProblem(name);
    long long id = problem == NAME_OK || problem == NAME_RESERVED ? recordCopiedLearner(c.to, name) : 0;
    if (!id) {
      std::string why = problem == NAME_OK || problem == NAME_RESERVED
                            ? "le nom « " + terminalText(name) + " » ne peut pas être copié"
                            : std::string(recordNameRefusal(problem));
      skip(c, "élève du serveur ignoré (" + learners.text(r, 0) + ") : " + why);
      continue;
    }
    byUuid[learners.text(r, 0)] = id;
  }
  std::string seriesSql = "SELECT s.uuid, l.uuid::text" + serverColumns(SERIES_COLUMN, "s") +
                          // In the order the server received them: the series received last is a
                          // learner's last one, whatever the clock of the machine that read it said.
                          " FROM pimaflo.series s JOIN pimaflo.learners l ON l.id = s.learner_id"
                          " ORDER BY s.received, s.started, s.uuid";
  PgResult series = pgExec(link, seriesSql.c_str());
  if (!pgCheck(link, series)) return false;
  for (int r = 0; r < series.rows(); r++) {
    auto learner = byUuid.find(series.text(r, 1));
    if (learner == byUuid.end()) continue;  // its learner's line says so
    RecordSeries s;
    RecordItem none;
    s.uuid = series.text(r, 0);
    readColumns(series, r, 2, SERIES_COLUMN, s, none);
    std::string problem = seriesProblem(s);
    if (!problem.empty()) {
      skip(c, "série du serveur ignorée (" + s.uuid + ") : " + problem);
      continue;
    }
    if (!insertSeries(c, s, learner->second)) return false;
  }
  std::string itemsSql = "SELECT i.series_uuid, i.number" + serverColumns(ITEM_COLUMN, "i") +
                         " FROM pimaflo.items i ORDER BY i.series_uuid, i.number";
  PgResult items = pgExec(link, itemsSql.c_str());
  if (!pgCheck(link, items)) return false;
  for (int r = 0; r < items.rows(); r++) {
    auto owner = c.seriesOfUuid.find(items.text(r, 0));
    if (owner == c.seriesOfUuid.end()) continue;  // its series was left out, and said so
    RecordItem item;
    RecordSeries none;
    item.number = (int)items.integer(r, 1);
    readColumns(items, r, 2, ITEM_COLUMN, none, item);
    if (!insertItem(c, owner->second, item)) return false;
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
                                Record& snapshot, int& pendingSeries, std::string& detail,
                                std::vector<std::string>* skipped) {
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
  Copy copy{snapshot, skipped, {}};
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
