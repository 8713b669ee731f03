// Drawing of the options column: value boxes, grid, toggles, bottom buttons, pop-up panels.
#include <string>

#include "analysis/graphemetables.h"
#include "analysis/pseudoword.h"
#include "frame/layout.h"
#include "frame/options.h"
#include "frame/panels.h"
#include "frame/preferences.h"
#include "frame/settings.h"
#include "lists/wordlist.h"
#include "platform/platform.h"
#include "screen/assets.h"

namespace {

const char* const modeShortNames[8] = {"défilé",    "lect. flash", "syllabes", "graphèmes",
                                       "lettres",   "syllabes 2",  "graph. 2", "lettres 2"};
// The mode panel lists "lecture flash" first and "défilé de mots" last.
const char* const modePanelRows[8] = {"lecture flash",        "syllabe par syllabe", "graph. par graph.",
                                      "lettre par lettre",    "progressif par syll.", "progressif graph.",
                                      "progressif lettres",   "défilé de mots"};

}  // namespace

const char* modeLabel(int mode) { return modePanelRows[mode >= 1 && mode <= 7 ? mode - 1 : 7]; }

namespace {

void setLightText() { setColor(240, 240, 240); }
// The captions of the light long buttons: a light caption there would be hard to read.
void setDarkText() { setColor(40, 20, 40); }
void setWhite() { setColor(255, 255, 255); }

// The dark box under a value, and the value centred in the column over it.
void drawValueBox(int rowY, const std::string& value) {
  setColor(10, 30, 25);
  fillRect((leftColumnWidth - 40) / 2, rowY + 22, 40, 18);
  setLightText();
  setFont(interfaceFont16);
  if (!value.empty()) drawText(value.c_str(), (leftColumnWidth - textWidth(value.c_str())) / 2, rowY + 22);
  setWhite();
}

// A long toggle button: the "on" look sits one pixel lower and to the right, pressed.
void drawToggle(const char* label, bool on, int x, int y) {
  int shift = on ? 1 : 0;
  setWhite();
  drawImage(on ? longButtonOnImage : longButtonOffImage, x + shift, y + shift);
  if (on) setLightText();
  else setDarkText();
  int w = imageWidth(longButtonOffImage), h = imageHeight(longButtonOffImage);
  drawText(label, x + shift + (w - textWidth(label)) / 2, y + shift + (h - textHeight(label)) / 2);
  setWhite();
}

const char* sourceShortName() {
  if (useWordList == 0) return "logatomes";
  return useLogatomes ? "loga+mots" : "mots";
}

void drawBottomButtons() {
  int n = bottomRowY, half = (leftColumnCenter - 92) / 2;
  int leftX = half + 16, rightX = leftColumnCenter + half - 4;
  setWhite();
  drawImage(longButtonOffImage, leftX, n - 2);
  drawImage(longButtonOffImage, rightX, n - 2);
  setDarkText();
  const char* mode = modeShortNames[displayMode >= 0 && displayMode < 8 ? displayMode : 0];
  int nudge = displayMode == 0 ? 13 : (displayMode <= 3 ? 14 : 16);
  drawText(mode, (leftColumnCenter - textWidth(mode)) / 2 + nudge, n);
  const char* source = sourceShortName();
  drawText(source, rightX + (imageWidth(longButtonOffImage) - textWidth(source)) / 2, n);
  setWhite();
}

// A text centred in the 170-px band of a pop-up panel that starts at x.
void drawInBand(const char* text, int x, int y) { drawText(text, x + (170 - textWidth(text)) / 2, y); }

void drawTick(bool ticked, int x, int y) {
  setWhite();
  drawImage(ticked ? radioOnImage : radioOffImage, x, y);
}

}  // namespace

void drawTimeValue() {
  std::string text = itemTimeText(itemTimeSeconds);
  if (text != "0,0") {
    drawValueBox(timeRowY, text);
    return;
  }
  // Below a twentieth of a second nothing could be read: the time is unlimited.
  itemTimeSeconds = 0.0f;
  drawValueBox(timeRowY, "");
  drawImage(infiniteImage, leftColumnCenter - 7, timeRowY + 27);
}

void drawItemCountValue() { drawValueBox(itemsRowY, std::to_string(itemCount)); }

void drawSyllableCountValue() { drawValueBox(syllablesRowY, std::to_string(syllableCount)); }

void drawGraphemeGrid() {
  setBlendAlpha();
  setAlpha(1.0f);
  setFont(interfaceFont22);
  setWhite();
  for (int k = 0; k < consonantLabelCount + vowelLabelCount; k++) {
    int x = 16 + 45 * (k % gridColumns), y = gridTopY + 26 * (k / gridColumns);
    bool consonant = k < consonantLabelCount;
    int i = consonant ? k : k - consonantLabelCount;
    bool selected = consonant ? consonantSelected[i] != 0 : vowelSelected[i] != 0;
    // Selected cells sit one pixel lower and further right: they look pressed.
    if (selected) drawImage(consonant ? consonantButtonOn[i] : vowelButtonOn[i], x + 3, y + 1);
    else drawImage(consonant ? consonantButtonOff[i] : vowelButtonOff[i], x + 2, y);
  }
  setFont(interfaceFont16);
  int half = (leftColumnCenter - 92) / 2;
  int leftX = half + 15, rightX = leftColumnCenter + half - 5;
  int firstRowY = gridTopY + gridHeight + 1, secondRowY = togglesRowY - 2;
  drawToggle("syll. cplx r", complexSyllablesR, leftX, firstRowY);
  drawToggle("syll. cplx l", complexSyllablesL, rightX, firstRowY);
  drawToggle("ff, rr, ll, tt", doubledConsonants, leftX, secondRowY);
  drawToggle("syll. inv.", invertedSyllables, rightX, secondRowY);
  drawBottomButtons();
  // The exercise screens expect the item font and white.
  setFont(itemFontOfSize(48));
  setWhite();
}

void drawModePanel() {
  int b = (leftColumnCenter - 92) / 2, c = b + 18, n = bottomRowY;
  setWhite();
  setAlpha(0.8f);
  drawImage(modePlateImage, c, n - 336);
  for (int row = 0; row < 8; row++) drawImage(exportButtonImage, b + 29, n - 296 + 30 * row);
  setAlpha(1.0f);
  setFont(interfaceFont16);
  drawInBand("modes d'affichage", c, n - 326);
  for (int row = 0; row < 8; row++) drawInBand(modePanelRows[row], c, n - 292 + 30 * row);
  drawInBand("afficher score", b + 30, n - 50);
  drawInBand("chronomètre", b + 30, n - 20);
  drawTick(!scoreHidden, b + 34, n - 52);
  drawTick(chronoShown, b + 34, n - 22);
}

void drawSourcePanel() {
  int b = leftColumnCenter + (leftColumnCenter - 92) / 2, c = b - 89, n = bottomRowY;
  bool listInUse = wordListLoaded && useWordList == 1;
  setWhite();
  setAlpha(0.8f);
  drawImage(sourcePlateImage, c, n - 210);
  for (int y : {n - 80, n - 50, n - 20}) drawImage(exportButtonImage, b - 78, y);
  setAlpha(1.0f);
  setFont(interfaceFont16);
  drawInBand("items à afficher", c, n - 200);
  drawTick(useLogatomes != 0, b - 73, n - 170);
  drawTick(useWordList != 0, b - 73, n - 140);
  drawInBand("logatomes", b - 75, n - 166);
  drawInBand("liste de mots", b - 73, n - 136);
  drawInBand("charger liste mots", c, n - 76);
  drawInBand("créer liste mots", c, n - 16);
  // What needs a list in use is drawn faded without one.
  setAlpha(listInUse ? 1.0f : 0.6f);
  drawInBand("modifier liste mots", c, n - 46);
  drawTick(randomOrder, b - 68, n - 110);
  drawInBand("ordre aléatoire", b - 72, n - 106);
  setAlpha(1.0f);
}

// The caption of the corner icon under the mouse, in a small box beside the icons.
void drawIconCaption() {
  int x = mouseX(), y = mouseY();
  const CornerIcon* icon = overIcon(preferencesIcon, x, y) ? &preferencesIcon
                           : overIcon(uncheckAllIcon, x, y) ? &uncheckAllIcon : nullptr;
  if (!icon) return;
  setFont(interfaceFont16);
  int w = textWidth(icon->caption), h = textHeight(icon->caption);
  int left = uncheckAllIcon.right + 6, top = icon->top - 3;
  setColor(30, 20, 50);
  fillRect(left, top, w + 10, h + 2);
  setColor(240, 240, 240);
  drawText(icon->caption, left + 5, top + 1);
  setWhite();
}

void drawOptionsPanel() {
  setWhite();
  drawImage(leftColumnImage, 0, 0);
  setFont(interfaceFont16);
  drawTimeValue();
  drawItemCountValue();
  drawSyllableCountValue();
  rebuildSelection();
  drawGraphemeGrid();
  if (modePanelOpen) drawModePanel();
  else if (sourcePanelOpen) drawSourcePanel();
  drawIconCaption();
}
