// Starting the text editor: splitting its command, and a real start that proves no shell is involved.
#include "lists/editorcommand.h"

#include <errno.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "listfiles.h"

namespace {

using Words = std::vector<std::string>;

TEST(SplitCommandLine, QuotesGroupNothingElseIsSpecial) {
  const std::pair<const char*, Words> cases[] = {
      {"xdg-open", {"xdg-open"}},
      {"\"xdg-open\"", {"xdg-open"}},
      {"\"/opt/mon éditeur/bin/ed\"", {"/opt/mon éditeur/bin/ed"}},
      {"\"gedit\" --new-window", {"gedit", "--new-window"}},
      {"  a\t b  ", {"a", "b"}},
      {"a\"b c\"d", {"ab cd"}},
      {"\"unclosed word", {"unclosed word"}},
      {"\"\"", {""}},
      {"", {}},
      {"ed; rm -rf /", {"ed;", "rm", "-rf", "/"}},
      {"ed $(touch x) `id` 'a b' \\\"", {"ed", "$(touch", "x)", "`id`", "'a", "b'", "\\"}},
  };
  for (auto& [line, words] : cases) EXPECT_EQ(splitCommandLine(line), words) << line;
}

// A stand-in editor that waits for a go file, then records its arguments.
const char* recorderScript =
    "#!/bin/sh\n"
    "out=$1; shift\n"
    "n=0; while [ ! -e \"$out.go\" ] && [ $n -lt 200 ]; do sleep 0.05; n=$((n+1)); done\n"
    "{ echo $#; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$out.part\"\n"
    "mv \"$out.part\" \"$out\"\n";

std::string waitForFile(const std::string& path) {
  for (int i = 0; i < 400 && access(path.c_str(), F_OK) != 0; i++) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return readBytes(path);
}

void expectNoChildLeft() {
  errno = 0;
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST(StartEditor, PathArrivesAsOneArgumentAndNothingElseRuns) {
  ScratchFolder folder;
  mkdir((folder / "mon éditeur").c_str(), 0755);
  std::string script = folder / "mon éditeur/enregistre";
  writeBytes(script, recorderScript);
  chmod(script.c_str(), 0755);
  std::string command = "\"" + script + "\" " + (folder / "record");

  const std::string hostile = folder / "mots \"cités\" $HOME; touch pris1 `touch pris2` $(touch pris3) 'x'.txt";
  // Anything a shell would run lands in the current folder: make it the scratch one.
  std::string before = std::filesystem::current_path();
  ASSERT_TRUE(chdir(folder.path.c_str()) == 0);
  ASSERT_TRUE(startEditor(command, hostile));
  // startEditor has returned while the editor still waits: it does not wait for it.
  EXPECT_NE(access((folder / "record").c_str(), F_OK), 0);
  expectNoChildLeft();
  writeBytes(folder / "record.go", "");
  EXPECT_EQ(waitForFile(folder / "record"), "1\n" + hostile + "\n");
  for (const char* name : {"pris1", "pris2", "pris3"}) {
    EXPECT_NE(access((folder / name).c_str(), F_OK), 0) << name;
  }

  // A relative name that looks like an option is passed as a path.
  unlink((folder / "record").c_str());
  ASSERT_TRUE(startEditor(command, "-n.txt"));
  EXPECT_EQ(waitForFile(folder / "record"), "1\n./-n.txt\n");
  EXPECT_EQ(folder.listing(), "mon éditeur;record;record.go;");
  ASSERT_TRUE(chdir(before.c_str()) == 0);
}

TEST(StartEditor, MissingProgramOrEmptyCommandFails) {
  EXPECT_FALSE(startEditor("pimaflo-no-such-editor-here", "/tmp/x.txt"));
  EXPECT_FALSE(startEditor("\"/nonexistent folder/ed\"", "/tmp/x.txt"));
  EXPECT_FALSE(startEditor("", "/tmp/x.txt"));
  EXPECT_FALSE(startEditor("\"\"", "/tmp/x.txt"));
  EXPECT_FALSE(startEditor("xdg-open", ""));
  expectNoChildLeft();
}

}  // namespace
