// sync --follow: the program's sender. Sends at start, at each line on standard input and
// every 30 s after a failed pass; ends after its pass under way when its input closes.
#include <libpq-fe.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "schoolclient/lines.h"
#include "server.h"
#include "server/server.h"

namespace {

// Lines waiting on standard input, counted; false once it is closed.
bool readNudges(long long& nudges) {
  char buffer[4096];
  ssize_t n;
  do n = read(STDIN_FILENO, buffer, sizeof buffer);
  while (n < 0 && errno == EINTR);
  if (n <= 0) return false;
  for (ssize_t i = 0; i < n; i++) nudges += buffer[i] == '\n';
  return true;
}

// Waits for a nudge, up to `timeoutMs` (-1: for ever); false once the input is closed.
bool waitForNudges(long long& nudges, int timeoutMs) {
  pollfd in{STDIN_FILENO, POLLIN, 0};
  int ready;
  do ready = poll(&in, 1, timeoutMs);
  while (ready < 0 && errno == EINTR);
  if (ready <= 0) return true;
  return readNudges(nudges);
}

void say(const std::vector<std::string>& fields) {
  std::fputs(lineOf(fields).c_str(), stdout);
  std::fflush(stdout);
}

// One pass: (re)connect when needed, then send everything unsent.
SendReport pass(const std::string& recordPath, const ServerConfig& config, ServerLink& link, Record& outbox) {
  SendReport report;
  if (!outbox.db && !serverOpenOutbox(outbox, recordPath)) {
    report.status = SERVER_NO_RECORD;
    return report;
  }
  if (!link.conn || PQstatus(link.conn) != CONNECTION_OK) serverConnect(link, config);
  report = serverSendUnsent(link, outbox);
  if (report.status == SERVER_LOST || report.status == SERVER_UNREACHABLE) serverDisconnect(link);
  return report;
}

}  // namespace

int runFollow(const std::string& recordPath) {
  ServerConfig config = serverConfigFor(recordPath);
  if (!config.usable) {
    // Said once; nothing can be sent until the address changes, at the next start.
    if (!config.uri.empty()) say({"message", config.problem});
    say({"pass", "0", std::to_string((int)(config.uri.empty() ? SERVER_NONE : SERVER_BAD_ADDRESS)), "0"});
    return config.uri.empty() ? 0 : 1;
  }
  ServerLink link;
  Record outbox;
  ServerStatus told = SERVER_OK;
  long long nudges = 0;
  bool open = true;
  while (true) {
    long long before = nudges;
    SendReport report = pass(recordPath, config, link, outbox);
    // A fault is told once, until a pass succeeds again. A record that cannot be
    // opened is the record's own message already.
    if (report.status == SERVER_OK) {
      told = SERVER_OK;
    } else if (report.status != told) {
      told = report.status;
      if (report.status != SERVER_NO_RECORD) say({"message", serverSendMessage(report.status, link.detail)});
    }
    // Said once: the learners are gone from here after this pass.
    if (report.learnersErased > 0) say({"message", serverErasedMessage(report.learnersErased)});
    say({"pass", std::to_string(before), std::to_string((int)report.status), std::to_string(report.pending)});
    if (!open) break;
    // Whatever came in during the pass is sent by the next one.
    long long seen = nudges;
    open = waitForNudges(nudges, report.status == SERVER_OK ? -1 : senderRetrySeconds * 1000);
    while (open && nudges > seen) {
      pollfd in{STDIN_FILENO, POLLIN, 0};
      if (poll(&in, 1, 0) <= 0) break;
      seen = nudges;
      open = readNudges(nudges);
    }
    // Closed with nothing new: the program has quit, and what is unsent waits for its next start.
    if (!open && nudges == before) break;
  }
  serverDisconnect(link);
  recordClose(outbox);
  return 0;
}
