// Opens one native window of the program over a real graphics window, so that
// the end-to-end tests can drive it with xdotool; then reports the state it left
// and the keys the graphics window takes afterwards.
//   windows-driver report | editor-create | editor-modify LIST | load | export EDITOR
#include <cstdio>
#include <cstring>
#include <string>

#include "analysis/graphemetables.h"
#include "analysis/pseudoword.h"
#include "analysis/random.h"
#include "exercise/series_state.h"
#include "frame/preferences.h"
#include "frame/settings.h"
#include "lists/report_window.h"
#include "lists/wordlist_dialog.h"
#include "lists/editor_window.h"
#include "lists/export.h"
#include "lists/wordlist.h"
#include "platform/platform.h"

namespace {

void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

void drawFrame() {
  setColor(80, 60, 80);
  fillRect(0, 0, 960, 680);
  presentFrame(true);
}

void sampleResults() {
  seriesLines.itemResults.assign(3, "");
  seriesLines.itemResults[1] = "1 -  chat - 1,204 s";
  seriesLines.itemResults[2] = "2 -  chien - 0,987 s X";
  seriesLines.recordedCount = 2;
  seriesLines.totalReadingTime = 2191;
  seriesLines.correctCount = 1;
}

void selectSample() {
  GraphemeSelection& selection = settings.pseudoWords.selection;
  for (const char32_t* c : {U"b", U"d", U"l", U"m", U"p", U"t"}) selection.consonantSelected[consonantIndex(c)] = 1;
  for (const char32_t* v : {U"a", U"i", U"o", U"u"}) selection.vowelSelected[vowelIndex(v)] = 1;
  rebuildSelection(settings.pseudoWords);
}

std::string listText() {
  std::string out;
  for (const Text& item : wordListTexts()) out += "[" + toUtf8(item) + "]";
  return out;
}

// Letters hit on the graphics window, until Escape or its close box.
void reportKeys() {
  for (int frame = 0; frame < 60 * 20; frame++) {
    drawFrame();
    for (int key = 'A'; key <= 'Z'; key++)
      if (keyHit(key)) say(std::string("key ") + (char)key);
    if (keyHit(KEY_ESCAPE) || closeRequested()) break;
  }
  say("end");
}

}  // namespace

int main(int argc, char** argv) {
  std::string what = argc > 1 ? argv[1] : "";
  std::string argument = argc > 2 ? argv[2] : "";
  if (!platformInit() || !openWindow(960, 680)) {
    std::fprintf(stderr, "windows-driver: no display\n");
    return 1;
  }
  for (int i = 0; i < 3; i++) drawFrame();
  say("ready");
  if (what == "report") {
    // A flash-reading series of pseudo-words from a few graphemes, with its header.
    selectSample();
    settings.displayMode = MODE_FLASH;
    settings.itemTimeSeconds = 1.5f;
    noteSeriesForReport();
    sampleResults();
    showReport();
  } else if (what == "editor-create") {
    editWordList(true);
  } else if (what == "editor-modify") {
    loadWordListFromFile(argument);
    editWordList(false);
  } else if (what == "load") {
    loadWordList();
  } else if (what == "export") {
    preferences.editorCommand = argument;
    selectSample();
    seedRandom(7);
    std::mt19937 before = randomGenerator;
    exportLogatomes();
    say(std::string("generator ") + (randomGenerator == before ? "kept" : "changed"));
  } else {
    std::fprintf(stderr, "usage: windows-driver report|editor-create|editor-modify LIST|load|export EDITOR\n");
    return 2;
  }
  say("closed");
  say("wordList " + listText());
  say(std::string("useWordList ") + (sourceTraitsOf(settings.itemSource).listWords ? "1" : "0"));
  reportKeys();
  return 0;
}
