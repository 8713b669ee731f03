// The choice of each new item: defaults, sources, history, repeat records, list order.
#include <gtest/gtest.h>

#include <set>

#include "analysis/graphemetables.h"
#include "analysis/itemcount.h"
#include "analysis/pseudoword.h"
#include "analysis/random.h"
#include "exercise/itemchoice.h"
#include "exercise/series_state.h"
#include "frame/settings.h"
#include "lists/wordlist.h"

namespace {

// Fills the list with "mot0" to "mot<size-1>" and resets its state; size 0 leaves the list marked
// as not loaded.
void loadList(int size) {
  std::vector<Text> words;
  for (int i = 0; i < size; i++) words.push_back(U"mot" + fromUtf8(std::to_string(i)));
  setWordListTexts(words);
  wordListSize = size;
  wordListLoaded = size > 0;
  // The repeat window is the list size capped at 500, e.g. 300 words give 300 and 700 words would
  // give 500.
  wordRepeatWindow = size < 500 ? size : 500;
  wordListPosition = 0;
}

class ItemChoiceTest : public ::testing::Test {
 protected:
  // Seed 7 makes the random draws repeat from run to run. Clearing every consonant and vowel
  // leaves the selection empty, and the history has 501 empty entries indexed by item number.
  void SetUp() override {
    seedRandom(7);
    settings.pseudoWords.selection.consonantSelected.fill(0);
    settings.pseudoWords.selection.vowelSelected.fill(0);
    rebuildSelection(settings.pseudoWords);
    settings.itemSource = SOURCE_PSEUDO_WORDS;
    settings.randomOrder = true;
    onScreen.currentItemText.clear();
    series.itemHistory.assign(501, Text());
    series.itemNumber = 1;
    clearLogatomeRecord(settings.pseudoWords, 21);
    clearWordRecord(21);
    loadList(0);
  }
  // Chooses `count` new items (none comes from the history).
  std::vector<Text> choose(int count) {
    std::vector<Text> items;
    for (int i = 0; i < count; i++) {
      // The history is emptied before each call while itemNumber stays at 1. Otherwise
      // chooseNextItem could reuse a stored entry, as the test below shows, instead of choosing a
      // new item.
      series.itemHistory.assign(501, Text());
      chooseNextItem();
      items.push_back(onScreen.currentItemText);
    }
    return items;
  }
};

}  // namespace

TEST_F(ItemChoiceTest, EmptySelectionTakesTheDefaultsAndShowsThem) {
  chooseNextItem();
  EXPECT_FALSE(onScreen.currentItemText.empty());
  std::vector<int> consonants, vowels;
  // Collects the indices of the ticked cells so they can be compared with the default set of 6
  // consonants and 5 vowels.
  for (int i = 0; i < consonantLabelCount; i++)
    if (settings.pseudoWords.selection.consonantSelected[i]) consonants.push_back(i);
  for (int i = 0; i < vowelLabelCount; i++)
    if (settings.pseudoWords.selection.vowelSelected[i]) vowels.push_back(i);
  EXPECT_EQ(consonants, (std::vector<int>{0, 4, 5, 17, 23, 24}));  // b d f p t v
  EXPECT_EQ(vowels, (std::vector<int>{0, 5, 13, 20, 26}));         // a e i o u
  EXPECT_EQ(settings.pseudoWords.selection.selectedConsonantCount, 6);
  EXPECT_EQ(settings.pseudoWords.selection.selectedVowelCount, 5);
}

TEST_F(ItemChoiceTest, AnItemSeenBeforeComesBackUnchanged) {
  // An entry stored at the current item number is shown as it stands, without a new choice.
  series.itemHistory[4] = U"déjà vu";
  series.itemNumber = 4;
  chooseNextItem();
  EXPECT_EQ(onScreen.currentItemText, U"déjà vu");
}

TEST_F(ItemChoiceTest, BothSourcesGiveListWordsAboutHalfTheTime) {
  loadList(300);
  settings.itemSource = SOURCE_BOTH;
  int words = 0;
  // rfind with position 0 tests for the "mot" prefix, so only list words are counted. Out of 2000
  // draws, 900 to 1100 allows 5% either side of half.
  for (const Text& item : choose(2000)) words += item.rfind(U"mot", 0) == 0;
  EXPECT_GT(words, 900);
  EXPECT_LT(words, 1100);
}

// Both rows can be left unticked (the panel closed by a click between its rows):
// the series' very first item is already a pseudo-word, not an empty one.
TEST_F(ItemChoiceTest, NoSourceTickedGivesPseudoWordsFromTheFirstItem) {
  loadList(3);
  settings.itemSource = SOURCE_NONE;
  for (const Text& item : choose(3)) {
    EXPECT_FALSE(item.empty());
    EXPECT_NE(item.rfind(U"mot", 0), 0u) << toUtf8(item);
  }
  // With no source ticked, choosing an item switches the setting to pseudo-words.
  EXPECT_EQ(settings.itemSource, SOURCE_PSEUDO_WORDS);
}

TEST_F(ItemChoiceTest, ListOrderWrapsAround) {
  loadList(3);
  settings.itemSource = SOURCE_WORD_LIST;
  settings.randomOrder = false;
  // In list order with 3 words, 7 picks run through the list twice and wrap to "mot0" again.
  EXPECT_EQ(choose(7), (std::vector<Text>{U"mot0", U"mot1", U"mot2", U"mot0", U"mot1", U"mot2", U"mot0"}));
}

TEST_F(ItemChoiceTest, RandomOrderShowsEveryWordOnceBeforeAnyComesBack) {
  // Size 500 equals the cap on the repeat window, and size 1 is the smallest list. For each size,
  // as many picks as words must all differ.
  for (int size : {1, 7, 120, 500}) {
    loadList(size);
    settings.itemSource = SOURCE_WORD_LIST;
    clearWordRecord(size + 1);
    std::vector<Text> items = choose(size);
    EXPECT_EQ(std::set<Text>(items.begin(), items.end()).size(), (size_t)size) << size;
  }
}

TEST_F(ItemChoiceTest, AnEmptyListNeverGivesAWord) {
  // Even with the word-list source ticked, an empty list yields non-empty items.
  settings.itemSource = SOURCE_WORD_LIST;  // ticked, but nothing was loaded
  std::vector<Text> items = choose(5);
  for (const Text& item : items) EXPECT_FALSE(item.empty());
}

TEST_F(ItemChoiceTest, TheWordRecordGrowsWhenTheSeriesGrows) {
  loadList(500);
  settings.itemSource = SOURCE_WORD_LIST;
  // The record is sized for 3 but 400 distinct picks from 500 words are expected, so it has to
  // grow.
  clearWordRecord(3);  // sized for a 2-item series, then itemCount was raised
  std::vector<Text> items = choose(400);
  EXPECT_EQ(std::set<Text>(items.begin(), items.end()).size(), 400u);
}
