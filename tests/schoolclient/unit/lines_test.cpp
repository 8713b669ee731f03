// The program's side of pimaflo-record: the line format between them, and the school-wide copies cleared at start.
#include <gtest/gtest.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "schoolclient/copies.h"
#include "schoolclient/lines.h"

namespace {

TEST(Lines, AnyFieldComesBackAsItWasWritten) {
  const std::vector<std::vector<std::string>> cases = {
      {"learner", "Léa", "3", "2026-12-15T08:00:00+00:00"},
      {"learner", "", "0", ""},                          // empty fields keep their place
      {"message", "a\ttab", "two\nlines", "cr\rhere"},   // the separators themselves
      {"message", "back\\slash", "\\t is not a tab", "ends with \\"},
      {"failed", "3", "serveur injoignable, séries gardées sur ce poste"},
  };
  for (const auto& fields : cases) {
    std::string line = lineOf(fields);
    ASSERT_EQ(line.back(), '\n');
    std::string body = line.substr(0, line.size() - 1);
    EXPECT_EQ(body.find('\n'), std::string::npos) << body;
    EXPECT_EQ(lineFields(body), fields) << body;
  }
  // What a reader meets that no writer makes: a lone backslash at the end stays itself.
  EXPECT_EQ(lineFields("end\\"), (std::vector<std::string>{"end\\"}));
}

// A folder beside the build: copies stand for pupils' readings.
std::string freshFolder(const char* name) {
  std::string dir = std::string(PIMAFLO_BUILD_DIR) + "/test-work/" + name;
  std::string command = "rm -rf '" + dir + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(g_mkdir_with_parents(dir.c_str(), 0700), 0);
  return dir;
}

void touch(const std::string& path) { std::ofstream(path) << "x"; }

TEST(SchoolCopies, OnlyCopiesOfEndedProcessesAreRemovedAtStart) {
  std::string dir = freshFolder("school-copies");
  std::string record = dir + "/suivi.sqlite";
  std::string mine = schoolCopyPath(record);
  // A process id no process can have: above the kernel's limit.
  std::string dead = dir + "/.ecole-99999999-1.sqlite";
  const std::vector<std::string> kept = {record, mine, dir + "/.ecole-notapid.sqlite", dir + "/ecole-99999999-1.sqlite"};
  for (const std::string& f : kept) touch(f);
  for (const char* suffix : {"", "-wal", "-journal"}) touch(dead + suffix);
  schoolRemoveStaleCopies(record);
  for (const std::string& f : kept) EXPECT_TRUE(g_file_test(f.c_str(), G_FILE_TEST_EXISTS)) << f;
  for (const char* suffix : {"", "-wal", "-journal"})
    EXPECT_FALSE(g_file_test((dead + suffix).c_str(), G_FILE_TEST_EXISTS)) << suffix;
  // This process's copy has its own name each time, beside the record.
  EXPECT_NE(schoolCopyPath(record), mine);
  EXPECT_EQ(mine.rfind(dir + "/.ecole-" + std::to_string(getpid()) + "-", 0), 0u) << mine;
  schoolRemoveCopy(mine);
  EXPECT_FALSE(g_file_test(mine.c_str(), G_FILE_TEST_EXISTS));
}

}  // namespace
