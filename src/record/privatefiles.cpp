// Private folders and files for the record, its exports and its charts.
#include "record/privatefiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr mode_t privateFolderMode = 0700;
constexpr mode_t privateFileMode = 0600;
constexpr mode_t othersAccess = 0077;  // group and others, every right
constexpr mode_t usualFolderMode = 0755;  // before the umask, as desktops make folders

bool isFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Drops group and other access from an open file or folder of this account,
// keeping the owner's rights (a read-only record stays read-only).
bool dropOthersAccess(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0 || st.st_uid != geteuid() || (st.st_mode & othersAccess) == 0) return false;
  return fchmod(fd, st.st_mode & 07700) == 0;
}

// The record's own files: "suivi.sqlite" and what starts with it ("-wal", "-shm",
// "-journal", the side journal), and what was set aside as "suivi-illisible-…".
bool isRecordFile(const std::string& name, const std::string& base) {
  std::string stem = base.ends_with(".sqlite") ? base.substr(0, base.size() - 7) : base;
  return name.starts_with(base) || name.starts_with(stem + "-illisible-");
}

}  // namespace

bool makePrivateFolder(const std::string& folder) {
  if (folder.empty()) return false;
  if (isFolder(folder)) return true;
  size_t slash = folder.find_last_not_of('/');
  slash = slash == std::string::npos ? std::string::npos : folder.rfind('/', slash);
  if (slash != std::string::npos && slash > 0) g_mkdir_with_parents(folder.substr(0, slash).c_str(), usualFolderMode);
  if (mkdir(folder.c_str(), privateFolderMode) != 0) {
    int failure = errno;
    bool there = isFolder(folder);  // made meanwhile by another program
    errno = failure;
    return there;
  }
  // The umask may have taken the owner's own rights: they are given back.
  chmod(folder.c_str(), privateFolderMode);
  return true;
}

bool createPrivateFile(const std::string& path) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, privateFileMode);
  if (fd < 0) return errno == EEXIST;
  bool ok = fchmod(fd, privateFileMode) == 0;
  int failure = errno;
  close(fd);
  errno = failure;
  return ok;
}

FILE* openPrivateFile(const std::string& path) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, privateFileMode);
  if (fd < 0) return nullptr;
  struct stat st;
  // Only a regular file: fchmod on a terminal or a pipe would change the device's mode.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid()) fchmod(fd, privateFileMode);
  FILE* out = fdopen(fd, "wb");
  if (!out) {
    int failure = errno;
    close(fd);
    errno = failure;
  }
  return out;
}

bool tightenRecordFiles(const std::string& recordPath) {
  size_t slash = recordPath.rfind('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : recordPath.substr(0, slash);
  std::string base = recordPath.substr(slash == std::string::npos ? 0 : slash + 1);
  int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return false;
  bool changed = dropOthersAccess(folderFd);
  int listFd = dup(folderFd);
  DIR* dir = listFd < 0 ? nullptr : fdopendir(listFd);
  if (!dir && listFd >= 0) close(listFd);
  while (dir) {
    struct dirent* entry = readdir(dir);
    if (!entry) break;
    if (!isRecordFile(entry->d_name, base)) continue;
    // O_NOFOLLOW: a link's target lies outside the program's folder.
    int fd = openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) continue;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && dropOthersAccess(fd)) changed = true;
    close(fd);
  }
  if (dir) closedir(dir);
  close(folderFd);
  return changed;
}
