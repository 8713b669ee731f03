// handleFrameInput: the keys and clicks of one pass, applied in a fixed order.
#include "frame/input.h"

#include <cstdint>

#include "analysis/pseudoword.h"
#include "exercise/points.h"
#include "exercise/series_state.h"
#include "frame/aids.h"
#include "frame/layout.h"
#include "frame/options_panel.h"
#include "frame/options_clicks.h"
#include "frame/panels.h"
#include "frame/preferences.h"
#include "frame/replay.h"
#include "frame/screenmode.h"
#include "frame/settings.h"
#include "frame/startup.h"
#include "learner/plate.h"
#include "learner/practice.h"
#include "lists/wordlist_dialog.h"
#include "lists/editor_window.h"
#include "lists/report_window.h"
#include "modes/modes.h"
#include "lists/wordlist.h"
#include "platform/platform.h"
#include "screen/cycles.h"
#include "screen/highlight.h"
#include "screen/assets.h"
#include "screen/palette.h"
#include "exercise/series.h"

bool homeRequested = false;
long frameInputStackDepth = 0;

namespace {

constexpr int KEY_A = 'A', KEY_C = 'C', KEY_I = 'I', KEY_L = 'L', KEY_N = 'N', KEY_O = 'O', KEY_P = 'P', KEY_S = 'S';

// The first call stores the address of a local as the baseline. Every call then stores the
// baseline minus the current local's address, so the first call reads 0 and later calls show how
// far their frame lies from that first one.
void measureStackDepth() {
  static uintptr_t firstCall = 0;
  char here;
  uintptr_t address = reinterpret_cast<uintptr_t>(&here);
  if (firstCall == 0) firstCall = address;
  frameInputStackDepth = (long)(firstCall - address);
}

// A toggles automatic scoring with no modifier. Each of the three toggles plays the same sound.
void toggleKeys() {
  if (keyHit(KEY_A)) {
    settings.autoScore = !settings.autoScore;
    playSound(assets.autoScoreSound);
  }
  // The hit is read first, so a C or I without Ctrl is consumed and does nothing.
  if (keyHit(KEY_C) && keyDown(KEY_LCTRL)) {
    settings.countersHidden = !settings.countersHidden;
    playSound(assets.autoScoreSound);
  }
  if (keyHit(KEY_I) && keyDown(KEY_LCTRL)) {
    settings.mirrorDisplay = !settings.mirrorDisplay;
    playSound(assets.autoScoreSound);
  }
}

// Steps of 4 within 12..80: 76 becomes 80, and 80 stays 80. Plus and minus hit in the same pass
// cancel out.
void wordSizeKeys() {
  if (keyHit(KEY_KP_PLUS) && settings.wordFontSize + 4 <= 80) settings.wordFontSize += 4;
  if (keyHit(KEY_KP_MINUS) && settings.wordFontSize - 4 >= 12) settings.wordFontSize -= 4;
}

// Escape abandons whatever runs; the home request unwinds every loop.
void abandonToHome() {
  // The sound is stopped before the state is wiped, so no item's sound plays on into the home
  // screen.
  if (channelPlaying(soundChannel)) stopChannel(soundChannel);
  // Nothing of the abandoned run stays: the home screen's counters read 0 and 0,
  // no item is left, and the lines written stay for the report.
  series = {};
  onScreen.currentItemText.clear();
  clearStartRequest();
  clearSkipRequest();
  animationFigures.introWalkerX = 0;
  animationFigures.resultsWalkerX = 0;
  setColor(PICTURE_TINT);
  setBlendAlpha();
  homeRequested = true;
}

// Both inputs are read, so that neither stays pending for a later pass.
bool eitherHit(int a, int b) {
  // Two separate statements, because `keyHit(a) || keyHit(b)` would skip reading b whenever a was
  // hit.
  bool first = keyHit(a) > 0;
  bool second = keyHit(b) > 0;
  return first || second;
}

// Space and right click are both read before a single givePoint, so hitting both in one pass gives
// one point. After each action homeRequested is checked, since that action may have ended with an
// Escape; the keys after it are then left unread.
void seriesKeys() {
  bool space = keyHit(KEY_SPACE) > 0;
  bool rightClick = mouseHit(MOUSE_RIGHT) > 0;
  if (space || rightClick) givePoint();
  if (homeRequested) return;
  if (!series.navigationLocked) {
    if (eitherHit(KEY_BACKSPACE, KEY_LEFT)) previousItem();
    if (homeRequested) return;
    // Enter, right arrow and N are all read, and together they move on by one item only.
    bool enter = keyHit(KEY_ENTER) > 0;
    bool next = eitherHit(KEY_RIGHT, KEY_N);
    if (enter || next) nextItem();
    if (homeRequested) return;
    if (keyHit(KEY_O)) pointAndNext();
    if (homeRequested) return;
  }
  // Delete takes a point back even while navigation is locked.
  if (keyHit(KEY_DELETE)) takePoint();
}

void syllableKeys() {
  // Every digit is read; the highest one hit wins.
  for (int n = 1; n <= 8; n++) {
    if (eitherHit('0' + n, KEY_KP1 - 1 + n)) {
      settings.pseudoWords.shape.syllableCount = n;
      drawSyllableCountValue();
    }
  }
}

void timeKeys() {
  // Down and up in the same pass are both applied, down first.
  if (keyHit(KEY_DOWN)) settings.itemTimeSeconds = itemTimeAfterStep(settings.itemTimeSeconds, STEP_DOWN);
  if (keyHit(KEY_UP)) settings.itemTimeSeconds = itemTimeAfterStep(settings.itemTimeSeconds, STEP_UP);
}

void closePopUpPanels() {
  panels.modePanelOpen = 0;
  panels.sourcePanelOpen = 0;
}

// A click outside the panel's columns closes both pop-up panels and drops pending clicks. A mode
// row sets the mode and closes the panel. The score and chrono rows leave it open and never let
// both counters show: from score shown, a chrono click gives chrono shown with the score hidden,
// and a score click then gives the score with the chrono off.
void modePanelClick() {
  if (!containsX(area(AREA_MODE_PANEL), panels.clickX)) {
    closePopUpPanels();
    flushMouse();
    return;
  }
  // Rows of 30 px from the top: modes 1 to 7, then mode 0.
  for (int row = 0; row < displayModeCount; row++) {
    if (containsY(area(Area(AREA_MODE_1 + row)), panels.clickY)) {
      settings.displayMode = modeOfPanelRow(row);
      panels.modePanelOpen = 0;
      return;
    }
  }
  if (containsY(area(AREA_SHOW_SCORE), panels.clickY)) {
    if (settings.scoreHidden) {
      settings.scoreHidden = false;
      settings.chronoShown = false;
    } else {
      settings.scoreHidden = true;
    }
  } else if (containsY(area(AREA_SHOW_CHRONO), panels.clickY)) {
    if (settings.chronoShown) {
      settings.chronoShown = false;
    } else {
      settings.chronoShown = true;
      settings.scoreHidden = true;
    }
  } else {
    closePopUpPanels();
  }
}

// The list row is ticked only if a list is now loaded, and the logatomes tick is kept: from
// SOURCE_PSEUDO_WORDS with a list loaded, the source becomes SOURCE_BOTH.
void takeLoadedList() { setItemSource(withListWords(settings.itemSource, wordListLoaded)); }

// The source panel's rows span its width, so a click inside it finds its row by y.
void sourcePanelClick() {
  if (!contains(area(AREA_SOURCE_PANEL), panels.clickX, panels.clickY)) {
    // A series needs a source: with none ticked, pseudo-words come back.
    if (settings.itemSource == SOURCE_NONE) setItemSource(SOURCE_PSEUDO_WORDS);
    closePopUpPanels();
    flushMouse();
    return;
  }
  auto onRow = [](Area row) { return containsY(area(row), panels.clickY); };
  // Leaving a practice source for a usual row starts from that row alone.
  bool practising = sourceTraitsOf(settings.itemSource).practice;
  // From SOURCE_REVIEW, a click on the logatomes row first gives SOURCE_NONE. The toggle below
  // then reads no tick and gives SOURCE_PSEUDO_WORDS.
  if (practising && (onRow(AREA_SOURCE_LOGATOMES) || onRow(AREA_SOURCE_WORDS))) setItemSource(SOURCE_NONE);
  ItemSource source = settings.itemSource;
  if (onRow(AREA_SOURCE_REVIEW)) {
    practiceChoose(SOURCE_REVIEW);
  } else if (onRow(AREA_SOURCE_ERRORS)) {
    practiceChoose(SOURCE_ERRORS);
  } else if (onRow(AREA_SOURCE_LOGATOMES)) {
    setItemSource(withPseudoWords(source, !pseudoWordsTicked(source)));
  } else if (onRow(AREA_SOURCE_WORDS)) {
    if (wordListLoaded) {
      setItemSource(withListWords(source, !listWordsTicked(source)));
    } else {
      // The list tick is cleared before loading. If no list ends up loaded, takeLoadedList leaves
      // it cleared.
      setItemSource(withListWords(source, false));
      loadWordList();
      takeLoadedList();
    }
  } else if (onRow(AREA_SOURCE_RANDOM)) {
    // Random order applies only to list words, so it flips only while a loaded list is ticked.
    if (wordListLoaded && listWordsTicked(source)) settings.randomOrder = !settings.randomOrder;
  } else if (onRow(AREA_SOURCE_LOAD)) {
    loadWordList();
    takeLoadedList();
  } else if (onRow(AREA_SOURCE_EDIT)) {
    if (wordListLoaded) editWordList(false);
  } else if (onRow(AREA_SOURCE_CREATE)) {
    editWordList(true);
  } else {
    closePopUpPanels();
  }
}

// The aids block is tried first, then the projection button, before the panel's own area. The
// button therefore works even where it lies outside that area, and a click outside both closes the
// panel. The size pair and the case triple are tested separately, so a click in both areas applies
// both changes, and the case button is the one shown pressed.
void fontPanelClick() {
  auto on = [](Area a) { return contains(area(a), panels.clickX, panels.clickY); };
  if (aidsPanelClick(panels.clickX, panels.clickY)) return;
  if (on(AREA_PROJECTION_BUTTON)) {
    setProjectionView(!screenMode.projection);
    panels.fontPanelPressed = FONT_PROJECTION;
    return;
  }
  if (!on(AREA_FONT_PANEL)) {
    panels.fontPanelOpen = 0;
    return;
  }
  if (on(AREA_FONT_SMALLER)) {
    panels.fontPanelPressed = FONT_SMALLER;
    if (settings.wordFontSize - 4 >= 12) settings.wordFontSize -= 4;
  } else if (on(AREA_FONT_LARGER)) {
    panels.fontPanelPressed = FONT_LARGER;
    if (settings.wordFontSize + 4 <= 80) settings.wordFontSize += 4;
  }
  if (on(AREA_CASE_UPPER)) {
    settings.letterCase = CASE_UPPER;
    panels.fontPanelPressed = FONT_UPPER;
  } else if (on(AREA_CASE_AS_WRITTEN)) {
    settings.letterCase = CASE_AS_WRITTEN;
    panels.fontPanelPressed = FONT_AS_WRITTEN;
  } else if (on(AREA_CASE_LOWER)) {
    settings.letterCase = CASE_LOWER;
    panels.fontPanelPressed = FONT_LOWER;
  }
}

// The band of the central button and of the arrows.
bool inButtonBand(int y) { return containsY(area(AREA_REPLAY), y); }

bool onArrowButton() {
  return contains(area(AREA_PREVIOUS), panels.clickX, panels.clickY) || contains(area(AREA_NEXT), panels.clickX, panels.clickY);
}

// In MODE_DEFILE the central button pauses and resumes. Clicks and keys are dropped first, so they
// do not act inside the pause loop. Afterwards clickY is read again from the pointer, so the rest
// of this pass tests where the pointer is now. In every other mode the button replays the item.
void centralButtonClick() {
  if (settings.displayMode == MODE_DEFILE) {
    if (!containsX(area(AREA_PAUSE), panels.clickX)) return;
    clearStartRequest();
    flushMouse();
    flushKeys();
    if (series.paused) {
      series.paused = false;
    } else {
      series.paused = true;
      pauseLoop();
    }
    panels.clickY = mouseY();
  } else if (containsX(area(AREA_REPLAY), panels.clickX)) {
    replayItem();
  }
}

void arrowButtonClick() {
  // Previous acts only past the first item. Both arrows drop pending start and advance requests,
  // so only one move happens.
  if (containsX(area(AREA_PREVIOUS), panels.clickX) && series.itemNumber > 1) {
    clearStartRequest();
    clearAdvanceRequest();
    previousItem();
  } else if (containsX(area(AREA_NEXT), panels.clickX)) {
    clearStartRequest();
    clearAdvanceRequest();
    nextItem();
  }
}

// The click position is taken again from the pointer while the left button is held, even when no
// item is shown. A drag starts only on the board and only when an item is on screen.
void highlightDragStart() {
  if (!mouseDown(MOUSE_LEFT)) return;
  panels.clickX = mouseX();
  panels.clickY = mouseY();
  if (onScreen.currentItemText.empty()) return;
  if (contains(area(AREA_BOARD), panels.clickX, panels.clickY)) {
    clearStartRequest();
    highlightDrag();
  }
}

void seriesButtons() {
  // The knob flips between 0 and 1 only.
  if (contains(area(AREA_KNOB), panels.clickX, panels.clickY)) settings.knobSwitch = settings.knobSwitch ? 0 : 1;
  if (contains(area(AREA_FONT_BUTTON), panels.clickX, panels.clickY))
    panels.fontPanelPressed = FONT_UNFOLD;  // the font panel shows it pressed, then unfolds
  if (inButtonBand(panels.clickY)) centralButtonClick();
  if (homeRequested) return;
  if (!series.navigationLocked && inButtonBand(panels.clickY)) arrowButtonClick();
  if (homeRequested) return;
  highlightDragStart();
}

// A click on the column's edge, or on the grid's top row of pixels inside the column, does nothing
// here. The learner plate and the progress button respond only between series. Any other click
// right of the column requests a start, and during an animation it requests a skip unless it is on
// an arrow. During a series the series buttons are then tested as well, wherever the click fell.
void noPanelClick() {
  // The column's right edge itself belongs to neither side.
  int columnEdge = area(AREA_LEFT_COLUMN).w, gridTop = area(AREA_GRID).y;
  if (panels.clickX < columnEdge) {
    if (panels.clickY > gridTop) handleGridClick();
    else if (panels.clickY < gridTop) handleUpperPanelClick();
  } else if (!series.seriesActive && contains(area(AREA_LEARNER_PLATE), panels.clickX, panels.clickY)) {
    openLearnersWindow();
  } else if (!series.seriesActive && contains(area(AREA_PROGRESS_BUTTON), panels.clickX, panels.clickY)) {
    openProgressWindow();
  } else if (panels.clickX > columnEdge) {
    requestStart();
    if (series.animationRunning) {
      if (onArrowButton()) clearSkipRequest();  // the arrows move on instead
      else requestSkip();
    }
  }
  if (series.seriesActive) seriesButtons();
}

// Only one open panel takes the click, in the order mode, source, font. With none open, the click
// goes to the screen.
void leftClick() {
  if (!mouseHit(MOUSE_LEFT)) return;
  playSound(assets.clickSound);
  panels.clickX = mouseX();
  panels.clickY = mouseY();
  if (panels.modePanelOpen) modePanelClick();
  else if (panels.sourcePanelOpen) sourcePanelClick();
  else if (panels.fontPanelOpen) fontPanelClick();
  else noPanelClick();
}

}  // namespace

// Input is handled in this order: the stack depth, the window close (which exits at once), the
// screen-mode keys, and the hover state. Then come the toggles and sizes, which still apply in a
// pass that ends with Escape. After that come the other keys, the series keys, the digits and P,
// the time and the click. P flips paused and runs pauseLoop in both directions.
void handleFrameInput() {
  measureStackDepth();
  if (closeRequested()) platformExit(0);
  // An Escape that left full screen does nothing more.
  if (screenModeKeys()) return;
  // Hover is worked out from the pointer on every pass, whether or not a click happened.
  panels.fontPanelHover = contains(area(AREA_FONT_HOVER), mouseX(), mouseY());
  toggleKeys();
  wordSizeKeys();
  if (keyHit(KEY_ESCAPE)) {
    abandonToHome();
    return;
  }
  if (keyHit(KEY_S)) showReport();
  // L is read only between series, so during a series it is never consumed here. During a series
  // Enter is read in seriesKeys instead.
  if (!series.seriesActive && keyHit(KEY_L)) openLearnersWindow();
  if (!series.seriesActive && keyHit(KEY_ENTER)) requestStart();
  if (series.seriesActive) seriesKeys();
  if (homeRequested) return;
  syllableKeys();
  if (keyHit(KEY_P)) {
    series.paused = !series.paused;
    pauseLoop();
    if (homeRequested) return;
  }
  timeKeys();
  leftClick();
}
