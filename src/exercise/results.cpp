// The results screen: the figures of the series, the friend walking across with
// the lines sliding into place, a broom, a cloth, and the lights going out.
#include "exercise/results.h"
#include "analysis/random.h"
#include "exercise/points.h"
#include "exercise/series_state.h"
#include "screen/stage.h"
#include "screen/counters.h"
#include "frame/input.h"
#include "frame/layout.h"
#include "frame/pacing.h"
#include "frame/preferences.h"
#include "frame/settings.h"
#include "frame/startup.h"
#include "platform/platform.h"
#include "screen/cycles.h"
#include "screen/highlight.h"
#include "screen/assets.h"
#include "screen/itemfont.h"
#include "screen/scene.h"
#include "screen/palette.h"
#include "exercise/series.h"

namespace {

constexpr int FANFARE_MS = 1000, PAUSE_MS = 2000, LIGHTS_OUT_MS = 8000;
constexpr int LINE_SLIDE = 50;

int lineOffset = 0;  // the sliding offset of the result lines, 50 down to 0

void computeFigures() {
  animationFigures.seriesElapsedMs = clockMs() - series.seriesStartTime;
  animationFigures.successPercent = successPercentOf(series.score, settings.itemCount);
  if (series.score > settings.itemCount) series.score = settings.itemCount;
  animationFigures.resultLines[0] = "mots affichés : " + std::to_string(settings.itemCount);
  animationFigures.resultLines[1] = "score : " + std::to_string(series.score);
  animationFigures.resultLines[2] = settings.chronoShown ? "temps de lecture : " + readingTimeText(animationFigures.seriesElapsedMs)
                               : "réussite : " + std::to_string(animationFigures.successPercent) + "%";
}

// The stage without the typing figure, whom the walker replaces.
void drawScene() {
  drawOptionsLayer();
  drawBackdrop();
  drawCounters();
  drawAntenna();
}

void drawResultLines(int e) {
  int cx = preferences.windowWidth / 2 + geometry.leftColumnCenter, h2 = preferences.windowHeight / 2;
  // The lines grow with the board, so that a projected board reads from the back of the room.
  auto s = scaledBoard;
  setFont(assets.resultsFont);
  setColor(PICTURE_TINT);
  drawText(animationFigures.resultLines[0].c_str(), cx - s(91) - e, h2 - s(89) + e);
  drawText(animationFigures.resultLines[1].c_str(), cx - s(56) + e, h2 - s(57));
  int x3 = settings.chronoShown ? cx - textWidth(animationFigures.resultLines[2].c_str()) / 2 - e : cx - s(78) - e;
  drawText(animationFigures.resultLines[2].c_str(), x3, h2 - s(25) - (settings.chronoShown ? 0 : e));
}

void stopSoundChannel() {
  if (channelPlaying(soundChannel)) stopChannel(soundChannel);
}

// Runs the pass's input; true when the results must be left (Escape).
bool pollLeaves() {
  handleFrameInput();
  return seriesInterrupted();
}

// A phase of `ms` whose drawn passes show `draw`; a click ends it at once.
bool timedPhase(const char* name, int ms, void (*draw)()) { return runPacedPhase({name, ms, draw, pollLeaves}); }

void drawFanfare() { drawStage(1); }

bool fanfare() {
  if (!timedPhase("results fanfare", FANFARE_MS, drawFanfare)) return false;
  if (requests.skip) stopSoundChannel();
  return true;
}

bool walkAcross() {
  animationPhase = "results walk";
  walkStep = 0;
  walkerBob = 0;
  lineOffset = LINE_SLIDE;
  animationFigures.resultsWalkerX = area(AREA_WALKER_AT_DESK).x;  // where the typing figure sat
  animationFigures.resultsWalkSteps = 0;
  bool footstepPlayed = false;
  while (animationFigures.resultsWalkerX <= preferences.windowWidth) {
    bool draws = beginPacedPass();
    animationFigures.resultsWalkSteps++;
    if (draws) {
      walkStep++;
      SoundHandle foot = applyWalkCycle(footstepPlayed);
      if (foot) soundChannel = playSound(foot);
      drawScene();
      drawResultLines(lineOffset);
      setColor(PICTURE_TINT);
      drawImage(assets.walkingFigureImage, animationFigures.resultsWalkerX, area(AREA_WALKER_AT_DESK).y + walkerBob, walkerFrame);
      drawAntenna();
      if (pollLeaves()) return false;
      if (requests.skip) {
        animationFigures.resultsWalkerX = preferences.windowWidth;
        drawScene();
        stopSoundChannel();
      }
      presentFrame(true);
      endPacedFrame();
    }
    endPacedPass();
    if (lineOffset > 0) lineOffset--;
    animationFigures.resultsWalkerX += 2;
  }
  stopSoundChannel();
  return true;
}

void playOnSoundChannel(SoundHandle sound, float volume) {
  soundChannel = playSound(sound);
  setChannelVolume(soundChannel, volume);
}

SweepStroke stroke;  // the broom's or the cloth's, while it crosses

// The broom's sound comes in cycles of three: at a random loudness (maybe silent), at half, none.
void advanceBroom(int) {
  stroke.j++;
  stroke.frame = toAndFroFrame(stroke.j, 8, stroke.frame);
  if (stroke.count == 0 && stroke.j == 8) playOnSoundChannel(assets.broomSound, (float)randomInt(0, 1));
  if (stroke.count == 1 && stroke.j == 24) playOnSoundChannel(assets.broomSound, 0.5f);
  if (stroke.j == 32) {
    stroke.j = 0;
    stroke.count = (stroke.count + 1) % 3;
  }
}

void drawBroom(int x) {
  drawBackdrop();
  drawCounters();
  setColor(PICTURE_TINT);
  drawImage(assets.broomFigureImage, x, area(AREA_BROOM_PATH).y + 2 * stroke.frame, stroke.frame);
  drawOptionsLayer();
  drawAntenna();
}

// The broom sweeps from behind the options column to the right edge.
bool sweepAcross() {
  stroke = {};
  const Rect& broom = area(AREA_BROOM_PATH);
  PacedSweep sweep = {"results broom", broom.x, broom.x + broom.w, 2,
                      pollLeaves, advanceBroom, drawBroom, &animationFigures.resultsBroomSteps};
  return runPacedSweep(sweep);
}

// The cloth rubs (and squeaks now and then) only while it is over the glass.
void advanceCloth(int x) {
  stroke.j++;
  stroke.frame = toAndFroFrame(stroke.j, 12, stroke.frame);
  stroke.overGlass = clothOverGlass(x);
  if (stroke.overGlass && (stroke.j == 12 || stroke.j == 36) && stroke.count++ % 3 == 0)
    playOnSoundChannel(assets.windowSound, stroke.j == 12 ? (float)randomInt(0, 1) : 0.5f);
  if (stroke.j == 48) stroke.j = 0;
}

void drawCloth(int x) {
  drawBackdrop();
  setColor(PICTURE_TINT);
  int y = area(AREA_CLOTH_PATH).y;
  if (stroke.overGlass) drawImage(assets.clothFigureImage, x, y + 2 * stroke.frame, stroke.frame);
  else drawImage(assets.clothFigureImage, x, y + stroke.frame, 0);
  drawOptionsLayer();
  drawCounters();
  drawAntenna();
}

// The cloth wipes the board from right to left.
bool wipeAcross() {
  stroke = {};
  const Rect& cloth = area(AREA_CLOTH_PATH);
  PacedSweep sweep = {"results cloth", cloth.x + cloth.w, cloth.x, -2,
                      pollLeaves, advanceCloth, drawCloth, &animationFigures.resultsClothSteps};
  return runPacedSweep(sweep);
}

void drawLightsOut() {
  drawOptionsLayer();
  drawRightAreaLayers(LIGHTS_OUT_TINT);
  drawAntenna(LIGHTS_OUT_TINT);
  drawScoreOrChrono();
  setColor(PICTURE_TINT);
  drawCornerBox();
}

bool lightsOut() {
  if (!requests.skip) soundChannel = playSound(assets.switchSound);
  return timedPhase("results lights out", LIGHTS_OUT_MS, drawLightsOut);
}

bool runResults() {
  series.animationRunning = true;
  resetPacing();
  computeFigures();
  soundChannel = playSound(assets.etVoilaSound);
  if (!fanfare() || !walkAcross() || !timedPhase("results pause", PAUSE_MS, drawScene)) return false;
  if (!sweepAcross()) return false;
  setChannelVolume(soundChannel, 1);
  if (!timedPhase("results pause", PAUSE_MS, drawScene) || !wipeAcross()) return false;
  if (!timedPhase("results pause", PAUSE_MS, drawScene) || !lightsOut()) return false;
  clearSkipRequest();
  series.animationRunning = false;
  return true;
}

}  // namespace

int successPercentOf(int score, int itemCount) {
  if (itemCount <= 0 || score > itemCount) return 100;
  double d = (double)score / itemCount * 100;
  int whole = (int)d;
  return d - whole > 0.5 ? whole + 1 : whole;
}

std::string readingTimeText(int elapsedMs) {
  if (elapsedMs < 61000) return std::to_string(elapsedMs / 1000) + " s";
  int minutes = elapsedMs / 60000;
  return std::to_string(minutes) + " min " + std::to_string(elapsedMs / 1000 - 60 * minutes) + " s";
}

void showResults() {
  runResults();
  animationPhase = "";
}
