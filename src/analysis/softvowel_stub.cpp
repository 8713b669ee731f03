// Soft-vowel test used by the generator until the grapheme cutter's character classes land.
#include "analysis/text.h"

bool startsWithSoftVowel(const Text& text) {
  static const Text softVowels = U"eiyéèëêïîEIYÉÈÊËÏÎ";
  return !text.empty() && softVowels.find(text[0]) != Text::npos;
}
