// Fuzz target: the pseudo-word generator under any grid selection, shape toggles and counts.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>

#include "analysis/pseudoword.h"

namespace {

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  uint8_t byte() { return at < size ? data[at++] : 0; }
  uint32_t word() {
    uint32_t w = 0;
    for (int i = 0; i < 4; i++) w = w << 8 | byte();
    return w;
  }
};

// Bit i of the 64 bits selects consonant i, and the vowel bits follow the consonants. Example:
// consonants 0 and 2 plus the first vowel need bits 0, 2 and consonantLabelCount set.
void selectFrom(Reader& in, PseudoWordGenerator& g) {
  uint64_t bits = (uint64_t)in.word() << 32 | in.word();
  for (int i = 0; i < consonantLabelCount; i++) g.selection.consonantSelected[i] = bits >> i & 1;
  for (int i = 0; i < vowelLabelCount; i++) g.selection.vowelSelected[i] = bits >> (consonantLabelCount + i) & 1;
  uint8_t shape = in.byte();
  g.shape.invertedSyllables = shape & 1;
  g.shape.doubledConsonants = shape & 2;
  g.shape.complexSyllablesL = shape & 4;
  g.shape.complexSyllablesR = shape & 8;
  // The high four bits give 1 to 8 syllables. Example: shape 0x35 sets invertedSyllables (bit 0)
  // and complexSyllablesL (bit 2), and (0x35 >> 4) % 8 + 1 gives 4 syllables.
  g.shape.syllableCount = 1 + (shape >> 4) % 8;
  rebuildSelection(g);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, size};
  PseudoWordGenerator g;
  selectFrom(in, g);
  std::mt19937 random(in.word());
  g.random = &random;
  clearLogatomeRecord(g, in.byte());
  int words = 1 + in.byte() % 16;
  if (g.possibleItemCount > 500) std::abort();
  for (int n = 0; n < words; n++) {
    // The home screen's mouse sum and the series' step through the entropy table.
    g.mouseEntropy[0] = (int)in.word();
    g.pickCounter = n % 50;
    Text word = generatePseudoWord(g);
    bool anySelection = g.selection.selectedConsonantCount > 0 && g.selection.selectedVowelCount > 0;
    // A word comes out exactly when at least one consonant and at least one vowel are selected,
    // and is empty otherwise.
    if (word.empty() == anySelection) std::abort();
    if (word.size() > 120) std::abort();
    for (char32_t c : word)
      if (c < U'a' && c != U'-') std::abort();
    if (!word.empty()) recordLogatome(g, word);
    // After each recorded word, the recent count stays at zero or above and, when any item is
    // possible, below the possible count.
    if (g.recentLogatomeCount < 0 || (g.possibleItemCount > 0 && g.recentLogatomeCount >= g.possibleItemCount))
      std::abort();
  }
  return 0;
}
