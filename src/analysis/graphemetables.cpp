// The grapheme grid's labels and the selection lists rebuilt from its flags.
#include "analysis/graphemetables.h"

// A label's position is its index in consonantSelected and its grid cell, so reordering changes
// which flag each cell reads.
const std::array<Text, consonantLabelCount> consonantLabels = {
    U"b", U"c", U"ç", U"ch", U"d", U"f", U"g", U"ge", U"gn", U"gu",
    U"h", U"ill", U"j", U"k", U"l", U"m", U"n", U"p", U"ph", U"qu",
    U"r", U"s", U"ss", U"t", U"v", U"w", U"x", U"y", U"z"};

// The item count treats entries 0-4 and 20-29 as back vowels and 5-19 as front vowels, so this
// order also fixes that split.
const std::array<Text, vowelLabelCount> vowelLabels = {
    U"a", U"ai", U"ain", U"an", U"au", U"e", U"é", U"ê", U"eau", U"ei",
    U"ein", U"en", U"eu", U"i", U"ia", U"ian", U"ien", U"in", U"io", U"ion",
    U"o", U"œu", U"oi", U"oin", U"on", U"ou", U"u", U"ua", U"un", U"uo"};

// A linear scan with exact, case-sensitive comparison: "B" matches nothing and gives -1.
template <size_t N>
static int indexOf(const std::array<Text, N>& labels, const Text& label) {
  for (size_t i = 0; i < N; ++i)
    if (labels[i] == label) return static_cast<int>(i);
  return -1;
}

int consonantIndex(const Text& label) { return indexOf(consonantLabels, label); }
int vowelIndex(const Text& label) { return indexOf(vowelLabels, label); }

// Packs the labels of non-zero flags to the front of out in grid order and returns how many there
// are; entries from the count on are left as they were. Flags 1,0,1 give out[0] = label 0, out[1]
// = label 2, count 2.
template <size_t N>
static int collectSelected(const std::array<int, N>& flags, const std::array<Text, N>& labels,
                           std::array<Text, N>& out) {
  int count = 0;
  for (size_t i = 0; i < N; ++i)
    if (flags[i] != 0) out[count++] = labels[i];
  return count;
}

// Must follow any flag change before the lists or counts are read, because the generator draws
// from the lists only.
void rebuildSelectionLists(GraphemeSelection& s) {
  s.selectedConsonantCount = collectSelected(s.consonantSelected, consonantLabels, s.selectedConsonants);
  s.selectedVowelCount = collectSelected(s.vowelSelected, vowelLabels, s.selectedVowels);
}

std::string selectionToText(const GraphemeSelection& selection) {
  std::string text;
  auto add = [&](bool first, const Text& label) {
    if (!first) text += ',';
    text += toUtf8(label);
  };
  // Before the bar, the text stays empty until the first label is added, so text.empty() serves as
  // the first-label test. After the bar that no longer holds, hence the separate flag for vowels.
  // No ticks give "|".
  for (int i = 0; i < consonantLabelCount; i++)
    if (selection.consonantSelected[i]) add(text.empty(), consonantLabels[i]);
  text += '|';
  bool first = true;
  for (int i = 0; i < vowelLabelCount; i++)
    if (selection.vowelSelected[i]) add(first, vowelLabels[i]), first = false;
  return text;
}

// Clears both flag arrays first, so labels missing from the text end up unticked; with no bar the
// whole text is read as consonants and no vowel is ticked.
bool selectionFromText(GraphemeSelection& selection, const std::string& text) {
  selection.consonantSelected.fill(0);
  selection.vowelSelected.fill(0);
  size_t bar = text.find('|');
  bool known = true;
  auto tick = [&](const std::string& labels, bool vowels) {
    // An empty field (",," or a leading comma) gives an empty label, which matches no cell and
    // makes the result false; a trailing comma ends the loop without adding one.
    for (size_t start = 0; start < labels.size();) {
      size_t comma = labels.find(',', start);
      if (comma == std::string::npos) comma = labels.size();
      Text label = fromUtf8(labels.substr(start, comma - start));
      int i = vowels ? vowelIndex(label) : consonantIndex(label);
      if (i < 0) known = false;
      else if (vowels) selection.vowelSelected[i] = 1;
      else selection.consonantSelected[i] = 1;
      start = comma + 1;
    }
  };
  tick(text.substr(0, bar), false);
  tick(bar == std::string::npos ? "" : text.substr(bar + 1), true);
  rebuildSelectionLists(selection);
  return known;
}

// Decides from the counts rather than the flags, so the lists must be current; each half is filled
// only when it is empty, so ticks already made stay as they are.
bool tickDefaultGraphemes(GraphemeSelection& selection) {
  bool ticked = false;
  if (selection.selectedConsonantCount == 0) {
    for (const char32_t* c : {U"b", U"d", U"f", U"p", U"t", U"v"}) selection.consonantSelected[consonantIndex(c)] = 1;
    ticked = true;
  }
  if (selection.selectedVowelCount == 0) {
    for (const char32_t* v : {U"a", U"e", U"i", U"o", U"u"}) selection.vowelSelected[vowelIndex(v)] = 1;
    ticked = true;
  }
  if (ticked) rebuildSelectionLists(selection);
  return ticked;
}
