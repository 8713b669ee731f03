// Pseudo-word (logatome) generator: the state a caller owns for it, its repeat record and its steps.
#pragma once
#include <random>
#include <vector>
#include "analysis/graphemetables.h"
#include "analysis/random.h"
#include "analysis/text.h"

// The toggles of the options column that shape a pseudo-word.
struct PseudoWordShape {
  int syllableCount = 2;           // 1..8
  bool invertedSyllables = false;  // "syll. inv.": first syllable vowel then consonant
  bool doubledConsonants = false;  // "ff, rr, ll, tt"
  bool complexSyllablesL = false;  // "syll. cplx l"
  bool complexSyllablesR = false;  // "syll. cplx r"
};

// Mixed into every `pick`: entry 0 holds the home screen's mouse sum, the series
// steps `pickCounter` through 0..49.
constexpr int mouseEntropySize = 51;

// Everything the generator reads and remembers. Each user owns one: the program
// for its series, the export for one batch, the text tool and the fuzzers.
struct PseudoWordGenerator {
  PseudoWordShape shape;
  GraphemeSelection selection;
  // How many different pseudo-words shape and selection allow (see countPossibleItems);
  // set by rebuildSelection, it decides when the repeat record starts afresh.
  int possibleItemCount = 0;
  // Weights of the grapheme draw, one per grid cell (consonants, then vowels, as
  // gridCellCount numbers them): a ticked grapheme comes in proportion to its weight
  // among the ticked ones of its kind. Empty (or any other size) draws evenly, as
  // `pick` always has; so do weights that sum to nothing.
  std::vector<double> graphemeWeights;
  // Pseudo-words produced since the record was last emptied (entries 0..count-1 are live).
  std::vector<Text> recentLogatomes;
  int recentLogatomeCount = 0;
  int mouseEntropy[mouseEntropySize] = {};
  int pickCounter = 0;
  // The random state the draws take from. The program leaves it on its shared
  // generator, so that its series draw in turn with the other subsystems as before;
  // a batch that must not disturb them points it at a generator of its own.
  std::mt19937* random = &randomGenerator;
};

// Attempts per pseudo-word before a repeat is accepted.
constexpr int pseudoWordAttempts = 501;

// Rebuilds the selection lists from the flags, then `possibleItemCount`.
void rebuildSelection(PseudoWordGenerator& g);

// An index in 0..n-1: (mouseEntropy[pickCounter] + r) mod n with r drawn in 1..n.
int pick(PseudoWordGenerator& g, int n);

// An index in 0..weights.size()-1, each in proportion to its weight (negative ones
// count as 0); `pick` over all of them when the weights sum to nothing.
int pickWeighted(PseudoWordGenerator& g, const std::vector<double>& weights);

// One new pseudo-word from the selection lists and the shape, avoiding the repeat
// record; empty when no consonant or no vowel is selected. Does not record it.
Text generatePseudoWord(PseudoWordGenerator& g);

// Draws the consonant of syllable `syllable` (1-based). A first syllable never starts with
// "ill"; when "ill" is the only consonant, "b" joins the selection.
Text drawConsonant(PseudoWordGenerator& g, int syllable);

// One syllable from its drawn consonant, vowel and liquid draw `k` (0..3, read only with a
// complex shape on). The inverted first syllable leaves its closing consonant in
// `closingConsonant` for the second syllable's assimilation.
Text buildSyllable(const PseudoWordShape& shape, Text c, Text v, int k, int syllable, Text& closingConsonant);

// The whole-word spelling rewrites applied once the syllables are joined.
Text rewriteWord(const Text& word, bool doubledConsonants);

// é before a final consonant (or consonant pair) and mute e becomes è: "téte" → "tète".
Text markOpenE(const Text& word);

// True when `word` is among the recorded pseudo-words.
bool isRecentLogatome(const PseudoWordGenerator& g, const Text& word);
// Records `word`; the record grows as needed and is emptied once it holds
// `possibleItemCount` words (never when that count is 0 or less).
void recordLogatome(PseudoWordGenerator& g, const Text& word);
// Empties the record and gives it `entries` empty slots.
void clearLogatomeRecord(PseudoWordGenerator& g, int entries);
