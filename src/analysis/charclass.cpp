// Character-class tests of the French cutter.
#include "analysis/charclass.h"

#include <algorithm>
#include <array>
#include <string_view>

using namespace std::string_view_literals;

char32_t foldChar(char32_t c) {
  if (c < 192) return (c >= U'A' && c <= U'Z') ? c + 32 : c;
  return toLowerChar(c);
}

Text foldCase(const Text& text) {
  Text out = text;
  for (char32_t& c : out) c = foldChar(c);
  return out;
}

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

constexpr size_t vowelUnitCount = 98;
constexpr size_t longestVowelUnit = 4;

// Sorted once so that a lookup is a binary search.
const std::array<std::u32string_view, vowelUnitCount>& vowelUnits() {
  static std::array<std::u32string_view, vowelUnitCount> table = [] {
    std::array<std::u32string_view, vowelUnitCount> t = {
        U"a"sv,   U"e"sv,   U"i"sv,   U"o"sv,   U"ô"sv,   U"où"sv,  U"u"sv,   U"y"sv,
        U"é"sv,   U"è"sv,   U"ê"sv,   U"ë"sv,   U"ï"sv,   U"î"sv,   U"û"sv,   U"à"sv,
        U"â"sv,   U"ù"sv,   U"œ"sv,   U"œu"sv,  U"oe"sv,  U"an"sv,  U"en"sv,  U"in"sv,
        U"un"sv,  U"on"sv,  U"oin"sv, U"ain"sv, U"ein"sv, U"am"sv,  U"em"sv,  U"im"sv,
        U"om"sv,  U"oim"sv, U"aim"sv, U"eim"sv, U"ien"sv, U"iem"sv, U"iam"sv, U"iom"sv,
        U"ian"sv, U"ion"sv, U"ei"sv,  U"ai"sv,  U"oi"sv,  U"ou"sv,  U"eu"sv,  U"yn"sv,
        U"au"sv,  U"eau"sv, U"et"sv,  U"er"sv,  U"ez"sv,  U"oy"sv,  U"ey"sv,  U"ay"sv,
        U"uy"sv,  U"ye"sv,  U"ya"sv,  U"yo"sv,  U"yu"sv,  U"ia"sv,  U"io"sv,  U"iu"sv,
        U"ie"sv,  U"ée"sv,  U"ue"sv,  U"ui"sv,  U"oui"sv, U"uie"sv, U"oie"sv, U"aie"sv,
        U"aî"sv,  U"oî"sv,  U"eî"sv,  U"ill"sv, U"eill"sv, U"oill"sv, U"ail"sv, U"eil"sv,
        U"euil"sv, U"ouil"sv, U"ié"sv, U"iè"sv,  U"iê"sv,  U"ieu"sv, U"ua"sv,  U"uo"sv,
        U"ué"sv,  U"uè"sv,  U"uê"sv,  U"ier"sv, U"iet"sv, U"iez"sv, U"iou"sv, U"iau"sv,
        U"oue"sv, U"eue"sv,
    };
    std::sort(t.begin(), t.end());
    return t;
  }();
  return table;
}

}  // namespace

bool isVowelUnit(std::u32string_view text) {
  if (text.empty() || text.size() > longestVowelUnit) return false;
  char32_t folded[longestVowelUnit];
  for (size_t i = 0; i < text.size(); i++) folded[i] = foldChar(text[i]);
  const auto& table = vowelUnits();
  return std::binary_search(table.begin(), table.end(), std::u32string_view(folded, text.size()));
}

bool isVowelUnit(const Text& text) { return isVowelUnit(std::u32string_view(text)); }

namespace {

bool beginsLikeLetter(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 192 && c <= 255);
}

}  // namespace

bool isNonLetterChar(char32_t c) { return c != U'¶' && !beginsLikeLetter(c); }

bool isNonLetter(const Text& text) {
  if (text.size() == 1) return isNonLetterChar(text[0]);
  return text.empty() || !beginsLikeLetter(text[0]);
}

bool startsWithSoftVowel(const Text& text) {
  if (text.empty()) return false;
  switch (text[0]) {
    case U'e': case U'i': case U'y': case U'é': case U'è': case U'ë': case U'ê': case U'ï': case U'î':
    case U'E': case U'I': case U'Y': case U'É': case U'È': case U'Ê': case U'Ë': case U'Ï': case U'Î':
      return true;
    default:
      return false;
  }
}
