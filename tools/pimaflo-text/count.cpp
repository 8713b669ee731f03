// pimaflo-text count: how many different pseudo-words a grapheme selection allows.
#include <cstdio>
#include "analysis/pseudoword.h"
#include "selectionargs.h"
#include "commands.h"

static const char countUsage[] =
    "usage: pimaflo-text count --consonants b,d --vowels a,i --syllables 2\n"
    "                          [--cplx-r] [--cplx-l] [--inverted]\n"
    "Prints the number of different pseudo-words the selection allows (at most 500;\n"
    "0 or less when the inverted shape leaves nothing new). Labels as in the grid.\n";

// Each argument is offered to readSelectionOption, which returns how many it used: 0 means the
// option is unknown and rejected, and a negative value means exit 2. A --help anywhere prints the
// usage and exits 0. rebuildSelection must run before possibleItemCount is read.
int runCount(int argc, char** argv) {
  PseudoWordGenerator generator;
  for (int i = 1; i < argc;) {
    if (isHelpOption(argv[i])) {
      std::fputs(countUsage, stdout);
      return 0;
    }
    int used = readSelectionOption(generator, "count", argc, argv, i);
    if (used == 0) return rejectOption("count", argv[i]);
    if (used < 0) return 2;
    i += used;
  }
  rebuildSelection(generator);
  std::printf("%d\n", generator.possibleItemCount);
  return 0;
}
