// The outbox: what the server has not acknowledged is sent, one transaction per series, then marked sent.
#include <sqlite3.h>

#include "record/sql.h"
#include "server/pg.h"
#include "server/server.h"

namespace {

// The first record version with the outbox's columns.
constexpr int outboxVersion = 3;

// A series to send: its row as read, and its change counter when read.
struct Outgoing {
  RecordSeries series;
  long long unsent = 0;
  std::vector<RecordItem> items;
  std::vector<long long> itemUnsent;  // each item's counter when read
};

const char* const pendingSql = "SELECT s.id, s.unsent FROM series s WHERE " UNSENT_SERIES " ORDER BY s.id";

// Everything to send, read in one transaction so that rows and counters agree.
std::vector<Outgoing> readOutbox(Record& local) {
  std::vector<Outgoing> out;
  execConstant(local.db, "BEGIN");
  {
    Query pending(local.db, pendingSql);
    while (pending.step() == SQLITE_ROW) {
      Outgoing o;
      o.series.id = pending.integer(0);
      o.unsent = pending.integer(1);
      out.push_back(o);
    }
    Query counters(local.db, "SELECT number, unsent FROM items WHERE series_id = ?1 AND unsent > 0 ORDER BY number");
    for (Outgoing& o : out) {
      o.series = recordSeriesById(local, o.series.id);
      std::vector<RecordItem> items = recordItemsOf(local, o.series.id);
      sqlite3_reset(counters.stmt);
      counters.bind(1, o.series.id);
      // Both in number order: walk the series' items to each unsent one.
      size_t at = 0;
      while (counters.step() == SQLITE_ROW) {
        int number = (int)counters.integer(0);
        while (at < items.size() && items[at].number < number) at++;
        if (at == items.size()) break;
        o.items.push_back(items[at]);
        o.itemUnsent.push_back(counters.integer(1));
      }
    }
  }
  execConstant(local.db, "COMMIT");
  return out;
}

void addOptional(PgParams& p, bool present, long long value) {
  if (present)
    p.add(value);
  else
    p.addNull();
}

bool putSeries(ServerLink& link, const RecordSeries& s, const std::string& learnerId) {
  PgParams p;
  p.add(s.uuid);
  p.add(learnerId);
  p.add(s.started);
  if (s.ended.empty())
    p.addNull();
  else
    p.add(s.ended);
  for (int v : {s.setup.look, s.setup.mode, s.setup.exposureMs, s.setup.syllables}) p.add((long long)v);
  p.add(recordSourceName(s.setup));
  p.add(s.setup.selection);
  p.add(s.setup.toggles);
  p.add(s.setup.fromList ? "true" : "false");
  for (int v : {s.setup.itemCount, s.setup.fontSize, s.setup.letterCase}) p.add((long long)v);
  p.add(s.setup.listPath);
  // A running series has no figures yet: the server keeps what it has.
  bool ended = !s.ended.empty();
  addOptional(p, ended, s.results.itemsRead);
  addOptional(p, ended, s.results.correctCount);
  addOptional(p, ended, s.results.totalReadingMs);
  addOptional(p, ended, s.results.score);
  return pgCheck(link, pgExec(link,
                              "SELECT pimaflo.put_series($1, $2::bigint, $3, $4, $5::integer, $6::integer,"
                              " $7::integer, $8::integer, $9, $10, $11, $12::boolean, $13::integer, $14::integer,"
                              " $15::integer, $16, $17::integer, $18::integer, $19::integer, $20::integer)",
                              p));
}

bool putItem(ServerLink& link, const std::string& uuid, const RecordItem& item) {
  PgParams p;
  p.add(uuid);
  p.add((long long)item.number);
  p.add(item.text);
  p.add(item.graphemes);
  p.add((long long)item.readingMs);
  p.add(item.correct ? "true" : "false");
  p.add((long long)item.goBacks);
  p.add((long long)item.replays);
  addOptional(p, item.shownMs >= 0, item.shownMs);
  return pgCheck(link, pgExec(link,
                              "SELECT pimaflo.put_item($1, $2::integer, $3, $4, $5::integer, $6::boolean,"
                              " $7::integer, $8::integer, $9::integer)",
                              p));
}

// One series in one server transaction; true once the server has committed it.
bool sendSeries(ServerLink& link, const Outgoing& o) {
  if (!pgCheck(link, pgExec(link, "BEGIN"))) return false;
  PgParams who;
  who.add(o.series.learnerName);
  who.add(recordFoldName(o.series.learnerName));
  PgResult learner = pgExec(link, "SELECT pimaflo.put_learner($1, $2)", who);
  bool ok = pgCheck(link, learner) && putSeries(link, o.series, learner.text(0, 0));
  for (size_t i = 0; ok && i < o.items.size(); i++) ok = putItem(link, o.series.uuid, o.items[i]);
  if (ok) return pgCheck(link, pgExec(link, "COMMIT"));
  if (link.conn && PQstatus(link.conn) == CONNECTION_OK) PQclear(PQexec(link.conn, "ROLLBACK"));
  return false;
}

// Marks sent what was sent, unless the program changed it meanwhile (its counter moved).
void markSent(Record& local, const Outgoing& o) {
  execConstant(local.db, "BEGIN IMMEDIATE");
  Query series(local.db, "UPDATE series SET unsent = 0 WHERE id = ?1 AND unsent = ?2");
  series.bind(1, o.series.id);
  series.bind(2, o.unsent);
  series.step();
  Query item(local.db, "UPDATE items SET unsent = 0 WHERE series_id = ?1 AND number = ?2 AND unsent = ?3");
  for (size_t i = 0; i < o.items.size(); i++) {
    sqlite3_reset(item.stmt);
    item.bind(1, o.series.id);
    item.bind(2, (long long)o.items[i].number);
    item.bind(3, o.itemUnsent[i]);
    item.step();
  }
  if (!execConstant(local.db, "COMMIT")) execConstant(local.db, "ROLLBACK");
}

}  // namespace

int serverPendingSeries(Record& local) {
  if (!local.db) return 0;
  if (queryInteger(local.db, "PRAGMA user_version", 0) < outboxVersion)
    // Nothing was ever sent.
    return (int)queryInteger(local.db, "SELECT count(*) FROM series s WHERE " SERIES_HOLDS_ITEMS("s"), 0);
  return (int)queryInteger(local.db, "SELECT count(*) FROM series s WHERE " UNSENT_SERIES, 0);
}

SendReport serverSendUnsent(ServerLink& link, Record& local) {
  SendReport report;
  if (!local.db || local.readOnly || queryInteger(local.db, "PRAGMA user_version", 0) < outboxVersion) {
    report.status = link.status = SERVER_NO_RECORD;
    return report;
  }
  if (!link.conn) {
    report.status = link.status == SERVER_OK ? SERVER_UNREACHABLE : link.status;
    report.pending = serverPendingSeries(local);
    return report;
  }
  if (link.schemaVersion != serverSchemaVersion && serverCheckSchema(link) != SERVER_OK) {
    report.status = link.status;
    report.pending = serverPendingSeries(local);
    return report;
  }
  report.status = SERVER_OK;
  for (const Outgoing& o : readOutbox(local)) {
    if (o.series.uuid.empty()) continue;  // gone meanwhile (a learner deleted)
    if (!sendSeries(link, o)) {
      report.status = link.status;
      // A series the server refuses for itself stays unsent without holding back the others.
      if (link.status == SERVER_FAILED && link.conn && PQstatus(link.conn) == CONNECTION_OK) continue;
      break;
    }
    markSent(local, o);
    report.seriesSent++;
    report.itemsSent += (long long)o.items.size();
  }
  report.pending = serverPendingSeries(local);
  return report;
}

bool serverOpenOutbox(Record& outbox, const std::string& recordPath) {
  recordClose(outbox);
  outbox.path = recordPath;
  if (sqlite3_open_v2(recordPath.c_str(), &outbox.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    keepError(outbox);
    recordClose(outbox);
    return false;
  }
  sqlite3_busy_timeout(outbox.db, 5000);
  long long version = queryInteger(outbox.db, "PRAGMA user_version", -1);
  if (version < outboxVersion || version > recordSchemaVersion) {
    recordClose(outbox);
    return false;
  }
  return true;
}

ServerStatus serverDeleteLearner(ServerLink& link, const std::string& name) {
  if (!link.conn) return link.status;
  if (link.schemaVersion != serverSchemaVersion && serverCheckSchema(link) != SERVER_OK) return link.status;
  PgParams p;
  p.add(recordFoldName(name));
  PgResult gone = pgExec(link, "SELECT pimaflo.delete_learner($1)", p);
  if (!pgCheck(link, gone)) return link.status;
  link.status = gone.integer(0, 0) < 0 ? SERVER_NONE : SERVER_OK;  // SERVER_NONE: no such learner there
  return link.status;
}
