// Clicks in the options column: grid cells, toggles, panel buttons, value steps, corner icons, export.
#include <algorithm>

#include "analysis/graphemetables.h"
#include "analysis/pseudoword.h"
#include "exercise/series_state.h"
#include "frame/layout.h"
#include "frame/options.h"
#include "frame/panels.h"
#include "frame/preferences.h"
#include "frame/settings.h"
#include "lists/windows.h"
#include "platform/platform.h"
#include "screen/assets.h"

namespace {

bool within(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The step buttons of a value row, from the left: picture and caption offsets
// from (leftColumnWidth - 60) / 2.
struct StepButtonLook {
  int pictureDx;
  int captionDx;
  const char* caption;
};
const StepButtonLook stepLooks[4] = {{-52, -47, "<<"}, {-26, -19, "<"}, {60, 70, ">"}, {85, 89, ">>"}};

// Which of the four step buttons of a row the x lies on, or -1. The syllables
// row has only the two inner ones, with a narrower "<".
int stepButtonAt(int x, bool syllablesRow) {
  int c = leftColumnCenter;
  if (syllablesRow) {
    if (x >= c - 48 && x < c - 30) return STEP_DOWN;
    if (x > c + 31 && x <= c + 54) return STEP_UP;
    return -1;
  }
  if (x >= c - 81 && x < c - 55) return STEP_FAST_DOWN;
  if (x >= c - 54 && x < c - 30) return STEP_DOWN;
  if (x > c + 31 && x <= c + 54) return STEP_UP;
  if (x > c + 55 && x <= c + 80) return STEP_FAST_UP;
  return -1;
}

// The pressed look for one presented frame, then the released look presented again.
void showStepButtonPressed(int rowY, int button) {
  const StepButtonLook& look = stepLooks[button];
  int x = (leftColumnWidth - 60) / 2 + look.pictureDx, y = rowY + 19;
  int captionX = (leftColumnWidth - 60) / 2 + look.captionDx;
  resetClip();
  setFont(interfaceFont16);
  setColor(255, 255, 255);
  drawImage(stepButtonPressedImage, x, y);
  setColor(240, 240, 240);
  drawText(look.caption, captionX, rowY + 23);
  presentFrame(true);
  if (button == STEP_FAST_DOWN || button == STEP_DOWN) {
    setColor(80, 60, 80);
    fillRect(x, y, 26, 26);
  }
  setColor(255, 255, 255);
  drawImage(stepButtonImage, x, y);
  setColor(240, 240, 240);
  drawText(look.caption, captionX, rowY + 22);
  presentFrame(true);
  setColor(255, 255, 255);
}

// A row's buttons answer only within its band (rowY + 18, rowY + 43].
int stepButtonHit(int rowY, bool syllablesRow) {
  if (clickY <= rowY + 18 || clickY > rowY + 43) return -1;
  int button = stepButtonAt(clickX, syllablesRow);
  if (button >= 0) showStepButtonPressed(rowY, button);
  return button;
}

// The records that are sized by the item count follow it, never dropping what a
// running series has already recorded.
void resizeItemRecords() {
  size_t logatomes = std::max(itemCount + 1, recentLogatomeCount);
  recentLogatomes.resize(logatomes);
  size_t results = std::max(itemCount + 3, recordedCount + 1);
  itemResults.resize(results);
}

void resetGrid() {
  // Every cell, the last two vowels included, so that a reset leaves nothing selected.
  consonantSelected.fill(0);
  vowelSelected.fill(0);
  complexSyllablesR = false;
  complexSyllablesL = false;
  rebuildSelection();
  drawGraphemeGrid();
}

// The editor starts Pimaflo again once it is saved or closed, so that leaving for
// the preferences does not look like a crash.
void startPreferencesEditor() {
  startProgram(programFolder() + "/pimaflo-preferences", "--relaunch=" + programFolder() + "/pimaflo");
  platformExit(0);
}

}  // namespace

int gridCellAt(int x, int y) {
  if (y < gridTopY || y > gridTopY + gridHeight || x < 16) return -1;
  int column = (x - 16) / 45, row = (y - gridTopY) / 26;
  if (column >= gridColumns) return -1;
  int cell = row * gridColumns + column;
  return cell < consonantLabelCount + vowelLabelCount ? cell : -1;
}

void handleGridClick() {
  int x = clickX, y = clickY, n = bottomRowY;
  if (within(y, n, n + 21)) {
    if (x < leftColumnCenter) modePanelOpen = 1;
    else if (x < leftColumnWidth) sourcePanelOpen = 1;
  } else if (y >= togglesRowY && y < n - rowGap) {
    if (x < leftColumnCenter) doubledConsonants = !doubledConsonants;
    else if (x < leftColumnWidth) invertedSyllables = !invertedSyllables;
  } else {
    int cell = gridCellAt(x, y);
    if (cell >= consonantLabelCount) vowelSelected[cell - consonantLabelCount] ^= 1;
    else if (cell >= 0) consonantSelected[cell] ^= 1;
    if (y > gridTopY + gridHeight && y < togglesRowY) {
      if (x < leftColumnCenter) complexSyllablesR = !complexSyllablesR;
      else if (x > leftColumnCenter && x < leftColumnWidth) complexSyllablesL = !complexSyllablesL;
    }
  }
  rebuildSelection();
  drawGraphemeGrid();
}

const CornerIcon preferencesIcon = {13, 13, 27, 27, "préférences"};
const CornerIcon uncheckAllIcon = {29, 13, 43, 27, "tout décocher"};

bool overIcon(const CornerIcon& icon, int x, int y) {
  return within(x, icon.left, icon.right) && within(y, icon.top, icon.bottom);
}

void handleUpperPanelClick() {
  int x = clickX, y = clickY;
  if (overIcon(preferencesIcon, x, y)) startPreferencesEditor();
  if (overIcon(uncheckAllIcon, x, y)) resetGrid();

  if (int button = stepButtonHit(timeRowY, false); button >= 0)
    itemTimeSeconds = itemTimeAfterStep(itemTimeSeconds, (StepButton)button);
  if (y > timeRowY + 18 && y <= timeRowY + 43) drawTimeValue();

  if (int button = stepButtonHit(itemsRowY, false); button >= 0) {
    itemCount = itemCountAfterStep(itemCount, (StepButton)button);
    resizeItemRecords();
  }
  if (y > itemsRowY + 18 && y <= itemsRowY + 43) drawItemCountValue();

  if (int button = stepButtonHit(syllablesRowY, true); button >= 0)
    syllableCount = std::clamp(syllableCount + (button == STEP_UP ? 1 : -1), 1, 8);
  if (y > syllablesRowY + 18 && y <= syllablesRowY + 43) drawSyllableCountValue();

  int exportX = (leftColumnWidth - 148) / 2;
  if (within(y, exportRowY - 3, exportRowY + 27) && within(x, exportX, exportX + 145) &&
      selectedConsonantCount > 0 && selectedVowelCount > 0)
    exportLogatomes();
}
