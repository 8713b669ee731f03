// Where a series takes its items from, and what each source does, in one table
// that the source panel, the item choice, the report, the record and the driver
// all read; code asks a source's traits, never a pair of ticks.
#pragma once

// The source panel's choice. The two usual rows tick apart, so their four
// combinations are four sources; a practice row stands for both of them.
enum ItemSource : int {
  SOURCE_NONE = 0,      // both usual rows unticked; a series then takes pseudo-words
  SOURCE_PSEUDO_WORDS,  // "logatomes": made by the generator from the grid
  SOURCE_WORD_LIST,     // "liste de mots": the loaded list's items
  SOURCE_BOTH,          // both rows ticked: each item from one of them at random
  SOURCE_REVIEW,        // "révision": pseudo-words drawn with the learner's weights
  SOURCE_ERRORS,        // "erreurs": the learner's last series' misread items
};
constexpr int itemSourceCount = 6;

struct SourceTraits {
  const char* name;  // on the options column's source button; a practice source's row, report and record name
  bool pseudoWords;  // items may be generated pseudo-words (the driver's useLogatomes)
  bool listWords;    // items may be words of the loaded list (the driver's useWordList)
  bool practice;     // taken from the learner's record: the usual rows show no tick meanwhile
};

// By source number.
inline constexpr SourceTraits sourceTraits[itemSourceCount] = {
    {"logatomes", false, false, false},
    {"logatomes", true, false, false},
    {"mots", false, true, false},
    {"loga+mots", true, true, false},
    {"révision", true, false, true},
    {"erreurs", true, false, true},
};

constexpr const SourceTraits& sourceTraitsOf(ItemSource source) { return sourceTraits[source]; }

// The usual source of the two rows' ticks.
constexpr ItemSource usualSource(bool pseudoWords, bool listWords) {
  if (pseudoWords) return listWords ? SOURCE_BOTH : SOURCE_PSEUDO_WORDS;
  return listWords ? SOURCE_WORD_LIST : SOURCE_NONE;
}

// The "logatomes" row as the panel ticks it.
constexpr bool pseudoWordsTicked(ItemSource source) {
  return !sourceTraitsOf(source).practice && sourceTraitsOf(source).pseudoWords;
}
// The "liste de mots" row as the panel ticks it.
constexpr bool listWordsTicked(ItemSource source) {
  return !sourceTraitsOf(source).practice && sourceTraitsOf(source).listWords;
}

// The source once the "logatomes" row is ticked or cleared, the other row kept. A
// practice source ticks none of them: ticking one leaves it for that row alone,
// and clearing one leaves it as it is.
constexpr ItemSource withPseudoWords(ItemSource source, bool on) {
  if (!on && sourceTraitsOf(source).practice) return source;
  return usualSource(on, listWordsTicked(source));
}
// The same for the "liste de mots" row.
constexpr ItemSource withListWords(ItemSource source, bool on) {
  if (!on && sourceTraitsOf(source).practice) return source;
  return usualSource(pseudoWordsTicked(source), on);
}
