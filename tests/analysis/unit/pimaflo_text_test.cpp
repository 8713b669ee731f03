// pimaflo-text run as a process: output format, bad input, options and exit statuses.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

TEST(PimafloText, CutsEachItemInTheThreeModes) {
  // As in the program's lists, an empty line is no item.
  std::string input = "chapeau\n\ntrain\nLe chat dort.\n";
  ToolRun g = runTool("cut graphemes", input);
  EXPECT_EQ(g.status, 0);
  EXPECT_EQ(g.out, "ch\ta\tp\teau\nt\tr\tain\nL\te\t \tch\ta\tt\t \td\to\tr\tt\t.\n");
  EXPECT_EQ(g.err, "");
  EXPECT_EQ(runTool("cut units", input).out, "ch\ta\tp\teau\ntr\tain\nL\te\t \tch\ta\tt\t \td\to\tr\tt\t.\n");
  EXPECT_EQ(runTool("cut syllables", input).out, "cha\tpeau\ntrain\nLe \tchat \tdort.\n");
}

// The tool reads a file as the program's list reader does: the same items.
TEST(PimafloText, ReadsItemsAsTheProgramDoes) {
  const struct { const char* name; std::string input; const char* out; } cases[] = {
      {"CR LF, last line without an ending, UTF-8 mark", "\xEF\xBB\xBFpomme\r\nami", "pom\tme\na\tmi\n"},
      {"CR only", "chat\rchien\rami\r", "chat\nchien\na\tmi\n"},
      {"a line of one space starts the next item", "chat\n \nami\n", "chat\n \ta\tmi\n"},
      {"decomposed accents", "mai\xCC\x88s\nno\x65\xCC\x88l\nlec\xCC\xA7on\n", "ma\tïs\nno\tël\nle\tçon\n"},
      {"UTF-16 LE", std::string("\xFF\xFE" "a\0m\0i\0\r\0\n\0", 12), "a\tmi\n"},
      {"UTF-32 LE", std::string("\xFF\xFE\0\0" "a\0\0\0" "m\0\0\0" "i\0\0\0", 16), "a\tmi\n"},
      {"UTF-32 BE", std::string("\0\0\xFE\xFF" "\0\0\0a" "\0\0\0m" "\0\0\0i" "\0\0\0\n" "\0\0\0u", 24), "a\tmi\nu\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(runTool("cut syllables", c.input).out, c.out) << c.name;
}

// A line longer than the limit is cut in pieces with one warning: memory stays
// bounded whatever the longest line (a 50 MB line once took 4.6 GB).
TEST(PimafloText, LongLineIsCutInPieces) {
  std::string line(200000, 'a');
  line.replace(65535, 2, "\xC3\xA9");  // a character across the limit stays whole
  ToolRun r = runTool("cut graphemes", line + "\nchat\n");
  EXPECT_EQ(r.status, 0);
  std::vector<size_t> lengths;
  size_t start = 0;
  for (size_t end; (end = r.out.find('\n', start)) != std::string::npos; start = end + 1)
    lengths.push_back(end - start);
  // Pieces of 65,536 bytes (the first one a byte short, so as not to split é), then the rest.
  ASSERT_EQ(lengths.size(), 5u) << r.err;
  EXPECT_EQ(lengths[0], 65535u * 2 - 1);
  EXPECT_EQ(r.out.substr(r.out.size() - 7), "ch\ta\tt\n");
  EXPECT_EQ(lineCount(r.err), 1) << r.err;
  EXPECT_NE(r.err.find("cut into pieces"), std::string::npos) << r.err;
}

TEST(PimafloText, InvalidUtf8BecomesReplacementWithOneWarning) {
  ToolRun r = runTool("cut graphemes", "a\xFF" "b\n\xC3\n\xFE\xFE\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "a\t\xEF\xBF\xBD\tb\n\xEF\xBF\xBD\n\xEF\xBF\xBD\t\xEF\xBF\xBD\n");
  EXPECT_EQ(lineCount(r.err), 1) << r.err;
  EXPECT_NE(r.err.find("U+FFFD"), std::string::npos) << r.err;
}

TEST(PimafloText, Latin1ReadsWindows1252AsTheProgram) {
  ToolRun r = runTool("cut graphemes --latin1", "c\x9cur\nl\x92\xe9" "cole\n\xe9t\xe9\n\x85\x80\n");
  EXPECT_EQ(r.status, 0);
  // The bytes 80-9F are Windows-1252 characters, not controls (U+0085 was one).
  EXPECT_EQ(r.out, "c\tœu\tr\nl'\té\tc\to\tl\te\né\tt\té\n…\t€\n");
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
