// The learner record as the program uses it: opening, the current learner, and
// the series written item by item as its result lines are stored.

#include "learner/learner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "analysis/pseudoword.h"
#include "exercise/series_state.h"
#include "frame/aids.h"
#include "frame/selection.h"
#include "frame/preferences.h"
#include "frame/settings.h"
#include "learner/practice.h"
#include "learner/school.h"
#include "lists/wordlist.h"
#include "platform/platform.h"
#include "record/exchange.h"
#include "record/privatefiles.h"
#include "record/ranges.h"

LearnerState learner;

namespace {

SeriesSetup currentSetup() {
  SeriesSetup setup;
  setup.look = preferences.decoratedMode ? 0 : 1;
  setup.mode = settings.displayMode;
  setup.exposureMs = (int)std::lround(settings.itemTimeSeconds * 1000.0);
  setup.syllables = settings.pseudoWords.shape.syllableCount;
  setup.itemCount = settings.itemCount;
  setup.fontSize = settings.wordFontSize;
  setup.letterCase = settings.letterCase;
  putSourceInSetup(settings.itemSource, wordListLoaded, setup);
  if (setup.fromList) {
    // A list typed in the editor has no file: it is named as the report names it.
    setup.listName = wordListName.empty() ? "liste de l'éditeur" : wordListName;
    setup.listPath = wordListPath;
  }
  setup.selection = selectionText();
  setup.toggles = recordTogglesOf(settings.pseudoWords.shape);
  setup.letterSpacing = aids.letterSpacing;
  setup.syllableColours = aids.syllableColours;
  setup.itemFont = itemFaceName(aids.itemFace);
  return setup;
}

static_assert(itemCountRange.high == MAX_ITEM_COUNT, "the record keeps what the options column allows");
static_assert(std::string_view(sourceTraits[SOURCE_PSEUDO_WORDS].name) == pseudoWordSource &&
                  std::string_view(sourceTraits[SOURCE_REVIEW].name) == reviewSource &&
                  std::string_view(sourceTraits[SOURCE_ERRORS].name) == errorsSource,
              "the record names a source as the options column does");

// The options column as the learner left it at their last series. The record
// gives only values the column can hold; a 0 it could not know (a series from
// a CSV has no size) leaves the setting as it is.
void restoreSetup(const SeriesSetup& setup) {
  if (isDisplayMode(setup.mode)) settings.displayMode = DisplayMode(setup.mode);
  settings.itemTimeSeconds = setup.exposureMs / 1000.0f;
  if (setup.syllables) settings.pseudoWords.shape.syllableCount = setup.syllables;
  if (setup.itemCount) settings.itemCount = setup.itemCount;
  if (setup.fontSize) settings.wordFontSize = setup.fontSize;
  // A series that kept its size kept its case; an imported one's 0 is no choice.
  if (setup.fontSize) settings.letterCase = setup.letterCase;
  recordApplyToggles(setup.toggles, settings.pseudoWords.shape);
  if (!setup.selection.empty()) applySelectionText(setup.selection);
  ReadingAids kept;
  kept.letterSpacing = setup.letterSpacing;
  kept.syllableColours = setup.syllableColours;
  int face = itemFaceNamed(setup.itemFont);
  kept.itemFace = face < 0 ? FACE_ANDIKA : face;
  applyAids(kept);
  setItemSource(SOURCE_PSEUDO_WORDS);
  if (sourceOfSetup(setup) != SOURCE_WORD_LIST) return;
  if (fileType(setup.listPath) == FILE_REGULAR && loadWordListFromFile(setup.listPath)) {
    setItemSource(SOURCE_WORD_LIST);
    return;
  }
  showMessage("La liste « " + setup.listName + " » de la dernière série n'est plus là ; les logatomes la remplacent.");
}

// The record beside the preferences, in the documents folder as the platform
// finds it (an unsound HOME or user-dirs file never reaches GLib there).
std::string learnerRecordPath() { return recordPathIn(documentsFolder()); }

// How long the program waits, outside timed periods, for the writer thread:
// at the results screen, before reading the series back, and at exit (then
// what is left goes to the journal).
constexpr int finishWaitMs = 300;
constexpr int readBackWaitMs = 2000;
constexpr int exitWaitMs = 2000;

void sayNotKeptOnce() {
  if (learner.notKeptSaid) return;
  learner.notKeptSaid = true;
  learner.homeMessage = recordOpenMessage(RECORD_NOT_KEPT, learner.record);
}

// The writer's trouble, said once, with its cause.
void sayWriterFaultOnce() {
  bool keptAside = false;
  RecordFault fault = recordQueueFault(learner.writer, &keptAside);
  if (fault == FAULT_NONE || learner.notKeptSaid) return;
  learner.notKeptSaid = true;
  learner.homeMessage = recordFaultLine(fault, learner.record.path, keptAside);
  diagnostic("record: " + learner.homeMessage + " (" + learner.record.path + ")");
}

void startWriter() {
  // What reached the record is for the school server's sender to send.
  if (recordWritable(learner.record)) recordQueueStart(learner.writer, learner.record.path, schoolNudge);
}

void stopWriter() { recordQueueStop(learner.writer, exitWaitMs); }

}  // namespace

void putSourceInSetup(ItemSource source, bool listLoaded, SeriesSetup& setup) {
  const SourceTraits& traits = sourceTraitsOf(source);
  setup.fromList = traits.listWords && listLoaded;
  setup.practice = traits.practice ? traits.name : "";
}

ItemSource sourceOfSetup(const SeriesSetup& setup) { return setup.fromList ? SOURCE_WORD_LIST : SOURCE_PSEUDO_WORDS; }

void learnerStartUp() {
  // Before the opening: SQLite gives a new WAL the main file's mode.
  bool tightened = tightenRecordFiles(learnerRecordPath());
  RecordOpenResult opened = recordOpen(learner.record, learnerRecordPath());
  learner.homeMessage = recordOpenMessage(opened, learner.record);
  if (tightened) learner.homeMessage += (learner.homeMessage.empty() ? "" : " ") + std::string(tightenedRecordLine);
  if (opened == RECORD_NOT_KEPT) learner.notKeptSaid = true;
  if (!learner.homeMessage.empty()) diagnostic("record: " + learner.homeMessage);
  learner.learnerId = recordCurrentLearner(learner.record);
  learner.learnerName.clear();
  for (const Learner& l : recordLearners(learner.record))
    if (l.id == learner.learnerId) learner.learnerName = l.name;
  if (learner.learnerName.empty()) learner.learnerId = 0;
  schoolStart(learnerRecordPath());
  // After the sender, which the writer nudges from its thread.
  startWriter();
  // What is queued at exit is written, or kept in the journal for the next start;
  // registered after the sender's stop, so that it runs before it.
  std::atexit(stopWriter);
}

std::string learnerPlateName() { return learner.learnerName.empty() ? unnamedLearnerName : learner.learnerName; }

void learnerChoose(long long learnerId) {
  learner.learnerId = 0;
  learner.learnerName.clear();
  for (const Learner& l : recordLearners(learner.record))
    if (l.id == learnerId) learner.learnerId = l.id, learner.learnerName = l.name;
  recordSetCurrentLearner(learner.record, learner.learnerId);
  // Weights and misread items are the previous learner's: back to the usual sources.
  practiceClear();
  practiceRecordChanged();
  SeriesSetup setup;
  if (learner.learnerId != 0 && recordLastSetup(learner.record, learner.learnerId, setup)) restoreSetup(setup);
}

bool learnerChooseNamed(const std::string& name) {
  long long id = recordLearnerNamed(learner.record, name);
  if (id == 0) return false;
  learnerChoose(id);
  return true;
}

void learnerBeginSeries() {
  learner.seriesUuid.clear();
  // A record that could not be kept is tried again at every series.
  if (!learner.record.db) {
    RecordOpenResult opened = recordOpen(learner.record, learnerRecordPath());
    if (opened == RECORD_NOT_KEPT) sayNotKeptOnce();
    startWriter();
  }
  if (!recordWritable(learner.record) || !recordQueueRunning(learner.writer)) return;
  learner.seriesUuid = recordQueueBeginSeries(learner.writer, learner.learnerId, learner.learnerName, currentSetup());
  practiceRecordChanged();
}

void learnerAidsChanged() {
  if (learner.seriesUuid.empty()) return;
  recordQueueAids(learner.writer, learner.seriesUuid, currentSetup());
}

void learnerWriteItem(int number, const std::string& text, int readingMs, bool correct, int shownMs) {
  if (learner.seriesUuid.empty()) return;
  RecordItem item;
  item.number = number;
  item.text = text;
  item.readingMs = readingMs;
  item.correct = correct;
  item.shownMs = shownMs;
  // Only queued: the item change never waits for the disk.
  recordQueueItem(learner.writer, learner.seriesUuid, item);
  sayWriterFaultOnce();
}

void learnerFinishSeries() {
  if (learner.seriesUuid.empty()) return;
  SeriesResults results;
  results.itemsRead = seriesLines.recordedCount;
  results.correctCount = seriesLines.correctCount;
  results.totalReadingMs = seriesLines.totalReadingTime;
  results.score = series.score;
  recordQueueFinish(learner.writer, learner.seriesUuid, results);
  // Normally written within a few milliseconds, so that the review sees the
  // series at once; a busy record is not waited for.
  recordQueueWaitWritten(learner.writer, finishWaitMs);
  sayWriterFaultOnce();
  practiceRecordChanged();
}

void learnerSettleRecord() { recordQueueWaitWritten(learner.writer, readBackWaitMs); }

namespace {

// The series last written, once the writer has it in the record; 0 if none.
long long writtenSeries() {
  if (learner.seriesUuid.empty()) return 0;
  learnerSettleRecord();
  long long id = recordSeriesIdOf(learner.record, learner.seriesUuid);
  return id > 0 ? id : 0;
}

}  // namespace

bool learnerSetErrorType(int number, const std::string& typeField) {
  int type;
  std::string note;
  long long id = writtenSeries();
  return id && readErrorTypeField(typeField, type, note) &&
         recordSetErrorType(learner.record, id, number, type, note) == RECORD_OK;
}

bool learnerSetSeriesNote(const std::string& note) {
  long long id = writtenSeries();
  return id && recordSetSeriesNote(learner.record, id, note) == RECORD_OK;
}

std::string learnerSeriesCsv() {
  long long seriesId = writtenSeries();
  if (!seriesId) return "";
  // In memory: a pupil's readings never go through a temporary file.
  char* data = nullptr;
  size_t size = 0;
  FILE* out = open_memstream(&data, &size);
  if (!out) return "";
  long long learnerId = learner.learnerId == 0 ? recordUnnamedLearner(learner.record) : learner.learnerId;
  recordExportCsv(learner.record, learnerId, out, seriesId);
  std::fclose(out);
  std::string csv(data, size);
  std::free(data);
  // Without the header, each line ending in LF.
  std::string rows;
  size_t start = csv.find("\r\n");
  start = start == std::string::npos ? csv.size() : start + 2;
  for (char c : std::string_view(csv).substr(start))
    if (c != '\r') rows += c;
  return rows;
}
