// Character-class tests of the French cutter: case fold, vowel units, letters, soft vowels.
#pragma once
#include <cstdint>
#include <string_view>

#include "analysis/text.h"

char32_t foldCharAbove191(char32_t c);

// One character lower-cased the cutter's way: A-Z and everything from 192 up
// (simple Unicode lower case); the rest of the range below 192 is left alone.
inline char32_t foldChar(char32_t c) {
  if (c >= 192) return foldCharAbove191(c);
  return (c >= U'A' && c <= U'Z') ? c + 32 : c;
}
Text foldCase(const Text& text);

// A short text packed into one integer, so that the cutter compares units
// with its literals without building strings: up to 4 characters, each below
// U+8000, and the length. Longer texts get noUnitKey, which no literal has.
using UnitKey = std::uint64_t;
constexpr UnitKey noUnitKey = ~UnitKey(0);
constexpr size_t unitKeyMaxLength = 4;

constexpr UnitKey packUnit(std::u32string_view text) {
  if (text.size() > unitKeyMaxLength) return noUnitKey;
  UnitKey key = text.size();
  for (char32_t c : text) {
    if (c >= 0x8000) return noUnitKey;
    key = (key << 15) | c;
  }
  return key;
}

// U"eau"_unit: the key of a literal, made at compile time.
consteval UnitKey operator""_unit(const char32_t* text, size_t length) {
  return packUnit(std::u32string_view(text, length));
}

// The key of the folded text.
UnitKey foldedUnitKey(std::u32string_view text);

// True for the one-character vowel units: a e i o u y à â é è ê ë î ï ô ù û œ.
// Takes a folded character.
bool isVowelLetter(char32_t c);

// True when the folded text is one of the 98 vowel units ("a", "eau", "ill", ...).
bool isVowelUnit(std::u32string_view text);
// The same test on the key of a folded text.
bool isVowelUnitKey(UnitKey foldedKey);

// True when the text does not begin with A-Z, a-z or a code from 192 to 255,
// except for the text "¶" (code 182), which counts as a letter. "" is a non-letter.
bool isNonLetter(std::u32string_view text);
// The same test for a one-character text; 0 stands for the empty text.
bool isNonLetterChar(char32_t c);

// True when the text as stored begins with e i y é è ë ê ï î or their capitals.
bool startsWithSoftVowel(std::u32string_view text);
