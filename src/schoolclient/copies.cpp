// Naming, removing and clearing up the school-wide copies beside the record.
#include "schoolclient/copies.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace {

constexpr const char* copyPrefix = ".ecole-";
constexpr const char* copySuffix = ".sqlite";

std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// The process a copy's name holds; 0 for a name that is not a copy's.
long processOf(const std::string& name) {
  if (name.rfind(copyPrefix, 0) != 0) return 0;
  char* end = nullptr;
  long pid = std::strtol(name.c_str() + std::string(copyPrefix).size(), &end, 10);
  return end && *end == '-' ? pid : 0;
}

}  // namespace

std::string schoolCopyPath(const std::string& recordPath) {
  static std::atomic<int> made{0};
  return folderOf(recordPath) + "/" + copyPrefix + std::to_string((long)getpid()) + "-" + std::to_string(++made) +
         copySuffix;
}

void schoolRemoveCopy(const std::string& copyPath) {
  if (copyPath.empty()) return;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) g_remove((copyPath + suffix).c_str());
}

void schoolRemoveStaleCopies(const std::string& recordPath) {
  std::string folder = folderOf(recordPath);
  GDir* dir = g_dir_open(folder.c_str(), 0, nullptr);
  if (!dir) return;
  while (const char* name = g_dir_read_name(dir)) {
    long pid = processOf(name);
    // A process that still runs may be reading its copy; one that is gone left it behind.
    if (pid > 0 && kill((pid_t)pid, 0) != 0 && errno == ESRCH) g_remove((folder + "/" + name).c_str());
  }
  g_dir_close(dir);
}
