// The formulas of the screen geometry (integer arithmetic, truncating division),
// and the named rectangles built from them.
#include "frame/layout.h"

#include <algorithm>
#include <cstdlib>

#include "analysis/graphemetables.h"
#include "frame/preferences.h"
#include "frame/screenmode.h"
#include "frame/settings.h"
#include "modes/modes.h"

Geometry geometry;

LayoutTable layoutTable;

const StepRowAreas stepRows[STEP_ROW_COUNT] = {
    {{AREA_TIME_FAST_DOWN, AREA_TIME_DOWN, AREA_TIME_UP, AREA_TIME_FAST_UP},
     {AREA_TIME_FAST_DOWN_LOOK, AREA_TIME_DOWN_LOOK, AREA_TIME_UP_LOOK, AREA_TIME_FAST_UP_LOOK},
     AREA_TIME_VALUE},
    {{AREA_ITEMS_FAST_DOWN, AREA_ITEMS_DOWN, AREA_ITEMS_UP, AREA_ITEMS_FAST_UP},
     {AREA_ITEMS_FAST_DOWN_LOOK, AREA_ITEMS_DOWN_LOOK, AREA_ITEMS_UP_LOOK, AREA_ITEMS_FAST_UP_LOOK},
     AREA_ITEMS_VALUE},
    {{AREA_COUNT, AREA_SYLLABLES_DOWN, AREA_SYLLABLES_UP, AREA_COUNT},
     {AREA_COUNT, AREA_SYLLABLES_DOWN_LOOK, AREA_SYLLABLES_UP_LOOK, AREA_COUNT},
     AREA_SYLLABLES_VALUE},
};

namespace {

const char* const areaNames[AREA_COUNT] = {
    "leftcolumn",      "icon.preferences", "icon.reset",     "time.fastdown",   "time.down",
    "time.up",         "time.fastup",      "time.value",     "items.fastdown",  "items.down",
    "items.up",        "items.fastup",     "items.value",    "syllables.down",  "syllables.up",
    "syllables.value",
    "time.fastdown.look", "time.down.look", "time.up.look", "time.fastup.look",
    "items.fastdown.look", "items.down.look", "items.up.look", "items.fastup.look",
    "syllables.down.look", "syllables.up.look",
    "export",           "grid",           "toggle.complexr", "toggle.complexl",
    "toggle.doubled",  "toggle.inverted",  "toggle.complexr.look", "toggle.complexl.look",
    "toggle.doubled.look", "toggle.inverted.look", "button.mode", "button.source", "list.name", "modepanel",
    "mode.1",          "mode.2",           "mode.3",         "mode.4",          "mode.5",
    "mode.6",          "mode.7",           "mode.0",         "show.score",      "show.chrono",
    "sourcepanel",     "source.logatomes", "source.words",   "source.random",   "source.load",
    "source.edit",     "source.create",    "right",          "start.hint",     "board",           "pause",
    "replay",          "replay.look",      "pause.sign",      "previous",       "next",            "previous.look",
    "next.look",       "knob",             "font.button",    "font.hover",      "font.panel",
    "font.smaller",    "font.larger",      "case.upper",     "case.aswritten",  "case.lower",
    "counters",        "counter.item",     "counter.score",  "record.message",  "learner.plate",
    "learner.progress", "source.review",  "source.errors",   "strip.look",      "projection",
    "aids.panel",      "spacing.normal",   "spacing.large",  "spacing.extralarge", "colours.off",
    "colours.on",      "face.andika",      "face.opendyslexic", "face.liberation",
    "item.frame",      "desk.look",        "typist.look",    "walker.desk",     "buttonrow.look",
    "plate.look",      "floor.look",       "countersdecor.look", "cable.look",  "antenna.look",
    "glass",           "errorcard.look",   "broom.path",     "cloth.path",
    "counter.item.label", "counter.item.look", "counter.score.label", "counter.chrono.label",
    "counter.score.look", "title.look",     "homepicture.look",
};

Rect& at(Area a) { return layoutTable.areas[a]; }

// A line of the 16-point interface font, descenders included.
constexpr int LIST_NAME_HEIGHT = 20;

// The step buttons' pictures, from the left of their row's value box, in
// StepButton order; each is 25 px square.
constexpr int STEP_PICTURE_DX[4] = {-62, -36, 50, 75};
constexpr int STEP_PICTURE_SIZE = 25;

// The four step buttons of a value row answer within (rowY + 18, rowY + 43]; the
// syllables row has only the inner two, with a narrower "<".
void stepRow(int rowY, const StepRowAreas& row) {
  int c = geometry.leftColumnCenter, y = rowY + 19;
  const Area* b = row.buttons;
  bool full = b[STEP_FAST_DOWN] != AREA_COUNT;
  if (full) at(b[STEP_FAST_DOWN]) = {c - 81, y, 26, 25};
  at(b[STEP_DOWN]) = full ? Rect{c - 54, y, 24, 25} : Rect{c - 48, y, 18, 25};
  at(b[STEP_UP]) = {c + 32, y, 23, 25};
  if (full) at(b[STEP_FAST_UP]) = {c + 56, y, 25, 25};
  at(row.value) = {(geometry.leftColumnWidth - 40) / 2, rowY + 22, 40, 18};
  for (int which = 0; which < 4; which++)
    if (row.looks[which] != AREA_COUNT)
      at(row.looks[which]) = {at(row.value).x + STEP_PICTURE_DX[which], y, STEP_PICTURE_SIZE, STEP_PICTURE_SIZE};
}

void leftColumnAreas() {
  int c = geometry.leftColumnCenter, lw = geometry.leftColumnWidth, n = geometry.bottomRowY;
  int gridBottom = geometry.gridTopY + geometry.gridHeight;
  at(AREA_LEFT_COLUMN) = {0, 0, lw, preferences.windowHeight};
  at(AREA_PREFERENCES_ICON) = {13, 13, 15, 15};
  at(AREA_RESET_ICON) = {29, 13, 15, 15};
  stepRow(geometry.timeRowY, stepRows[STEP_ROW_TIME]);
  stepRow(geometry.itemsRowY, stepRows[STEP_ROW_ITEMS]);
  stepRow(geometry.syllablesRowY, stepRows[STEP_ROW_SYLLABLES]);
  at(AREA_EXPORT) = {(lw - 148) / 2, geometry.exportRowY - 3, 146, 31};
  at(AREA_GRID) = {16, geometry.gridTopY, 45 * preferences.gridColumns, geometry.gridHeight};
  for (int k = 0; k < GRID_CELL_COUNT; k++)
    layoutTable.cells[k] = {16 + 45 * (k % preferences.gridColumns), geometry.gridTopY + 26 * (k / preferences.gridColumns), 45, 26};
  // Between the grid and the second toggle row; the right one leaves out the centre.
  int complexH = geometry.togglesRowY - gridBottom - 1, lowerH = n - geometry.rowGap - geometry.togglesRowY;
  at(AREA_COMPLEX_R) = {0, gridBottom + 1, c, complexH};
  at(AREA_COMPLEX_L) = {c + 1, gridBottom + 1, lw - c - 1, complexH};
  at(AREA_DOUBLED) = {0, geometry.togglesRowY, c, lowerH};
  at(AREA_INVERTED) = {c, geometry.togglesRowY, lw - c, lowerH};
  int half = (c - 92) / 2, leftX = half + 15, rightX = c + half - 5;
  at(AREA_COMPLEX_R_LOOK) = {leftX, gridBottom + 1, 86, 24};
  at(AREA_COMPLEX_L_LOOK) = {rightX, gridBottom + 1, 86, 24};
  at(AREA_DOUBLED_LOOK) = {leftX, geometry.togglesRowY - 2, 86, 24};
  at(AREA_INVERTED_LOOK) = {rightX, geometry.togglesRowY - 2, 86, 24};
  at(AREA_MODE_BUTTON) = {0, n, c, 22};
  at(AREA_SOURCE_BUTTON) = {c, n, lw - c, 22};
  // Under the bottom buttons, centred in what is left above the frame's lower
  // border; where nothing is left (4 columns, a low window) the line lies on the
  // border, drawn on a box of its own.
  int buttonsBottom = n + 22, room = preferences.windowHeight - 16 - buttonsBottom;
  at(AREA_LIST_NAME) = {16, buttonsBottom + std::max(0, (room - LIST_NAME_HEIGHT) / 2), lw - 32, LIST_NAME_HEIGHT};
  // The mode panel's rows of 30 px from n - 296 down; only its columns close it.
  int modeX = half + 30;
  at(AREA_MODE_PANEL) = {modeX, n - 295, 147, 296};
  for (int row = 0; row < displayModeCount; row++) at(Area(AREA_MODE_1 + row)) = {modeX, n - 295 + 30 * row, 147, 26};
  at(AREA_SHOW_SCORE) = {modeX, n - 55, 147, 32};
  at(AREA_SHOW_CHRONO) = {modeX, n - 23, 147, 24};
  int sourceX = c + half - 77;
  at(AREA_SOURCE_PANEL) = {sourceX, n - 239, 147, 259};
  const int sourceTops[6] = {170, 140, 110, 80, 50, 20};
  for (int row = 0; row < 6; row++) at(Area(AREA_SOURCE_LOGATOMES + row)) = {sourceX, n - sourceTops[row] + 1, 147, 26};
  at(AREA_SOURCE_CREATE).h = 22;
  // The practice rows sit above the usual ones, which keep their places.
  at(AREA_SOURCE_REVIEW) = {sourceX, n - 229, 147, 26};
  at(AREA_SOURCE_ERRORS) = {sourceX, n - 199, 147, 26};
}

void countersAreas() {
  int w = preferences.windowWidth;
  if (screenMode.projection) {
    // A thin strip along the top edge, away from the board the class reads.
    at(AREA_COUNTERS) = {w - scaledText(260), 0, scaledText(260), scaledText(28)};
    at(AREA_ITEM_COUNTER) = {w - scaledText(250), scaledText(4), scaledText(110), scaledText(22)};
    at(AREA_SCORE_COUNTER) = {w - scaledText(130), scaledText(4), scaledText(120), scaledText(22)};
    for (Area look : {AREA_ITEM_LABEL_LOOK, AREA_ITEM_BOX_LOOK, AREA_SCORE_LABEL_LOOK, AREA_CHRONO_LABEL_LOOK, AREA_SCORE_BOX_LOOK})
      at(look) = Rect{};
    return;
  }
  at(AREA_COUNTERS) = {w - scaledText(114), 0, scaledText(114), scaledText(133)};
  at(AREA_ITEM_COUNTER) = {w - scaledText(100), scaledText(40), scaledText(80), scaledText(26)};
  at(AREA_SCORE_COUNTER) = {w - scaledText(94), scaledText(101), scaledText(74), scaledText(24)};
  auto s = scaledText;
  at(AREA_ITEM_LABEL_LOOK) = {w - s(97), s(8), s(74), s(26)};
  at(AREA_ITEM_BOX_LOOK) = {w - s(108), s(35), s(96), s(35)};
  at(AREA_SCORE_LABEL_LOOK) = {w - s(92), s(71), s(64), s(24)};
  at(AREA_CHRONO_LABEL_LOOK) = {w - s(102), s(74), s(84), s(22)};
  at(AREA_SCORE_BOX_LOOK) = {w - s(108), s(96), s(96), s(35)};
}

// The pictures of the right area that nothing clicks, at their catalogue sizes.
void decorAreas() {
  int lw = geometry.leftColumnWidth, c = geometry.leftColumnCenter;
  int w = preferences.windowWidth, h = preferences.windowHeight, h2 = h / 2;
  // The item's line is centred on the window's height, raised with the board.
  at(AREA_ITEM_FRAME) = {lw, -scaledBoard(48), w - lw, h};
  // The walker stops where the desk starts; the typing figure sits 12 px further right.
  int deskX = lw * 3 / 4 + w / 4 - 112;
  at(AREA_DESK_LOOK) = {deskX, h - 180, 224, 120};
  at(AREA_TYPIST_LOOK) = {deskX + 12, h - 290, 111, 230};
  at(AREA_WALKER_AT_DESK) = {deskX, h - 290, 157, 240};
  at(AREA_BUTTON_ROW_LOOK) = {lw + 80, h / 4 - 96, 129, 39};
  at(AREA_PLATE_LOOK) = {c + (w - 201) / 2, h2 + scaledBoard(56), 201, 66};
  at(AREA_FLOOR_LOOK) = {lw, h - 76, w - lw, 76};
  at(AREA_COUNTERS_DECOR_LOOK) = {w - 120, h - 164, 116, 150};
  at(AREA_CABLE_LOOK) = {w / 2 + c + 20, 0, 24, 310};
  at(AREA_ANTENNA_LOOK) = {w / 2 + c + 102, h - 175, 64, 150};
  int glassTop = h2 - scaledBoard(116);
  at(AREA_GLASS) = {lw + 58, glassTop, w - lw - 116, scaledBoard(136)};
  at(AREA_ERROR_CARD_LOOK) = {(w - 360) / 2 + c, glassTop, 360, 136};
  at(AREA_BROOM_PATH) = {c, h - 240, w - c, 226};
  at(AREA_CLOTH_PATH) = {lw - 138, h2 - 90, w - lw + 138, 166};
  // The home screen's, centred on the right area but for their own offsets.
  at(AREA_TITLE_LOOK) = {(w - 380) / 2 + lw / 2, (h - 119) / 2, 380, 119};
  at(AREA_HOME_PICTURE_LOOK) = {w / 2 + lw / 2 + 30, h2 + 40, 160, 200};
}

void rightAreaAreas() {
  int lw = geometry.leftColumnWidth, w = preferences.windowWidth, h = preferences.windowHeight, h2 = h / 2;
  int fx = geometry.fontPanelX, fy = geometry.fontPanelY, band = h2 + scaledBoard(78);
  at(AREA_RIGHT) = {lw + 1, 0, w - lw - 1, h};
  at(AREA_START_HINT) = {lw, h - scaledText(64), w - lw, scaledText(30)};
  at(AREA_BOARD) = {lw + 31, h2 - scaledBoard(143), w - lw - 61, scaledBoard(191)};
  at(AREA_STRIP_LOOK) = {lw + 30, h2 - scaledBoard(144), w - lw - 60, scaledBoard(196)};
  at(AREA_PAUSE) = {geometry.playButtonX, band, 78, 29};
  at(AREA_REPLAY) = {geometry.playButtonX + 1, band, 76, 29};
  // The plates are drawn from the centre of a 78-px button; at an odd window width
  // that is one pixel left of the click areas, which centre a 77-px one.
  int plateX = (w - 78) / 2 + geometry.leftColumnCenter;
  at(AREA_REPLAY_LOOK) = {plateX, h2 + scaledBoard(73), 78, 34};
  at(AREA_PAUSE_SIGN) = {w / 2 + geometry.leftColumnCenter - 60, h2 + scaledBoard(130), 120, 30};
  at(AREA_PREVIOUS) = {geometry.prevArrowLeft + 1, band, geometry.playButtonX - 3 - geometry.prevArrowLeft, 29};
  at(AREA_NEXT) = {geometry.playButtonRight + 3, band, geometry.nextArrowRight - geometry.playButtonRight - 3, 29};
  at(AREA_PREVIOUS_LOOK) = {geometry.prevArrowLeft, h2 + scaledBoard(77), 40, 27};
  at(AREA_NEXT_LOOK) = {plateX + 80, h2 + scaledBoard(77), 40, 27};
  at(AREA_KNOB) = {w - 199, h2 + scaledBoard(61), 101, 25};
  at(AREA_FONT_BUTTON) = {fx + 1, fy + 1, 44, 41};
  at(AREA_FONT_HOVER) = {fx - 11, fy - 19, 131, 84};
  at(AREA_FONT_PANEL) = {fx + 1, fy + 1, 138, 142};
  at(AREA_FONT_SMALLER) = {fx + 7, fy + 14, 61, 29};
  at(AREA_FONT_LARGER) = {fx + 71, fy + 14, 68, 29};
  for (int row = 0; row < 3; row++) at(Area(AREA_CASE_UPPER + row)) = {fx + 17, fy + 47 + 30 * row, 105, 27};
  at(AREA_PROJECTION_BUTTON) = {fx + 17, fy + 146, 105, 27};
  countersAreas();
  at(AREA_RECORD_MESSAGE) = {lw, h - scaledText(94), w - lw, 26};
  at(AREA_LEARNER_PLATE) = {lw + 8, h - 30, 240, 24};
  at(AREA_PROGRESS_BUTTON) = {lw + 252, h - 30, 24, 24};
  decorAreas();
}

// Without the options column its controls have no place: nothing answers there.
void hideLeftColumn() {
  for (int a = 0; a < AREA_RIGHT; a++) layoutTable.areas[a] = Rect{};
  for (Rect& cell : layoutTable.cells) cell = Rect{};
  // The practice rows belong to the column too, though named after the right area's.
  at(AREA_SOURCE_REVIEW) = at(AREA_SOURCE_ERRORS) = Rect{};
  at(AREA_LEFT_COLUMN) = {0, 0, 0, preferences.windowHeight};
}

// The aids block, under the font panel beside its projection button, where the
// window has room; else above the panel, right-aligned with it. Each row is a
// label and its choices, left to right; a row added later only needs its line in
// `rows`.
void aidsPanelAreas() {
  constexpr int WIDTH = 412, ROW = 31, TOP = 6, LABEL = 150, GAP = 4;
  struct Row {
    Area first;
    int count;
    int widths[3];
  };
  const Row rows[] = {
      {AREA_SPACING_NORMAL, 3, {72, 66, 108}},
      {AREA_COLOURS_OFF, 2, {72, 66, 0}},
      {AREA_FACE_ANDIKA, 3, {62, 106, 78}},
  };
  int height = TOP * 2 + ROW * (int)(sizeof rows / sizeof rows[0]) - (ROW - 26);
  int below = geometry.fontPanelY + 143;
  bool fitsBelow = below + height <= preferences.windowHeight;
  int x = fitsBelow ? at(AREA_PROJECTION_BUTTON).x - GAP - WIDTH : geometry.fontPanelX + 139 - WIDTH;
  int y = fitsBelow ? below : geometry.fontPanelY - height;
  at(AREA_AIDS_PANEL) = {x, y, WIDTH, height};
  int rowY = y + TOP;
  for (const Row& row : rows) {
    int buttonX = x + LABEL;
    for (int i = 0; i < row.count; i++) {
      at(Area(row.first + i)) = {buttonX, rowY, row.widths[i], 26};
      buttonX += row.widths[i] + GAP;
    }
    rowY += ROW;
  }
}

void fillTable() {
  leftColumnAreas();
  if (screenMode.projection) hideLeftColumn();
  rightAreaAreas();
  aidsPanelAreas();
}

}  // namespace

bool containsX(const Rect& r, int px) { return px >= r.x && px < r.x + r.w; }
bool containsY(const Rect& r, int py) { return py >= r.y && py < r.y + r.h; }
bool contains(const Rect& r, int px, int py) { return containsX(r, px) && containsY(r, py); }

const Rect& area(Area a) { return layoutTable.areas[a]; }
int centredX(const Rect& r, int width) { return r.x + (r.w - width) / 2; }
int centredY(const Rect& r, int height) { return r.y + (r.h - height) / 2; }
const Rect& gridCell(int cell) { return layoutTable.cells[cell]; }
const char* areaName(Area a) { return areaNames[a]; }

std::string gridCellName(int cell) {
  if (cell < consonantLabelCount) return "consonant." + toUtf8(consonantLabels[cell]);
  return "vowel." + toUtf8(vowelLabels[cell - consonantLabelCount]);
}

static std::string rectLine(const std::string& name, const Rect& r) {
  return name + " " + std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.w) + " " +
         std::to_string(r.h) + "\n";
}

std::string layoutPrintout() {
  std::string text;
  for (int a = 0; a < AREA_COUNT; a++) text += rectLine(areaNames[a], layoutTable.areas[a]);
  for (int k = 0; k < GRID_CELL_COUNT; k++) text += rectLine(gridCellName(k), layoutTable.cells[k]);
  return text;
}

bool areaCentre(const std::string& name, int& x, int& y) {
  const Rect* found = nullptr;
  for (int a = 0; a < AREA_COUNT && !found; a++)
    if (name == areaNames[a]) found = &layoutTable.areas[a];
  for (int k = 0; k < GRID_CELL_COUNT && !found; k++)
    if (name == gridCellName(k)) found = &layoutTable.cells[k];
  if (!found) return false;
  x = found->x + found->w / 2;
  y = found->y + found->h / 2;
  return true;
}

int gridHeightFor(int columns) {
  static const int heights[] = {390, 312, 260, 234, 208};
  if (columns < 4) columns = 4;
  if (columns > 8) columns = 8;
  return heights[columns - 4];
}

int scaledText(int px) { return (int)((long long)px * geometry.textScale / 1000); }
int scaledBoard(int px) { return (int)((long long)px * geometry.boardScale / 1000); }

int pictureSetHeight(int windowHeight) {
  int best = PICTURE_SET_HEIGHTS[0];
  for (int h : PICTURE_SET_HEIGHTS)
    if (std::abs(h - windowHeight) < std::abs(best - windowHeight)) best = h;
  return best;
}

// Text grows with the height beyond 680 px; the board only in the projection view,
// where it follows its pictures so that their pieces meet.
static void computeScales() {
  // No window is taller than this; a larger value read from the file only
  // must not overflow the sums.
  int h = std::min(preferences.windowHeight, 16384);
  geometry.textScale = h > 680 ? h * 1000 / 680 : 1000;
  geometry.boardScale = screenMode.projection ? pictureSetHeight(h) * 1000 / 680 : 1000;
}

void computeLayout() {
  computeScales();
  geometry.gridHeight = gridHeightFor(preferences.gridColumns);
  geometry.leftColumnWidth = preferences.gridColumns * 45 + 32;
  geometry.leftColumnCenter = geometry.leftColumnWidth / 2;
  geometry.rowGap = std::abs(preferences.windowHeight - 256 - geometry.gridHeight) / 7;
  geometry.timeRowY = geometry.rowGap + 16;
  geometry.itemsRowY = 2 * geometry.rowGap + 56;
  geometry.syllablesRowY = 3 * geometry.rowGap + 96;
  geometry.exportRowY = 4 * geometry.rowGap + 142;
  geometry.gridTopY = 5 * geometry.rowGap + 170;
  geometry.togglesRowY = geometry.gridTopY + geometry.gridHeight + 28;
  geometry.bottomRowY = 6 * geometry.rowGap + geometry.gridHeight + 224;
  fillTable();
  // The projection view hides the options column: the right area's formulas then
  // centre everything on the whole width.
  if (screenMode.projection) {
    geometry.leftColumnWidth = 0;
    geometry.leftColumnCenter = 0;
    fillTable();
  }
}

void computeButtonLayout() {
  geometry.fontPanelX = geometry.leftColumnCenter + (preferences.windowWidth - 201) / 2 + 209;
  geometry.fontPanelY = preferences.windowHeight / 2 + scaledBoard(66);
  geometry.playButtonX = geometry.leftColumnCenter + (preferences.windowWidth - 77) / 2;
  geometry.playButtonRight = geometry.playButtonX + 77;
  geometry.nextArrowRight = geometry.playButtonX + 120;
  geometry.prevArrowLeft = geometry.playButtonX - 41;
  fillTable();
}
