// The choice of each new item: a pseudo-word or a word of the list.
#pragma once
#include <vector>

#include "analysis/text.h"

// List words drawn at random since the record was last emptied.
extern std::vector<Text> recentWords;
extern int recentWordCount;

// Puts the item numbered itemNumber into currentItemText: the one shown before
// under that number, else a new pseudo-word or list word.
void chooseNextItem();
// Empties the record of random list words and gives it `entries` empty slots.
void clearWordRecord(int entries);
