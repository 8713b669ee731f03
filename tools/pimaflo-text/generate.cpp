// pimaflo-text generate: a batch of pseudo-words from a grapheme selection, as the export makes them.
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include "analysis/pseudoword.h"
#include "selectionargs.h"
#include "commands.h"

namespace {

const char generateUsage[] =
    "usage: pimaflo-text generate --consonants b,d --vowels a,i --syllables 2\n"
    "                             [--cplx-r] [--cplx-l] [--doubled] [--inverted]\n"
    "                             [--count N] [--seed S]\n"
    "Prints N pseudo-words (default 20, at most 500), one per line. The same seed\n"
    "gives the same list. Labels as in the grid, separated by commas.\n";

// The batch size follows the number of items of a series.
constexpr long long maxWords = 500;

struct GenerateOptions {
  long long count = 20;
  bool seeded = false;
  uint32_t seed = 0;
};

// Reads argv[i] when it is one of generate's own options: 1 or 2 used, 0 not ours, -1 error.
int readGenerateOption(int argc, char** argv, int i, GenerateOptions& options, PseudoWordShape& shape) {
  if (std::string(argv[i]) == "--doubled") {
    shape.doubledConsonants = true;
    return 1;
  }
  int used = 0;
  if (const char* text = optionValue("generate", "--count", argc, argv, i, &used))
    return readNumber("generate", "--count", text, 1, maxWords, &options.count) ? used : -1;
  if (used < 0) return -1;
  if (const char* text = optionValue("generate", "--seed", argc, argv, i, &used)) {
    long long seed = 0;
    if (!readNumber("generate", "--seed", text, 0, UINT32_MAX, &seed)) return -1;
    options.seed = static_cast<uint32_t>(seed);
    options.seeded = true;
    return used;
  }
  return used < 0 ? -1 : 0;
}

// Like the export: a fresh repeat record, emptied after every possible pseudo-word came.
void printPseudoWords(PseudoWordGenerator& g, long long count) {
  clearLogatomeRecord(g, static_cast<int>(count) + 1);
  for (long long k = 0; k < count; ++k) {
    Text word = generatePseudoWord(g);
    recordLogatome(g, word);
    std::string line = toUtf8(word);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
}

}  // namespace

int runGenerate(int argc, char** argv) {
  PseudoWordGenerator generator;
  GenerateOptions options;
  for (int i = 1; i < argc;) {
    if (isHelpOption(argv[i])) {
      std::fputs(generateUsage, stdout);
      return 0;
    }
    int used = readSelectionOption(generator, "generate", argc, argv, i);
    if (used == 0) used = readGenerateOption(argc, argv, i, options, generator.shape);
    if (used == 0) return rejectOption("generate", argv[i]);
    if (used < 0) return 2;
    i += used;
  }
  rebuildSelection(generator);
  if (generator.selection.selectedConsonantCount == 0 || generator.selection.selectedVowelCount == 0) {
    reportError("generate", "needs at least one consonant (--consonants) and one vowel (--vowels)");
    return 2;
  }
  std::mt19937 random(options.seeded ? options.seed : std::random_device{}());
  generator.random = &random;
  printPseudoWords(generator, options.count);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
