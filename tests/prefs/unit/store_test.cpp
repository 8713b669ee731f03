// Saving the preferences file on disk: folders made, old file replaced whole or kept whole.
#include <gtest/gtest.h>
#include <glib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "prefsstore.h"
#include "prefsexpect.h"

namespace fs = std::filesystem;

namespace {

class PreferenceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gchar* made = g_dir_make_tmp("pimaflo-prefs-XXXXXX", nullptr);
    ASSERT_NE(made, nullptr);
    root = made;
    g_free(made);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  fs::path root;
};

std::string contentsOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& contents) {
  std::ofstream(path, std::ios::binary) << contents;
}

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

// Makes every write past `bytes` fail with EFBIG, as a full disk or quota would.
struct FileSizeLimit {
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved);
    previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
  }
  rlimit saved{};
  void (*previousHandler)(int) = nullptr;
};

const PreferenceValues SAMPLE = {1280, 1024, 6, false, 2, "/usr/bin/gedit"};

}  // namespace

TEST_F(PreferenceFileTest, SaveMakesTheFoldersAndReadsBack) {
  fs::path path = root / "Documents" / "Pimaflo" / "preferences.txt";
  std::string error;
  mode_t previous = umask(022);  // the usual desktop's
  bool saved = savePreferenceFile(path.string(), SAMPLE, error);
  umask(previous);
  ASSERT_TRUE(saved) << error;
  EXPECT_EQ(contentsOf(path), preferencesText(SAMPLE));
  expectSameValues(loadPreferenceFile(path.string()), SAMPLE);
  // The folder holds the learner record too: the account's only; the one above as usual.
  EXPECT_EQ(fs::status(path.parent_path()).permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(root / "Documents").permissions(),
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                fs::perms::others_exec);
}

TEST_F(PreferenceFileTest, SaveReplacesTheOldFileAndLeavesNothingBeside) {
  fs::path path = root / "preferences.txt";
  writeFile(path, "a much longer old file than the new one will be, so a shorter write shows\n" + std::string(200, 'x'));
  std::string error;
  ASSERT_TRUE(savePreferenceFile(path.string(), SAMPLE, error)) << error;
  EXPECT_EQ(contentsOf(path), preferencesText(SAMPLE));
  EXPECT_EQ(namesIn(root), std::vector<std::string>{"preferences.txt"});
}

// A write that fails half way must never cost the user the old file.
TEST_F(PreferenceFileTest, FailedWriteKeepsTheOldFile) {
  fs::path path = root / "preferences.txt";
  const std::string old = "l\n960\nl\n680\nl\n4\nl\noui\nl\n0\nl\n\n";
  writeFile(path, old);
  std::string error;
  bool saved;
  {
    FileSizeLimit limit(16);
    saved = savePreferenceFile(path.string(), SAMPLE, error);
  }
  EXPECT_FALSE(saved);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(contentsOf(path), old);
  EXPECT_EQ(namesIn(root), std::vector<std::string>{"preferences.txt"});
}

TEST_F(PreferenceFileTest, FolderThatCannotBeMadeIsReported) {
  writeFile(root / "Pimaflo", "a file where the folder should be");
  std::string error;
  EXPECT_FALSE(savePreferenceFile((root / "Pimaflo" / "preferences.txt").string(), SAMPLE, error));
  EXPECT_NE(error.find("Pimaflo"), std::string::npos) << error;
}

// Like the program, a folder in the file's place or no file at all reads as the defaults.
TEST_F(PreferenceFileTest, MissingOrFolderReadsAsDefaults) {
  fs::create_directory(root / "folder.txt");
  for (const fs::path& path : {root / "absent.txt", root / "folder.txt"}) {
    SCOPED_TRACE(path.string());
    expectSameValues(loadPreferenceFile(path.string()), {960, 680, 4, true, 0, ""});
  }
}
