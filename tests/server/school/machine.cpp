// A school machine for the server tests and the benchmark: writes series item by item into its
// record as the program does, nudging the background sender after each item, from commands on stdin:
//   begin NAME | item NUMBER MS CORRECT TEXT | finish | wait | series COUNT ITEMS NAME | give UUID NAME |
//   aids SPACING COLOURS FONT (the reading aids of the series begun next) | quit
// `wait` lets the sender finish and prints "status S sent N pending P" and any fault line ("message …");
// `give` does what "Donner à un élève…" does in the school-wide progress window: "given" or "refused LINE";
// `series` prints what an item change cost the caller: "item_us median M max X".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/platform.h"
#include "record/record.h"
#include "record/sql.h"
#include "schoolclient/copies.h"
#include "schoolclient/move.h"
#include "server/server.h"

namespace {

struct Machine {
  Record record;
  ServerSender sender;
  long long series = 0;   // the running series, 0 between series
  int itemsWritten = 0;   // in the running series
  long long sent = 0;     // items acknowledged over every pass seen by `wait`
  SeriesSetup aids;       // the reading aids the next series begins with
};

void writeItem(Machine& m, int number, int ms, bool correct, const std::string& text) {
  RecordItem item;
  item.number = number;
  item.readingMs = ms;
  item.correct = correct;
  item.text = text;
  if (!recordWriteItem(m.record, m.series, item)) std::printf("error item %d: %s\n", number, m.record.error.c_str());
  m.itemsWritten++;
  serverSenderNudge(m.sender);
}

void begin(Machine& m, const std::string& name) {
  SeriesSetup setup = m.aids;
  setup.mode = 1;
  setup.exposureMs = 1500;
  setup.syllables = 2;
  m.series = recordBeginSeries(m.record, recordLearnerNamed(m.record, name), setup);
  m.itemsWritten = 0;
  if (!m.series) std::printf("error begin: %s\n", m.record.error.c_str());
}

void finish(Machine& m) {
  SeriesResults results;
  results.itemsRead = m.itemsWritten;
  results.correctCount = m.itemsWritten;
  recordFinishSeries(m.record, m.series, results);
  m.series = 0;
  serverSenderNudge(m.sender);
}

void wait(Machine& m) {
  SendReport r = serverSenderWaitIdle(m.sender, 60000);
  std::printf("status %d sent %d pending %d\n", (int)r.status, r.seriesSent, r.pending);
  std::string message = serverSenderTakeMessage(m.sender);
  if (!message.empty()) std::printf("message %s\n", message.c_str());
  std::fflush(stdout);
}

// Opens the school-wide snapshot as the progress window does and gives it the series' move.
void give(Machine& m, const std::string& uuid, const std::string& name) {
  Record snapshot;
  int pending = 0;
  std::string detail;
  ServerStatus opened = serverOpenSnapshot(serverConfigFor(m.record.path), m.record.path, schoolCopyPath(m.record.path),
                                          snapshot, pending, detail);
  if (opened != SERVER_OK) {
    std::printf("error snapshot %d %s\n", (int)opened, detail.c_str());
    return;
  }
  snapshot.readOnly = true;
  long long id = 0;
  {
    Query q(snapshot.db, "SELECT id FROM series WHERE uuid = ?1");
    q.bind(1, uuid);
    if (q.step() == SQLITE_ROW) id = q.integer(0);
  }
  SnapshotOutbox outbox{&m.record, [&m] { serverSenderNudge(m.sender); }};
  SnapshotMove move = serverMoveSnapshotSeries(snapshot, outbox, id, name);
  // The copy shows the move at once, before any send.
  RecordSeries shown = recordSeriesById(snapshot, id);
  if (move == SNAPSHOT_MOVED && recordFoldName(shown.learnerName) != recordFoldName(name))
    std::printf("error the copy still shows %s\n", shown.learnerName.c_str());
  if (move == SNAPSHOT_MOVED)
    std::printf("given\n");
  else
    std::printf("refused %s\n", serverMoveMessage(move).c_str());
  serverCloseSnapshot(snapshot);
}

}  // namespace

int main(int argc, char** argv) {
  Machine m;
  std::string path = argc > 1 ? argv[1] : recordPathIn(documentsFolder());
  RecordOpenResult opened = recordOpen(m.record, path);
  if (!recordWritable(m.record)) {
    std::printf("error open %d\n", (int)opened);
    return 1;
  }
  serverSenderStart(m.sender, path, serverConfigFor(path));
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    if (command == "begin") {
      std::string name = line.size() > 6 ? line.substr(6) : "";
      begin(m, name);
    } else if (command == "item") {
      int number = 0, ms = 0, correct = 0;
      in >> number >> ms >> correct;
      std::string text;
      std::getline(in, text);
      writeItem(m, number, ms, correct != 0, text.empty() ? text : text.substr(1));
    } else if (command == "aids") {
      int colours = 0;
      in >> m.aids.letterSpacing >> colours >> m.aids.itemFont;
      m.aids.syllableColours = colours != 0;
    } else if (command == "finish") {
      finish(m);
    } else if (command == "series") {
      // COUNT series of ITEMS items for NAME, as fast as the record takes them.
      int count = 0, items = 0;
      in >> count >> items;
      std::string name;
      std::getline(in, name);
      std::vector<long long> costs;
      for (int s = 0; s < count; s++) {
        begin(m, name.empty() ? name : name.substr(1));
        for (int i = 1; i <= items; i++) {
          auto start = std::chrono::steady_clock::now();
          writeItem(m, i, 700 + 37 * i, i % 3 != 0, "pato" + std::to_string(i));
          costs.push_back(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
        }
        finish(m);
      }
      std::sort(costs.begin(), costs.end());
      if (!costs.empty()) std::printf("item_us median %lld max %lld\n", costs[costs.size() / 2], costs.back());
    } else if (command == "give") {
      std::string uuid, name;
      in >> uuid;
      std::getline(in, name);
      give(m, uuid, name.empty() ? name : name.substr(1));
    } else if (command == "wait") {
      wait(m);
    } else if (command == "quit") {
      break;
    }
    std::fflush(stdout);
  }
  serverSenderStop(m.sender);
  recordClose(m.record);
  return 0;
}
