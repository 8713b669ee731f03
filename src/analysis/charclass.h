// Character-class tests of the French cutter: case fold, vowel units, letters, soft vowels.
#pragma once
#include "analysis/text.h"

// One character lower-cased the cutter's way: A-Z and everything from 192 up
// (simple Unicode lower case); the rest of the range below 192 is left alone.
char32_t foldChar(char32_t c);
Text foldCase(const Text& text);

// True for the one-character vowel units: a e i o u y à â é è ê ë î ï ô ù û œ.
// Takes a folded character.
bool isVowelLetter(char32_t c);

// True when the folded text is one of the 98 vowel units ("a", "eau", "ill", ...).
bool isVowelUnit(const Text& text);
bool isVowelUnit(std::u32string_view text);

// True when the text does not begin with A-Z, a-z or a code from 192 to 255,
// except for the text "¶" (code 182), which counts as a letter. "" is a non-letter.
bool isNonLetter(const Text& text);
// The same test for a one-character text; 0 stands for the empty text.
bool isNonLetterChar(char32_t c);

// True when the text as stored begins with e i y é è ë ê ï î or their capitals.
bool startsWithSoftVowel(const Text& text);
