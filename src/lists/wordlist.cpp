// The word list: its items, the flags that make it an item source, and filling it from a file or the editor.
#include "lists/wordlist.h"

#include "frame/settings.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "learner/practice.h"
#include "lists/textfile.h"
#include "platform/platform.h"

ItemBlock wordListItems;
int wordListSize = 0;
bool wordListLoaded = false;
std::string wordListName;
std::string wordListPath;
int wordListPosition = 0;
int wordRepeatWindow = 0;

namespace {

void setWordList(ItemBlock items) {
  wordListItems = std::move(items);
  wordListSize = itemCount(wordListItems);
  wordRepeatWindow = std::min(wordListSize, 500);
}

// Lines of one space join into items of spaces only; a list of nothing else
// would show nothing to read. Items hold no line break, so any other byte is a
// visible character.
bool hasVisibleItem(const ItemBlock& items) { return items.utf8.find_first_not_of(' ') != std::string::npos; }

}  // namespace

bool loadWordListFromFile(const std::string& path) {
  std::string bytes;
  ItemBlock items;
  if (!path.empty() && readWholeFile(path, &bytes)) items = splitTextFileToBlock(bytes);
  else if (!path.empty())
    showMessage("La liste « " + path + " » n'a pas pu être lue : " + fileFailureText(errno) + ".");
  if (!hasVisibleItem(items)) {
    // A cancel never clears a list loaded before.
    if (!wordListLoaded) setItemSource(withListWords(settings.itemSource, false));
    return false;
  }
  diagnostic("cé bon");
  wordListName = path.substr(path.find_last_of('/') + 1);
  wordListPath = path;
  wordListLoaded = true;
  setItemSource(withListWords(settings.itemSource, true));
  wordListPosition = 0;
  setWordList(std::move(items));
  return true;
}

Text wordListItem(int index) { return fromUtf8(itemUtf8(wordListItems, index)); }

std::vector<Text> wordListTexts() {
  std::vector<Text> items;
  items.reserve(wordListSize);
  for (int i = 0; i < wordListSize; i++) items.push_back(wordListItem(i));
  return items;
}

void setWordListTexts(const std::vector<Text>& items) {
  ItemBlock block;
  for (const Text& item : items) appendItem(block, item);
  setWordList(std::move(block));
}

Text wordListEditorText() { return linesText(wordListTexts()); }

void useEditorText(const Text& text) {
  if (text.empty() || text == U" ") return;
  takeOverEditorText(text);
}

void takeOverEditorText(const Text& text) {
  setWordListTexts(splitItems(text));
  wordListName.clear();  // the typed text is no file's list until it is saved
  wordListPath.clear();
  if (wordListSize > 0) {
    setItemSource(withListWords(settings.itemSource, true));
    wordListLoaded = true;
  }
  // The in-order draw keeps its place, but never past the end of a shorter list.
  if (wordListPosition >= wordListSize) wordListPosition = 0;
}
