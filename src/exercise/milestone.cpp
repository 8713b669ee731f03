// The celebration of every tenth point: confetti rain, the score flying in and
// blinking, a finale that clears the floor, then the series moves on.
#include "exercise/milestone.h"

#include <string>

#include "analysis/random.h"
#include "exercise/series_state.h"
#include "screen/counters.h"
#include "frame/input.h"
#include "frame/layout.h"
#include "frame/pacing.h"
#include "frame/preferences.h"
#include "frame/settings.h"
#include "platform/platform.h"
#include "screen/cycles.h"
#include "screen/highlight.h"
#include "screen/confettifloor.h"
#include "screen/assets.h"
#include "screen/confetti.h"
#include "screen/scene.h"
#include "screen/palette.h"
#include "exercise/series.h"

namespace {

constexpr int BLINK_MS = 2000, FINAL_PAUSE_MS = 1500;
constexpr const char* POINTS = " points !";

int typingCell = 0;       // the typing figure goes on typing through the rain
int textX = 0, textY = 0;  // where the score text comes to rest

// Everything under the confetti: the right area, the typing figure and the counters.
void drawScene() {
  drawBackdrop();
  drawTypist(typingCell);
  drawScoreOrChrono();
  drawCornerBox();
  setColor(PICTURE_TINT);
}

bool pollLeaves() {
  handleFrameInput();
  return seriesInterrupted();
}

void drawFallingPieces(int fall) {
  // Piece 0 only ever lies on the floor.
  for (int i = 1; i < CONFETTI_COUNT; i++) {
    int y = (int)((float)fall * confettiSpeed[i]);
    int drift = randomInt(1, 2);
    int x = geometry.leftColumnWidth + confettiX[i];
    if (i < RESTING_CONFETTI_COUNT && confettiRestY[i] < y) {
      drawImage(assets.restingConfettiImage, x, confettiRestY[i], confettiFrame[i]);
    } else {
      drawImage(assets.confettiImages[confettiFrame[i]], x, y, 0);
      confettiX[i] += drift == 1 ? 1 : -1;  // kept for the next celebration
    }
  }
}

// The rain cannot be skipped. Returns false when the series is left.
bool confettiRain() {
  animationPhase = "milestone fall";
  typingCell = 0;
  int drawn = 0;
  for (int fall = 0; fall <= preferences.windowHeight - 100; fall += 4) {
    if (beginPacedPass()) {
      if (++drawn % 16 == 0) typingCell = 1 - typingCell;
      drawScene();
      drawFallingPieces(fall);
      setColor(PICTURE_TINT);
      drawAntenna();
      drawOptionsLayer();
      if (pollLeaves()) return false;
      presentFrame(true);
      endPacedFrame();
    }
    endPacedPass();
  }
  return true;
}

void drawScoreText(int m) {
  setFont(assets.milestoneFont);
  setColor(PICTURE_TINT);
  drawText(series.scoreText.c_str(), textX + m, textY + m / 10);
  drawText(POINTS, textX + textWidth(series.scoreText.c_str()) + 10 - m, textY - m / 10);
}

void drawFlyInFrame(int m) {
  setBlendAlpha();
  drawScene();
  drawButtonRowLit(m);
  drawScoreText(m);
  drawRestingConfetti();
  drawOptionsLayer();
  drawAntenna();
}

// The score and " points !" slide towards each other while the button row lights
// up; a click does not hurry them.
bool flyIn() {
  animationPhase = "milestone fly-in";
  setFont(assets.milestoneFont);
  const Rect& frame = area(AREA_ITEM_FRAME);
  textX = centredX(frame, textWidth((series.scoreText + POINTS).c_str()));
  textY = centredY(frame, textHeight(series.scoreText.c_str()));
  resetPacing();
  animationFigures.milestoneFinale = randomInt(0, 3);
  if (animationFigures.nextMilestoneFinale >= 0) animationFigures.milestoneFinale = animationFigures.nextMilestoneFinale;
  PacedSweep sweep = {"milestone fly-in", 200, 4, -4, pollLeaves, nullptr, drawFlyInFrame};
  sweep.skippable = false;
  return runPacedSweep(sweep);
}

// Shown 0.3 s, hidden 0.6 s, shown 0.6 s, hidden 0.5 s.
void drawBlinkFrame() {
  drawScene();
  int t = clockMs() - phaseStartTime;
  if (t <= 300 || (t >= 900 && t <= 1499)) drawScoreText(0);
  drawRestingConfetti();
  drawOptionsLayer();
  drawAntenna();
}

bool blink() {
  PacedPhase phase = {"milestone blink", BLINK_MS, drawBlinkFrame, pollLeaves};
  phase.skip = SKIP_NEVER;
  return runPacedPhase(phase);
}

SweepStroke stroke;  // the finale's broom or cloth, while it crosses

// The cloth squeaks now and then over the glass.
void advanceCloth(int x) {
  stroke.j++;
  stroke.frame = toAndFroFrame(stroke.j, 6, stroke.frame);
  stroke.overGlass = clothOverGlass(x);
  if (stroke.overGlass && stroke.j == 12 && stroke.count++ % 3 == 0) playSound(assets.windowSound);
  if (stroke.j == 24) stroke.j = 0;
}

void drawCloth(int x) {
  drawScene();
  int y = area(AREA_CLOTH_PATH).y;
  if (stroke.overGlass) drawImage(assets.clothFigureImage, x, y + 2 * stroke.frame, stroke.frame);
  else drawImage(assets.clothFigureImage, x, y + stroke.frame, 0);
  drawOptionsLayer();
  drawAntenna();
}

// The cloth wipes the glass from right to left.
bool clothFinale() {
  stroke = {};
  const Rect& cloth = area(AREA_CLOTH_PATH);
  PacedSweep sweep = {"milestone cloth", cloth.x + cloth.w, cloth.x, -3,
                      pollLeaves, advanceCloth, drawCloth};
  return runPacedSweep(sweep);
}

// The broom rustles every other cycle.
void advanceBroom(int) {
  stroke.j++;
  stroke.frame = toAndFroFrame(stroke.j, 6, stroke.frame);
  if (stroke.j == 6 && stroke.count % 2 == 0) playSound(assets.broomSound);
  if (stroke.j == 24) {
    stroke.j = 0;
    stroke.count++;
  }
}

void drawBroom(int x) {
  drawScene();
  drawRestingConfettiRightOf(x + 60);
  setColor(PICTURE_TINT);
  drawImage(assets.broomFigureImage, x, area(AREA_BROOM_PATH).y + stroke.frame, stroke.frame);
  drawOptionsLayer();
  drawAntenna();
}

// The broom sweeps the confetti off the floor from left to right.
bool broomFinale() {
  stroke = {};
  const Rect& broom = area(AREA_BROOM_PATH);
  PacedSweep sweep = {"milestone broom", broom.x, broom.x + broom.w, 3,
                      pollLeaves, advanceBroom, drawBroom};
  return runPacedSweep(sweep);
}

bool finale() {
  // The rain, the fly-in and the blink cannot be skipped: a click during them is forgotten.
  clearSkipRequest();
  if (animationFigures.milestoneFinale == 1 || animationFigures.milestoneFinale == 3) return broomFinale();
  animationPhase = "milestone fade";
  sweepConfetti();
  return animationFigures.milestoneFinale != 2 || clothFinale();
}

void drawPauseFrame() {
  drawScene();
  drawOptionsLayer();
  drawAntenna();
}

bool finalPause() {
  typingCell = 1;
  PacedPhase phase = {"milestone pause", FINAL_PAUSE_MS, drawPauseFrame, pollLeaves};
  phase.frameEnd = FRAME_END_SPIN;
  return runPacedPhase(phase);
}

// The last item's line when a celebration ends the series: never marked, since
// the point that started the celebration was given on it.
void writeLastLine() {
  int t = recordResultLine(true);
  diagnostic(secondsText(t));
}

// After the celebration the series moves on as the point's command would.
void moveOn(bool animationBefore) {
  if (series.seriesFinished) {
    // A point given once the series has ended (its last wait, the results):
    // they go on as they were.
    series.animationRunning = animationBefore;
    series.navigationLocked = true;
    return;
  }
  if (requests.automaticPoint) {
    // The next command that gave the point goes on itself.
  } else if (series.itemNumber >= settings.itemCount) {
    writeLastLine();
    requestItemChange(CHANGE_END);
  } else if (!series.itemPending) {
    nextItem();
  }
  series.navigationLocked = false;
}

void runMilestone() {
  bool animationBefore = series.animationRunning;
  flushMouse();
  flushKeys();
  clearSkipRequest();
  series.animationRunning = true;
  resetPacing();
  series.navigationLocked = true;
  stopReadingClock();
  playSound(assets.scorePlusSound);
  setBlendAlpha();
  bool finished = confettiRain() && flyIn() && blink() && finale() && finalPause();
  restartReadingClock();
  if (!finished) return;
  series.presenting = false;
  series.animationRunning = false;
  series.replayState = REPLAY_NONE;
  clearSkipRequest();
  moveOn(animationBefore);
}

}  // namespace

void scoreMilestone() {
  runMilestone();
  animationPhase = "";
}
