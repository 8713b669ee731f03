// The background sender: its own thread and SQLite connection; the caller only nudges and reads messages.
#include <libpq-fe.h>

#include <chrono>

#include "server/server.h"

namespace {

// One pass: (re)connect when needed, then send everything unsent.
SendReport pass(ServerSender& sender, ServerLink& link, Record& outbox, std::string& detail) {
  SendReport report;
  if (!outbox.db && !serverOpenOutbox(outbox, sender.recordPath)) {
    report.status = SERVER_NO_RECORD;
    return report;
  }
  if (!link.conn || PQstatus(link.conn) != CONNECTION_OK) serverConnect(link, sender.config);
  report = serverSendUnsent(link, outbox);
  detail = link.detail;
  if (report.status == SERVER_LOST || report.status == SERVER_UNREACHABLE) serverDisconnect(link);
  return report;
}

void run(ServerSender& sender) {
  ServerLink link;
  Record outbox;
  std::unique_lock<std::mutex> held(sender.lock);
  while (!sender.stopping) {
    sender.nudged = false;
    sender.busy = true;
    held.unlock();
    std::string detail;
    SendReport report = pass(sender, link, outbox, detail);
    held.lock();
    sender.busy = false;
    sender.last = report;
    sender.pending = report.pending;
    sender.passes++;
    // A fault is told once, until a pass succeeds again. A record that cannot be
    // opened is the record's own message already.
    if (report.status == SERVER_OK) {
      sender.told = SERVER_OK;
    } else if (report.status != sender.told) {
      sender.told = report.status;
      if (report.status != SERVER_NO_RECORD) sender.message = serverMessage(report.status, detail);
    }
    sender.idle.notify_all();
    auto woken = [&] { return sender.nudged || sender.stopping; };
    if (report.status == SERVER_OK)
      sender.wake.wait(held, woken);
    else
      sender.wake.wait_for(held, std::chrono::seconds(senderRetrySeconds), woken);
  }
  held.unlock();
  serverDisconnect(link);
  recordClose(outbox);
}

}  // namespace

void serverSenderStart(ServerSender& sender, const std::string& recordPath, const ServerConfig& config) {
  if (sender.thread.joinable()) return;
  sender.recordPath = recordPath;
  sender.config = config;
  if (!config.usable) {
    // A refused address is said once; no thread runs.
    if (!config.problem.empty()) sender.message = config.problem;
    return;
  }
  sender.stopping = false;
  sender.nudged = true;
  sender.thread = std::thread(run, std::ref(sender));
}

void serverSenderNudge(ServerSender& sender) {
  if (!sender.thread.joinable()) return;
  {
    std::lock_guard<std::mutex> held(sender.lock);
    sender.nudged = true;
  }
  sender.wake.notify_one();
}

std::string serverSenderTakeMessage(ServerSender& sender) {
  std::lock_guard<std::mutex> held(sender.lock);
  std::string out;
  out.swap(sender.message);
  return out;
}

SendReport serverSenderWaitIdle(ServerSender& sender, int timeoutMs) {
  std::unique_lock<std::mutex> held(sender.lock);
  if (!sender.thread.joinable()) return sender.last;
  sender.idle.wait_for(held, std::chrono::milliseconds(timeoutMs),
                       [&] { return !sender.busy && !sender.nudged && sender.passes > 0; });
  return sender.last;
}

void serverSenderStop(ServerSender& sender) {
  if (!sender.thread.joinable()) return;
  {
    std::lock_guard<std::mutex> held(sender.lock);
    sender.stopping = true;
  }
  sender.wake.notify_one();
  sender.thread.join();
}
