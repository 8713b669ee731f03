// The grapheme units the record keeps with each item, as the figures read them.
#pragma once
#include <string>
#include <vector>

// The median of the values (reordered); 0 when there are none.
double median(std::vector<int>& values);
// A unit folded to small letters.
void foldUnit(const char* text, int length, std::string& out);
// The distinct units of an item's space-separated units, folded: an item counts
// once for each grapheme it holds, whatever the case.
void distinctUnits(const char* units, int length, std::vector<std::string>& seen);
