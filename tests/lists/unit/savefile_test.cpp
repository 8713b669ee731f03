// Saving through a temporary file: the old file survives every failure, and reads refuse what is no plain file.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "listfiles.h"
#include "lists/textfile.h"

namespace {

// Saves as an ordinary user: root writes into read-only folders anyway.
bool saveWithoutPrivileges(const std::string& path, const std::string& bytes) {
  // When not running as root, the save runs directly. As root, a forked child drops to group and
  // user 65534 and reports by exit code: 0 for saved, 1 for refused, 2 for could not drop.
  if (geteuid() != 0) return saveTextFileSafely(path, bytes);
  pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    _exit(saveTextFileSafely(path, bytes) ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Code 2 is kept apart so that a failed drop fails the test instead of passing as a refused
  // save.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "could not drop privileges";
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(SaveTextFileSafely, WritesAndReplacesLeavingNothingBehind) {
  ScratchFolder folder;
  std::string path = folder / "mots.txt";
  ASSERT_TRUE(saveTextFileSafely(path, "a\r\nb\r\n\r\n"));
  EXPECT_EQ(readBytes(path), "a\r\nb\r\n\r\n");

  // The second save must leave these permissions on the replaced file.
  chmod(path.c_str(), 0640);
  ASSERT_TRUE(saveTextFileSafely(path, "\r\n"));
  EXPECT_EQ(readBytes(path), "\r\n");
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u) << "the replaced file keeps its permissions";
  // Only the saved file remains, with no temporary file left beside it.
  EXPECT_EQ(folder.listing(), "mots.txt;");

  // The longest name a folder takes still saves.
  std::string longName = std::string(251, 'm') + ".txt";
  // 251 letters plus ".txt" make a 255-byte name.
  ASSERT_TRUE(saveTextFileSafely(folder / longName, "x"));
  EXPECT_EQ(readBytes(folder / longName), "x");
}

TEST(SaveTextFileSafely, ReadOnlyFolderKeepsTheOldFile) {
  ScratchFolder folder;
  mkdir((folder / "ro").c_str(), 0755);
  std::string path = folder / "ro/mots.txt";
  writeBytes(path, "ancien\r\n");
  chmod(path.c_str(), 0666);
  // The file stays writable but the folder accepts no new entry. The save is still refused, and
  // saving a new file there leaves no entry either.
  chmod((folder / "ro").c_str(), 0555);
  EXPECT_FALSE(saveWithoutPrivileges(path, "nouveau\r\n"));
  EXPECT_EQ(readBytes(path), "ancien\r\n");
  EXPECT_FALSE(saveWithoutPrivileges(folder / "ro/neuf.txt", "x"));
  EXPECT_EQ(folder.listing("ro"), "mots.txt;");
}

// The rename would replace a file that the user could not write in place, and
// make it the user's: refused, as an ordinary editor refuses.
TEST(SaveTextFileSafely, FileTheUserCannotWriteIsKept) {
  ScratchFolder folder;
  // The folder is open to everyone so the unprivileged child can create entries in it, so any
  // refusal comes from the files' own permissions.
  chmod(folder.path.c_str(), 0777);
  std::string readOnly = folder / "lecture.txt", othersFile = folder / "autre.txt";
  writeBytes(readOnly, "ancien\r\n");
  writeBytes(othersFile, "ancien\r\n");
  chmod(readOnly.c_str(), 0444);
  chmod(othersFile.c_str(), 0644);
  // As root, this file is root's own with mode 0644, which the dropped child cannot write. Without
  // root it cannot be given another owner, so it is made read-only instead.
  if (geteuid() != 0) {
    ASSERT_EQ(chmod(othersFile.c_str(), 0444), 0);  // no other user to own it
  }
  EXPECT_FALSE(saveWithoutPrivileges(readOnly, "nouveau\r\n"));
  EXPECT_FALSE(saveWithoutPrivileges(othersFile, "nouveau\r\n"));
  EXPECT_EQ(readBytes(readOnly), "ancien\r\n");
  EXPECT_EQ(readBytes(othersFile), "ancien\r\n");
  struct stat st;
  ASSERT_EQ(stat(readOnly.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  EXPECT_EQ(folder.listing(), "autre.txt;lecture.txt;");
}

TEST(SaveTextFileSafely, FailedWriteKeepsTheOldFile) {
  ScratchFolder folder;
  std::string path = folder / "mots.txt";
  writeBytes(path, "ancien\r\n");
  // A file-size limit makes the write itself fail part way, as a full disk would.
  struct rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  struct rlimit small = saved;
  small.rlim_cur = 16;
  // SIGXFSZ is ignored so that passing the limit makes the write return an error instead of
  // killing the test process.
  void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool saved_ok = saveTextFileSafely(path, std::string(4096, 'x'));
  // Both are restored right after the save so that nothing later runs under the 16-byte limit.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(saved_ok);
  EXPECT_EQ(readBytes(path), "ancien\r\n");
  EXPECT_EQ(folder.listing(), "mots.txt;");
}

TEST(SaveTextFileSafely, ReplacesOnlyPlainFiles) {
  ScratchFolder folder;
  mkdir((folder / "dossier").c_str(), 0755);
  mkfifo((folder / "tube").c_str(), 0644);
  // A folder, a pipe, a path whose folder is missing and an empty path are all refused, and the
  // pipe is still a pipe afterwards.
  EXPECT_FALSE(saveTextFileSafely(folder / "dossier", "x"));
  EXPECT_FALSE(saveTextFileSafely(folder / "tube", "x"));
  EXPECT_FALSE(saveTextFileSafely(folder / "absent/mots.txt", "x"));
  EXPECT_FALSE(saveTextFileSafely("", "x"));
  struct stat st;
  ASSERT_EQ(lstat((folder / "tube").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(folder.listing(), "dossier;tube;");
}

TEST(SaveTextFileSafely, WritesThroughALink) {
  ScratchFolder folder;
  writeBytes(folder / "vrai.txt", "ancien");
  ASSERT_EQ(symlink("vrai.txt", (folder / "lien.txt").c_str()), 0);
  // The save goes to the link's target, and the link itself stays a link.
  ASSERT_TRUE(saveTextFileSafely(folder / "lien.txt", "nouveau"));
  struct stat st;
  ASSERT_EQ(lstat((folder / "lien.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(readBytes(folder / "vrai.txt"), "nouveau");
}

TEST(ReadWholeFile, RefusesWhatIsNoPlainFile) {
  ScratchFolder folder;
  std::string bytes = "unchanged";
  mkfifo((folder / "tube").c_str(), 0644);
  // A pipe without a writer must not block the program.
  EXPECT_FALSE(readWholeFile(folder / "tube", &bytes));
  // /dev/zero never ends, and it is refused along with the folder and the absent file.
  EXPECT_FALSE(readWholeFile("/dev/zero", &bytes));
  EXPECT_FALSE(readWholeFile(folder.path, &bytes));
  EXPECT_FALSE(readWholeFile(folder / "absent.txt", &bytes));
  int fd = open((folder / "immense.txt").c_str(), O_WRONLY | O_CREAT, 0644);
  // One byte over maxTextFileBytes is refused, and bytes keeps its earlier value after every
  // refusal.
  ASSERT_EQ(ftruncate(fd, (off_t)maxTextFileBytes + 1), 0);
  close(fd);
  EXPECT_FALSE(readWholeFile(folder / "immense.txt", &bytes));
  EXPECT_EQ(bytes, "unchanged");

  // A NUL byte and the CR LF come back unchanged.
  writeBytes(folder / "petit.txt", std::string("a\0b\r\n", 5));
  ASSERT_TRUE(readWholeFile(folder / "petit.txt", &bytes));
  EXPECT_EQ(bytes, std::string("a\0b\r\n", 5));
}

}  // namespace
