// Fuzz target: the grapheme cutter (both rule sets) and the syllable grouper on any text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "analysis/graphemes.h"
#include "analysis/syllables.h"
#include "lists/textfile.h"

namespace {

// The first byte picks how the rest becomes text: one character per byte, one
// per 16-bit unit (lone surrogates included), or a word-list file's items.
std::vector<Text> itemsOf(const uint8_t* data, size_t size) {
  std::string_view rest((const char*)data + 1, size - 1);
  switch (data[0] % 3) {
    case 0: return {fromLatin1(rest)};
    case 1: {
      Text t;
      for (size_t i = 0; i + 1 < rest.size(); i += 2) t += char32_t((uint8_t)rest[i] | (uint8_t)rest[i + 1] << 8);
      return {t};
    }
    default: return splitTextFile(rest);
  }
}

Text joined(const std::vector<Text>& pieces) {
  Text all;
  for (const Text& piece : pieces) all += piece;
  return all;
}

// The units show the one-byte œ and Œ (156, 140) as the letters they stand for,
// a tab as two spaces, and an elided word's typographic apostrophe (’ or the
// one-byte 146) as a plain one; all apostrophes compare alike here, since
// which ones are elisions is the cutter's own rule. Nothing else changes.
Text shownForm(const Text& item) {
  Text out;
  for (char32_t c : item) {
    if (c == 146 || c == U'’') out += U'\'';
    else if (c == 156) out += U'œ';
    else if (c == 140) out += U'Œ';
    else if (c == U'\t') out += U"  ";
    else out += c;
  }
  return out;
}

// Cutting never loses, adds or reorders a character.
void checkPieces(const Text& item) {
  const Text shown = shownForm(item);
  std::vector<Text> letters = cutLetters(item);
  if (letters.size() != item.size() || joined(letters) != item) std::abort();
  for (RuleSet rules : {graphemeRules, syllableRules}) {
    std::vector<Text> units = cutGraphemes(item, rules);
    if (units.size() > item.size()) std::abort();
    if (shownForm(joined(units)) != shown) std::abort();
  }
  std::vector<Text> syllables = cutSyllables(item);
  if (syllables.empty() || shownForm(joined(syllables)) != shown) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 4096) return 0;
  for (const Text& item : itemsOf(data, size)) checkPieces(item);
  return 0;
}
