// The outbox: what the server has not acknowledged is sent, one transaction per series, then marked sent.
#include <sqlite3.h>

#include <set>

#include "record/columns.h"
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

// The server's type of a column, for the cast of its parameter: its first word.
std::string castOf(const RecordColumn& column) {
  std::string type = column.serverType;
  return type.substr(0, type.find(' '));
}

// The statement that adds or replaces a row of `owner`, made from the column list:
// the keys first ($1, $2), then every column of the list in its order. A row
// another machine sent, or another school's, is refused by the server's policies.
std::string upsertSql(ColumnOwner owner) {
  bool series = owner == SERIES_COLUMN;
  std::string names = series ? "uuid, learner_id" : "series_uuid, number";
  std::string values = series ? "$1, (SELECT id FROM pimaflo.learners WHERE uuid = $2::uuid)" : "$1, $2::integer";
  std::string set = series ? "learner_id = EXCLUDED.learner_id, sent_by = current_user" : "";
  int n = 2;
  for (int c = 0; c < recordColumnCount; c++) {
    const RecordColumn& column = recordColumns[c];
    if (column.owner != owner) continue;
    names += std::string(", ") + column.name;
    values += ", $" + std::to_string(++n) + "::" + castOf(column);
    if (!column.resent) continue;
    std::string name = column.name;
    std::string value = column.keepWhenNull ? "COALESCE(EXCLUDED." + name + ", " + (series ? "series." : "items.") + name + ")"
                                            : "EXCLUDED." + name;
    set += (set.empty() ? "" : ", ") + name + " = " + value;
  }
  return std::string("INSERT INTO pimaflo.") + (series ? "series" : "items") + "(" + names + ") VALUES (" + values +
         ") ON CONFLICT (" + (series ? "uuid" : "series_uuid, number") + ") DO UPDATE SET " + set;
}

void addColumns(PgParams& p, ColumnOwner owner, const RecordSeries& series, const RecordItem& item) {
  for (int c = 0; c < recordColumnCount; c++) {
    if (recordColumns[c].owner != owner) continue;
    ColumnValue v = recordColumnValue(recordColumns[c], series, item);
    if (v.null)
      p.addNull();
    else
      p.add(v.text);
  }
}

bool putSeries(ServerLink& link, const RecordSeries& s, const std::string& learnerUuid) {
  static const std::string sql = upsertSql(SERIES_COLUMN);
  PgParams p;
  p.add(s.uuid);
  p.add(learnerUuid);
  addColumns(p, SERIES_COLUMN, s, RecordItem{});
  return pgCheck(link, pgExec(link, sql.c_str(), p));
}

bool putItem(ServerLink& link, const RecordSeries& s, const RecordItem& item) {
  static const std::string sql = upsertSql(ITEM_COLUMN);
  PgParams p;
  p.add(s.uuid);
  p.add((long long)item.number);
  addColumns(p, ITEM_COLUMN, s, item);
  return pgCheck(link, pgExec(link, sql.c_str(), p));
}

// The server's id of a learner of this record; "" before their first send.
std::string learnerUuidOf(Record& local, long long learnerId) {
  Query q(local.db, "SELECT COALESCE(server_uuid, '') FROM learners WHERE id = ?1");
  q.bind(1, learnerId);
  return q.step() == SQLITE_ROW ? q.text(0) : std::string();
}

void keepLearnerUuid(Record& local, long long learnerId, const std::string& uuid) {
  Query q(local.db, "UPDATE learners SET server_uuid = ?1 WHERE id = ?2 AND server_uuid IS NOT ?1");
  q.bind(1, uuid);
  q.bind(2, learnerId);
  q.step();
}

// What sending one series came to.
enum SeriesSent {
  SERIES_SENT,     // committed on the server
  SERIES_FAILED,   // not sent: the link says why
  SERIES_ERASED,   // the school erased its learner: nothing sent
};

// One series in one server transaction.
SeriesSent sendSeries(ServerLink& link, Record& local, const Outgoing& o) {
  if (!pgCheck(link, pgExec(link, "BEGIN"))) return SERIES_FAILED;
  PgParams who;
  std::string known = learnerUuidOf(local, o.series.learnerId);
  if (known.empty())
    who.addNull();
  else
    who.add(known);
  who.add(o.series.learnerName);
  who.add(recordFoldName(o.series.learnerName));
  PgResult learner = pgExec(link, "SELECT pimaflo.put_learner($1::uuid, $2, $3)", who);
  bool ok = pgCheck(link, learner) && putSeries(link, o.series, learner.text(0, 0));
  for (size_t i = 0; ok && i < o.items.size(); i++) ok = putItem(link, o.series, o.items[i]);
  if (ok && pgCheck(link, pgExec(link, "COMMIT"))) {
    keepLearnerUuid(local, o.series.learnerId, learner.text(0, 0));
    return SERIES_SENT;
  }
  if (link.conn && PQstatus(link.conn) == CONNECTION_OK) PQclear(PQexec(link.conn, "ROLLBACK"));
  return link.status == SERVER_ERASED ? SERIES_ERASED : SERIES_FAILED;
}

// Deletes here the learners the school has erased (their readings with them);
// how many. Their ids are all the server keeps of them.
int forgetErased(ServerLink& link, Record& local) {
  std::vector<std::pair<long long, std::string>> known;
  {
    Query q(local.db, "SELECT id, server_uuid FROM learners WHERE server_uuid IS NOT NULL");
    while (q.step() == SQLITE_ROW) known.emplace_back(q.integer(0), q.text(1));
  }
  if (known.empty()) return 0;
  PgResult erased = pgExec(link, "SELECT learner_uuid::text FROM pimaflo.erased");
  if (!pgCheck(link, erased)) return -1;
  std::set<std::string> gone;
  for (int r = 0; r < erased.rows(); r++) gone.insert(erased.text(r, 0));
  int count = 0;
  for (const auto& [id, uuid] : known)
    if (gone.count(uuid) && recordDeleteLearner(local, id) == RECORD_OK) count++;
  return count;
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
  // Erasures first: what the school erased is neither kept here nor sent again.
  int erased = forgetErased(link, local);
  if (erased < 0) {
    report.status = link.status;
    report.pending = serverPendingSeries(local);
    return report;
  }
  report.learnersErased = erased;
  report.status = SERVER_OK;
  for (const Outgoing& o : readOutbox(local)) {
    // Gone meanwhile: a learner deleted, here or by the school during this pass.
    if (o.series.uuid.empty() || recordSeriesIdOf(local, o.series.uuid) <= 0) continue;
    SeriesSent sent = sendSeries(link, local, o);
    if (sent == SERIES_ERASED) {
      // Erased since the pass began: refused there, so deleted here.
      if (recordDeleteLearner(local, o.series.learnerId) == RECORD_OK) report.learnersErased++;
      link.status = SERVER_OK;
      continue;
    }
    if (sent != SERIES_SENT) {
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
