// Learners across machines: the server's names for the learners window, and a learner deleted everywhere.
#include "server/pg.h"
#include "server/server.h"

ServerStatus serverLearnerNames(const ServerConfig& config, std::vector<std::string>& names, std::string& detail) {
  names.clear();
  ServerLink link;
  if (serverConnect(link, config) && serverCheckSchema(link) == SERVER_OK) {
    // The role's school only: the server's policies show no other.
    PgResult rows = pgExec(link, "SELECT name FROM pimaflo.learners ORDER BY id");
    if (pgCheck(link, rows))
      for (int r = 0; r < rows.rows(); r++) {
        // A name the program cannot show is left out; the others are listed.
        NameProblem problem = recordNameProblem(rows.text(r, 0));
        if (problem == NAME_OK || problem == NAME_RESERVED) names.push_back(rows.text(r, 0));
      }
  }
  detail = link.detail;
  serverDisconnect(link);
  return link.status;
}

DeleteReport serverDeleteEverywhere(const ServerConfig& config, Record& local, const std::string& name) {
  DeleteReport report;
  ServerLink link;
  // Nothing goes here while the server keeps the learner: the next reading would bring them back.
  if (!serverConnect(link, config)) {
    report.status = link.status;
    report.detail = link.detail;
    return report;
  }
  ServerStatus status = serverDeleteLearner(link, name);
  report.detail = link.detail;
  serverDisconnect(link);
  if (status != SERVER_OK && status != SERVER_NONE) {
    report.status = status;
    return report;
  }
  report.status = SERVER_OK;
  report.onServer = status == SERVER_OK;
  // Names match here as on the server: one learner for every spelling.
  long long here = recordFindLearner(local, name);
  report.here = here && recordDeleteLearner(local, here) == RECORD_OK;
  return report;
}
