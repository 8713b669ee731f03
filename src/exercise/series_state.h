// The state of the running series, shared by every screen that can interrupt it.
#pragma once
#include <string>
#include <vector>

#include "analysis/text.h"

// A replay of the central button: none, one that interrupted the item's
// presentation (the whole item is shown from then on), or one just finished,
// which ends the presentation it interrupted.
enum ReplayState { REPLAY_NONE = 0, REPLAY_DURING_PRESENTATION = 1, REPLAY_DONE = 2 };

// A command that moves the series to another item does the part of its work that
// belongs to the item on screen, then asks for the change: every loop returns,
// and the series loop shows the other item. So the call depth never grows with
// the number of items.
enum ItemChange { CHANGE_NONE = 0, CHANGE_NEXT, CHANGE_PREVIOUS, CHANGE_END };

// The flags a command sets, often from inside a nested loop, for the loop it
// interrupted or for the one that comes next. Read anywhere; written only by the
// functions of exercise/series.h.
struct Requests {
  bool start = false;    // Enter or a right-area click asks to start a series (or to skip)
  bool skip = false;     // a click asks the running animation to end
  bool advance = false;  // the wait for the reader ends: a command moved the series on
  ItemChange itemChange = CHANGE_NONE;  // the other item every loop returns for
  bool noLeadIn = false;  // the next item comes without its lead-in
  // While the next command gives its automatic point: a celebration of that point
  // then leaves the move to the command, which writes the item's line afterwards.
  bool automaticPoint = false;
};
extern const Requests& requests;

// What one series owns. The whole of it starts again, in one assignment, when a
// series starts (frame/home.cpp:startSeries); an abandoned series drops it the
// same way. A series that ends keeps it until the next one starts, so the home
// screen still shows the score it reached.
struct SeriesRun {
  bool seriesActive = false;     // from the start of a series until the home screen
  int itemNumber = 0;            // the item on screen, from 1
  int score = 0;                 // 0..1000
  std::string scoreText = "0";   // the score as the counter shows it
  bool navigationLocked = false; // the arrows and the navigation keys do nothing
  bool paused = false;           // key P or the "défilé" button holds the series
  bool itemPending = false;      // during an item's lead-in: it is not on screen yet
  bool seriesFinished = false;   // the last item has been recorded
  bool animationRunning = false; // the intro, a celebration or the results run
  ReplayState replayState = REPLAY_NONE;
  bool presenting = false;       // the item's presentation runs
  std::vector<Text> itemHistory = std::vector<Text>(501);  // the items shown, by item number
  int seriesStartTime = 0;       // clock at which the chrono started
  int transitionStartTime = 0;   // clock at which the move to another item began
};
extern SeriesRun series;

// The item on screen: its text in each form, its pieces and its clocks. There is
// none when a series starts; each item sets its own as it comes.
struct ItemOnScreen {
  Text currentItemText;          // the item on screen, as written
  Text replayItemText;           // the item in its case, as the replay draws it
  Text displayedText;            // the item in its case, as the period loop last drew it
  std::vector<Text> itemPieces;  // the item cut for its display mode, one piece per period
  int itemStartTime = 0;         // clock at which the item appeared
  int pieceStartTime = 0;        // clock at which the current piece appeared
  // The item's time really on screen in its reading, read from the presents that
  // showed and removed it (its replays count too).
  bool exposureTimed = false;    // its presentations had a limited exposure; else no figure
  int shownSince = -1;           // present that put it on screen; -1 while it is not there
  int shownTotal = 0;            // ms on screen in the exposures already ended
};
extern ItemOnScreen onScreen;

// The result lines of the series under way, or of the last one: the report shows
// them until the next series writes its first item, so they start again when the
// items do (exercise/series.cpp:runSeries), not when the intro does.
struct SeriesLines {
  std::vector<std::string> itemResults = std::vector<std::string>(20);  // by item number; grows as needed
  int recordedCount = 0;         // result lines written
  int correctCount = 0;          // items read correctly
  int scoreAtLastRecord = 0;     // the score when the last line was written
  int totalReadingTime = 0;      // ms
};
extern SeriesLines seriesLines;

// What the last animations around the series did, as the headless driver prints
// them. Each animation sets its own figures; nothing resets them with the series.
struct AnimationFigures {
  int introWalkerX = 0;          // where the intro's friend has walked to
  int introWalkFirstX = -1;      // the intro walk's first drawn x; -1: none drawn
  int introWalkLastX = -1;       // its last drawn x
  int introWalkPasses = 0;       // its steps, drawn or not
  int introWalkFrames = 0;       // its frames drawn
  int introWalkMs = 0;           // its duration
  int errorPictureNumber = -1;   // the error card the last intro showed; -1: none
  int resultsWalkerX = 0;        // where the results' walker has walked to
  int successPercent = 0;        // the last results screen's share of correct readings
  int seriesElapsedMs = 0;       // the series' duration the last results screen showed
  std::string resultLines[3];    // the three lines of the last results screen
  int resultsWalkSteps = 0;      // steps, drawn or not, of the last results screen's walk,
  int resultsBroomSteps = 0;     // broom
  int resultsClothSteps = 0;     // and cloth
  // The finale of the last celebration: 0 fade, 2 fade and cloth, 1 or 3 broom; -1 none yet.
  int milestoneFinale = -1;
  // -1: each celebration draws its finale at random; otherwise the next one takes
  // this finale (the headless driver fixes it to look at one finale).
  int nextMilestoneFinale = -1;
};
extern AnimationFigures animationFigures;
