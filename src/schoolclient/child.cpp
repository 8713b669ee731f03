// Starting pimaflo-record, writing to it without waiting, and reading its lines on a thread.
#include "schoolclient/child.h"

#include <gio/gio.h>
#include <gio/gunixinputstream.h>
#include <gio/gunixoutputstream.h>
#include <glib-unix.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "schoolclient/lines.h"

namespace {

// Reads the child's output until it closes; holds a reference to the process so that its pipe stays open.
void readLines(std::shared_ptr<ChildShared> shared, GSubprocess* process, int fd) {
  // `pending` carries an incomplete line from one read to the next.
  std::string pending;
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    // A read interrupted by a signal is retried. End of file (0) or any other error ends the loop.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    pending.append(buffer, (size_t)n);
    size_t start = 0, end;
    // Lines are split outside the lock, so the program's thread is held up only while they are
    // appended, with one notification per read.
    std::vector<std::vector<std::string>> got;
    while ((end = pending.find('\n', start)) != std::string::npos) {
      got.push_back(lineFields(pending.substr(start, end - start)));
      start = end + 1;
    }
    // Keeps the unfinished tail: after "a\nb", only "b" stays.
    pending.erase(0, start);
    if (got.empty()) continue;
    std::lock_guard<std::mutex> held(shared->lock);
    for (auto& line : got) shared->lines.push_back(std::move(line));
    shared->changed.notify_all();
  }
  {
    std::lock_guard<std::mutex> held(shared->lock);
    // Set under the lock, so childWait and childDone see the end together with the last lines.
    shared->ended = true;
    shared->changed.notify_all();
  }
  // Drops the reference childStart took for this thread only after reading has stopped. The pipe's
  // descriptor therefore stays open even when the program has already let go of the child.
  g_object_unref(process);
}

}  // namespace

std::string childToolPath() {
  const char* set = std::getenv("PIMAFLO_RECORD_TOOL");
  // An empty variable counts as unset.
  if (set && *set) return set;
  // Installed and built side by side with the program.
  char buffer[4096];
  // readlink writes no terminator, so its length is used. When it fails, the tool is looked for in
  // ".".
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  std::string self = n > 0 ? std::string(buffer, (size_t)n) : std::string();
  size_t slash = self.rfind('/');
  return (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/pimaflo-record";
}

bool childStart(Child& child, const std::vector<std::string>& args, ChildPipes pipes, std::string& why) {
  bool withInput = pipes == CHILD_WITH_INPUT;
  std::string tool = childToolPath();
  std::vector<const char*> argv{tool.c_str()};
  for (const std::string& a : args) argv.push_back(a.c_str());
  // g_subprocess_newv needs a null-terminated argv. The pointers stay valid because `tool` and
  // `args` outlive the call.
  argv.push_back(nullptr);
  // A child that ended before reading its input must not end the program with it.
  if (withInput) std::signal(SIGPIPE, SIG_IGN);
  GError* error = nullptr;
  int flags = G_SUBPROCESS_FLAGS_STDOUT_PIPE | (withInput ? G_SUBPROCESS_FLAGS_STDIN_PIPE : G_SUBPROCESS_FLAGS_NONE) |
              (pipes == CHILD_ERRORS_AS_LINES ? G_SUBPROCESS_FLAGS_STDERR_MERGE : G_SUBPROCESS_FLAGS_NONE);
  GSubprocess* process = g_subprocess_newv(argv.data(), (GSubprocessFlags)flags, &error);
  if (!process) {
    // Without a GError, the tool's path is given as the reason.
    why = error ? error->message : tool;
    g_clear_error(&error);
    return false;
  }
  child.process = process;
  child.shared = std::make_shared<ChildShared>();
  if (withInput) {
    child.input = g_unix_output_stream_get_fd(G_UNIX_OUTPUT_STREAM(g_subprocess_get_stdin_pipe(process)));
    // Non-blocking, so a full pipe makes write fail at once instead of waiting.
    g_unix_set_fd_nonblocking(child.input, TRUE, nullptr);
  }
  int output = g_unix_input_stream_get_fd(G_UNIX_INPUT_STREAM(g_subprocess_get_stdout_pipe(process)));
  // The thread gets its own share of the state and its own process reference, then is detached.
  // childRelease never has to join it.
  std::thread(readLines, child.shared, (GSubprocess*)g_object_ref(process), output).detach();
  return true;
}

bool childSay(Child& child, const std::string& line) {
  if (child.input < 0) return false;
  std::string text = line + "\n";
  ssize_t n;
  do n = write(child.input, text.data(), text.size());
  while (n < 0 && errno == EINTR);
  // True only when the whole line went in a single write.
  return n == (ssize_t)text.size();
}

bool childTake(Child& child, std::vector<std::string>& fields) {
  if (!child.shared) return false;
  std::lock_guard<std::mutex> held(child.shared->lock);
  if (child.shared->lines.empty()) return false;
  // Lines come out in the order the child wrote them.
  fields = std::move(child.shared->lines.front());
  child.shared->lines.pop_front();
  return true;
}

void childWait(Child& child, int timeoutMs) {
  if (!child.shared) return;
  ChildShared& s = *child.shared;
  std::unique_lock<std::mutex> held(s.lock);
  // The predicate ignores spurious wake-ups. The call returns on timeout as well, without saying
  // which happened.
  s.changed.wait_for(held, std::chrono::milliseconds(timeoutMs), [&] { return !s.lines.empty() || s.ended; });
}

bool childDone(Child& child) {
  if (!child.shared) return true;
  std::lock_guard<std::mutex> held(child.shared->lock);
  return child.shared->ended && child.shared->lines.empty();
}

int childExitStatus(Child& child) {
  // Blocks until the child exits. Returns -1 with no process, a failed wait, or an end by signal,
  // as after childStop.
  if (!child.process || !g_subprocess_wait(child.process, nullptr, nullptr)) return -1;
  return g_subprocess_get_if_exited(child.process) ? g_subprocess_get_exit_status(child.process) : -1;
}

void childCloseInput(Child& child) {
  if (child.input < 0) return;
  // Through the stream, which owns the descriptor: it is closed once only.
  g_output_stream_close(g_subprocess_get_stdin_pipe(child.process), nullptr, nullptr);
  // A second call, such as childRelease after childCloseInput, then does nothing.
  child.input = -1;
}

void childStop(Child& child) {
  // The child ends, its output closes, and the reading thread sees end of file.
  if (child.process) g_subprocess_force_exit(child.process);
  childRelease(child);
}

void childRelease(Child& child) {
  childCloseInput(child);
  if (child.process) g_object_unref(child.process);
  child.process = nullptr;
  // Only the program's share goes; the thread keeps its own until it finishes.
  child.shared.reset();
}
