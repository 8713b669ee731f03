// The bounded read of small files (the preferences): never blocks, never grows
// past its limit, and fails cleanly on whatever stands in place of the file.
#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/platform.h"

namespace {

std::string tempPath(const char* name) {
  return testing::TempDir() + "smallfile-" + std::to_string(getpid()) + "-" + name;
}

}  // namespace

TEST(ReadSmallFile, ReadsUpToItsLimit) {
  std::string path = tempPath("ok");
  std::ofstream(path, std::ios::binary) << std::string(100, 'x');
  std::string bytes = "old";
  EXPECT_TRUE(readSmallFile(path, 100, &bytes));
  EXPECT_EQ(bytes, std::string(100, 'x'));
  errno = 0;
  EXPECT_FALSE(readSmallFile(path, 99, &bytes));
  EXPECT_EQ(errno, EFBIG);
  EXPECT_EQ(bytes, std::string(100, 'x'));  // untouched on failure
  unlink(path.c_str());
}

// Each once made the program's start-up hang, abort or eat memory.
TEST(ReadSmallFile, RefusesWhatIsNoSmallRegularFile) {
  std::string fifo = tempPath("fifo"), sparse = tempPath("sparse"), link = tempPath("mem");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream{sparse};
  ASSERT_EQ(truncate(sparse.c_str(), 2LL << 30), 0);  // 2 GB of holes
  ASSERT_EQ(symlink("/proc/self/mem", link.c_str()), 0);
  const struct { std::string path; int error; } cases[] = {
      {fifo, EINVAL},       {"/dev/zero", EINVAL}, {testing::TempDir(), EISDIR},
      {sparse, EFBIG},      {link, EIO},           {tempPath("absent"), ENOENT},
  };
  for (const auto& c : cases) {
    std::string bytes;
    errno = 0;
    EXPECT_FALSE(readSmallFile(c.path, 65536, &bytes)) << c.path;
    EXPECT_EQ(errno, c.error) << c.path;
    EXPECT_EQ(bytes, "") << c.path;
  }
  unlink(fifo.c_str());
  unlink(sparse.c_str());
  unlink(link.c_str());
}
