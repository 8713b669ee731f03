// Files, folders and diagnostics shared by both platforms.
#include <fcntl.h>
#include <glib.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/platform.h"

extern char** environ;

namespace {
std::string preferencesOverride;
}

void setPreferencesOverride(const std::string& path) { preferencesOverride = path; }

// HOME when it names an absolute folder; an empty or relative HOME counts as
// unset and the password database answers, so that nothing lands at the root.
static std::string homeFolder() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  std::vector<char> buffer(16384);
  struct passwd entry, *found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/')
    return found->pw_dir;
  return "/";
}

// GLib builds the user's folders on HOME as it is: only a sound one is left to it.
static bool homeIsSound() {
  const char* home = std::getenv("HOME");
  return home && home[0] == '/';
}

// GLib reads user-dirs.dirs whole and blocking: only a small regular file (or
// none) is left to it, as a pipe there would stop the start-up.
static bool userDirsReadable() {
  struct stat st;
  std::string path = std::string(g_get_user_config_dir()) + "/user-dirs.dirs";
  if (stat(path.c_str(), &st) != 0) return errno == ENOENT;
  return S_ISREG(st.st_mode) && st.st_size <= 65536;
}

std::string documentsFolder() {
  const char* dir = homeIsSound() && userDirsReadable() ? g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS) : nullptr;
  std::string folder;
  if (dir && *dir) {
    folder = dir;
  } else {
    folder = homeFolder() + "/Documents";
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string programFolder() {
  static std::string folder;
  if (!folder.empty()) return folder;
  char buffer[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  // assign(1, c), not = ".": g++ 12 reads the short copy as an overlap (-Wrestrict).
  if (n <= 0) return folder.assign(1, '.');
  buffer[n] = 0;
  folder = buffer;
  size_t slash = folder.rfind('/');
  folder = slash == std::string::npos ? "." : folder.substr(0, slash);
  return folder;
}

// Assets lie beside the executable in the build tree, and in ../share/pimaflo
// when the program is installed.
static const std::string& assetFolder() {
  static std::string folder;
  if (!folder.empty()) return folder;
  folder = programFolder();
  std::string installed = folder + "/../share/pimaflo";
  if (fileType(folder + "/images") != FILE_DIRECTORY && fileType(installed + "/images") == FILE_DIRECTORY)
    folder = installed;
  return folder;
}

std::string assetPath(const std::string& relative) { return assetFolder() + "/" + relative; }

std::string preferencesPath() {
  if (!preferencesOverride.empty()) return preferencesOverride;
  return documentsFolder() + "/Pimaflo/preferences.txt";
}

FileType fileType(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return FILE_NONE;
  if (S_ISDIR(st.st_mode)) return FILE_DIRECTORY;
  return FILE_REGULAR;
}

bool readSmallFile(const std::string& path, size_t maxBytes, std::string* bytes) {
  // O_NONBLOCK: opening a pipe must not wait for a writer; it is refused below.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  int failure = 0;
  if (fstat(fd, &st) != 0) failure = errno;
  else if (!S_ISREG(st.st_mode)) failure = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  else if ((unsigned long long)st.st_size > maxBytes) failure = EFBIG;
  // The size may change while reading: read to the end, within the limit
  // (one byte more than the size tells the end without a second call).
  std::string out;
  if (!failure) {
    out.reserve((size_t)st.st_size + 1);
    adviseLargePages(out.data(), out.capacity());
    out.resize((size_t)st.st_size + 1);
  }
  size_t got = 0;
  while (!failure) {
    if (got == out.size()) {
      if (got > maxBytes) {
        failure = EFBIG;
        break;
      }
      out.resize(std::min(out.size() + 65536, maxBytes + 1));
    }
    ssize_t n = read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failure = errno;
    if (n <= 0) break;
    got += (size_t)n;
  }
  close(fd);
  if (failure) {
    errno = failure;
    return false;
  }
  out.resize(got);
  *bytes = std::move(out);
  return true;
}

void adviseLargePages(void* data, size_t size) {
  const uintptr_t large = 2u << 20;
  uintptr_t start = ((uintptr_t)data + large - 1) & ~(large - 1);
  uintptr_t end = ((uintptr_t)data + size) & ~(large - 1);
  if (end > start) madvise((void*)start, end - start, MADV_HUGEPAGE);
}

bool startProgram(const std::string& path, const std::string& argument) {
  char* argv[] = {const_cast<char*>(path.c_str()), argument.empty() ? nullptr : const_cast<char*>(argument.c_str()),
                  nullptr};
  pid_t pid;
  return posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) == 0;
}

bool makeFolders(const std::string& path) {
  if (path.empty()) return false;
  g_mkdir_with_parents(path.c_str(), 0755);
  return fileType(path) == FILE_DIRECTORY;
}

void platformExit(int status) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(status);
}
