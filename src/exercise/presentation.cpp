// The presentation engine: cut, lead-in, one timed period per piece, and the wait.
#include "exercise/presentation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/graphemes.h"
#include "analysis/syllables.h"
#include "exercise/points.h"
#include "exercise/series_state.h"
#include "screen/stage.h"
#include "exercise/timinglog.h"
#include "frame/input.h"
#include "frame/layout.h"
#include "frame/pacing.h"
#include "frame/preferences.h"
#include "frame/settings.h"
#include "frame/startup.h"
#include "modes/modes.h"
#include "platform/platform.h"
#include "screen/assets.h"
#include "screen/itemfont.h"
#include "screen/itemtext.h"
#include "screen/palette.h"
#include "screen/scene.h"
#include "exercise/series.h"

namespace {

constexpr int FIRST_DRAW_MS = 100;   // nothing new is shown during a period's first 100 ms
constexpr int LEAD_IN_MS = 1500;
constexpr int SPACE_GAP_MS = 40;     // blank after a syllable that ends a word in a sentence
constexpr int TYPING_AFTER_MS = 400;
// A period's first frame is made this long (plus its measured cost) before its mark.
constexpr int PREPARE_MARGIN_MS = 2;

int presentationStart = 0;
bool cuckooPlayed = false;  // the cuckoo has sung this hour (whatever the series)
// What drawing one frame of the period loop costs, from recent frames (ms).
int frameDrawCost = 2;

void noteDrawCost(int cost) {
  frameDrawCost = cost > frameDrawCost ? cost : (frameDrawCost * 7 + cost) / 8;
}


// The exposure of one period, compared as 1000 x seconds with the clock.
bool periodOver(int now) {
  return settings.itemTimeSeconds != 0.0f && (float)(now - onScreen.pieceStartTime) >= 1000.0f * settings.itemTimeSeconds;
}

// A present that would reach the screen after the period's end would carry the
// period past its deadline: the piece on screen stays and the clock is read instead.
// The margin covers what the prediction leaves out: the present's own cost and a
// refresh that the window system hands over a little late. `readyAt` is when the
// frame can be presented: once drawn, and not before its mark.
bool presentFitsPeriod(int readyAt) {
  constexpr int PRESENT_MARGIN_MS = 3;
  if (settings.itemTimeSeconds == 0.0f) return true;
  int shownAt = nextRefreshTime(readyAt);
  return (float)(shownAt + PRESENT_MARGIN_MS - onScreen.pieceStartTime) <= 1000.0f * settings.itemTimeSeconds;
}

// Between presents the loop sleeps until a millisecond before its next mark (the
// first draw or the period's end) and reads the clock only for that last
// millisecond: a loop that spins for whole periods is the first to lose the
// processor on a busy machine, and then notices its deadline a time slice late.
// Sleeps are short so that commands are still handled at once.
void idleTowardsNextMark(int prepareLead) {
  constexpr int LONGEST_SLEEP_MS = 4;
  int now = clockMs();
  int mark = onScreen.pieceStartTime + FIRST_DRAW_MS - prepareLead;
  if (now >= mark) {
    if (settings.itemTimeSeconds == 0.0f) return;
    mark = onScreen.pieceStartTime + (int)std::ceil(1000.0f * settings.itemTimeSeconds);
  }
  int rest = mark - now - 1;
  if (rest > 0) sleepMs(rest < LONGEST_SLEEP_MS ? rest : LONGEST_SLEEP_MS);
}

// Holds a frame made ahead until its mark: sleeps to a millisecond before it and
// reads the clock for that last millisecond only.
void waitForMark(int mark) {
  for (int now = clockMs(); now < mark; now = clockMs())
    if (mark - now > 1) sleepMs(mark - now - 1);
}

int typingFrame() { return clockMs() - presentationStart > TYPING_AFTER_MS ? 1 : 0; }

bool endsWithSpace(const Text& t) { return !t.empty() && t.back() == U' '; }

// The item is on screen from this present on (a replay's presentation keeps the
// onset of the one it interrupted).
void noteOnset() {
  if (onScreen.shownSince < 0) onScreen.shownSince = presentedAtMs();
}

// The present that took the item off the screen.
void noteOffset() {
  if (onScreen.shownSince < 0) return;
  onScreen.shownTotal += presentedAtMs() - onScreen.shownSince;
  onScreen.shownSince = -1;
}

// Renders every text the item's periods will show, so that no frame of a period
// rasterises text between its mark and its present.
void prepareItemTexts(DisplayMode mode, const PieceRow& pieceRow) {
  Text whole = textInCase(onScreen.currentItemText);
  int x0, y0;
  itemPosition(whole, x0, y0);  // chooses the item's font
  prepareShownItem();
  if (!modeCutsItem(mode)) return;
  for (int i = 0; i + 1 < (int)pieceRow.starts.size(); i++) {
    size_t first = modeShowsPiecesAlone(mode) ? pieceRow.starts[i] : 0;
    prepareItemSpan(pieceRow.shown, pieceRow.shades, first, pieceRow.starts[i + 1]);
  }
}

// One frame of the period loop, drawn into the back buffer but not presented: the
// caller presents it at its mark. Returns the gap that follows the piece (mode 2);
// `what` gets the timing log's words for it.
int composePeriodFrame(DisplayMode mode, int period, const PieceRow& pieceRow, std::string& what) {
  int drawStart = clockMs();
  drawStage(typingFrame());
  int x0, y0;
  itemPosition(onScreen.displayedText, x0, y0);
  int gap = 0;
  setColor(PICTURE_TINT);
  if (!modeCutsItem(mode) || series.replayState != REPLAY_NONE) {
    drawShownItem(x0, y0);
    what = "whole " + toUtf8(onScreen.currentItemText);
  } else {
    if (!settings.mirrorDisplay) {
      setAlpha(0.011f);
      drawShownItem(x0, y0);
      setAlpha(1);
    }
    size_t first = modeShowsPiecesAlone(mode) ? pieceRow.starts[period] : 0;
    size_t end = pieceRow.starts[period + 1];
    drawItemSpan(pieceRow.shown, pieceRow.shades, first, end, x0, y0);
    if (modeShowsPiecesAlone(mode)) {
      const Text& piece = pieceOf(period);
      if (mode == MODE_SYLLABLES && endsWithSpace(piece)) gap = SPACE_GAP_MS;
      what = "piece " + toUtf8(piece);
    } else {
      what = "joined " + toUtf8(pieceRow.joined.substr(0, end));
    }
  }
  if (mode == MODE_DEFILE) drawPlayPauseButton();
  noteDrawCost(clockMs() - drawStart);
  return gap;
}

// A blank of 40 ms (ghost only) after a syllable that ends with a space; after
// the last one it is the item's end on screen.
void gapFrames(int period, bool last) {
  int start = clockMs();
  while (true) {
    handleFrameInput();
    if (seriesInterrupted()) return;
    drawStage(typingFrame());
    drawItemGhost();
    presentFrame(true);
    if (last) noteOffset();
    logPresent(period, "gap");
    if (clockMs() - start >= SPACE_GAP_MS) return;
    sleepMs(1);
  }
}

// The 1.5 s before each item of "défilé de mots"; a next or previous command
// given during it abandons it.
void leadIn() {
  presentFrame(true);
  setColor(PICTURE_TINT);
  int start = clockMs();
  timingOrigin = start;
  series.itemPending = true;
  bool soundPlayed = false, over = false;
  while (!requests.noLeadIn && !over) {
    int since = clockMs() - start;
    if (settings.countersHidden && since > 900 && since <= 1199 && !soundPlayed) {
      playSound(assets.autoScoreSound);
      soundPlayed = true;
    }
    handleFrameInput();
    if (seriesInterrupted()) {
      series.itemPending = false;
      return;
    }
    drawStage(1, true);
    drawPlayPauseButton();
    if (clockMs() - start > LEAD_IN_MS - 1) over = true;
    presentFrame(true);
    logTiming(-1, "lead-in");
  }
  clearNoLeadIn();
  series.itemPending = false;
}

void cuckooCheck() {
  std::string now = timeOfDay();
  if (now.find(":00:") != std::string::npos && !cuckooPlayed) playCuckoo();
  if (now.find(":01:") != std::string::npos) cuckooPlayed = false;
}

}  // namespace

PieceRow layPieceRow(DisplayMode mode, int periods) {
  const SyllableShades& itemShades = syllableShades(onScreen.currentItemText);
  PieceRow pieceRow;
  Text& joined = pieceRow.joined;
  for (int i = 0; modeCutsItem(mode) && i < periods; i++) {
    pieceRow.starts.push_back(joined.size());
    joined += pieceOf(i);
  }
  pieceRow.starts.push_back(joined.size());
  for (size_t i = 0; i + 1 < pieceRow.starts.size(); i++) {
    size_t length = pieceRow.starts[i + 1] - pieceRow.starts[i];
    // Mirrored, the i-th piece shown is the i-th from the end of the item.
    size_t from = settings.mirrorDisplay ? joined.size() - pieceRow.starts[i + 1] : pieceRow.starts[i];
    for (size_t k = 0; k < length; k++)
      pieceRow.shades.push_back(from + k < itemShades.size() ? itemShades[from + k] : 0);
  }
  pieceRow.shown = textInCase(joined);
  return pieceRow;
}

int itemShownMs(int now) {
  if (!onScreen.exposureTimed) return -1;
  return onScreen.shownTotal + (onScreen.shownSince >= 0 ? now - onScreen.shownSince : 0);
}

void resetItemShownTime() {
  onScreen.exposureTimed = false;
  onScreen.shownSince = -1;
  onScreen.shownTotal = 0;
}

std::vector<Text> piecesForMode(const Text& item, DisplayMode mode) {
  switch (traitsOf(mode).cut) {
    case CUT_SYLLABLES: return cutSyllables(item);
    case CUT_GRAPHEMES: return cutGraphemes(item, graphemeRules);
    default: return cutLetters(item);
  }
}

void cutItemForMode(DisplayMode mode, bool mirrored) {
  if (!modeCutsItem(mode)) return;
  std::vector<Text>& pieces = onScreen.itemPieces;
  pieces = piecesForMode(onScreen.currentItemText, mode);
  if (!mirrored) return;
  std::reverse(pieces.begin(), pieces.end());
  for (const Text& piece : pieces) diagnostic(toUtf8(piece));
}

int periodCount(DisplayMode mode) {
  if (!modeCutsItem(mode)) return 1;
  return (int)onScreen.itemPieces.size();
}

const Text& pieceOf(int i) {
  static const Text none;
  const std::vector<Text>& pieces = onScreen.itemPieces;
  return i >= 0 && i < (int)pieces.size() ? pieces[i] : none;
}

// The item's timed loops; its timing lines are written once it has left.
static void presentItemTimed() {
  if (preferences.decoratedMode) cuckooCheck();
  if (seriesInterrupted()) return;
  DisplayMode mode = settings.displayMode;  // a mode changed during the item applies to the next one
  cutOverlongItem();
  cutItemForMode(mode, settings.mirrorDisplay);
  if (mode == MODE_DEFILE) {
    leadIn();
    if (seriesInterrupted()) return;
    scrolledItemShown();
  }
  int periods = periodCount(mode);
  if (periods <= 0) {
    series.presenting = false;
    return;
  }
  PieceRow pieceRow = layPieceRow(mode, periods);
  presentationStart = clockMs();
  timingOrigin = presentationStart;
  onScreen.exposureTimed = settings.itemTimeSeconds != 0.0f;
  prepareItemTexts(mode, pieceRow);
  int worstMarkToPresent = -1;
  std::string what;
  for (int i = 0; i < periods; i++) {
    onScreen.pieceStartTime = clockMs();
    logTiming(i, "start");
    int mark = onScreen.pieceStartTime + FIRST_DRAW_MS;
    bool shownInPeriod = false;
    int gap = 0;
    while (!periodOver(clockMs())) {
      handleFrameInput();
      if (seriesInterrupted()) {
        series.presenting = false;
        return;
      }
      onScreen.displayedText = textInCase(onScreen.currentItemText);
      series.presenting = true;
      // The period's first frame is made a little before its mark, so that at the
      // mark there is only the present left to do; later frames are made as they come.
      int lead = shownInPeriod ? 0 : frameDrawCost + PREPARE_MARGIN_MS;
      int now = clockMs();
      if (now >= mark - lead && presentFitsPeriod(std::max(now + frameDrawCost, mark))) {
        gap = composePeriodFrame(mode, i, pieceRow, what);
        waitForMark(mark);
        presentFrame(true);
        noteOnset();
        if (!shownInPeriod) worstMarkToPresent = std::max(worstMarkToPresent, presentedAtMs() - mark);
        shownInPeriod = true;
        logPresent(i, what);
        // Shown until the adult's key, the item has no deadline left to keep: its
        // lines can go to the file now, for whoever follows the log as it runs.
        if (!onScreen.exposureTimed) flushTimingLog();
      } else {
        idleTowardsNextMark(lead);
      }
    }
    logTiming(i, "end");
    if (gap > 0) {
      gapFrames(i, i == periods - 1);
      if (seriesInterrupted()) {
        series.presenting = false;
        return;
      }
    }
    if (series.replayState == REPLAY_DONE) {
      series.replayState = REPLAY_NONE;
      series.presenting = false;
      return;
    }
  }
  series.presenting = false;
  if (mode == MODE_DEFILE) scrolledItemLeft();
  // The period's end takes the item off the screen at once; its time on screen
  // ends with that present.
  if (onScreen.shownSince >= 0) {
    drawReaderWaitFrame();
    presentFrame(true);
    noteOffset();
    logPresent(periods - 1, "removed");
  }
  if (worstMarkToPresent >= 0) logTiming(periods - 1, "mark-to-present worst " + std::to_string(worstMarkToPresent));
}

void presentItem() {
  presentItemTimed();
  flushTimingLog();
}

namespace {

bool pollCuckoo() {
  handleFrameInput();
  return seriesInterrupted();
}

void drawCuckooFrame(int countdown) {
  setColor(PICTURE_TINT);
  drawButtonRowLit(countdown);
}

}  // namespace

void playCuckoo() {
  soundChannel = playSound(assets.cuckooSound);
  resetPacing();
  // The lamps light up over the presented item; the phase shown stays the item's.
  PacedSweep lamps = {nullptr, 200, 4, -4, pollCuckoo, nullptr, drawCuckooFrame};
  lamps.skippable = false;
  if (!runPacedSweep(lamps)) return;
  cuckooPlayed = true;
}

void drawReaderWaitFrame() {
  drawStage(1);
  setColor(PICTURE_TINT);
  drawImage(assets.replayCaptionImage, area(AREA_REPLAY_LOOK).x + 10, area(AREA_REPLAY_LOOK).y + 7);
}

void waitForReader() {
  clearAdvanceRequest();
  flushMouse();
  setFont(assets.interfaceFont22);
  setColor(PICTURE_TINT);
  while (true) {
    handleFrameInput();
    if (seriesInterrupted()) break;
    // "Défilé de mots" does not wait: its next item comes by itself.
    bool advance = settings.displayMode == MODE_DEFILE;
    drawReaderWaitFrame();
    presentFrame(true);
    if (advance || requests.advance) break;
  }
  clearAdvanceRequest();
}
