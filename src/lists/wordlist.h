// The word list: its items, the flags that make it an item source, and filling it from a file or the editor.
#pragma once
#include <string>
#include <vector>

#include "analysis/text.h"
#include "lists/textfile.h"

// The items in file order, in one block (a large list is two allocations);
// always exactly `wordListSize` of them.
extern ItemBlock wordListItems;
extern int wordListSize;
// Item `index` (0 to wordListSize - 1).
Text wordListItem(int index);
// Every item as its own text: for the editor and the checks, which want them so.
std::vector<Text> wordListTexts();
// Makes these items the list (the in-order draw and the flags are left as they are).
void setWordListTexts(const std::vector<Text>& items);
// A list has been loaded or built (the options column reads it).
extern bool wordListLoaded;
// The file name of the list, without its folder; empty for a list typed in the editor.
extern std::string wordListName;
// Its full path, to load it again; empty for a list typed in the editor.
extern std::string wordListPath;
// List items take part in series (an option of the options column).
// Next index of the in-order draw.
extern int wordListPosition;
// min(wordListSize, 500): how many recent random draws are kept apart.
extern int wordRepeatWindow;

// Everything the load does once the open dialog has answered: reads, decodes
// and splits the file and makes its items the list. An empty path (cancelled
// dialog), an unreadable file or one that gives no item but spaces count as a cancel:
// the list stays, and without a loaded list the list source is switched off. A
// file that cannot be read (too large, no regular file, refused) is also said in a message.
// True when a list was loaded.
bool loadWordListFromFile(const std::string& path);

// The editor's text of the list: each item followed by CR LF.
Text wordListEditorText();

// "Utiliser dans le jeu": the editor's text becomes the list, unless it is
// empty or a single space.
void useEditorText(const Text& text);

// Saving from the editor: the text becomes the list even when it gives no item.
// The file is then written with writeTextFile(replaceFinalDotZero(path),
// editorFileText(text)).
void takeOverEditorText(const Text& text);
