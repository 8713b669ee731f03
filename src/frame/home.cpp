// The home screen loop in its two looks, and the start of a series.
#include "frame/home.h"
#include "exercise/itemchoice.h"

#include <climits>
#include <string>

#include "analysis/pseudoword.h"
#include "analysis/random.h"
#include "exercise/points.h"
#include "exercise/series_state.h"
#include "exercise/timinglog.h"
#include "screen/counters.h"
#include "frame/input.h"
#include "frame/layout.h"
#include "frame/options_panel.h"
#include "frame/pacing.h"
#include "frame/preferences.h"
#include "frame/screenmode.h"
#include "frame/settings.h"
#include "learner/plate.h"
#include "learner/school.h"
#include "learner/practice.h"
#include "lists/report_window.h"
#include "lists/wordlist.h"
#include "platform/platform.h"
#include "screen/cycles.h"
#include "exercise/intro.h"
#include "screen/highlight.h"
#include "screen/assets.h"
#include "screen/palette.h"
#include "screen/scene.h"
#include "exercise/series.h"
#include "learner/learner.h"

int backgroundDirection = 0;
int backgroundScroll = 0;
int backgroundPassCount = 0;
int homePassCount = 0;
namespace {
bool firstHomeFrameLogged = false;  // the start-up's end goes to the timing log once
}  // namespace
int homeFramesDrawn = 0;
int seriesStartCount = 0;

namespace {

constexpr int SCROLL_STEPS = 538;
const char* const TITLE = "Pimaflo";
const char* const CREDIT = "par l'équipe Pimaflo";
const char* const START_HINT = "Entrée ou clic pour commencer";

// Signs of the x and y scroll for each direction.
const int scrollSigns[8][2] = {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};

int homeEnteredAt = 0;

void clipToRightArea() { setClip(geometry.leftColumnWidth, 0, preferences.windowWidth - geometry.leftColumnWidth, preferences.windowHeight); }

void drawOptionsColumn() {
  setColor(PICTURE_TINT);
  setClip(0, 0, geometry.leftColumnWidth, preferences.windowHeight);
  drawOptionsPanel();
  resetClip();
}

void drawPlainTitle() {
  setFont(assets.interfaceFont22);
  int w = textWidth(TITLE), h = textHeight(TITLE);
  setColor(TITLE_BAND);
  setAlpha(0.1f);
  int bandX = settings.mirrorDisplay ? preferences.windowWidth - 50 : geometry.leftColumnWidth + 200;
  int bandWidth = preferences.windowWidth - geometry.leftColumnWidth - 240;
  fillRect(bandX, (preferences.windowHeight - h) / 2 + 4, bandWidth, h - 8);
  setColor(LIGHT_TEXT);
  setAlpha(1.0f);
  // Centred on its band, whatever the width of the options column.
  int centredX = geometry.leftColumnWidth + 200 + (bandWidth - w) / 2;
  // Under the mirror both extend leftwards from their x.
  int titleX = settings.mirrorDisplay ? preferences.windowWidth + w - 300 : centredX;
  drawText(TITLE, titleX, (preferences.windowHeight - h) / 2);
  setScale(1, 1);
  setFont(assets.interfaceFont16);
  int w16 = textWidth(TITLE), h16 = textHeight(TITLE);
  // The credit ends 16 px right of the title's end.
  int creditX = settings.mirrorDisplay ? preferences.windowWidth - w16 - 184 : centredX + w - w16 + 16;
  drawText(CREDIT, creditX, (preferences.windowHeight - h16) / 2 + h16 + 2);
  setColor(PICTURE_TINT);
}

// The record's message (a damaged file set aside, readings not kept), on this
// home screen only: the next series clears it.
void drawRecordMessage() {
  // The school server's sender finds its faults at any time; they wait for a home screen.
  schoolTellHome(learner.homeMessage, learner.record);
  const std::string& message = learner.homeMessage;
  if (message.empty()) return;
  setFont(assets.interfaceFont16);
  setColor(LIGHT_TEXT);
  const Rect& line = area(AREA_RECORD_MESSAGE);
  drawText(message.c_str(), line.x + (line.w - textWidth(message.c_str())) / 2, line.y);
}

// How to start, low in the right area, in both looks and never mirrored.
void drawStartHint() {
  setScale(1, 1);
  setFont(assets.counterFont);
  setColor(LIGHT_TEXT);
  const Rect& hint = area(AREA_START_HINT);
  drawText(START_HINT, hint.x + (hint.w - textWidth(START_HINT)) / 2, hint.y);
  drawRecordMessage();
  drawLearnerPlate();
  setColor(PICTURE_TINT);
}

void plainPass() {
  frameStartTime = clockMs();
  drawOptionsColumn();
  if (settings.mirrorDisplay) setScale(-1, 1);
  setColor(PICTURE_TINT);
  clipToRightArea();
  tileImage(assets.backgroundTileImage, 0, 0);
  resetClip();
  drawPlainTitle();
  drawStartHint();
  presentFrame(true);
  homeFramesDrawn++;
  // Nothing moves here, but a display without vertical sync must not make it spin.
  waitForClock(frameStartTime + 16);
}

void drawDecoratedFrame() {
  if (settings.mirrorDisplay) setScale(-1, 1);
  setColor(PICTURE_TINT);
  clipToRightArea();
  const int* sign = scrollSigns[backgroundDirection];
  tileImage(assets.backgroundTileImage, SCROLL_STEPS + sign[0] * backgroundScroll,
            SCROLL_STEPS + sign[1] * backgroundScroll);
  // Under the mirror the title extends leftwards from its mirrored x.
  const Rect& title = area(AREA_TITLE_LOOK);
  drawImage(assets.titleImage, settings.mirrorDisplay ? geometry.leftColumnWidth + preferences.windowWidth - title.x : title.x, title.y);
  setScale(1, 1);
  drawLook(assets.homePictureImage, AREA_HOME_PICTURE_LOOK);
  drawStartHint();
  drawHeader();
  drawOptionsColumn();
  presentFrame(true);
  homeFramesDrawn++;
}

void decoratedPass() {
  bool draws = beginPacedPass();
  // The background moves one pixel every third pass, drawn or not.
  if (++backgroundPassCount == 3) {
    backgroundPassCount = 0;
    backgroundScroll++;
  }
  // Summed wide: the driver's coordinates reach the whole int range.
  long long mouseSum = (long long)mouseX() + mouseY();
  settings.pseudoWords.mouseEntropy[0] = mouseSum < 20 ? 20 : mouseSum > INT_MAX ? INT_MAX : (int)mouseSum;
  if (draws) {
    drawDecoratedFrame();
    endPacedFrame();
  }
  endPacedPass();
  if (backgroundScroll == SCROLL_STEPS) {
    // Eight outcomes, 8 standing for direction 0: each direction equally likely.
    backgroundDirection = randomInt(1, 8) % 8;
    backgroundScroll = 0;
  }
}

// The timed loops of a series run at a raised priority where the system grants
// one; each series says in the timing log what it got.
void raisePriorityForSeries() {
  std::string how;
  raiseTimingPriority(how);
  logTiming(-1, "priority " + how);
  flushTimingLog();
}

void enterHome() {
  dropTimingPriority();
  clearScreen();
  series.seriesActive = false;
  series.navigationLocked = false;
  series.animationRunning = false;
  wordListPosition = 0;
  // A fresh home screen waits for a request of its own.
  homeRequested = false;
  clearStartRequest();
  resetPacing();
  backgroundScroll = 0;
  backgroundPassCount = 0;
  homePassCount = 0;
  homeFramesDrawn = 0;
  homeEnteredAt = clockMs();
}

[[noreturn]] void quitFromHome() {
  int elapsed = clockMs() - homeEnteredAt;
  diagnostic("home screen: " + std::to_string(homeFramesDrawn) + " frames in " + std::to_string(elapsed) +
             " ms");
  platformExit(0);
}

void startSeries() {
  resetClip();
  seriesStartCount++;
  // Space, right clicks and the navigation keys mean nothing on the home screen and
  // are never read there: left pending, they would act on the first item.
  flushKeys();
  flushMouse();
  // The one place where a run starts: nothing of the last series carries over.
  series = {};
  onScreen = {};
  clearSkipRequest();
  if (preferences.decoratedMode) introAnimation();
  if (homeRequested) return;
  series.presenting = true;
  series.seriesActive = true;
  raisePriorityForSeries();
  clearLogatomeRecord(settings.pseudoWords, settings.itemCount + 1);
  clearWordRecord(settings.itemCount + 1);
  noteSeriesForReport();
  learner.homeMessage.clear();  // said once, on the home screen that was left
  learnerBeginSeries();
  runSeries();
}

}  // namespace

void runHomeScreen() {
  releaseFreeMemory();
  enterHome();
  while (true) {
    homePassCount++;
    if (preferences.decoratedMode) decoratedPass();
    else plainPass();
    if (!firstHomeFrameLogged) {
      firstHomeFrameLogged = true;
      logFirstHomeFrame();
    }
    // In full screen the first Escape only leaves it; the next one quits.
    if (screenModeKeys()) continue;
    if (keyHit(KEY_ESCAPE)) quitFromHome();
    handleFrameInput();
    if (homeRequested) return;
    if (requests.start) {
      if (practiceReadyToStart()) break;
      clearStartRequest();  // it said why on this home screen
    }
  }
  startSeries();
}
