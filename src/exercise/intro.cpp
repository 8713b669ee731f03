// The decorated intro of a series: the friend walks to the desk and types, an
// error card slides onto the board, "oups", a second try, "attention", and a
// last quiet second before the first item.
#include "exercise/intro.h"

#include <map>
#include <string>

#include "analysis/random.h"
#include "exercise/series_state.h"
#include "frame/input.h"
#include "frame/layout.h"
#include "frame/pacing.h"
#include "frame/preferences.h"
#include "frame/settings.h"
#include "frame/startup.h"
#include "platform/platform.h"
#include "screen/cycles.h"
#include "screen/assets.h"
#include "screen/scene.h"
#include "screen/palette.h"
#include "exercise/series.h"

ImageHandle errorPicture = 0;

namespace {

constexpr int SLIDE_START = 408, SLIDE_STEP = 24;

// Each card is loaded the first time it is drawn and kept, so that intros do not
// pile up copies of the same pictures.
std::map<int, ImageHandle> loadedCards;

ImageHandle errorCard(int n) {
  if (n < 0) return 0;
  auto found = loadedCards.find(n);
  if (found != loadedCards.end()) return found->second;
  ImageHandle card = loadImage(assetPath("images/err" + std::to_string(n) + ".lif"));
  loadedCards[n] = card;
  return card;
}

void chooseErrorPicture() {
  int r = assets.errorImageCount > 0 ? randomInt(1, assets.errorImageCount) : 0;
  animationFigures.errorPictureNumber = errorPictureChoice(assets.errorImageCount, settings.pseudoWords.mouseEntropy[0], r);
  errorPicture = errorCard(animationFigures.errorPictureNumber);
}

// True when Escape asked for the home screen: the intro then stops at once.
bool poll() {
  handleFrameInput();
  return homeRequested;
}

void stopSoundChannel() {
  if (channelPlaying(soundChannel)) stopChannel(soundChannel);
}

// The card on the board's glass, tiled, moved by `d` towards the lower left.
void drawScreenError(int d) {
  const Rect &glass = area(AREA_GLASS), &card = area(AREA_ERROR_CARD_LOOK);
  setColor(PICTURE_TINT);
  setClip(glass.x, glass.y, glass.w, glass.h);
  tileImage(errorPicture, card.x - d, card.y + d);
  resetClip();
}

void drawWalkerFrame(bool withWalker) {
  drawBackdrop();
  if (withWalker) {
    setColor(PICTURE_TINT);
    drawImage(assets.walkingFigureImage, animationFigures.introWalkerX, area(AREA_WALKER_AT_DESK).y + walkerBob, walkerFrame);
  }
  drawAntenna();
  drawCounters();
}

// The friend walks from the left column to the desk, 2 pixels a pass whatever
// the pacing. Returns false on Escape.
bool walkIn() {
  animationPhase = "intro walk";
  animationFigures.introWalkerX = geometry.leftColumnWidth / 2;
  int target = area(AREA_WALKER_AT_DESK).x;
  animationFigures.introWalkFirstX = animationFigures.introWalkLastX = -1;
  animationFigures.introWalkPasses = animationFigures.introWalkFrames = 0;
  bool footstepPlayed = false;
  int start = clockMs();
  while (animationFigures.introWalkerX <= target) {
    bool draws = beginPacedPass();
    walkStep++;
    animationFigures.introWalkPasses++;
    if (draws) {
      SoundHandle foot = applyWalkCycle(footstepPlayed);
      if (foot) soundChannel = playSound(foot);
      drawWalkerFrame(true);
      if (poll()) return false;
      if (requests.skip) {
        animationFigures.introWalkerX = target;
        drawWalkerFrame(false);
      } else {
        if (animationFigures.introWalkFirstX < 0) animationFigures.introWalkFirstX = animationFigures.introWalkerX;
        animationFigures.introWalkLastX = animationFigures.introWalkerX;
        animationFigures.introWalkFrames++;
      }
      drawOptionsLayer();
      presentFrame(true);
      endPacedFrame();
    }
    endPacedPass();
    if (walkStep > 47) walkStep = 0;
    animationFigures.introWalkerX += 2;
  }
  animationFigures.introWalkMs = clockMs() - start;
  return true;
}

// The card slides in; a click meanwhile waits for the holds. Returns false on Escape.
bool slideCardIn() {
  animationPhase = "intro slide";
  soundChannel = playSound(assets.boingSound);
  for (int d = SLIDE_START; d >= 0; d -= SLIDE_STEP) {
    if (beginPacedPass()) {
      clearScreen();
      drawBackdrop();
      if (poll()) return false;
      drawScreenError(d);
      drawTypist(1);
      drawAntenna();
      drawCounters();
      drawOptionsLayer();
      presentFrame(true);
      endPacedFrame();
    }
    endPacedPass();
  }
  return true;
}

void drawHoldFrame(bool withCard) {
  drawBackdrop();
  if (withCard) drawScreenError(0);
  drawTypist(1);
  drawAntenna();
  drawCounters();
  drawOptionsLayer();
}

void drawHoldWithCard() { drawHoldFrame(true); }
void drawHoldWithoutCard() { drawHoldFrame(false); }

// `ms` of the same frame; a click ends a skippable hold with the frame it came in.
// Only the drawn passes read the input. Returns false on Escape.
bool hold(const char* phase, int ms, bool withCard, bool skippable, FrameEnd frameEnd) {
  PacedPhase paced = {phase, ms, withCard ? drawHoldWithCard : drawHoldWithoutCard, poll};
  paced.pollEveryPass = false;
  paced.skip = skippable ? SKIP_AFTER_PASS : SKIP_NEVER;
  paced.frameEnd = frameEnd;
  return runPacedPhase(paced);
}

// A sound whose scene a click has already ended is cut at once.
void playUnlessSkipped(SoundHandle sound) {
  soundChannel = playSound(sound);
  if (requests.skip) stopSoundChannel();
}

// From the card's arrival to "attention". Returns false on Escape.
bool errorScene() {
  if (!slideCardIn()) return false;
  if (!hold("intro card", 200, true, true, FRAME_END_UNPACED)) return false;
  playUnlessSkipped(assets.oupsSound);
  if (requests.skip) return true;
  if (!hold("intro oups", 400, true, true, FRAME_END_SLEEP)) return false;
  if (requests.skip) {
    stopSoundChannel();
    return true;
  }
  animationPhase = "intro second tap";
  typingFigureTap();
  if (homeRequested) return false;
  drawBackdrop();
  drawTypist(1);
  drawAntenna();
  drawCounters();
  if (poll()) return false;
  drawOptionsLayer();
  presentFrame(true);
  if (!hold("intro retry", 1000, false, true, FRAME_END_SLEEP)) return false;
  playUnlessSkipped(assets.attentionSound);
  if (!requests.skip && !hold("intro attention", 3500, false, true, FRAME_END_SLEEP)) return false;
  if (requests.skip) stopSoundChannel();
  return true;
}

void drawTapFrame(int cell) {
  drawBackdrop();
  drawOptionsLayer();
  drawAntenna();
  drawCounters();
  drawTypist(cell);
  presentFrame(true);
}

}  // namespace

int errorPictureChoice(int count, int entropy, int r) {
  if (count <= 0) return -1;
  if (count == 1) return 0;  // the rule below would divide by zero
  long long m = count - 1;
  return (int)((((long long)entropy + r) % m + m) % m);
}

void typingFigureTap() {
  drawTapFrame(0);
  phaseStartTime = clockMs();
  while (clockMs() <= phaseStartTime + 499) {
    if (poll()) return;
    drawTapFrame(0);
    if (requests.skip) phaseStartTime = clockMs() - 4000;
  }
  drawTapFrame(1);
}

namespace {

void runIntro() {
  series.animationRunning = true;
  resetPacing();
  walkStep = 0;
  clearSkipRequest();
  chooseErrorPicture();
  setColor(PICTURE_TINT);
  setAlpha(1);
  clearScreen();
  if (!walkIn()) return;
  stopSoundChannel();
  animationPhase = "intro tap";
  typingFigureTap();
  if (homeRequested) return;
  if (requests.skip) stopSoundChannel();
  else if (!errorScene()) return;
  // The last second always runs in full, so that the first item never comes abruptly.
  if (!hold("intro last second", 1000, false, false, FRAME_END_SPIN)) return;
  clearSkipRequest();
  series.animationRunning = false;
}

}  // namespace

void introAnimation() {
  runIntro();
  animationPhase = "";
}
