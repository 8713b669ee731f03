// Loading word lists from files and taking them over from the editor's text.
#include "lists/wordlist.h"
#include "frame/settings.h"

#include <gtest/gtest.h>

#include "analysis/graphemetables.h"
#include "learner/practice.h"
#include "listfiles.h"
#include "lists/textfile.h"

namespace {

// The "liste de mots" source is in use (alone or with pseudo-words).
bool listInUse() { return sourceTraitsOf(settings.itemSource).listWords; }

// Each test gets its own scratch folder and starts with an empty, unloaded list, pseudo-words as
// the source and position and repeat window at 0; tests that loop over cases call SetUp() again by
// hand to return to that state between cases.
struct WordList : ::testing::Test {
  ScratchFolder folder;
  void SetUp() override {
    setWordListTexts({});
    wordListSize = 0;
    wordListLoaded = false;
    settings.itemSource = SOURCE_PSEUDO_WORDS;
    wordListPosition = 0;
    wordRepeatWindow = 0;
  }
  // Writes the bytes into the scratch folder and returns the full path, so a case can be built and
  // loaded in one expression.
  std::string file(const std::string& name, const std::string& bytes) {
    writeBytes(folder / name, bytes);
    return folder / name;
  }
  // Checks the texts and wordListSize together, because the size is kept in a separate global that
  // must agree with the texts.
  void expectList(const std::vector<Text>& items) {
    EXPECT_EQ(wordListTexts(), items);
    EXPECT_EQ(wordListSize, (int)items.size());
  }
};

TEST_F(WordList, LoadReplacesTheListAndStartsAtItsTop) {
  std::string ten;
  for (int i = 0; i < 10; i++) ten += "mot" + std::to_string(i) + "\r\n";
  ASSERT_TRUE(loadWordListFromFile(file("dix.txt", ten)));
  wordListPosition = 7;
  // This load replaces the ten words. The blank line is dropped, a bare LF still ends a line, and
  // the lone byte 0x9C comes back as œ, as T("cœur") expects.
  ASSERT_TRUE(loadWordListFromFile(file("trois.txt", "chat\r\n\r\nchien\nc\x9Cur")));
  expectList({U"chat", U"chien", T("cœur")});
  EXPECT_TRUE(wordListLoaded);
  EXPECT_EQ(settings.itemSource, SOURCE_BOTH);
  EXPECT_EQ(wordListPosition, 0);
  // For three items the repeat window equals the item count; the next test shows 500 for a much
  // larger list.
  EXPECT_EQ(wordRepeatWindow, 3);
}

TEST_F(WordList, TableGrowsPastTheOldLimit) {
  std::string bytes;
  // Lines w0 to w400004, each ending in LF; the reads below check indices on both sides of 400000
  // and the last one.
  for (int i = 0; i < 400005; i++) bytes += "w" + std::to_string(i) + "\n";
  ASSERT_TRUE(loadWordListFromFile(file("grande.txt", bytes)));
  ASSERT_EQ(wordListSize, 400005);
  EXPECT_EQ(wordListItem(0), U"w0");
  EXPECT_EQ(wordListItem(399998), U"w399998");
  EXPECT_EQ(wordListItem(399999), U"w399999");
  EXPECT_EQ(wordListItem(400004), U"w400004");
  EXPECT_EQ(wordRepeatWindow, 500);
}

TEST_F(WordList, LoadsThatGiveNoItemCountAsCancelled) {
  // A named pipe gives no items and is counted as a cancel, like the folder.
  mkfifo((folder / "tube").c_str(), 0644);
  // An empty path stands for a cancelled dialog. A file of single spaces yields nothing, just as
  // useEditorText ignores " ".
  const std::pair<const char*, std::string> cancels[] = {
      {"dialog cancelled", ""},
      {"missing file", folder / "absent.txt"},
      {"folder", folder.path},
      {"pipe", folder / "tube"},
      {"empty file", file("vide.txt", "")},
      {"only line breaks", file("sauts.txt", "\r\n\r\n\n\r")},
      {"one single-space line", file("espace.txt", " \r\n")},
      {"only single-space lines", file("espaces.txt", " \r\n \r\n \r\n")},
      {"mark only", file("marque.txt", "\xEF\xBB\xBF\r\n")},
  };
  // Each cancel runs twice, once on a fresh state and once after a two-item list. Either way the
  // failed load leaves the list, the loaded flag and the position as they were. With no list
  // loaded, the SOURCE_BOTH set below goes back to SOURCE_PSEUDO_WORDS.
  for (bool loadedBefore : {false, true}) {
    for (auto& [name, path] : cancels) {
      SetUp();
      if (loadedBefore) {
        ASSERT_TRUE(loadWordListFromFile(file("avant.txt", "a\nb\n")));
      }
      wordListPosition = loadedBefore ? 1 : 0;
      settings.itemSource = SOURCE_BOTH;
      EXPECT_FALSE(loadWordListFromFile(path)) << name;
      EXPECT_EQ(wordListLoaded, loadedBefore) << name;
      EXPECT_EQ(settings.itemSource, loadedBefore ? SOURCE_BOTH : SOURCE_PSEUDO_WORDS) << name;
      EXPECT_EQ(wordListPosition, loadedBefore ? 1 : 0) << name;
      expectList(loadedBefore ? std::vector<Text>{U"a", U"b"} : std::vector<Text>{});
    }
  }
}

// A list loaded while "révision" or "erreurs" is chosen becomes the source alone:
// its words are not mixed into a practice series (which the record would then
// name as neither), and the review's weights go with it. A cancel keeps the choice.
TEST_F(WordList, LoadingAListLeavesAPracticeSource) {
  // One weight per grid cell. Only the review source is given weights; the errors source starts
  // with none.
  const std::vector<double> weights(gridCellCount, 0.5);
  for (ItemSource practiceSource : {SOURCE_REVIEW, SOURCE_ERRORS}) {
    for (bool fromEditor : {false, true}) {
      SetUp();
      settings.itemSource = practiceSource;
      settings.pseudoWords.graphemeWeights = practiceSource == SOURCE_REVIEW ? weights : std::vector<double>{};
      // A failed load leaves both the practice source and its weights alone.
      EXPECT_FALSE(loadWordListFromFile(folder / "absent.txt"));
      EXPECT_EQ(settings.itemSource, practiceSource);
      EXPECT_EQ(settings.pseudoWords.graphemeWeights.empty(), practiceSource != SOURCE_REVIEW);
      // Whichever way the list arrives, the source becomes the list alone and the weights are
      // cleared.
      if (fromEditor) useEditorText(U"chat\nchien");
      else ASSERT_TRUE(loadWordListFromFile(file("l.txt", "chat\nchien\n")));
      EXPECT_EQ(settings.itemSource, SOURCE_WORD_LIST) << practiceSource << fromEditor;
      EXPECT_TRUE(settings.pseudoWords.graphemeWeights.empty());
    }
  }
}

TEST_F(WordList, UnicodeFilesLoad) {
  ASSERT_TRUE(loadWordListFromFile(file("utf8.txt", "\xEF\xBB\xBF\xC3\xA9l\xC3\xA8ve\r\n")));
  expectList({T("élève")});
  // Without the mark the same bytes are read one byte per character, so é becomes the two
  // characters Ã and ©.
  ASSERT_TRUE(loadWordListFromFile(file("latin.txt", "\xC3\xA9l\xC3\xA8ve\r\n")));
  expectList({U"\u00C3\u00A9l\u00C3\u00A8ve"});
  // FF FE marks UTF-16 little-endian; the explicit length of 10 keeps the NUL bytes in the string.
  ASSERT_TRUE(loadWordListFromFile(file("utf16.txt", std::string("\xFF\xFE" "a\0\r\0\n\0b\0", 10))));
  expectList({U"a", U"b"});
}

TEST_F(WordList, EditorTextOfTheList) {
  EXPECT_EQ(wordListEditorText(), U"");
  ASSERT_TRUE(loadWordListFromFile(file("l.txt", "chat\nchien")));
  // Each item is followed by CR LF, the last one too, even though the file had no final line
  // break.
  EXPECT_EQ(wordListEditorText(), U"chat\r\nchien\r\n");
}

TEST_F(WordList, UseTakesOverUnlessEmptyOrOneSpace) {
  ASSERT_TRUE(loadWordListFromFile(file("l.txt", "x\n")));
  settings.itemSource = SOURCE_PSEUDO_WORDS;
  // Empty and single-space texts change nothing, so the source stays on pseudo-words.
  useEditorText(U"");
  useEditorText(U" ");
  expectList({U"x"});
  EXPECT_FALSE(listInUse());

  SetUp();
  useEditorText(U"a\r\n\r\nb");
  expectList({U"a", U"b"});
  EXPECT_TRUE(wordListLoaded);
  EXPECT_TRUE(listInUse());
  EXPECT_EQ(wordRepeatWindow, 2);
}

TEST_F(WordList, TakeOverKeepsTheDrawPositionWithinTheList) {
  // Position 2 fits in the three-item list and stays. Position 4 would be past its end, so it goes
  // back to 0.
  useEditorText(U"a\nb\nc\nd\ne\n");
  wordListPosition = 2;
  useEditorText(U"a\nb\nc\n");
  EXPECT_EQ(wordListPosition, 2);
  wordListPosition = 4;
  useEditorText(U"a\nb\nc\n");
  EXPECT_EQ(wordListPosition, 0);
}

TEST_F(WordList, SavingFromTheEditor) {
  // An empty text empties the list; the flags keep their values; the file is one CR LF.
  ASSERT_TRUE(loadWordListFromFile(file("l.txt", "x\n")));
  // Unlike useEditorText, this takes over even an empty text: the list is emptied and the repeat
  // window drops to 0.
  takeOverEditorText(U"");
  expectList({});
  EXPECT_TRUE(wordListLoaded);
  EXPECT_TRUE(listInUse());
  EXPECT_EQ(wordRepeatWindow, 0);
  // replaceFinalDotZero turns vide.0 into vide.txt.
  ASSERT_TRUE(writeTextFile(replaceFinalDotZero(folder / "vide.0"), editorFileText(U"")));
  EXPECT_EQ(readBytes(folder / "vide.txt"), "\r\n");

  takeOverEditorText(U"a\r\nb");
  ASSERT_TRUE(writeTextFile(folder / "ab.txt", editorFileText(U"a\r\nb")));
  // Every line ends in CR LF, and one more CR LF ends the file.
  EXPECT_EQ(readBytes(folder / "ab.txt"), "a\r\nb\r\n\r\n");

  // œ is above 255: the file is UTF-8 with its mark and loads back unchanged.
  Text oeuf = T("œuf\r\nélève");
  takeOverEditorText(oeuf);
  ASSERT_TRUE(writeTextFile(folder / "oeuf.txt", editorFileText(oeuf)));
  EXPECT_EQ(readBytes(folder / "oeuf.txt"), "\xEF\xBB\xBF\xC5\x93uf\r\n\xC3\xA9l\xC3\xA8ve\r\n\r\n");
  // SetUp empties the list first, so the items checked can only have come from the file.
  SetUp();
  ASSERT_TRUE(loadWordListFromFile(folder / "oeuf.txt"));
  expectList({T("œuf"), T("élève")});
}

}  // namespace
