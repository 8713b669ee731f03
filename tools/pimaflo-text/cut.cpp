// pimaflo-text cut: writes each input line's pieces joined by a TAB.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/graphemes.h"
#include "analysis/syllables.h"
#include "commands.h"
#include "lines.h"

namespace {

enum CutMode { cutGraphemeMode, cutUnitMode, cutSyllableMode };

struct CutModeName {
  const char* name;
  CutMode mode;
};

// Maps each mode word on the command line to its CutMode, and findCutMode searches it with strcmp.
const CutModeName cutModes[] = {
    {"graphemes", cutGraphemeMode},
    {"units", cutUnitMode},
    {"syllables", cutSyllableMode},
};

const char* cutHelp =
    "Usage: pimaflo-text cut graphemes|units|syllables [--latin1] [FILE...]\n"
    "\n"
    "Reads items from the FILEs or standard input ('-' or no FILE) as the program\n"
    "reads a word list, and writes for each item one line: its pieces joined by a TAB.\n"
    "  graphemes  the graphemes shown piece by piece (\"ch\", \"eau\", \"ill\")\n"
    "  units      the larger units the syllables are built from (\"tr\", \"ia\", \"ps\")\n"
    "  syllables  the syllables grouped from those units\n"
    "\n"
    "Options:\n"
    "  --latin1   read Windows-1252 instead of UTF-8 when there is no byte-order mark\n"
    "  --help     show this help\n";

// Pieces are joined with TAB and no trailing TAB. An empty piece list gives an empty line.
void appendPieces(std::string& out, const std::vector<Text>& pieces) {
  for (size_t i = 0; i < pieces.size(); i++) {
    if (i > 0) out.push_back('\t');
    appendUtf8(out, pieces[i]);
  }
}

// One item in, one line out.
void cutItem(const Text& item, CutMode mode, CutBuffers& buffers, std::string& out) {
  // out is cleared rather than made anew, so its storage is reused from item to item.
  out.clear();
  if (mode == cutSyllableMode) appendPieces(out, cutSyllables(item, buffers));
  else appendPieces(out, cutGraphemes(item, mode == cutUnitMode ? syllableRules : graphemeRules, buffers));
  out.push_back('\n');
}

// Streams one input: memory stays bounded, however long its lines.
bool cutInput(const char* path, bool latin1, CutMode mode) {
  LineInput input;
  if (!openLineInput(input, path, latin1)) return false;
  Text item;
  CutBuffers buffers;
  std::string out;
  while (readItem(input, item)) {
    cutItem(item, mode, buffers, out);
    std::fwrite(out.data(), 1, out.size(), stdout);
  }
  // The result is closeLineInput's verdict, so a read error found while streaming turns into
  // false.
  return closeLineInput(input);
}

bool findCutMode(const char* name, CutMode& mode) {
  for (const CutModeName& m : cutModes)
    if (std::strcmp(name, m.name) == 0) {
      mode = m.mode;
      return true;
    }
  return false;
}

int usageError(const char* message, const char* what) {
  std::fprintf(stderr, "pimaflo-text cut: %s%s (try 'pimaflo-text cut --help')\n", message, what);
  return exitUsage;
}

}  // namespace

int runCut(int argc, char** argv) {
  bool latin1 = false;
  const char* modeName = nullptr;
  std::vector<const char*> paths;
  bool optionsEnded = false;
  // "--" ends the options, and a lone "-" is a path because arg[1] is '\0'. The first argument
  // that is not an option is the mode and the rest are paths, so "cut -- --help" makes "--help"
  // the mode and fails as an unknown mode.
  for (int i = 1; i < argc; i++) {
    const char* arg = argv[i];
    if (!optionsEnded && std::strcmp(arg, "--") == 0) {
      optionsEnded = true;
    } else if (!optionsEnded && (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0)) {
      std::fputs(cutHelp, stdout);
      return exitOk;
    } else if (!optionsEnded && std::strcmp(arg, "--latin1") == 0) {
      latin1 = true;
    } else if (!optionsEnded && arg[0] == '-' && arg[1] != '\0') {
      return usageError("unknown option ", arg);
    } else if (!modeName) {
      modeName = arg;
    } else {
      paths.push_back(arg);
    }
  }
  CutMode mode;
  if (!modeName) return usageError("missing mode: graphemes, units or syllables", "");
  if (!findCutMode(modeName, mode)) return usageError("unknown mode ", modeName);
  // With no file given, "-" makes cutInput read standard input.
  if (paths.empty()) paths.push_back("-");

  bool ok = true;
  // The call is placed before "&& ok" so that every input is still cut after an earlier one
  // failed.
  for (const char* path : paths) ok = cutInput(path, latin1, mode) && ok;
  // The fwrite results are never checked, so the final flush and ferror are what catch a failed
  // write to standard output.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "pimaflo-text cut: cannot write the output\n");
    ok = false;
  }
  return ok ? exitOk : exitFailure;
}
