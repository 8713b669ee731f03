// The estimate of distinct pseudo-words and the selection lists it is built from.
#include <string>
#include <vector>
#include "generatorfixture.h"

namespace {

// One estimate to check. The name labels a failure, and the labels are looked up in the grid
// tables.
struct CountCase {
  const char* name;
  std::vector<const char32_t*> consonants;
  std::vector<const char32_t*> vowels;
  Shapes shapes;
  int expected;
};

int countFor(const CountCase& c) {
  // Builds 0/1 flag arrays from the labels, indexed by grid position. Note the order of the
  // arguments: complexR comes before complexL.
  std::array<int, consonantLabelCount> cons{};
  std::array<int, vowelLabelCount> vows{};
  for (const char32_t* l : c.consonants) cons[consonantIndex(l)] = 1;
  for (const char32_t* l : c.vowels) vows[vowelIndex(l)] = 1;
  return countPossibleItems(cons, vows, c.shapes.syllables, c.shapes.complexR, c.shapes.complexL,
                            c.shapes.inverted);
}

}  // namespace

TEST(ItemCount, SelectionsAndShapes) {
  // Worked numbers: 2 consonants by 2 vowels give 4 syllables, and two syllables give 4² = 16.
  // Each complex shape doubles that to 32, and both together give 64. For "capped", 3 by 3 is 9
  // and 9³ = 729, which comes out as the cap of 500.
  const CountCase cases[] = {
      {"nothing selected", {}, {}, {}, 0},
      {"two by two", {U"b", U"d"}, {U"a", U"i"}, {}, 16},
      {"cplx r doubles", {U"b", U"d"}, {U"a", U"i"}, {.complexR = true}, 32},
      {"cplx l doubles", {U"b", U"d"}, {U"a", U"i"}, {.complexL = true}, 32},
      {"both cplx", {U"b", U"d"}, {U"a", U"i"}, {.complexR = true, .complexL = true}, 64},
      {"capped", {U"b", U"d", U"f"}, {U"a", U"i", U"o"}, {.syllables = 3}, 500},
      {"b p assimilate", {U"b", U"p"}, {U"a"}, {.inverted = true}, 0},
      {"gu k counts H twice", {U"gu", U"k"}, {U"a"}, {.inverted = true}, -2},
      {"ge j is H", {U"ge", U"j"}, {U"a"}, {.inverted = true}, 2},
      {"g k adds 1 and u", {U"g", U"k"}, {U"a"}, {.inverted = true}, 2},
      {"inverted without pairs", {U"b", U"d"}, {U"a", U"i"}, {.inverted = true}, 16},
      // u = 1/6: each 2u addition truncates to 0, while their sum would remove one.
      {"one syllable truncates each addition", {U"c", U"g"}, {U"a", U"o", U"u"},
       {.syllables = 1, .inverted = true}, 6},
      // The deduction is infinite times zero here; no vowel means nothing to make.
      {"no vowel one syllable", {U"d", U"t"}, {}, {.syllables = 1, .inverted = true}, 0},
  };
  // Appending the name tells which case failed, since all cases run in one test.
  for (const CountCase& c : cases) EXPECT_EQ(countFor(c), c.expected) << c.name;
}

TEST(ItemCount, EverythingSelectedStaysDefined) {
  std::array<int, consonantLabelCount> cons;
  std::array<int, vowelLabelCount> vows;
  // Every consonant and every vowel label is selected.
  cons.fill(1);
  vows.fill(1);
  // The deduction reaches about 2e21 here: far beyond any integer type.
  EXPECT_EQ(countPossibleItems(cons, vows, 8, true, true, true), 500);
  // One syllable with only inversion still exceeds the cap and gives 500.
  EXPECT_EQ(countPossibleItems(cons, vows, 1, false, false, true), 500);
}

TEST_F(GeneratorTest, RebuildSelectionListsInGridOrder) {
  gen.selection.consonantSelected.fill(0);
  gen.selection.vowelSelected.fill(0);
  // The flags are set out of grid order (z before b, uo before œu before a) to show that the lists
  // follow the grid index.
  gen.selection.consonantSelected[consonantIndex(U"z")] = 1;
  gen.selection.consonantSelected[consonantIndex(U"b")] = 1;
  gen.selection.vowelSelected[vowelIndex(U"uo")] = 1;
  gen.selection.vowelSelected[vowelIndex(U"œu")] = 1;
  gen.selection.vowelSelected[vowelIndex(U"a")] = 1;
  rebuildSelection(gen);
  ASSERT_EQ(gen.selection.selectedConsonantCount, 2);
  EXPECT_EQ(gen.selection.selectedConsonants[0], U"b");
  EXPECT_EQ(gen.selection.selectedConsonants[1], U"z");
  ASSERT_EQ(gen.selection.selectedVowelCount, 3);
  EXPECT_EQ(gen.selection.selectedVowels[0], U"a");
  EXPECT_EQ(gen.selection.selectedVowels[1], U"œu");
  EXPECT_EQ(gen.selection.selectedVowels[2], U"uo");
  // The fixture's default shape has two syllables: 2 consonants by 3 vowels is 6, and 6² = 36.
  EXPECT_EQ(gen.possibleItemCount, 36);

  // Clearing a flag and rebuilding again updates the lists and the count: 1 by 3 is 3, and 3² = 9.
  gen.selection.consonantSelected[consonantIndex(U"z")] = 0;
  rebuildSelection(gen);
  EXPECT_EQ(gen.selection.selectedConsonantCount, 1);
  EXPECT_EQ(gen.possibleItemCount, 9);
}

TEST(GraphemeTables, LabelsAndLookups) {
  EXPECT_EQ(consonantLabels[0], U"b");
  EXPECT_EQ(consonantLabels[28], U"z");
  EXPECT_EQ(vowelLabels[21], U"œu");
  EXPECT_EQ(vowelLabels[29], U"uo");
  // "ill" is looked up in the consonant table, not the vowel table. A label that is in neither
  // table gives -1.
  EXPECT_EQ(consonantIndex(U"ill"), 11);
  EXPECT_EQ(vowelIndex(U"é"), 6);
  EXPECT_EQ(consonantIndex(U"a"), -1);
  EXPECT_EQ(vowelIndex(U"b"), -1);
}
