// pimaflo-text run as a process: output format, bad input, options and exit statuses.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

// Per process: ctest runs the tests of this file side by side.
std::string tempPath(const char* name) {
  return testing::TempDir() + "pimaflo-text-" + std::to_string(getpid()) + "-" + name;
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs pimaflo-text with ARGS (shell words), INPUT on standard input.
ToolRun runTool(const std::string& args, const std::string& input = "") {
  std::string in = tempPath("in"), out = tempPath("out"), err = tempPath("err");
  writeFile(in, input);
  std::string command = std::string(PIMAFLO_BUILD_DIR) + "/pimaflo-text " + args + " <" + in + " >" + out + " 2>" + err;
  int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(out), readFile(err)};
}

int lineCount(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

}  // namespace

TEST(PimafloText, CutsEachLineInTheThreeModes) {
  std::string input = "chapeau\n\ntrain\nLe chat dort.\n";
  ToolRun g = runTool("cut graphemes", input);
  EXPECT_EQ(g.status, 0);
  EXPECT_EQ(g.out, "ch\ta\tp\teau\n\nt\tr\tain\nL\te\t \tch\ta\tt\t \td\to\tr\tt\t.\n");
  EXPECT_EQ(g.err, "");
  EXPECT_EQ(runTool("cut units", input).out, "ch\ta\tp\teau\n\ntr\tain\nL\te\t \tch\ta\tt\t \td\to\tr\tt\t.\n");
  EXPECT_EQ(runTool("cut syllables", input).out, "cha\tpeau\n\ntrain\nLe \tchat \tdort.\n");
}

TEST(PimafloText, LineEndingsAndByteOrderMark) {
  // CR LF lists, a last line without an ending, a UTF-8 byte-order mark.
  EXPECT_EQ(runTool("cut syllables", "\xEF\xBB\xBFpomme\r\nami").out, "pom\tme\na\tmi\n");
}

TEST(PimafloText, InvalidUtf8BecomesReplacementWithOneWarning) {
  ToolRun r = runTool("cut graphemes", "a\xFF" "b\n\xC3\n\xFE\xFE\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "a\t\xEF\xBF\xBD\tb\n\xEF\xBF\xBD\n\xEF\xBF\xBD\t\xEF\xBF\xBD\n");
  EXPECT_EQ(lineCount(r.err), 1) << r.err;
  EXPECT_NE(r.err.find("U+FFFD"), std::string::npos) << r.err;
}

TEST(PimafloText, Latin1ReadsOneBytePerCharacter) {
  ToolRun r = runTool("cut graphemes --latin1", "c\x9cur\nl\x92\xe9" "cole\n\xe9t\xe9\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "c\tœu\tr\nl'\té\tc\to\tl\te\né\tt\té\n");
  EXPECT_EQ(r.err, "");
}

TEST(PimafloText, ReadsFilesInOrderAndDashForStandardInput) {
  std::string a = tempPath("a.txt"), b = tempPath("b.txt");
  writeFile(a, "eau\n");
  writeFile(b, "train\n");
  ToolRun r = runTool("cut syllables " + a + " - " + b, "ami\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "eau\na\tmi\ntrain\n");
}

TEST(PimafloText, MissingFileIsReportedAndTheOthersAreStillCut) {
  std::string a = tempPath("present.txt");
  writeFile(a, "eau\n");
  ToolRun r = runTool("cut syllables " + tempPath("absent.txt") + " " + a);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "eau\n");
  EXPECT_NE(r.err.find("absent.txt"), std::string::npos);
  ToolRun directory = runTool("cut units " + testing::TempDir());
  EXPECT_EQ(directory.status, 1);
  EXPECT_EQ(lineCount(directory.err), 1) << directory.err;
}

TEST(PimafloText, HelpListsTheSubcommands) {
  ToolRun r = runTool("--help");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("cut"), std::string::npos);
  ToolRun cut = runTool("cut --help");
  EXPECT_EQ(cut.status, 0);
  EXPECT_NE(cut.out.find("--latin1"), std::string::npos);
}

TEST(PimafloText, UsageErrorsGiveOneLineAndStatus2) {
  for (const char* args : {"", "split graphemes", "--frobnicate", "cut", "cut words", "cut syllables --fast",
                           "cut --latin2 units"}) {
    ToolRun r = runTool(args, "eau\n");
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(lineCount(r.err), 1) << args << ": " << r.err;
    EXPECT_EQ(r.out, "") << args;
  }
}
