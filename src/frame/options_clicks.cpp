// Clicks in the options column: grid cells, toggles, panel buttons, value steps, corner icons, export.
#include "frame/options_clicks.h"

#include <algorithm>

#include "analysis/graphemetables.h"
#include "analysis/pseudoword.h"
#include "exercise/series_state.h"
#include "frame/layout.h"
#include "frame/options_panel.h"
#include "frame/panels.h"
#include "frame/preferences.h"
#include "frame/settings.h"
#include "lists/report_window.h"
#include "lists/export.h"
#include "platform/platform.h"
#include "screen/assets.h"
#include "screen/palette.h"

namespace {

// The pressed look for one presented frame, then the released look presented again.
void showStepButtonPressed(const StepRowAreas& row, int which) {
  const Rect& look = area(row.looks[which]);
  int x = look.x, y = look.y;
  resetClip();
  setFont(assets.interfaceFont16);
  setColor(PICTURE_TINT);
  drawImage(assets.stepButtonPressedImage, x, y);
  setColor(LIGHT_TEXT);
  drawStepCaption(which, x, y, true);
  presentFrame(true);
  if (which == STEP_FAST_DOWN || which == STEP_DOWN) {
    setColor(COLUMN_BACKGROUND);
    fillRect(x, y, 26, 26);
  }
  setColor(PICTURE_TINT);
  drawImage(assets.stepButtonImage, x, y);
  setColor(LIGHT_TEXT);
  drawStepCaption(which, x, y, false);
  presentFrame(true);
  setColor(PICTURE_TINT);
}

// The step button of the row under the click, shown pressed, or -1.
int stepButtonHit(const StepRowAreas& row) {
  for (int which = 0; which < 4; which++) {
    if (row.buttons[which] == AREA_COUNT) continue;
    const Rect& button = area(row.buttons[which]);
    if (!contains(button, panels.clickX, panels.clickY)) continue;
    showStepButtonPressed(row, which);
    return which;
  }
  return -1;
}

// A click anywhere in a row's band redraws its value.
bool inRowBand(const StepRowAreas& row) { return containsY(area(row.buttons[1]), panels.clickY); }

// The records that are sized by the item count follow it, never dropping what a
// running series has already recorded.
void resizeItemRecords() {
  size_t logatomes = std::max(settings.itemCount + 1, settings.pseudoWords.recentLogatomeCount);
  settings.pseudoWords.recentLogatomes.resize(logatomes);
  size_t results = std::max(settings.itemCount + 3, seriesLines.recordedCount + 1);
  seriesLines.itemResults.resize(results);
}

void resetGrid() {
  // Every cell, the last two vowels included, so that a reset leaves nothing selected.
  settings.pseudoWords.selection.consonantSelected.fill(0);
  settings.pseudoWords.selection.vowelSelected.fill(0);
  settings.pseudoWords.shape.complexSyllablesR = false;
  settings.pseudoWords.shape.complexSyllablesL = false;
  rebuildSelection(settings.pseudoWords);
  drawGraphemeGrid();
}

// The editor starts Pimaflo again once it is saved or closed, so that leaving for
// the preferences does not look like a crash. A series under way would be lost:
// the icon asks first, and declining keeps the series going.
void startPreferencesEditor() {
  if (series.seriesActive &&
      !confirmDialog("Une série est en cours. Pimaflo se ferme pour ouvrir les préférences, et la série "
                     "sera perdue. Ouvrir les préférences ?",
                     "Ouvrir les _préférences"))
    return;
  startProgram(programFolder() + "/pimaflo-preferences", "--relaunch=" + programFolder() + "/pimaflo");
  platformExit(0);
}

}  // namespace

int gridCellAt(int x, int y) {
  const Rect& grid = area(AREA_GRID);
  // The last row's lower edge still belongs to the grid, and finds no cell.
  if (y < grid.y || y > grid.y + grid.h || x < grid.x) return -1;
  int column = (x - grid.x) / 45, row = (y - grid.y) / 26;
  if (column >= preferences.gridColumns) return -1;
  int cell = row * preferences.gridColumns + column;
  return cell < GRID_CELL_COUNT ? cell : -1;
}

void handleGridClick() {
  int x = panels.clickX, y = panels.clickY;
  PseudoWordShape& shape = settings.pseudoWords.shape;
  GraphemeSelection& selection = settings.pseudoWords.selection;
  if (containsY(area(AREA_MODE_BUTTON), y)) {
    if (contains(area(AREA_MODE_BUTTON), x, y)) panels.modePanelOpen = 1;
    else if (contains(area(AREA_SOURCE_BUTTON), x, y)) panels.sourcePanelOpen = 1;
  } else if (containsY(area(AREA_DOUBLED), y)) {
    if (contains(area(AREA_DOUBLED), x, y)) shape.doubledConsonants = !shape.doubledConsonants;
    else if (contains(area(AREA_INVERTED), x, y)) shape.invertedSyllables = !shape.invertedSyllables;
  } else {
    int cell = gridCellAt(x, y);
    if (cell >= consonantLabelCount) selection.vowelSelected[cell - consonantLabelCount] ^= 1;
    else if (cell >= 0) selection.consonantSelected[cell] ^= 1;
    if (contains(area(AREA_COMPLEX_R), x, y)) shape.complexSyllablesR = !shape.complexSyllablesR;
    else if (contains(area(AREA_COMPLEX_L), x, y)) shape.complexSyllablesL = !shape.complexSyllablesL;
  }
  rebuildSelection(settings.pseudoWords);
  drawGraphemeGrid();
}

void handleUpperPanelClick() {
  int x = panels.clickX, y = panels.clickY;
  if (contains(area(AREA_PREFERENCES_ICON), x, y)) startPreferencesEditor();
  if (contains(area(AREA_RESET_ICON), x, y)) resetGrid();

  if (int button = stepButtonHit(stepRows[STEP_ROW_TIME]); button >= 0)
    settings.itemTimeSeconds = itemTimeAfterStep(settings.itemTimeSeconds, (StepButton)button);
  if (inRowBand(stepRows[STEP_ROW_TIME])) drawTimeValue();

  if (int button = stepButtonHit(stepRows[STEP_ROW_ITEMS]); button >= 0) {
    settings.itemCount = itemCountAfterStep(settings.itemCount, (StepButton)button);
    resizeItemRecords();
  }
  if (inRowBand(stepRows[STEP_ROW_ITEMS])) drawItemCountValue();

  int& syllableCount = settings.pseudoWords.shape.syllableCount;
  if (int button = stepButtonHit(stepRows[STEP_ROW_SYLLABLES]); button >= 0)
    syllableCount = std::clamp(syllableCount + (button == STEP_UP ? 1 : -1), 1, 8);
  if (inRowBand(stepRows[STEP_ROW_SYLLABLES])) drawSyllableCountValue();

  const GraphemeSelection& selection = settings.pseudoWords.selection;
  if (contains(area(AREA_EXPORT), x, y) && selection.selectedConsonantCount > 0 && selection.selectedVowelCount > 0)
    exportLogatomes();
}
