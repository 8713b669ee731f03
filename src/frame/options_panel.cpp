// Drawing of the options column: value boxes, grid, toggles, bottom buttons, pop-up panels.
#include "frame/options_panel.h"

#include <string>

#include "analysis/graphemetables.h"
#include "analysis/pseudoword.h"
#include "frame/layout.h"
#include "frame/options_clicks.h"
#include "frame/screenmode.h"
#include "frame/panels.h"
#include "frame/preferences.h"
#include "frame/settings.h"
#include "learner/practice.h"
#include "lists/wordlist.h"
#include "modes/modes.h"
#include "platform/platform.h"
#include "screen/assets.h"
#include "screen/palette.h"

namespace {

// How far right of its centred place the mode button's short name sits, by mode.
constexpr int shortNameNudge[displayModeCount] = {13, 14, 14, 14, 16, 16, 16, 16};

}  // namespace

const char* modeLabel(int mode) { return traitsOf(mode).name; }

namespace {

void setLightText() { setColor(LIGHT_TEXT); }
// The captions of the light long buttons: a light caption there would be hard to read.
void setDarkText() { setColor(DARK_TEXT); }
void setWhite() { setColor(PICTURE_TINT); }

// The dark box under a value, and the value centred in the column over it.
void drawValueBox(Area box, const std::string& value) {
  const Rect& r = area(box);
  setColor(VALUE_BOX);
  fillRect(r.x, r.y, r.w, r.h);
  setLightText();
  setFont(assets.interfaceFont16);
  if (!value.empty()) drawText(value.c_str(), (geometry.leftColumnWidth - textWidth(value.c_str())) / 2, r.y);
  setWhite();
}

// A long toggle button: the "on" look sits one pixel lower and to the right, pressed.
void drawToggle(const char* label, bool on, Area look) {
  int x = area(look).x, y = area(look).y;
  int shift = on ? 1 : 0;
  setWhite();
  drawImage(on ? assets.longButtonOnImage : assets.longButtonOffImage, x + shift, y + shift);
  if (on) setLightText();
  else setDarkText();
  int w = imageWidth(assets.longButtonOffImage), h = imageHeight(assets.longButtonOffImage);
  drawText(label, x + shift + (w - textWidth(label)) / 2, y + shift + (h - textHeight(label)) / 2);
  setWhite();
}

const char* sourceShortName() { return sourceTraitsOf(settings.itemSource).name; }

// The bottom buttons sit one pixel right of the toggles above them.
void drawBottomButtons() {
  int n = area(AREA_MODE_BUTTON).y;
  int leftX = area(AREA_DOUBLED_LOOK).x + 1, rightX = area(AREA_INVERTED_LOOK).x + 1;
  setWhite();
  drawImage(assets.longButtonOffImage, leftX, n - 2);
  drawImage(assets.longButtonOffImage, rightX, n - 2);
  setDarkText();
  const char* mode = traitsOf(settings.displayMode).shortName;
  int nudge = shortNameNudge[isDisplayMode(settings.displayMode) ? settings.displayMode : MODE_DEFILE];
  drawText(mode, (geometry.leftColumnCenter - textWidth(mode)) / 2 + nudge, n);
  const char* source = sourceShortName();
  drawText(source, rightX + (imageWidth(assets.longButtonOffImage) - textWidth(source)) / 2, n);
  setWhite();
}

// A text centred in the 170-px band of a pop-up panel that starts at x.
void drawInBand(const char* text, int x, int y) { drawText(text, x + (170 - textWidth(text)) / 2, y); }

void drawTick(bool ticked, int x, int y) {
  setWhite();
  drawImage(ticked ? assets.radioOnImage : assets.radioOffImage, x, y);
}

}  // namespace

void drawTimeValue() {
  std::string text = itemTimeText(settings.itemTimeSeconds);
  if (text != "0,0") {
    drawValueBox(AREA_TIME_VALUE, text);
    return;
  }
  // Below a twentieth of a second nothing could be read: the time is unlimited.
  settings.itemTimeSeconds = 0.0f;
  drawValueBox(AREA_TIME_VALUE, "");
  drawImage(assets.infiniteImage, geometry.leftColumnCenter - 7, area(AREA_TIME_VALUE).y + 5);
}

void drawStepCaption(int which, int x, int y, bool pressed) {
  // Each caption's offset from its picture's left, in StepButton order.
  static const struct {
    int dx;
    const char* text;
  } captions[4] = {{5, "<<"}, {7, "<"}, {10, ">"}, {4, ">>"}};
  drawText(captions[which].text, x + captions[which].dx, y + (pressed ? 4 : 3));
}

void drawItemCountValue() { drawValueBox(AREA_ITEMS_VALUE, std::to_string(settings.itemCount)); }

void drawSyllableCountValue() {
  drawValueBox(AREA_SYLLABLES_VALUE, std::to_string(settings.pseudoWords.shape.syllableCount));
}

void drawGraphemeGrid() {
  setBlendAlpha();
  setAlpha(1.0f);
  setFont(assets.interfaceFont22);
  setWhite();
  for (int k = 0; k < GRID_CELL_COUNT; k++) {
    int x = gridCell(k).x, y = gridCell(k).y;
    bool consonant = k < consonantLabelCount;
    int i = consonant ? k : k - consonantLabelCount;
    const GraphemeSelection& selection = settings.pseudoWords.selection;
    bool selected = consonant ? selection.consonantSelected[i] != 0 : selection.vowelSelected[i] != 0;
    // Selected cells sit one pixel lower and further right: they look pressed.
    if (selected) drawImage(consonant ? assets.consonantButtonOn[i] : assets.vowelButtonOn[i], x + 3, y + 1);
    else drawImage(consonant ? assets.consonantButtonOff[i] : assets.vowelButtonOff[i], x + 2, y);
  }
  setFont(assets.interfaceFont16);
  const PseudoWordShape& shape = settings.pseudoWords.shape;
  drawToggle("syll. cplx r", shape.complexSyllablesR, AREA_COMPLEX_R_LOOK);
  drawToggle("syll. cplx l", shape.complexSyllablesL, AREA_COMPLEX_L_LOOK);
  drawToggle("ff, rr, ll, tt", shape.doubledConsonants, AREA_DOUBLED_LOOK);
  drawToggle("syll. inv.", shape.invertedSyllables, AREA_INVERTED_LOOK);
  drawBottomButtons();
  // The exercise screens expect the item font and white.
  setFont(itemFontOfSize(48));
  setWhite();
}

// The panel's pictures sit one pixel up and left of its rows' click areas.
void drawModePanel() {
  const Rect& panel = area(AREA_MODE_PANEL);
  const Rect& score = area(AREA_SHOW_SCORE);
  const Rect& chrono = area(AREA_SHOW_CHRONO);
  int plateX = panel.x - 12;
  setWhite();
  setAlpha(0.8f);
  drawImage(assets.modePlateImage, plateX, panel.y - 41);
  for (int row = 0; row < displayModeCount; row++) {
    const Rect& r = area(Area(AREA_MODE_1 + row));
    drawImage(assets.exportButtonImage, r.x - 1, r.y - 1);
  }
  setAlpha(1.0f);
  setFont(assets.interfaceFont16);
  drawInBand("modes d'affichage", plateX, panel.y - 31);
  for (int row = 0; row < displayModeCount; row++)
    drawInBand(traitsOf(modeOfPanelRow(row)).name, plateX, area(Area(AREA_MODE_1 + row)).y + 3);
  drawInBand("afficher score", score.x, score.y + 5);
  drawInBand("chronomètre", chrono.x, chrono.y + 3);
  drawTick(!settings.scoreHidden, score.x + 4, score.y + 3);
  drawTick(settings.chronoShown, chrono.x + 4, chrono.y + 1);
}

// A row of practice from the record: its tick, its name, and a note in smaller
// letters that says what it holds or why it cannot be chosen (then faded).
static void drawPracticeRow(ItemSource source, Area row) {
  const Rect& r = area(row);
  int x = r.x - 1, y = r.y - 1;
  const char* name = sourceTraitsOf(source).name;
  std::string note = practiceRowNote(source);
  setAlpha(practiceRowAvailable(source) ? 1.0f : 0.6f);
  drawTick(settings.itemSource == source, x + 5, y);
  drawText(name, x + 31, y + 4);
  int noteX = x + 31 + textWidth(name) + 6;
  setFont(assets.interfaceFont13);
  // On the name's baseline: both fonts are the same face, so their heights scale alike.
  if (!note.empty()) drawText(note.c_str(), noteX, y + 4 + textHeight(name) * 3 / 16);
  setFont(assets.interfaceFont16);
  setAlpha(1.0f);
}

// The panel's rows are drawn from one pixel up and left of their click areas.
void drawSourcePanel() {
  const Rect& panel = area(AREA_SOURCE_PANEL);
  int x = panel.x - 1, plateX = x - 11;
  auto top = [](Area row) { return area(row).y - 1; };
  bool listInUse = wordListLoaded && listWordsTicked(settings.itemSource);
  setWhite();
  setAlpha(0.8f);
  drawImage(assets.sourcePlateImage, plateX, panel.y - 31);
  for (Area row : {AREA_SOURCE_LOAD, AREA_SOURCE_EDIT, AREA_SOURCE_CREATE}) drawImage(assets.exportButtonImage, x, top(row));
  setAlpha(1.0f);
  setFont(assets.interfaceFont16);
  drawInBand("items à afficher", plateX, panel.y - 21);
  drawPracticeRow(SOURCE_REVIEW, AREA_SOURCE_REVIEW);
  drawPracticeRow(SOURCE_ERRORS, AREA_SOURCE_ERRORS);
  // A practice source stands in for the usual ones while it is chosen.
  drawTick(pseudoWordsTicked(settings.itemSource), x + 5, top(AREA_SOURCE_LOGATOMES));
  drawTick(listWordsTicked(settings.itemSource), x + 5, top(AREA_SOURCE_WORDS));
  drawInBand("logatomes", x + 3, top(AREA_SOURCE_LOGATOMES) + 4);
  drawInBand("liste de mots", x + 5, top(AREA_SOURCE_WORDS) + 4);
  drawInBand("charger liste mots", plateX, top(AREA_SOURCE_LOAD) + 4);
  drawInBand("créer liste mots", plateX, top(AREA_SOURCE_CREATE) + 4);
  // What needs a list in use is drawn faded without one.
  setAlpha(listInUse ? 1.0f : 0.6f);
  drawInBand("modifier liste mots", plateX, top(AREA_SOURCE_EDIT) + 4);
  drawTick(settings.randomOrder, x + 10, top(AREA_SOURCE_RANDOM));
  drawInBand("ordre aléatoire", x + 6, top(AREA_SOURCE_RANDOM) + 4);
  setAlpha(1.0f);
}

// The caption of the corner icon under the mouse, in a small box beside the icons.
void drawIconCaption() {
  int x = mouseX(), y = mouseY();
  const Rect& preferencesIcon = area(AREA_PREFERENCES_ICON);
  const Rect& resetIcon = area(AREA_RESET_ICON);
  const Rect* icon = contains(preferencesIcon, x, y) ? &preferencesIcon
                     : contains(resetIcon, x, y)     ? &resetIcon
                                                     : nullptr;
  if (!icon) return;
  const char* caption = icon == &preferencesIcon ? "préférences" : "tout décocher";
  setFont(assets.interfaceFont16);
  int w = textWidth(caption), h = textHeight(caption);
  int left = resetIcon.x + resetIcon.w + 5, top = icon->y - 3;
  setColor(DARK_BACKGROUND);
  fillRect(left, top, w + 10, h + 2);
  setColor(LIGHT_TEXT);
  drawText(caption, left + 5, top + 1);
  setWhite();
}

namespace {

// The list's name, cut at its end with an ellipsis until the line fits `width`.
Text listNameLine(int width) {
  Text count = fromUtf8(" (" + std::to_string(wordListSize) + ")");
  Text name = wordListName.empty() ? fromUtf8("de l'éditeur") : fromUtf8(wordListName);
  Text prefix = fromUtf8(wordListName.empty() ? "liste " : "liste : ");
  Text line = prefix + name + count;
  while (textWidth(line) > width && !name.empty()) {
    name.pop_back();
    line = prefix + name + U"…" + count;
  }
  return line;
}

}  // namespace

// What a series will draw from: the loaded list's file name and item count, on a
// dark box (it may lie on the frame), faded while the list is not in use.
void drawListName() {
  if (!wordListLoaded) return;
  const Rect& r = area(AREA_LIST_NAME);
  setFont(assets.interfaceFont16);
  Text line = listNameLine(r.w - 10);
  int w = textWidth(line) + 10, x = r.x + (r.w - w) / 2;
  setAlpha(sourceTraitsOf(settings.itemSource).listWords ? 1.0f : 0.6f);
  setColor(DARK_BACKGROUND);
  fillRect(x, r.y, w, r.h);
  setColor(LIGHT_TEXT);
  drawText(line, x + 5, r.y + (r.h - textHeight(line)) / 2);
  setAlpha(1.0f);
  setWhite();
}

void drawOptionsPanel() {
  // The projection view hides the column; the keys still change the options.
  if (screenMode.projection) return;
  setWhite();
  drawImage(assets.leftColumnImage, 0, 0);
  setFont(assets.interfaceFont16);
  drawTimeValue();
  drawItemCountValue();
  drawSyllableCountValue();
  rebuildSelection(settings.pseudoWords);
  drawGraphemeGrid();
  drawListName();
  if (panels.modePanelOpen) drawModePanel();
  else if (panels.sourcePanelOpen) drawSourcePanel();
  drawIconCaption();
}
