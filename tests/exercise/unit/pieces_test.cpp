// The pieces each display mode shows of an item, one per period.
#include <gtest/gtest.h>

#include "exercise/presentation.h"
#include "exercise/series_state.h"
#include "frame/settings.h"

namespace {

std::string joined(const std::vector<Text>& pieces) {
  std::string out;
  for (const Text& piece : pieces) out += (out.empty() ? "" : "|") + toUtf8(piece);
  return out;
}

}  // namespace

// "pomme" is cut apart differently by each kind: syllables come from the syllable
// rule set's units ("p|om|m|e"), graphemes keep "mm".
TEST(Pieces, EachModeCutsItsOwnKind) {
  struct Case {
    DisplayMode mode;
    const char* expected;
  };
  const Case cases[] = {
      {MODE_SYLLABLES, "pom|me"},   {MODE_GROWING_SYLLABLES, "pom|me"},
      {MODE_GRAPHEMES, "p|o|mm|e"}, {MODE_GROWING_GRAPHEMES, "p|o|mm|e"},
      {MODE_LETTERS, "p|o|m|m|e"},  {MODE_GROWING_LETTERS, "p|o|m|m|e"},
  };
  for (const Case& c : cases) EXPECT_EQ(joined(piecesForMode(U"pomme", c.mode)), c.expected) << c.mode;
}

TEST(Pieces, MirroredCutIsReversedAndCountsItsPeriods) {
  onScreen = {};
  onScreen.currentItemText = U"pomme";
  cutItemForMode(MODE_GRAPHEMES, true);
  EXPECT_EQ(joined(onScreen.itemPieces), "e|mm|o|p");
  EXPECT_EQ(periodCount(MODE_GRAPHEMES), 4);
  EXPECT_EQ(pieceOf(1), U"mm");
  EXPECT_EQ(pieceOf(4), U"");
  EXPECT_EQ(periodCount(MODE_FLASH), 1);
}
