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

struct Series {
  // The run.
  bool seriesActive = false;     // from the start of a series until the home screen
  int itemNumber = 0;            // the item on screen, from 1
  int score = 0;                 // 0..1000
  std::string scoreText = "0";   // the score as the counter shows it
  bool navigationLocked = false; // the arrows and the navigation keys do nothing
  bool paused = false;           // key P or the "défilé" button holds the series
  bool itemPending = false;      // during an item's lead-in: it is not on screen yet
  bool seriesFinished = false;   // the last item has been recorded
  bool animationRunning = false; // the intro, a celebration or the results run
  int replayState = REPLAY_NONE; // a ReplayState
  bool presenting = false;       // the item's presentation runs

  // The items and their records.
  Text currentItemText;                                   // the item on screen, as written
  Text replayItemText;                                    // the item in its case, as the replay draws it
  Text displayedText;                                     // the item in its case, as the period loop last drew it
  std::vector<Text> itemPieces;                           // the item cut for its display mode, one piece per period
  std::vector<Text> itemHistory = std::vector<Text>(501); // the items shown, by item number
  std::vector<std::string> itemResults = std::vector<std::string>(20);  // result lines by item number; grows as needed
  int recordedCount = 0;                                  // result lines written
  int correctCount = 0;                                   // items read correctly
  int scoreAtLastRecord = 0;                              // the score when the last line was written
  int totalReadingTime = 0;                               // ms

  // Clocks.
  int seriesStartTime = 0;       // clock at which the chrono started
  int itemStartTime = 0;         // clock at which the item on screen appeared
  int pieceStartTime = 0;        // clock at which the current piece appeared
  int transitionStartTime = 0;   // clock at which the move to another item began
  bool cuckooPlayed = false;     // the cuckoo has sung this hour

  // The item's time really on screen in its reading, read from the presents that
  // showed and removed it (its replays count too).
  bool exposureTimed = false;    // its presentations had a limited exposure; else no figure
  int shownSince = -1;           // present that put it on screen; -1 while it is not there
  int shownTotal = 0;            // ms on screen in the exposures already ended

  // The animations around the series.
  int introWalkerX = 0;          // where the intro's friend has walked to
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
extern Series series;
