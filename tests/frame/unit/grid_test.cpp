// The grapheme grid's click areas at every column count, and the rows below it.
#include "analysis/itemcount.h"
#include "frame/options_clicks.h"
#include "framefixture.h"

namespace {

// Cells are 45 wide from x = 16. With 4 columns, cell 5 sits in column 1, at x = 61.
int cellX(int cell) { return 16 + 45 * (cell % preferences.gridColumns); }
// Rows are 26 high from gridTopY. With 4 columns, cell 5 is in row 1, at gridTopY + 26.
int cellY(int cell) { return geometry.gridTopY + 26 * (cell / preferences.gridColumns); }

// Cells below consonantLabelCount are consonants; the remaining cells are vowels, offset by
// consonantLabelCount.
bool cellSelected(int cell) {
  return cell < consonantLabelCount ? settings.pseudoWords.selection.consonantSelected[cell] != 0
                                    : settings.pseudoWords.selection.vowelSelected[cell - consonantLabelCount] != 0;
}

int selectedCells() {
  int n = 0;
  // The grid has 59 cells in all, consonants and vowels together.
  for (int cell = 0; cell < 59; cell++) n += cellSelected(cell);
  return n;
}

}  // namespace

// The parameter is the column count, set through useGeometry in each test.
class GridTest : public FrameTest, public ::testing::WithParamInterface<int> {};

TEST_P(GridTest, EveryCellAnswersOnItsWholeAreaAndNowhereElse) {
  useGeometry(960, 680, GetParam());
  for (int cell = 0; cell < 59; cell++) {
    // Corners at offsets 0 and 44 by 0 and 25 check that the whole 45 × 26 area, edges included,
    // belongs to the cell.
    int x = cellX(cell), y = cellY(cell);
    // The four corners of the 45 x 26 area.
    for (int dx : {0, 44})
      for (int dy : {0, 25}) ASSERT_EQ(gridCellAt(x + dx, y + dy), cell) << "cell " << cell;
  }
  // Each point lies just outside the grid: one pixel left of it, right of the last column, and one
  // pixel above the top.
  EXPECT_EQ(gridCellAt(15, geometry.gridTopY + 5), -1);
  EXPECT_EQ(gridCellAt(16 + 45 * preferences.gridColumns, geometry.gridTopY + 5), -1) << "right of the last column";
  EXPECT_EQ(gridCellAt(20, geometry.gridTopY - 1), -1);
}

TEST_P(GridTest, AClickPastTheLastCellChangesNothing) {
  useGeometry(960, 680, GetParam());
  // Rows are rounded up. With 4 columns, (59 + 3) / 4 = 15 rows give 60 places, leaving one empty
  // place; with 8 columns, 8 rows give 64 places, leaving five.
  int rows = (59 + preferences.gridColumns - 1) / preferences.gridColumns;
  // The places of the last row after cell 58.
  for (int cell = 59; cell < rows * preferences.gridColumns; cell++) {
    panels.clickX = cellX(cell) + 20;
    panels.clickY = cellY(cell) + 10;
    handleGridClick();
    ASSERT_EQ(selectedCells(), 0) << "place of cell " << cell;
  }
  // The bottom line of the grid still belongs to it: there, every column is past the end.
  for (int column = 0; column < preferences.gridColumns; column++) {
    panels.clickX = 16 + 45 * column + 20;
    // gridTopY + gridHeight is the bottom line, which gridCellAt would map to a row past the last
    // cell.
    panels.clickY = geometry.gridTopY + geometry.gridHeight;
    handleGridClick();
    ASSERT_EQ(selectedCells(), 0) << "bottom line, column " << column;
  }
  // None of the stray clicks may have set a shape toggle or opened a panel either.
  const PseudoWordShape& shape = settings.pseudoWords.shape;
  EXPECT_FALSE(shape.complexSyllablesR || shape.complexSyllablesL || shape.doubledConsonants || shape.invertedSyllables);
  EXPECT_EQ(panels.modePanelOpen + panels.sourcePanelOpen, 0);
}

TEST_P(GridTest, ClicksToggleTheirCellAndTheCount) {
  useGeometry(960, 680, GetParam());
  int b = consonantIndex(U"b"), d = consonantIndex(U"d");
  // Vowel cells are numbered from 29 here, after the consonant cells.
  int a = 29 + vowelIndex(U"a"), i = 29 + vowelIndex(U"i");
  for (int cell : {b, d, a, i}) {
    panels.clickX = cellX(cell) + 22;
    panels.clickY = cellY(cell) + 13;
    handleGridClick();
  }
  EXPECT_EQ(selectedCells(), 4);
  EXPECT_EQ(settings.pseudoWords.possibleItemCount, 16);
  // The far corner (44, 25) of d's area still reaches d and unticks it.
  panels.clickX = cellX(d) + 44;
  panels.clickY = cellY(d) + 25;
  handleGridClick();
  EXPECT_FALSE(cellSelected(d));
  EXPECT_EQ(settings.pseudoWords.possibleItemCount, 4);
}

INSTANTIATE_TEST_SUITE_P(Columns, GridTest, ::testing::Values(4, 5, 6, 7, 8));

TEST_F(FrameTest, ToggleRowsAndBottomButtons) {
  // Each entry is a point inside one toggle's area. Two clicks must turn the toggle on and then
  // off, so the toggles end as they began.
  const struct {
    const char* name;
    int x, y;
    bool* toggle;
  } toggles[] = {
      {"cplx r", 30, geometry.gridTopY + geometry.gridHeight + 5, &settings.pseudoWords.shape.complexSyllablesR},
      {"cplx l", geometry.leftColumnCenter + 30, geometry.togglesRowY - 1, &settings.pseudoWords.shape.complexSyllablesL},
      {"doubled", 30, geometry.togglesRowY, &settings.pseudoWords.shape.doubledConsonants},
      {"inverted", geometry.leftColumnCenter, geometry.bottomRowY - geometry.rowGap - 1, &settings.pseudoWords.shape.invertedSyllables},
  };
  // Each click goes straight to handleGridClick through panels.clickX and clickY, without the
  // input handler.
  for (const auto& t : toggles) {
    panels.clickX = t.x;
    panels.clickY = t.y;
    handleGridClick();
    EXPECT_TRUE(*t.toggle) << t.name;
    handleGridClick();
    EXPECT_FALSE(*t.toggle) << t.name;
  }
  // The centre line of the first toggle row belongs to neither half.
  panels.clickX = geometry.leftColumnCenter;
  panels.clickY = geometry.gridTopY + geometry.gridHeight + 5;
  handleGridClick();
  EXPECT_FALSE(settings.pseudoWords.shape.complexSyllablesR || settings.pseudoWords.shape.complexSyllablesL);

  // One pixel left of the centre, the bottom row opens the mode panel; at the centre itself it
  // opens the source panel and leaves the mode panel closed.
  panels.clickX = geometry.leftColumnCenter - 1;
  panels.clickY = geometry.bottomRowY + 21;
  handleGridClick();
  EXPECT_EQ(panels.modePanelOpen, 1);
  panels.modePanelOpen = 0;
  panels.clickX = geometry.leftColumnCenter;
  panels.clickY = geometry.bottomRowY;
  handleGridClick();
  EXPECT_EQ(panels.sourcePanelOpen, 1);
  EXPECT_EQ(panels.modePanelOpen, 0);
}
