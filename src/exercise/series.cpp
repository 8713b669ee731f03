// The series: its loop over items, the next and previous commands, result lines,
// the transitions between items, the pause and the end of the series.
#include "exercise/series.h"

#include <algorithm>
#include <cstdio>

#include "exercise/itemchoice.h"
#include "exercise/points.h"
#include "exercise/presentation.h"
#include "exercise/results.h"
#include "exercise/series_state.h"
#include "screen/stage.h"
#include "analysis/pseudoword.h"
#include "screen/counters.h"
#include "frame/input.h"
#include "frame/layout.h"
#include "frame/panels.h"
#include "frame/preferences.h"
#include "frame/settings.h"
#include "modes/modes.h"
#include "platform/platform.h"
#include "screen/assets.h"
#include "screen/itemfont.h"
#include "screen/itemtext.h"
#include "screen/palette.h"
#include "learner/learner.h"

namespace {
Requests requestFlags;  // written here only; `requests` reads them
}  // namespace
const Requests& requests = requestFlags;

namespace {

int readingClockStops = 0;    // stops under way; 0 while the reading clock runs
int readingStoppedAt = 0;     // clock at which the outermost stop began

// "Défilé de mots" writes an item's line once the following item is on screen:
// until then a point still counts for it. The line that waits:
struct WaitingLine {
  bool waiting = false;  // an item has left the screen and its line is not written
  int number = 0;        // its item number
  Text item;             // the item as stored
  int milliseconds = 0;  // its time on screen, pauses left out
};
WaitingLine waitingLine;

constexpr int TRANSITION_MS = 200;
constexpr int END_WAIT_MS = 1250;  // after the last item of "défilé de mots"

enum Arrow { NEXT_ARROW, PREVIOUS_ARROW };

Text& historyEntry(int number) {
  if (number >= (int)series.itemHistory.size()) series.itemHistory.resize(number + 1);
  return series.itemHistory[number];
}

void keepInHistory() {
  Text& entry = historyEntry(series.itemNumber);
  if (entry.empty()) entry = onScreen.currentItemText;
}

// The item as the screen leaves it (next) or as it comes back (previous).
void drawTransitionItem(Arrow arrow) {
  DisplayMode mode = settings.displayMode;
  if (traitsOf(mode).progressive) return;
  if (arrow == NEXT_ARROW) {
    if (mode == MODE_DEFILE && !series.navigationLocked) drawWholeItem();
    if (mode == MODE_FLASH && series.presenting) drawWholeItem();
    if (modeCutsItem(mode) && series.presenting) drawItemGhost();
    return;
  }
  if (!modeCutsItem(mode)) {
    drawWholeItem();
    return;
  }
  drawItemGhost();
  Text shown = textInCase(onScreen.currentItemText);
  int x, y;
  itemPosition(shown, x, y);
  setColor(PICTURE_TINT);
  PieceRow row = layPieceRow(mode, periodCount(mode));
  drawItemSpan(row.shown, row.shades, 0, row.starts.size() > 1 ? row.starts[1] : 0, x, y);
}

void drawPressedArrow(Arrow arrow) {
  const Rect& plate = area(arrow == NEXT_ARROW ? AREA_NEXT_LOOK : AREA_PREVIOUS_LOOK);
  int x = plate.x;
  if (preferences.decoratedMode) setColor(PRESSED_PLATE_DECORATED);
  else if (arrow == NEXT_ARROW) setColor(PRESSED_PLATE_PLAIN);
  else setColor(DARK_BACKGROUND);
  fillRect(x, plate.y, plate.w, plate.h);
  setColor(PICTURE_TINT);
  drawImage(arrow == NEXT_ARROW ? assets.nextArrowImage : assets.prevArrowImage, x + 1, plate.y + 1);
}

void drawTransitionFrame(Arrow arrow, bool pressed) {
  drawStage(1);
  drawTransitionItem(arrow);
  if (pressed) drawPressedArrow(arrow);
  if (settings.displayMode == MODE_DEFILE) drawPlayPauseButton();
  presentFrame(true);
}

// 200 ms between two items, with the arrow pressed in the first frame. No command
// is taken meanwhile.
void runTransition(Arrow arrow) {
  drawTransitionFrame(arrow, true);
  series.transitionStartTime = clockMs();
  while (clockMs() - series.transitionStartTime < TRANSITION_MS) drawTransitionFrame(arrow, false);
}

// What the series does once an item has been shown and left: keep it, and go on
// with the next one, or end.
bool finishItem() {
  keepInHistory();
  onScreen.currentItemText.clear();
  return series.itemNumber < settings.itemCount;
}

void showNewItem(const char* diagnosticLabel) {
  chooseNextItem();
  onScreen.itemStartTime = clockMs();
  resetItemShownTime();
  diagnostic(std::string(diagnosticLabel) + std::to_string(clockMs()));
  presentItem();
}

// The next item of the series loop itself (the first item, and every item of
// "défilé de mots" that follows by itself).
void seriesStep() {
  series.itemNumber++;
  showNewItem("kr ");
  int& pickCounter = settings.pseudoWords.pickCounter;
  pickCounter++;
  if (pickCounter == 50) pickCounter = 0;
  if (seriesInterrupted()) return;
  if (modeReaderSetsPace(settings.displayMode)) {
    requestFlags.start = false;
    waitForReader();
    if (seriesInterrupted()) return;
    drawStage(1);
    presentFrame(true);
  }
}

// The item a next command moved to: shown without a lead-in, then waited on.
void nextStep() {
  onScreen.currentItemText.clear();
  showNewItem("crcr ");
  if (seriesInterrupted()) return;
  if (modeReaderSetsPace(settings.displayMode)) {
    waitForReader();
    if (seriesInterrupted()) return;
    if (preferences.decoratedMode) {
      setColor(PICTURE_TINT);
      drawImage(assets.replayButtonImage, area(AREA_PAUSE).x, area(AREA_REPLAY_LOOK).y);
      presentFrame(true);
    }
  }
  flushMouse();
}

// The item a previous command went back to: its reading time starts again.
void previousStep() {
  onScreen.itemStartTime = clockMs();
  resetItemShownTime();
  presentItem();
  if (seriesInterrupted()) return;
  if (modeReaderSetsPace(settings.displayMode)) waitForReader();
  if (seriesInterrupted()) return;
  flushMouse();
}

}  // namespace

void stopReadingClock() {
  if (readingClockStops++ == 0) readingStoppedAt = clockMs();
}

void restartReadingClock() {
  if (readingClockStops == 0 || --readingClockStops > 0) return;
  int stopped = clockMs() - readingStoppedAt;
  onScreen.itemStartTime += stopped;
  series.seriesStartTime += stopped;
}

int readingClockNow() { return readingClockStops > 0 ? readingStoppedAt : clockMs(); }

bool seriesInterrupted() { return homeRequested || requests.itemChange != CHANGE_NONE; }

void requestStart() { requestFlags.start = true; }
void clearStartRequest() { requestFlags.start = false; }
void requestSkip() { requestFlags.skip = true; }
void clearSkipRequest() { requestFlags.skip = false; }
void clearAdvanceRequest() { requestFlags.advance = false; }
void clearNoLeadIn() { requestFlags.noLeadIn = false; }

ItemChange takeItemChange() {
  ItemChange change = requests.itemChange;
  requestFlags.itemChange = CHANGE_NONE;
  return change;
}

void requestItemChange(ItemChange change) {
  requestFlags.itemChange = change;
  requestFlags.advance = true;
}

std::string secondsText(int milliseconds) {
  if (milliseconds < 0) milliseconds = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%d,%03d", milliseconds / 1000, milliseconds % 1000);
  return text;
}

std::string resultLineText(int number, const Text& item, int milliseconds, bool unmarked) {
  return std::to_string(number) + " -  " + toUtf8(item) + " - " + secondsText(milliseconds) + " s" +
         (unmarked ? " X" : "");
}

bool readResultLine(const std::string& line, int& milliseconds, bool& unmarked) {
  std::string rest = line;
  unmarked = rest.size() >= 2 && rest.compare(rest.size() - 2, 2, " X") == 0;
  if (unmarked) rest.resize(rest.size() - 2);
  size_t field = rest.rfind(" - ");
  if (field == std::string::npos) return false;
  int seconds = 0, thousandths = 0;
  if (std::sscanf(rest.c_str() + field + 3, "%d,%3d s", &seconds, &thousandths) != 2) return false;
  milliseconds = seconds * 1000 + thousandths;
  return true;
}

void storeResultLine(int number, const Text& item, int milliseconds, bool unmarked, int shownMs) {
  // The table grows with the item numbers, whatever the options column did to itemCount.
  if (number >= (int)seriesLines.itemResults.size()) seriesLines.itemResults.resize(number + 1);
  int oldMs = 0;
  bool oldUnmarked = true;
  // A line written again (after going back) replaces the old one in the totals too.
  if (readResultLine(seriesLines.itemResults[number], oldMs, oldUnmarked)) {
    seriesLines.totalReadingTime -= oldMs;
    if (!oldUnmarked) seriesLines.correctCount--;
  }
  if (milliseconds < 0) milliseconds = 0;
  seriesLines.itemResults[number] = resultLineText(number, item, milliseconds, unmarked);
  if (number > seriesLines.recordedCount) seriesLines.recordedCount = number;
  seriesLines.totalReadingTime += milliseconds;
  if (!unmarked) seriesLines.correctCount++;
  learnerWriteItem(number, toUtf8(item), milliseconds, !unmarked, shownMs);
}

// The line that waits, with the mark of the points given until now.
static void writeWaitingLine() {
  if (!waitingLine.waiting) return;
  waitingLine.waiting = false;
  // Normally the item has left the screen by now; one still there counts to the last present.
  storeResultLine(waitingLine.number, waitingLine.item, waitingLine.milliseconds, series.score == seriesLines.scoreAtLastRecord,
                  itemShownMs(presentedAtMs()));
  seriesLines.scoreAtLastRecord = series.score;
}

void scrolledItemShown() {
  writeWaitingLine();
  resetItemShownTime();
  onScreen.itemStartTime = clockMs();
}

void scrolledItemLeft() {
  // Left during its lead-in, the item was never on screen; the line before it is due.
  bool shown = !series.itemPending;
  writeWaitingLine();
  waitingLine = {true, series.itemNumber, onScreen.currentItemText, shown ? readingClockNow() - onScreen.itemStartTime : 0};
}

int recordResultLine(bool neverMarked) {
  int now = readingClockNow();
  int t = now - onScreen.itemStartTime;
  bool unmarked = !neverMarked && series.score == seriesLines.scoreAtLastRecord;
  int shown = itemShownMs(now);
  storeResultLine(series.itemNumber, onScreen.currentItemText, t, unmarked, shown < 0 ? -1 : std::max(shown, 0));
  return t;
}

void writeResultLine() {
  int t = recordResultLine(false);
  seriesLines.scoreAtLastRecord = series.score;
  diagnostic("3");
  diagnostic("tempsquiqzqr " + std::to_string(t));
  diagnostic(secondsText(t));
  diagnostic("totalitemchrono" + std::to_string(seriesLines.recordedCount));
  diagnostic("numitem" + std::to_string(series.itemNumber));
  diagnostic(" ");
}

void runSeries() {
  readingClockStops = 0;  // a stop that Escape cut short ends with its series
  waitingLine.waiting = false;
  series.seriesStartTime = clockMs();
  // Every line of the last series goes: a line left there would be taken for one
  // this series replaces. The table keeps its length (the options column may have
  // grown it) and holds at least the item count's lines.
  size_t lineCount = std::max(seriesLines.itemResults.size(), (size_t)std::max(settings.itemCount + 3, 0));
  seriesLines = {};
  seriesLines.itemResults.resize(lineCount);
  requestFlags.itemChange = CHANGE_NONE;
  bool more = true;
  while (true) {
    if (homeRequested) return;
    ItemChange change = takeItemChange();
    if (change == CHANGE_END || (change == CHANGE_NONE && !more)) {
      endSeries();
      return;
    }
    if (change == CHANGE_NEXT) nextStep();
    else if (change == CHANGE_PREVIOUS) previousStep();
    else seriesStep();
    if (seriesInterrupted()) continue;
    more = finishItem();
  }
}

// Key A: the item being left counts as read unless a Delete took its point back.
// Given before the item's line is written, so the line carries it.
static void giveAutomaticPoint() {
  if (!settings.autoScore || series.score >= series.itemNumber) return;
  requestFlags.automaticPoint = true;
  awardPoint(true);
  requestFlags.automaticPoint = false;
}

void nextItem() {
  series.replayState = REPLAY_NONE;
  giveAutomaticPoint();
  if (seriesInterrupted()) return;
  if (settings.displayMode == MODE_DEFILE) scrolledItemLeft();
  else writeResultLine();
  if (series.seriesFinished) return;
  flushKeys();
  flushMouse();
  requestFlags.noLeadIn = true;
  setBlendAlpha();
  runTransition(NEXT_ARROW);
  keepInHistory();
  series.navigationLocked = false;
  if (series.itemNumber >= settings.itemCount) {
    requestItemChange(CHANGE_END);
    return;
  }
  series.itemNumber++;
  drawCornerBox();
  requestItemChange(CHANGE_NEXT);
}

void previousItem() {
  series.replayState = REPLAY_NONE;
  flushKeys();
  flushMouse();
  setBlendAlpha();
  series.presenting = true;
  requestFlags.noLeadIn = true;
  keepInHistory();
  if (series.itemNumber > 1) series.itemNumber--;
  onScreen.currentItemText = historyEntry(series.itemNumber);
  cutItemForMode(settings.displayMode, false);
  runTransition(PREVIOUS_ARROW);
  requestItemChange(CHANGE_PREVIOUS);
}

void endSeries() {
  panels.fontPanelOpen = 0;
  series.seriesFinished = true;
  series.navigationLocked = true;
  int start = clockMs();
  stopReadingClock();
  if (settings.displayMode == MODE_DEFILE) {
    drawStage(1);
    presentFrame(true);
    while (clockMs() - start < END_WAIT_MS) {
      handleFrameInput();
      if (homeRequested) return;
      drawStage(1);
      presentFrame(true);
    }
  }
  writeWaitingLine();  // the last item of "défilé de mots", with the points of the wait
  restartReadingClock();
  learnerFinishSeries();
  if (preferences.decoratedMode) showResults();
  series.navigationLocked = false;
  // The home screen's item counter reads 0; the score stays there until the next series.
  series.itemNumber = 0;
  requestFlags.start = false;
}

// The play look of the central button and the word "pause" under it, so that a
// paused program does not look frozen.
static void drawPauseSign() {
  drawPlayPauseButton();
  setFont(assets.interfaceFont22);
  setColor(PICTURE_TINT);
  const char* word = "pause";
  const Rect& sign = area(AREA_PAUSE_SIGN);
  drawText(word, sign.x + sign.w / 2 - textWidth(word) / 2, sign.y);
}

static void drawPauseScreen() {
  drawStage(1);
  if (!series.itemPending) {
    int x, y;
    itemPosition(onScreen.currentItemText, x, y);
    setColor(PICTURE_TINT);
    const Text& item = onScreen.currentItemText;
    drawItemSpan(item, syllableShades(item), 0, item.size(), x, y);
  }
  drawPauseSign();
}

void pauseLoop() {
  setBlendAlpha();
  if (!series.paused) return;
  stopReadingClock();
  // Outside "défilé de mots" the screen stays as the pause found it, with the sign over it.
  if (settings.displayMode != MODE_DEFILE) drawPauseSign();
  while (series.paused) {
    if (settings.displayMode == MODE_DEFILE) drawPauseScreen();
    presentFrame(true);
    handleFrameInput();
    if (seriesInterrupted()) break;
  }
  restartReadingClock();
}
