// Where the user's documents folder is taken from, whatever HOME holds.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/platform.h"

namespace {

// Restores HOME as the test found it.
struct SavedHome {
  std::string value;
  bool set;
  SavedHome() : set(std::getenv("HOME") != nullptr) {
    if (set) value = std::getenv("HOME");
  }
  ~SavedHome() {
    if (set) setenv("HOME", value.c_str(), 1);
    else unsetenv("HOME");
  }
};

}  // namespace

// An empty or relative HOME would put the folder at the root or in the current
// folder; it counts as unset, as GLib reads an unset HOME.
TEST(Folders, EmptyOrRelativeHomeCountsAsUnset) {
  SavedHome saved;
  struct passwd* entry = getpwuid(getuid());
  ASSERT_NE(entry, nullptr);
  std::string expected = std::string(entry->pw_dir) + "/Documents";
  for (const char* home : {"", "maison", "./x"}) {
    setenv("HOME", home, 1);
    EXPECT_EQ(documentsFolder(), expected) << "HOME='" << home << "'";
  }
}
