// Starting the user's text editor on a file: the command split into words, never run through a shell.
#include "lists/editorcommand.h"

#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "platform/gtkenv.h"

extern char** environ;

std::vector<std::string> splitCommandLine(std::string_view commandLine) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (char c : commandLine) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word.push_back(c);
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

namespace {

// The editor starts with default signal handling, nothing blocked, in its own session.
void prepareAttributes(posix_spawnattr_t* attr) {
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_init(attr);
  posix_spawnattr_setsigmask(attr, &none);
  posix_spawnattr_setsigdefault(attr, &all);
  posix_spawnattr_setflags(attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
}

// The environment as the desktop gave it: the French that GTK's strings were
// given here is this program's choice, not the editor's.
std::vector<std::string> desktopEnvironment() {
  bool languageWasSet = false;
  std::string language = languageBeforeGtk(languageWasSet);
  std::vector<std::string> entries;
  for (char** e = environ; *e; e++)
    if (std::strncmp(*e, "LANGUAGE=", 9) != 0) entries.push_back(*e);
  if (languageWasSet) entries.push_back("LANGUAGE=" + language);
  return entries;
}

}  // namespace

bool startEditor(std::string_view editorCommand, const std::string& path) {
  std::vector<std::string> words = splitCommandLine(editorCommand);
  if (words.empty() || words[0].empty() || path.empty()) return false;
  // A file name that starts with "-" must not read as an option.
  words.push_back(path[0] == '-' ? "./" + path : path);
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  std::vector<std::string> environment = desktopEnvironment();
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawnattr_t attr;
  prepareAttributes(&attr);
  // The middle process only spawns and exits; its child, the editor, is then
  // adopted by init, which reaps it whenever it ends.
  pid_t middle = fork();
  if (middle == 0) {
    pid_t editor;
    int failed = posix_spawnp(&editor, argv[0], nullptr, &attr, argv.data(), envp.data());
    _exit(failed ? 127 : 0);
  }
  posix_spawnattr_destroy(&attr);
  if (middle < 0) return false;
  int status = 0;
  while (waitpid(middle, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
