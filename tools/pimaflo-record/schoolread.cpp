// The school-wide reads the program asks of pimaflo-record, written on standard output
// in the line format of schoolclient/lines.h:
//   school-learners       learner <TAB> NAME <TAB> SERIES <TAB> LAST   a page at a time, then
//                         end                                          (or failed, below)
//   school-copy FILE      source <TAB> LINE, then ready <TAB> FILE     the school-wide record copied
//                                                                      into FILE, beside the record
// On failure: failed <TAB> STATUS <TAB> MESSAGE, then source <TAB> LINE ("ce poste seulement").
// Either read says skipped <TAB> LINE for each server row it leaves out (a blank name, say).
#include <cstdio>

#include "schoolclient/copies.h"
#include "schoolclient/lines.h"
#include "server.h"
#include "server/pg.h"
#include "server/server.h"

namespace {

// Rows a page of learners holds: the program shows the first page while the next comes.
constexpr const char* learnersPage = "FETCH 500 FROM school_learners";

void say(const std::vector<std::string>& fields) {
  std::fputs(lineOf(fields).c_str(), stdout);
  std::fflush(stdout);
}

// Says why the server could not be read, and that the window shows this machine's record.
int failed(ServerStatus status, const std::string& message, const std::string& recordPath) {
  say({"failed", std::to_string((int)status), message});
  Record local;
  int pending = recordOpenForReading(local, recordPath) ? serverPendingSeries(local) : 0;
  recordClose(local);
  say({"source", serverSourceLine(false, pending)});
  return 1;
}

bool usableConfig(const std::string& recordPath, ServerConfig& config) {
  config = serverConfigFor(recordPath);
  return config.usable;
}

}  // namespace

int runSchoolLearners(const std::string& recordPath) {
  ServerConfig config;
  if (!usableConfig(recordPath, config)) return failed(SERVER_BAD_ADDRESS, config.problem, recordPath);
  ServerLink link;
  bool ok = serverConnect(link, config) && serverCheckSchema(link) == SERVER_OK;
  ok = ok && pgCheck(link, pgExec(link, "BEGIN READ ONLY"));
  // Each learner with the school's count of their series and the last one's start.
  ok = ok && pgCheck(link, pgExec(link,
                                  "DECLARE school_learners NO SCROLL CURSOR FOR"
                                  " SELECT l.name, count(s.uuid), COALESCE(max(s.started), ''), l.uuid::text"
                                  " FROM pimaflo.learners l LEFT JOIN pimaflo.series s ON s.learner_id = l.id"
                                  " GROUP BY l.id, l.name ORDER BY l.id"));
  while (ok) {
    PgResult page = pgExec(link, learnersPage);
    if (!(ok = pgCheck(link, page)) || page.rows() == 0) break;
    for (int r = 0; r < page.rows(); r++) {
      // A name the program cannot show is left out with one line; the others are listed.
      NameProblem problem = recordNameProblem(page.text(r, 0));
      if (problem == NAME_OK || problem == NAME_RESERVED)
        say({"learner", page.text(r, 0), page.text(r, 1), page.text(r, 2)});
      else
        say({"skipped", "élève du serveur ignoré (" + page.text(r, 3) + ") : " + recordNameRefusal(problem)});
    }
  }
  ok = ok && pgCheck(link, pgExec(link, "COMMIT"));
  serverDisconnect(link);
  if (!ok) return failed(link.status, serverMessage(link.status, link.detail), recordPath);
  say({"end"});
  return 0;
}

int runSchoolCopy(const std::string& recordPath, const std::string& copyPath) {
  // Only a copy's name beside the record: this command never writes over another file.
  size_t slash = copyPath.rfind('/');
  std::string folder = slash == std::string::npos ? "." : copyPath.substr(0, slash);
  std::string recordFolder = recordPath.rfind('/') == std::string::npos ? "." : recordPath.substr(0, recordPath.rfind('/'));
  if (folder != recordFolder || copyPath.compare(slash + 1, 7, ".ecole-") != 0) {
    std::fprintf(stderr, "pimaflo-record : school-copy écrit seulement une copie .ecole-… à côté du suivi\n");
    return 2;
  }
  ServerConfig config;
  if (!usableConfig(recordPath, config)) return failed(SERVER_BAD_ADDRESS, config.problem, recordPath);
  Record copy;
  int pending = 0;
  std::string detail;
  std::vector<std::string> skipped;
  ServerStatus status = serverOpenSnapshot(config, recordPath, copyPath, copy, pending, detail, &skipped);
  if (status != SERVER_OK) return failed(status, serverMessage(status, detail), recordPath);
  for (const std::string& line : skipped) say({"skipped", line});
  // Closed, not removed: the program opens it and removes it when its window closes.
  recordClose(copy);
  say({"source", serverSourceLine(true, pending)});
  say({"ready", copyPath});
  return 0;
}
