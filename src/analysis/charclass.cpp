// Character-class tests of the French cutter.
#include "analysis/charclass.h"

#include <algorithm>
#include <array>

// foldChar sends codes from 192 up here, so the fold below 192 (A-Z only) stays inline;
// toLowerChar does all the work for this range.
char32_t foldCharAbove191(char32_t c) { return toLowerChar(c); }

// Folds each character on its own, so the result keeps the input's length and every character
// keeps its index: "ÉTÉ" gives "été".
Text foldCase(const Text& text) {
  Text out = text;
  for (char32_t& c : out) c = foldChar(c);
  return out;
}

// Folds into a fixed stack buffer instead of building a string. The length test comes first so the
// loop stays inside the buffer, and a longer text gets noUnitKey, the same answer packUnit would
// give.
UnitKey foldedUnitKey(std::u32string_view text) {
  if (text.size() > unitKeyMaxLength) return noUnitKey;
  char32_t folded[unitKeyMaxLength];
  for (size_t i = 0; i < text.size(); i++) folded[i] = foldChar(text[i]);
  return packUnit(std::u32string_view(folded, text.size()));
}

// Only lower-case forms are listed, so a capital such as 'A' gives false unless it is folded
// first.
bool isVowelLetter(char32_t c) {
  switch (c) {
    case U'a': case U'e': case U'i': case U'o': case U'u': case U'y':
    case U'à': case U'â': case U'é': case U'è': case U'ê': case U'ë':
    case U'î': case U'ï': case U'ô': case U'ù': case U'û': case U'œ':
      return true;
    default:
      return false;
  }
}

namespace {

// Each literal has at most 4 characters, all below U+8000, so each packs to a real key and never
// to noUnitKey.
constexpr std::array vowelUnits = {
    U"a"_unit,   U"e"_unit,   U"i"_unit,    U"o"_unit,    U"ô"_unit,    U"où"_unit,   U"u"_unit,   U"y"_unit,
    U"é"_unit,   U"è"_unit,   U"ê"_unit,    U"ë"_unit,    U"ï"_unit,    U"î"_unit,    U"û"_unit,   U"à"_unit,
    U"â"_unit,   U"ù"_unit,   U"œ"_unit,    U"œu"_unit,   U"oe"_unit,   U"an"_unit,   U"en"_unit,  U"in"_unit,
    U"un"_unit,  U"on"_unit,  U"oin"_unit,  U"ain"_unit,  U"ein"_unit,  U"am"_unit,   U"em"_unit,  U"im"_unit,
    U"om"_unit,  U"oim"_unit, U"aim"_unit,  U"eim"_unit,  U"ien"_unit,  U"iem"_unit,  U"iam"_unit, U"iom"_unit,
    U"ian"_unit, U"ion"_unit, U"ei"_unit,   U"ai"_unit,   U"oi"_unit,   U"ou"_unit,   U"eu"_unit,  U"yn"_unit,
    U"au"_unit,  U"eau"_unit, U"et"_unit,   U"er"_unit,   U"ez"_unit,   U"oy"_unit,   U"ey"_unit,  U"ay"_unit,
    U"uy"_unit,  U"ye"_unit,  U"ya"_unit,   U"yo"_unit,   U"yu"_unit,   U"ia"_unit,   U"io"_unit,  U"iu"_unit,
    U"ie"_unit,  U"ée"_unit,  U"ue"_unit,   U"ui"_unit,   U"oui"_unit,  U"uie"_unit,  U"oie"_unit, U"aie"_unit,
    U"aî"_unit,  U"oî"_unit,  U"eî"_unit,   U"ill"_unit,  U"eill"_unit, U"oill"_unit, U"ail"_unit, U"eil"_unit,
    U"euil"_unit, U"ouil"_unit, U"ié"_unit, U"iè"_unit,   U"iê"_unit,   U"ieu"_unit,  U"ua"_unit,  U"uo"_unit,
    U"ué"_unit,  U"uè"_unit,  U"uê"_unit,   U"ier"_unit,  U"iet"_unit,  U"iez"_unit,  U"iou"_unit, U"iau"_unit,
    U"oue"_unit, U"eue"_unit,
};
// Keeps the count of 98 named in the header in step with the table when units are added or
// removed.
static_assert(vowelUnits.size() == 98);

// Sorted at compile time so that a lookup is a binary search over integers.
constexpr auto sortedVowelUnits = [] {
  // Works on a copy so vowelUnits keeps its listed order; the lambda runs during compilation,
  // which needs a constexpr std::sort.
  auto table = vowelUnits;
  std::sort(table.begin(), table.end());
  return table;
}();

// Tests one code only: ASCII letters and the codes 192 to 255; no code above 255 counts here.
bool beginsLikeLetter(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 192 && c <= 255);
}

}  // namespace

// The key must come from folded text, because an unfolded "A" packs to another key and is not
// found; noUnitKey is not in the table, so texts longer than 4 characters give false.
bool isVowelUnitKey(UnitKey foldedKey) {
  return std::binary_search(sortedVowelUnits.begin(), sortedVowelUnits.end(), foldedKey);
}

// Folds first, so "EAU" and "eau" both give true.
bool isVowelUnit(std::u32string_view text) { return isVowelUnitKey(foldedUnitKey(text)); }

// ¶ is excluded by value before the range test; 0, which stands for the empty text, lies outside
// every letter range and so counts as a non-letter.
bool isNonLetterChar(char32_t c) { return c != U'¶' && !beginsLikeLetter(c); }

// A one-character text goes through isNonLetterChar so that "¶" alone is a letter; a longer text
// is judged by its first character only, so "¶a" gives true.
bool isNonLetter(std::u32string_view text) {
  if (text.size() == 1) return isNonLetterChar(text[0]);
  return text.empty() || !beginsLikeLetter(text[0]);
}

// The stored first character is tested unfolded, which is why both cases are listed.
bool startsWithSoftVowel(std::u32string_view text) {
  if (text.empty()) return false;
  switch (text[0]) {
    case U'e': case U'i': case U'y': case U'é': case U'è': case U'ë': case U'ê': case U'ï': case U'î':
    case U'E': case U'I': case U'Y': case U'É': case U'È': case U'Ê': case U'Ë': case U'Ï': case U'Î':
      return true;
    default:
      return false;
  }
}
