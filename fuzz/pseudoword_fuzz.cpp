// Fuzz target: the pseudo-word generator under any grid selection, shape toggles and counts.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "analysis/graphemetables.h"
#include "analysis/itemcount.h"
#include "analysis/pseudoword.h"
#include "analysis/random.h"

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

void selectFrom(Reader& in) {
  uint64_t bits = (uint64_t)in.word() << 32 | in.word();
  for (int i = 0; i < consonantLabelCount; i++) consonantSelected[i] = bits >> i & 1;
  for (int i = 0; i < vowelLabelCount; i++) vowelSelected[i] = bits >> (consonantLabelCount + i) & 1;
  uint8_t shape = in.byte();
  invertedSyllables = shape & 1;
  doubledConsonants = shape & 2;
  complexSyllablesL = shape & 4;
  complexSyllablesR = shape & 8;
  syllableCount = 1 + (shape >> 4) % 8;
  rebuildSelection();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, size};
  selectFrom(in);
  seedRandom(in.word());
  clearLogatomeRecord(in.byte());
  int words = 1 + in.byte() % 16;
  if (possibleItemCount > 500) std::abort();
  for (int n = 0; n < words; n++) {
    // The home screen's mouse sum and the series' step through the entropy table.
    mouseEntropy[0] = (int)in.word();
    pickCounter = n % 50;
    Text word = generatePseudoWord();
    bool anySelection = selectedConsonantCount > 0 && selectedVowelCount > 0;
    if (word.empty() == anySelection) std::abort();
    if (word.size() > 120) std::abort();
    for (char32_t c : word)
      if (c < U'a' && c != U'-') std::abort();
    if (!word.empty()) recordLogatome(word);
    if (recentLogatomeCount < 0 || (possibleItemCount > 0 && recentLogatomeCount >= possibleItemCount)) std::abort();
  }
  return 0;
}
