// Syllable grouper: the reference words and sentences, and the degenerate inputs.
#include <gtest/gtest.h>

#include "cut_helpers.h"

namespace {

// One reference case: the item as typed and the expected grouping, with a bar between syllables;
// deleting the bars gives the item back.
struct SyllableCase {
  const char* item;
  const char* syllables;
};

// Spaces stay at the end of the syllable before them ("Le |chat |dort."), apostrophes stay inside
// their syllable, and letter case is kept in the output.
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

// Compares the barred grouping of the item with the expected one, row by row.
TEST_P(SyllableTable, Groups) { EXPECT_EQ(syllablesOf(GetParam().item), GetParam().syllables); }

// Each row of syllableCases runs as its own test, named by caseName.
INSTANTIATE_TEST_SUITE_P(Words, SyllableTable, testing::ValuesIn(syllableCases), caseName<SyllableCase>);

}  // namespace

TEST(Syllables, EmptyItemGivesOneEmptySyllable) {
  // "chapeau" leaves pieces in the tables first, so the empty item must overwrite them: piece 0
  // empty and index 0, not a stale "cha".
  cutSyllables(U"chapeau");
  cutSyllables(U"");
  EXPECT_EQ(lastSyllableIndex, 0);
  EXPECT_EQ(syllablePieces[0], U"");
}

TEST(Syllables, SpaceEndsTheSyllableBeforeIt) {
  EXPECT_EQ(syllablesOf("un ami  parle"), "un |a|mi | |par|le");
  EXPECT_EQ(syllablesOf("chat "), "chat ");
}

TEST(Syllables, ItemLongerThanTheOldTablesIsGroupedWhole) {
  Text item;
  // 400 copies of "chapeau " make 3200 characters; each gives "cha" and "peau ", so 800 pieces and
  // a last index of 799.
  for (int i = 0; i < 400; i++) item += U"chapeau ";
  cutSyllables(item);
  ASSERT_EQ(lastSyllableIndex, 2 * 400 - 1);
  EXPECT_EQ(syllablePieces[lastSyllableIndex], U"peau ");
  Text joined;
  // Joining every piece must rebuild the item exactly, so no character is lost or doubled past the
  // old size.
  for (int i = 0; i <= lastSyllableIndex; i++) joined += syllablePieces[i];
  EXPECT_EQ(joined, item);
}

TEST(Syllables, GroupsTheUnitsAlreadyInTheTable) {
  // syllableStep reads the units as the caller left them.
  cutGraphemes(U"parler", syllableRules);
  // Groups the units that cutGraphemes left, without cutting the text again.
  syllableStep();
  EXPECT_EQ(joinPieces(syllablePieces, lastSyllableIndex + 1), "par|ler");
  // Only the first unit, "p", is left in the count; the step groups just that, so it reads
  // graphemeCount rather than the text.
  graphemeCount = 1;
  syllableStep();
  EXPECT_EQ(joinPieces(syllablePieces, lastSyllableIndex + 1), "p");
}
