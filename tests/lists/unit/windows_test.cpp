// The native windows on the headless platform, acted in by small scripts: what
// each button and dialog answer leaves in files and state, the flush after the
// report, the export's record and generator state, the open dialog's folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "analysis/graphemetables.h"
#include "analysis/itemcount.h"
#include "analysis/pseudoword.h"
#include "analysis/random.h"
#include "exercise/series.h"
#include "exercise/series_state.h"
#include "frame/preferences.h"
#include "frame/settings.h"
#include "lists/textfile.h"
#include "lists/wordlist_dialog.h"
#include "lists/editor_window.h"
#include "lists/report_window.h"
#include "lists/export.h"
#include "lists/wordlist.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "listfiles.h"

namespace {

// The Documents folder of these tests: GLib reads HOME once, before any test runs.
const ScratchFolder& home() {
  static ScratchFolder folder;
  return folder;
}
const bool homeSet = [] {
  setenv("HOME", home().path.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home() / ".config").c_str(), 1);
  return true;
}();

// The script lines that act in the next window or dialog.
void script(const std::string& lines) {
  static int count = 0;
  std::string path = home() / ("script-" + std::to_string(count++) + ".txt");
  writeBytes(path, lines);
  ASSERT_TRUE(headlessLoadScript(path));
}

void resetList() {
  setWordListTexts({});
  wordListSize = 0;
  wordListLoaded = false;
  wordRepeatWindow = 0;
  settings.itemSource = SOURCE_PSEUDO_WORDS;
}

// Keys and clicks given while a native window is open were meant for it.
TEST(NativeWindows, WhatWasPressedMeanwhileIsDroppedWhenTheyClose) {
  struct Case {
    const char* name;
    void (*open)();
    const char* closing;
    int hitsLeft;
  };
  const Case cases[] = {
      {"report, Fermer", [] { showReport(); }, "gui button Fermer", 0},
      {"report, close box", [] { showReport(); }, "gui close", 0},
      {"editor, cancel", [] { editWordList(true); }, "gui button Annuler les modifications", 0},
      {"editor, close box", [] { editWordList(true); }, "gui close", 0},
  };
  for (const Case& c : cases) {
    flushKeys();
    flushMouse();
    script(std::string("key A\nclick 300 200\n") + c.closing + "\n");
    c.open();
    EXPECT_EQ(keyHit('A'), c.hitsLeft) << c.name;
    EXPECT_EQ(mouseHit(MOUSE_LEFT), c.hitsLeft) << c.name;
  }
}

TEST(EditorWindow, SavedFileBytesAndTheListTheyReadBackTo) {
  ScratchFolder folder;
  struct Case {
    const char* typed;  // as `gui type` writes it
    std::string bytes;
    Text items;  // joined with "|"
  };
  const Case cases[] = {
      {"a\\n\\nb", "a\r\nb\r\n\r\n", U"a|b"},
      {"", "\r\n", U""},
      {"chat\\n\\s", "chat\r\n \r\n", U"chat"},
      {"élève", "\xE9l\xE8ve\r\n\r\n", U"élève"},
      // Above 255: UTF-8 with its mark, never the low byte ("Suf").
      {"œuf\\ncœur", "\xEF\xBB\xBF" "\xC5\x93uf\r\nc\xC5\x93ur\r\n\r\n", U"œuf|cœur"},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string path = folder / ("liste" + std::to_string(n++) + ".txt");
    script(std::string("gui type ") + c.typed + "\ngui button Enregistrer dans un fichier\ndialog " + path + "\n");
    editWordList(true);
    EXPECT_EQ(readBytes(path), c.bytes) << c.typed;
    resetList();
    loadWordListFromFile(path);
    Text joined;
    for (const Text& item : wordListTexts()) joined += (joined.empty() ? U"" : U"|") + item;
    EXPECT_EQ(joined, c.items) << c.typed;
  }
}

TEST(EditorWindow, OnlyTheFileNamesFinalDotZeroBecomesTxt) {
  ScratchFolder folder;
  mkdir((folder / "listes.0").c_str(), 0755);
  script("gui type chat\ngui button Enregistrer dans un fichier\ndialog " + (folder / "listes.0/mots.0") + "\n");
  editWordList(true);
  EXPECT_EQ(readBytes(folder / "listes.0/mots.txt"), "chat\r\n\r\n");
  EXPECT_EQ(folder.listing(), "listes.0;");
  EXPECT_EQ(folder.listing("listes.0"), "mots.txt;");
}

TEST(EditorWindow, ButtonsAndFlags) {
  resetList();
  // Use: the list and its flags; the position of the in-order draw stays.
  script("gui type a\\n\\nb\ngui button Utiliser dans le jeu\n");
  editWordList(true);
  EXPECT_EQ(wordListTexts(), (std::vector<Text>{U"a", U"b"}));
  EXPECT_TRUE(wordListLoaded);
  EXPECT_EQ(settings.itemSource, SOURCE_BOTH);
  EXPECT_EQ(wordRepeatWindow, 2);

  // Modify shows the list, one item a line; a cancelled save has taken it over.
  wordListPosition = 1;
  script("print window\ngui type c\\n\ngui button Enregistrer dans un fichier\ndialog cancel\n");
  testing::internal::CaptureStdout();
  editWordList(false);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Créer / modifier une liste de mots / phrases... : \na\r\nb\r\n");
  EXPECT_EQ(wordListTexts(), (std::vector<Text>{U"c", U"a", U"b"}));
  EXPECT_EQ(wordListPosition, 1);

  // A save of nothing empties the list and leaves the flags; Use of nothing does nothing.
  std::string path = home() / "vide.txt";
  script("gui button Enregistrer dans un fichier\ndialog " + path + "\n");
  editWordList(true);
  EXPECT_EQ(wordListSize, 0);
  EXPECT_TRUE(wordListLoaded);
  EXPECT_EQ(settings.itemSource, SOURCE_BOTH);
  script("gui type z\ngui button Utiliser dans le jeu\ngui type \\s\ngui button Utiliser dans le jeu\n");
  editWordList(true);
  editWordList(true);
  EXPECT_EQ(wordListTexts(), (std::vector<Text>{U"z"}));
}

TEST(LoadWordList, OpenDialogStartsInTheListsFolderWhenThereIsOne) {
  std::string lists = home() / "Documents/Pimaflo/listes";
  for (bool present : {false, true}) {
    if (present) {
      ASSERT_TRUE(makeFolders(lists));
    }
    script("print window\ndialog cancel\n");
    testing::internal::CaptureStdout();
    loadWordList();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Sélectionner un fichier texte à ouvrir\n" + (present ? lists + "/" : std::string()) + "\n");
  }
}

// b, d, l with a, one syllable: three possible pseudo-words.
void selectThreeWords() {
  PseudoWordGenerator& g = settings.pseudoWords;
  g.selection = GraphemeSelection{};
  for (const char32_t* c : {U"b", U"d", U"l"}) g.selection.consonantSelected[consonantIndex(c)] = 1;
  g.selection.vowelSelected[vowelIndex(U"a")] = 1;
  g.shape = PseudoWordShape{.syllableCount = 1};
  rebuildSelection(g);
}

std::string exportedTo(const std::string& path) {
  script("dialog " + path + "\n");
  exportLogatomes();
  return readBytes(path);
}

TEST(Export, RecordEmptiedAfterEachPossibleItemCountWords) {
  selectThreeWords();
  ASSERT_EQ(settings.pseudoWords.possibleItemCount, 3);
  settings.itemCount = 10;
  preferences.editorCommand = "true";
  std::vector<Text> words = splitItems(decodeTextFile(exportedTo(home() / "trois.txt")));
  ASSERT_EQ(words.size(), 10u);
  // Each run of three is the three words once; the record starts afresh after it.
  for (int start : {0, 3, 6}) {
    std::vector<Text> run(words.begin() + start, words.begin() + start + 3);
    std::sort(run.begin(), run.end());
    EXPECT_EQ(run, (std::vector<Text>{U"ba", U"da", U"la"})) << "from word " << start + 1;
  }
}

TEST(Export, GivesBackTheSeriesStateAndEndsAnyStartRequest) {
  selectThreeWords();
  settings.itemCount = 20;
  preferences.editorCommand = "true";
  settings.pseudoWords.recentLogatomes = {U"da", U"", U""};
  settings.pseudoWords.recentLogatomeCount = 1;
  onScreen.currentItemText = U"da";
  seedRandom(99);
  std::mt19937 generator = randomGenerator;
  requestStart();
  std::string path = home() / "Documents/Pimaflo/utilisateur/logatomes.txt";
  std::string bytes = exportedTo(path);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 20);
  EXPECT_EQ(settings.pseudoWords.recentLogatomes, (std::vector<Text>{U"da", U"", U""}));
  EXPECT_EQ(settings.pseudoWords.recentLogatomeCount, 1);
  EXPECT_EQ(onScreen.currentItemText, U"da");
  EXPECT_TRUE(randomGenerator == generator);
  EXPECT_FALSE(requests.start);

  // Cancelled: nothing written, the folders made for the dialog remain.
  unlink(path.c_str());
  requestStart();
  script("dialog cancel\n");
  exportLogatomes();
  EXPECT_EQ(fileType(path), FILE_NONE);
  EXPECT_EQ(fileType(home() / "Documents/Pimaflo/utilisateur"), FILE_DIRECTORY);
  EXPECT_FALSE(requests.start);
}

std::string waitForFile(const std::string& path) {
  for (int i = 0; i < 200 && fileType(path) == FILE_NONE; i++)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  return readBytes(path);
}

TEST(Export, EditorStartsOnThePathEvenWhenTheFileCouldNotBeWritten) {
  selectThreeWords();
  ScratchFolder folder;
  std::string recorder = folder / "editeur";
  writeBytes(recorder, "#!/bin/sh\n{ echo $#; echo \"$1\"; } > \"" + (folder / "args.part") + "\"\nmv \"" +
                           (folder / "args.part") + "\" \"" + (folder / "args") + "\"\n");
  chmod(recorder.c_str(), 0755);
  preferences.editorCommand = "\"" + recorder + "\"";
  std::string unwritable = folder / "absent/logatomes.txt";
  EXPECT_EQ(exportedTo(unwritable), "");
  EXPECT_EQ(waitForFile(folder / "args"), "1\n" + unwritable + "\n");
}

}  // namespace
