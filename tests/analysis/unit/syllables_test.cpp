// Syllable grouper: the reference words and sentences, and the degenerate inputs.
#include <gtest/gtest.h>

#include "cut_helpers.h"

namespace {

// Each case pairs an input item with the string syllablesOf must return for it, with "|" between
// syllables.
struct SyllableCase {
  const char* item;
  const char* syllables;
};

// The rows cover accents, apostrophes, a sentence, digits and capitals. In the sentence the space
// stays with the syllable before it ("Le |chat |dort."), and "CHAPEAU" expects "CHA|PE|AU" where
// "chapeau" expects "cha|peau".
const SyllableCase syllableCases[] = {
    {"chapeau", "cha|peau"},
    {"maison", "mai|son"},
    {"train", "train"},
    {"fille", "fille"},
    {"paille", "pa|ille"},
    {"travaille", "tra|va|ille"},
    {"fillette", "fill|et|te"},
    {"parler", "par|ler"},
    {"parlers", "par|lers"},
    {"premier", "pre|mier"},
    {"enfant", "en|fant"},
    {"automne", "au|tom|ne"},
    {"pomme", "pom|me"},
    {"guerre", "guer|re"},
    {"agglomérer", "ag|glo|mé|rer"},
    {"piano", "pia|no"},
    {"pria", "pri|a"},
    {"amies", "a|mies"},
    {"rues", "rues"},
    {"kiosque", "kios|que"},
    {"noyau", "noy|au"},
    {"aéroport", "a|é|ro|port"},
    {"oasis", "o|a|sis"},
    {"l'école", "l'é|co|le"},
    {"aujourd'hui", "au|jourd'|hui"},
    {"Le chat dort.", "Le |chat |dort."},
    {"123", "123"},
    {"a1b", "a1|b"},
    {"1 2 3", "1| |2| |3"},
    {"parc", "parc"},
    {"eau", "eau"},
    {"a", "a"},
    {"CHAPEAU", "CHA|PE|AU"},
    {"Fillette", "Fill|et|te"},
};

// Test listings show the item rather than the bytes of the case.
void PrintTo(const SyllableCase& c, std::ostream* os) { *os << c.item; }

class SyllableTable : public testing::TestWithParam<SyllableCase> {};

TEST_P(SyllableTable, Groups) { EXPECT_EQ(syllablesOf(GetParam().item), GetParam().syllables); }

// Every row of syllableCases runs as its own test, named through caseName<SyllableCase>.
INSTANTIATE_TEST_SUITE_P(Words, SyllableTable, testing::ValuesIn(syllableCases), caseName<SyllableCase>);

}  // namespace

TEST(Syllables, EmptyItemGivesOneEmptySyllable) {
  // A non-empty word is cut first, so the empty item is checked after an earlier cut rather than
  // on a fresh start.
  cutSyllables(U"chapeau");
  EXPECT_EQ(cutSyllables(U""), std::vector<Text>{U""});
}

TEST(Syllables, SpaceEndsTheSyllableBeforeIt) {
  // Of two spaces in a row, the first closes "mi " and the second stands alone as its own
  // syllable; a trailing space stays on the last syllable.
  EXPECT_EQ(syllablesOf("un ami  parle"), "un |a|mi | |par|le");
  EXPECT_EQ(syllablesOf("chat "), "chat ");
}

TEST(Syllables, ItemLongerThanTheOldTablesIsGroupedWhole) {
  Text item;
  // 400 copies of "chapeau " make 3200 characters, and each copy should cut into "cha" and "peau
  // ", so 800 syllables are expected.
  for (int i = 0; i < 400; i++) item += U"chapeau ";
  std::vector<Text> syllables = cutSyllables(item);
  ASSERT_EQ(syllables.size(), 2u * 400);
  EXPECT_EQ(syllables.back(), U"peau ");
  Text joined;
  for (const Text& syllable : syllables) joined += syllable;
  // Joining the syllables back must rebuild the item, so no character is dropped or doubled.
  EXPECT_EQ(joined, item);
}

TEST(Syllables, GroupsTheUnitsAlreadyInTheTable) {
  // syllableStep groups the units it is given.
  std::vector<Text> units = cutGraphemes(U"parler", syllableRules);
  EXPECT_EQ(joinPieces(syllableStep(units)), "par|ler");
  // Keeping only the first unit, "p", checks that a single unit comes back as one syllable.
  units.resize(1);
  EXPECT_EQ(joinPieces(syllableStep(units)), "p");
}
