// The background sender: its own thread and SQLite connection; the caller only nudges and reads messages.
#include <libpq-fe.h>

#include <chrono>
#include <thread>

#include "server/server.h"

namespace {

// One pass: (re)connect when needed, then send everything unsent.
SendReport pass(SenderShared& s, ServerLink& link, Record& outbox, std::string& detail) {
  SendReport report;
  // The outbox is opened lazily and stays open between passes; if it cannot be opened, `outbox.db`
  // stays null and the next pass tries again.
  if (!outbox.db && !serverOpenOutbox(outbox, s.recordPath)) {
    report.status = SERVER_NO_RECORD;
    return report;
  }
  if (!link.conn || PQstatus(link.conn) != CONNECTION_OK) serverConnect(link, s.config);
  report = serverSendUnsent(link, outbox);
  detail = link.detail;
  if (report.status == SERVER_LOST || report.status == SERVER_UNREACHABLE) serverDisconnect(link);
  return report;
}

void run(std::shared_ptr<SenderShared> shared) {
  SenderShared& s = *shared;
  ServerLink link;
  Record outbox;
  std::unique_lock<std::mutex> held(s.lock);
  while (!s.stopping) {
    // `nudged` is cleared before the lock is released, so a nudge that arrives during the pass
    // sets it again and the wait below returns at once for another pass.
    s.nudged = false;
    s.busy = true;
    held.unlock();
    std::string detail;
    SendReport report = pass(s, link, outbox, detail);
    held.lock();
    s.busy = false;
    s.last = report;
    s.passes++;
    // A fault is told once, until a pass succeeds again. A record that cannot be
    // opened is the record's own message already.
    if (report.status == SERVER_OK) {
      s.told = SERVER_OK;
    } else if (report.status != s.told) {
      s.told = report.status;
      if (report.status != SERVER_NO_RECORD) s.message = serverSendMessage(report.status, detail);
    }
    // Said once: the learners are gone from here after this pass.
    std::string erased = serverErasedMessage(report.learnersErased);
    // The erasure line goes before any fault line still waiting to be taken.
    if (!erased.empty()) s.message = s.message.empty() ? erased : erased + " ; " + s.message;
    s.idle.notify_all();
    auto woken = [&] { return s.nudged || s.stopping; };
    // After a clean pass the thread sleeps until a nudge or a stop; after a fault it also wakes
    // every `senderRetrySeconds`.
    if (report.status == SERVER_OK)
      s.wake.wait(held, woken);
    else
      s.wake.wait_for(held, std::chrono::seconds(senderRetrySeconds), woken);
  }
  // The lock is released while disconnecting and closing, so callers are not held up by a slow
  // server meanwhile.
  held.unlock();
  serverDisconnect(link);
  recordClose(outbox);
  held.lock();
  // `running` turning false is what `serverSenderStop` and `serverSenderWaitIdle` wait on.
  s.running = false;
  s.idle.notify_all();
}

}  // namespace

void serverSenderStart(ServerSender& sender, const std::string& recordPath, const ServerConfig& config) {
  if (sender.shared) return;
  sender.shared = std::make_shared<SenderShared>();
  SenderShared& s = *sender.shared;
  s.recordPath = recordPath;
  s.config = config;
  if (!config.usable) {
    // A refused address is said once; no thread runs.
    s.message = config.problem;
    return;
  }
  s.running = true;
  s.nudged = true;
  // The thread takes its own copy of the shared pointer, so the state outlives the caller's reset
  // in `serverSenderStop`.
  std::thread(run, sender.shared).detach();
}

void serverSenderNudge(ServerSender& sender) {
  if (!sender.shared) return;
  {
    std::lock_guard<std::mutex> held(sender.shared->lock);
    sender.shared->nudged = true;
  }
  sender.shared->wake.notify_one();
}

std::string serverSenderTakeMessage(ServerSender& sender) {
  if (!sender.shared) return "";
  std::lock_guard<std::mutex> held(sender.shared->lock);
  std::string out;
  // Swapping leaves the message empty, so each line is handed out once.
  out.swap(sender.shared->message);
  return out;
}

ServerStatus serverSenderStatus(ServerSender& sender) {
  if (!sender.shared) return SERVER_NONE;
  SenderShared& s = *sender.shared;
  // `config` is read without the lock because it is only written before the thread starts.
  if (!s.config.usable) return SERVER_BAD_ADDRESS;
  std::lock_guard<std::mutex> held(s.lock);
  return s.passes > 0 ? s.last.status : SERVER_OK;
}

SendReport serverSenderWaitIdle(ServerSender& sender, int timeoutMs) {
  if (!sender.shared) return SendReport{};
  SenderShared& s = *sender.shared;
  std::unique_lock<std::mutex> held(s.lock);
  s.idle.wait_for(held, std::chrono::milliseconds(timeoutMs),
                  [&] { return !s.running || (!s.busy && !s.nudged && s.passes > 0); });
  return s.last;
}

void serverSenderStop(ServerSender& sender) {
  if (!sender.shared) return;
  SenderShared& s = *sender.shared;
  {
    std::unique_lock<std::mutex> held(s.lock);
    s.stopping = true;
    s.wake.notify_one();
    s.idle.wait_for(held, std::chrono::milliseconds(senderStopWaitMs), [&] { return !s.running; });
  }
  // Only the caller's share is dropped; a thread still running keeps the state alive.
  sender.shared.reset();
}
