// The program's side of the learner record: the open record, the current
// learner and the series being written.
#pragma once
#include <string>

#include "frame/itemsource.h"
#include "record/record.h"

struct LearnerState {
  Record record;                 // the open record (db null: readings not kept)
  long long learnerId = 0;       // the current learner; 0 = none chosen ("sans nom")
  std::string learnerName;       // their name as the plate shows it
  RecordQueue writer;            // writes the series on its own thread; not running when not kept
  std::string seriesUuid;        // the series being written; empty outside a series or when not kept
  std::string homeMessage;       // a line the home screen shows once; empty when none is due
  bool notKeptSaid = false;      // "readings not kept" has been said once already
};
extern LearnerState learner;

// At start-up: opens the record, takes the learner chosen last, and keeps the
// opening's message for the home screen.
void learnerStartUp();
// The name the plate shows: the learner's, or "sans nom".
std::string learnerPlateName();
// Makes the learner with that name current, creating them if needed; false
// when the name is refused or the record is not kept.
bool learnerChooseNamed(const std::string& name);
// Makes the learner current (0: none) and gives their set-up back.
void learnerChoose(long long learnerId);
// How the record keeps an item source, in its from_list and source columns: a
// series that may draw list words is a list series while a list is loaded (a mix
// counts as one), a practice series is named by its source, and any other is
// pseudo-words. The list's name and path are the caller's to add.
void putSourceInSetup(ItemSource source, bool listLoaded, SeriesSetup& setup);
// The source a learner's last series gives back: its list when it had one (the
// caller falls back to pseudo-words when the list is gone), else pseudo-words; a
// practice source is chosen again on the panel, from the record as it is then.
ItemSource sourceOfSetup(const SeriesSetup& setup);
// A series starts: its set-up goes to the record (outside any timed period).
void learnerBeginSeries();
// The reading aids changed: the series under way keeps the new ones for the learner.
void learnerAidsChanged();
// A result line was stored: the item is written, or replaced after going back.
// `shownMs` is its time really on screen, -1 for an unlimited exposure.
void learnerWriteItem(int number, const std::string& text, int readingMs, bool correct, int shownMs);
// The results screen's figures close the series.
void learnerFinishSeries();
// After a series, its item `number` gets an error type with its note ("omission",
// "autre : a lu lapin", the key "3"; "aucune" clears it), or the series its
// note. False when there is no such item or series, or the value is refused.
bool learnerSetErrorType(int number, const std::string& typeField);
bool learnerSetSeriesNote(const std::string& note);
// Waits a moment for the series written on the writer's thread, before the
// record is read (the record's readers see only what is written).
void learnerSettleRecord();
// The current series' rows as the CSV export writes them, without the header,
// each ending with a line break.
std::string learnerSeriesCsv();
