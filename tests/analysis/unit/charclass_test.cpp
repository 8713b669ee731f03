// Character-class tests: fold, vowel units, letters, soft vowels.
#include <gtest/gtest.h>

#include "analysis/charclass.h"
#include "analysis/text.h"

// Each capital from 192 up folds to the small letter 32 code points above it, as every pair here
// shows. Œ (U+0152) and Ÿ (U+0178) lie outside Latin-1, so they get a line of their own.
TEST(CharClass, FoldLowersAsciiAndLatinCapitalsOnly) {
  EXPECT_EQ(foldCase(U"ABCxyz"), U"abcxyz");
  EXPECT_EQ(foldCase(U"ÀÂÄÇÈÉÊËÎÏÔÙÛÜ"), U"àâäçèéêëîïôùûü");
  EXPECT_EQ(foldCase(U"ŒŸ"), U"œÿ");
  // Below 192 only A-Z change: digits, punctuation and the Windows codes stay.
  EXPECT_EQ(foldCase(U"1 ,'\u008C\u0092¶"), U"1 ,'\u008C\u0092¶");
  EXPECT_EQ(foldCase(U""), U"");
}

TEST(CharClass, VowelUnitsAreFoldedBeforeLookup) {
  // Capitals such as "EAU", "OUIL" and "Œu" pass alongside their small forms, so the lookup
  // compares the folded unit.
  for (const char32_t* unit : {U"a", U"eau", U"EAU", U"Ill", U"eill", U"OUIL", U"œu", U"Œu", U"où", U"ier", U"eue"})
    EXPECT_TRUE(isVowelUnit(unit)) << toUtf8(unit);
  // Folding alone is not enough: "ä" and "ü" are vowels but no unit, "oeu" spelled without the
  // ligature fails, and the trailing space in "ill " makes no match.
  for (const char32_t* unit : {U"", U"b", U"ä", U"ü", U"oeu", U"eaux", U"ch", U"l'", U"ill ", U"uil"})
    EXPECT_FALSE(isVowelUnit(unit)) << toUtf8(unit);
}

TEST(CharClass, OneCharacterVowelUnitsAreTheVowelLetters) {
  int vowels = 0;
  // Every code point from 1 to 0x24F is folded and tried as a one-character unit. Each must be a
  // unit exactly when its folded form is a vowel letter.
  for (char32_t c = 1; c < 0x250; c++) {
    char32_t folded = foldChar(c);
    EXPECT_EQ(isVowelUnit(std::u32string_view(&folded, 1)), isVowelLetter(folded)) << (unsigned)c;
    // Only characters equal to their own fold are counted, so a vowel and its capital add one, not
    // two.
    if (c == folded && isVowelLetter(c)) vowels++;
  }
  EXPECT_EQ(vowels, 18);
}

TEST(CharClass, NonLetters) {
  for (const char32_t* text : {U"", U" ", U"1", U"'", U".", U"œ", U"Œ", U"\u0092", U"’", U"¶a", U"\u009C"})
    EXPECT_TRUE(isNonLetter(text)) << toUtf8(text);
  for (const char32_t* text : {U"a", U"Z", U"é", U"À", U"ÿ", U"×", U"÷", U"¶", U"ch"})
    EXPECT_FALSE(isNonLetter(text)) << toUtf8(text);
  EXPECT_TRUE(isNonLetterChar(0));  // stands for ""
  EXPECT_FALSE(isNonLetterChar(U'¶'));
}

TEST(CharClass, SoftVowelsAreTestedAsStored) {
  // Capitals pass here ("E", "Y", "É", "Î") while "Ÿ" fails, and only the first character is
  // tested: "Ille" passes and "xe" does not.
  for (const char32_t* text : {U"e", U"i", U"y", U"é", U"è", U"ë", U"ê", U"ï", U"î", U"E", U"Ille", U"Y", U"É", U"Î"})
    EXPECT_TRUE(startsWithSoftVowel(text)) << toUtf8(text);
  for (const char32_t* text : {U"", U"a", U"u", U"ü", U"œ", U"Ÿ", U"xe"})
    EXPECT_FALSE(startsWithSoftVowel(text)) << toUtf8(text);
}

// Decomposed accents (macOS, web pages) come out as the one composed character;
// text that needs nothing, NULs and unpaired marks stay as they are.
TEST(ComposedText, DecomposedAccentsBecomeOneCharacter) {
  const struct { const char32_t* in; const char32_t* out; } cases[] = {
      {U"mai\u0308s", U"maïs"},   {U"noe\u0308l", U"noël"},  {U"lec\u0327on", U"leçon"},
      {U"E\u0301COLE", U"ÉCOLE"}, {U"maïs", U"maïs"},        {U"chat", U"chat"},
      {U"\u0308a", U"\u0308a"},   {U"\u212B", U"\u00C5"},    {U"", U""},
  };
  for (const auto& c : cases) EXPECT_EQ(composedText(c.in), c.out) << toUtf8(c.in);
  // Text is built with an explicit length so the NUL inside is kept; a bare literal would stop
  // there. It also shows that composing does not cross the NUL.
  EXPECT_EQ(composedText(Text(U"a\u0308\0e\u0301", 5)), Text(U"ä\0é", 3));
}
