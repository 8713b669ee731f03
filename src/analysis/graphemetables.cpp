// The grapheme grid's labels and the selection lists rebuilt from its flags.
#include "analysis/graphemetables.h"

const std::array<Text, consonantLabelCount> consonantLabels = {
    U"b", U"c", U"ç", U"ch", U"d", U"f", U"g", U"ge", U"gn", U"gu",
    U"h", U"ill", U"j", U"k", U"l", U"m", U"n", U"p", U"ph", U"qu",
    U"r", U"s", U"ss", U"t", U"v", U"w", U"x", U"y", U"z"};

const std::array<Text, vowelLabelCount> vowelLabels = {
    U"a", U"ai", U"ain", U"an", U"au", U"e", U"é", U"ê", U"eau", U"ei",
    U"ein", U"en", U"eu", U"i", U"ia", U"ian", U"ien", U"in", U"io", U"ion",
    U"o", U"œu", U"oi", U"oin", U"on", U"ou", U"u", U"ua", U"un", U"uo"};

template <size_t N>
static int indexOf(const std::array<Text, N>& labels, const Text& label) {
  for (size_t i = 0; i < N; ++i)
    if (labels[i] == label) return static_cast<int>(i);
  return -1;
}

int consonantIndex(const Text& label) { return indexOf(consonantLabels, label); }
int vowelIndex(const Text& label) { return indexOf(vowelLabels, label); }

template <size_t N>
static int collectSelected(const std::array<int, N>& flags, const std::array<Text, N>& labels,
                           std::array<Text, N>& out) {
  int count = 0;
  for (size_t i = 0; i < N; ++i)
    if (flags[i] != 0) out[count++] = labels[i];
  return count;
}

void rebuildSelectionLists(GraphemeSelection& s) {
  s.selectedConsonantCount = collectSelected(s.consonantSelected, consonantLabels, s.selectedConsonants);
  s.selectedVowelCount = collectSelected(s.vowelSelected, vowelLabels, s.selectedVowels);
}
