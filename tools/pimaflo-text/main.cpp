// pimaflo-text: dispatches to the subcommand named by the first argument.
#include <cstdio>
#include <cstring>

#include "commands.h"

namespace {

// Each entry's run function receives the arguments from the subcommand name onward, so its argv[0]
// is the subcommand's own name.
struct Subcommand {
  const char* name;
  int (*run)(int argc, char** argv);
  const char* summary;
};

// One line per subcommand.
const Subcommand subcommands[] = {
    {"cut", runCut, "cut items into graphemes, units or syllables, one item per line"},
    {"generate", runGenerate, "print pseudo-words made from a grapheme selection"},
    {"count", runCount, "print how many different pseudo-words a selection allows"},
};

void printUsage(FILE* out) {
  std::fprintf(out, "Usage: pimaflo-text SUBCOMMAND [OPTION...] [ARG...]\n\nSubcommands:\n");
  // The %-10s pads each name to ten columns so the summaries line up; "cut" is followed by seven
  // spaces.
  for (const Subcommand& s : subcommands) std::fprintf(out, "  %-10s %s\n", s.name, s.summary);
  std::fprintf(out, "\n'pimaflo-text SUBCOMMAND --help' describes one subcommand.\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "pimaflo-text: missing subcommand (try 'pimaflo-text --help')\n");
    return exitUsage;
  }
  const char* name = argv[1];
  // Help is checked before the table lookup, so "--help" is printed to stdout with exitOk instead
  // of being reported as an unknown option.
  if (std::strcmp(name, "--help") == 0 || std::strcmp(name, "-h") == 0) {
    printUsage(stdout);
    return exitOk;
  }
  // The first entry whose name matches wins; "pimaflo-text cut x" calls runCut with argc 2 and
  // argv {"cut", "x"}.
  for (const Subcommand& s : subcommands)
    if (std::strcmp(name, s.name) == 0) return s.run(argc - 1, argv + 1);
  // A leading dash only changes the wording of the message; both cases return exitUsage.
  if (name[0] == '-') std::fprintf(stderr, "pimaflo-text: unknown option '%s' (try 'pimaflo-text --help')\n", name);
  else std::fprintf(stderr, "pimaflo-text: unknown subcommand '%s' (try 'pimaflo-text --help')\n", name);
  return exitUsage;
}
