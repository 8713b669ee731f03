// The series: its loop over items, the next and previous commands, result lines,
// the transitions between items, the pause and the end of the series.
#include "exercise/series.h"

#include <cstdio>

#include "exercise/itemchoice.h"
#include "exercise/presentation.h"
#include "exercise/results.h"
#include "exercise/series_state.h"
#include "exercise/stage.h"
#include "analysis/pseudoword.h"
#include "frame/header.h"
#include "frame/input.h"
#include "frame/layout.h"
#include "frame/panels.h"
#include "frame/preferences.h"
#include "frame/settings.h"
#include "platform/platform.h"
#include "screen/assets.h"
#include "screen/itemfont.h"

int itemChangeRequested = CHANGE_NONE;
int scoreAtLastRecord = 0;
int itemStartTime = 0;
int automaticPoint = 0;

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

void requestChange(int change) {
  itemChangeRequested = change;
  advanceRequested = 1;  // ends the wait this command came from
}

Text& historyEntry(int number) {
  if (number >= (int)itemHistory.size()) itemHistory.resize(number + 1);
  return itemHistory[number];
}

void keepInHistory() {
  Text& entry = historyEntry(itemNumber);
  if (entry.empty()) entry = currentItemText;
}

// The item as the screen leaves it (next) or as it comes back (previous).
void drawTransitionItem(Arrow arrow) {
  int mode = displayMode;
  if (mode >= 5) return;
  if (arrow == NEXT_ARROW) {
    if (mode == 0 && navigationLocked == 0) drawWholeItem();
    if (mode == 1 && presenting == 1) drawWholeItem();
    if (mode >= 2 && presenting == 1) drawItemGhost();
    return;
  }
  if (mode <= 1) {
    drawWholeItem();
    return;
  }
  drawItemGhost();
  Text shown = textInCase(currentItemText);
  int x, y;
  itemPosition(shown, x, y);
  setColor(255, 255, 255);
  drawText(textInCase(pieceOf(mode, 0)), x, y);
}

void drawPressedArrow(Arrow arrow) {
  int h2 = windowHeight / 2;
  int x = arrow == NEXT_ARROW ? (windowWidth - 78) / 2 + leftColumnCenter + 80
                              : (windowWidth - 77) / 2 + leftColumnCenter - 41;
  if (decoratedMode) setColor(53, 35, 88);
  else if (arrow == NEXT_ARROW) setColor(30, 20, 59);
  else setColor(30, 20, 50);
  fillRect(x, h2 + 77, 40, 27);
  setColor(255, 255, 255);
  drawImage(arrow == NEXT_ARROW ? nextArrowImage : prevArrowImage, x + 1, h2 + 78);
}

void drawTransitionFrame(Arrow arrow, bool pressed) {
  drawStage(1);
  drawTransitionItem(arrow);
  if (pressed) drawPressedArrow(arrow);
  if (displayMode == 0) drawPlayPauseButton();
  presentFrame(true);
}

// 200 ms between two items, with the arrow pressed in the first frame. No command
// is taken meanwhile.
void runTransition(Arrow arrow) {
  drawTransitionFrame(arrow, true);
  transitionStartTime = clockMs();
  while (clockMs() - transitionStartTime < TRANSITION_MS) drawTransitionFrame(arrow, false);
}

// What the series does once an item has been shown and left: keep it, and go on
// with the next one, or end.
bool finishItem() {
  keepInHistory();
  currentItemText.clear();
  return itemNumber < itemCount;
}

void showNewItem(const char* diagnosticLabel) {
  chooseNextItem();
  itemStartTime = clockMs();
  diagnostic(std::string(diagnosticLabel) + std::to_string(clockMs()));
  presentItem();
}

// The next item of the series loop itself (the first item, and every item of
// "défilé de mots" that follows by itself).
void seriesStep() {
  itemNumber++;
  showNewItem("kr ");
  pickCounter++;
  if (pickCounter == 50) pickCounter = 0;
  if (seriesInterrupted()) return;
  if (displayMode > 0) {
    startRequested = 0;
    waitForReader();
    if (seriesInterrupted()) return;
    drawStage(1);
    presentFrame(true);
  }
}

// The item a next command moved to: shown without a lead-in, then waited on.
void nextStep() {
  currentItemText.clear();
  showNewItem("crcr ");
  if (seriesInterrupted()) return;
  if (displayMode > 0) {
    waitForReader();
    if (seriesInterrupted()) return;
    if (decoratedMode) {
      setColor(255, 255, 255);
      drawImage(replayButtonImage, (windowWidth - 77) / 2 + leftColumnCenter, windowHeight / 2 + 73);
      presentFrame(true);
    }
  }
  flushMouse();
}

// The item a previous command went back to: its reading time starts again.
void previousStep() {
  itemStartTime = clockMs();
  presentItem();
  if (seriesInterrupted()) return;
  if (displayMode > 0) waitForReader();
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
  itemStartTime += stopped;
  seriesStartTime += stopped;
}

int readingClockNow() { return readingClockStops > 0 ? readingStoppedAt : clockMs(); }

bool seriesInterrupted() { return homeRequested || itemChangeRequested != CHANGE_NONE; }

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

void storeResultLine(int number, const Text& item, int milliseconds, bool unmarked) {
  // The table grows with the item numbers, whatever the options column did to itemCount.
  if (number >= (int)itemResults.size()) itemResults.resize(number + 1);
  int oldMs = 0;
  bool oldUnmarked = true;
  // A line written again (after going back) replaces the old one in the totals too.
  if (readResultLine(itemResults[number], oldMs, oldUnmarked)) {
    totalReadingTime -= oldMs;
    if (!oldUnmarked) correctCount--;
  }
  if (milliseconds < 0) milliseconds = 0;
  itemResults[number] = resultLineText(number, item, milliseconds, unmarked);
  if (number > recordedCount) recordedCount = number;
  totalReadingTime += milliseconds;
  if (!unmarked) correctCount++;
}

// The line that waits, with the mark of the points given until now.
static void writeWaitingLine() {
  if (!waitingLine.waiting) return;
  waitingLine.waiting = false;
  storeResultLine(waitingLine.number, waitingLine.item, waitingLine.milliseconds, score == scoreAtLastRecord);
  scoreAtLastRecord = score;
}

void scrolledItemShown() {
  writeWaitingLine();
  itemStartTime = clockMs();
}

void scrolledItemLeft() {
  // Left during its lead-in, the item was never on screen; the line before it is due.
  bool shown = itemPending == 0;
  writeWaitingLine();
  waitingLine = {true, itemNumber, currentItemText, shown ? readingClockNow() - itemStartTime : 0};
}

void writeResultLine() {
  int t = readingClockNow() - itemStartTime;
  bool unmarked = score == scoreAtLastRecord;
  storeResultLine(itemNumber, currentItemText, t, unmarked);
  scoreAtLastRecord = score;
  diagnostic("3");
  diagnostic("tempsquiqzqr " + std::to_string(t));
  diagnostic(secondsText(t));
  diagnostic("totalitemchrono" + std::to_string(recordedCount));
  diagnostic("numitem" + std::to_string(itemNumber));
  diagnostic(" ");
}

void runSeries() {
  readingClockStops = 0;  // a stop that Escape cut short ends with its series
  waitingLine.waiting = false;
  seriesStartTime = clockMs();
  if ((int)itemResults.size() < itemCount + 3) itemResults.resize(itemCount + 3);
  // Every line of the last series goes: a line left there would be taken for one
  // this series replaces.
  for (std::string& line : itemResults) line.clear();
  totalReadingTime = 0;
  correctCount = 0;
  recordedCount = 0;
  scoreAtLastRecord = 0;
  itemChangeRequested = CHANGE_NONE;
  bool more = true;
  while (true) {
    if (homeRequested) return;
    int change = itemChangeRequested;
    itemChangeRequested = CHANGE_NONE;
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
  if (!autoScore || score >= itemNumber) return;
  automaticPoint = 1;
  awardPoint(true);
  automaticPoint = 0;
}

void nextItem() {
  replayState = 0;
  giveAutomaticPoint();
  if (seriesInterrupted()) return;
  if (displayMode == 0) scrolledItemLeft();
  else writeResultLine();
  if (seriesFinished == 1) return;
  flushKeys();
  flushMouse();
  skipLeadIn = 1;
  setBlendAlpha();
  runTransition(NEXT_ARROW);
  keepInHistory();
  navigationLocked = 0;
  if (itemNumber >= itemCount) {
    requestChange(CHANGE_END);
    return;
  }
  itemNumber++;
  drawCornerBox();
  requestChange(CHANGE_NEXT);
}

void previousItem() {
  replayState = 0;
  flushKeys();
  flushMouse();
  setBlendAlpha();
  presenting = 1;
  skipLeadIn = 1;
  keepInHistory();
  if (itemNumber > 1) itemNumber--;
  currentItemText = historyEntry(itemNumber);
  cutItemForMode(displayMode, false);
  runTransition(PREVIOUS_ARROW);
  requestChange(CHANGE_PREVIOUS);
}

void endSeries() {
  fontPanelOpen = 0;
  seriesFinished = 1;
  navigationLocked = 1;
  int start = clockMs();
  stopReadingClock();
  if (displayMode == 0) {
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
  if (decoratedMode) showResults();
  navigationLocked = 0;
  itemNumber = 0;
  startRequested = 0;
  seriesFinished = 0;
}

// The play look of the central button and the word "pause" under it, so that a
// paused program does not look frozen.
static void drawPauseSign() {
  drawPlayPauseButton();
  setFont(interfaceFont22);
  setColor(255, 255, 255);
  const char* word = "pause";
  drawText(word, windowWidth / 2 + leftColumnCenter - textWidth(word) / 2, windowHeight / 2 + 130);
}

static void drawPauseScreen() {
  drawStage(1);
  if (itemPending != 1) {
    int x, y;
    itemPosition(currentItemText, x, y);
    setColor(255, 255, 255);
    drawText(currentItemText, x, y);
  }
  drawPauseSign();
}

void pauseLoop() {
  setBlendAlpha();
  if (paused == 0) return;
  stopReadingClock();
  // Outside "défilé de mots" the screen stays as the pause found it, with the sign over it.
  if (displayMode != 0) drawPauseSign();
  while (paused == 1) {
    if (displayMode == 0) drawPauseScreen();
    presentFrame(true);
    handleFrameInput();
    if (seriesInterrupted()) break;
  }
  restartReadingClock();
}
