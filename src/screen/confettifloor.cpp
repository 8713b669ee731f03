// The confetti lying on the floor after a celebration, and their fade.
#include "screen/confettifloor.h"

#include <climits>

#include "screen/counters.h"
#include "frame/layout.h"
#include "platform/platform.h"
#include "screen/highlight.h"
#include "screen/assets.h"
#include "screen/confetti.h"
#include "screen/scene.h"
#include "screen/palette.h"

namespace {

void drawLyingPieces(int count, int rightOf) {
  setColor(PICTURE_TINT);
  for (int i = 0; i < count && i < RESTING_CONFETTI_COUNT; i++) {
    int look = confettiFrame[i], x = geometry.leftColumnWidth + confettiX[i];
    if (look >= 0 && look <= 4 && x > rightOf) drawImage(assets.restingConfettiImage, x, confettiRestY[i], look);
  }
}

}  // namespace

void drawRestingConfetti() { drawLyingPieces(RESTING_CONFETTI_COUNT, INT_MIN); }

void drawRestingConfettiRightOf(int x) { drawLyingPieces(RESTING_CONFETTI_COUNT, x); }

void sweepConfetti() {
  setColor(PICTURE_TINT);
  // Fewer pieces every frame; the last two frames show none.
  for (int k = 100; k >= 10; k -= 10) {
    drawBackdrop();
    drawTypist(0);
    drawScoreOrChrono();
    drawCornerBox();
    setColor(PICTURE_TINT);
    if (k > 20) drawLyingPieces(k, INT_MIN);
    drawOptionsLayer();
    drawAntenna();
    presentFrame(true);
  }
}
