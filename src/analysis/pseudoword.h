// Pseudo-word (logatome) generator: the settings it reads, its repeat record and its steps.
#pragma once
#include <vector>
#include "analysis/text.h"

// Settings of the options column that shape a pseudo-word.
extern int syllableCount;          // 1..8
extern bool invertedSyllables;     // "syll. inv.": first syllable vowel then consonant
extern bool doubledConsonants;     // "ff, rr, ll, tt"
extern bool complexSyllablesL;     // "syll. cplx l"
extern bool complexSyllablesR;     // "syll. cplx r"

// Mixed into every `pick`: entry 0 holds the home screen's mouse sum, the series
// steps `pickCounter` through 0..49.
constexpr int mouseEntropySize = 51;
extern int mouseEntropy[mouseEntropySize];
extern int pickCounter;

// Pseudo-words produced since the record was last emptied (entries 0..count-1 are live).
extern std::vector<Text> recentLogatomes;
extern int recentLogatomeCount;

// Attempts per pseudo-word before a repeat is accepted.
constexpr int pseudoWordAttempts = 501;

// An index in 0..n-1: (mouseEntropy[pickCounter] + r) mod n with r drawn in 1..n.
int pick(int n);

// One new pseudo-word from the selection lists and the shape settings, avoiding the
// repeat record; empty when no consonant or no vowel is selected. Does not record it.
Text generatePseudoWord();

// Draws the consonant of syllable `syllable` (1-based). A first syllable never starts with
// "ill"; when "ill" is the only consonant, "b" joins the selection.
Text drawConsonant(int syllable);

// One syllable from its drawn consonant, vowel and liquid draw `k` (0..3, read only with a
// complex shape on). The inverted first syllable leaves its closing consonant in
// `closingConsonant` for the second syllable's assimilation.
Text buildSyllable(Text c, Text v, int k, int syllable, Text& closingConsonant);

// The whole-word spelling rewrites applied once the syllables are joined.
Text rewriteWord(const Text& word);

// é before a final consonant (or consonant pair) and mute e becomes è: "téte" → "tète".
Text markOpenE(const Text& word);

// True when `word` is among the recorded pseudo-words.
bool isRecentLogatome(const Text& word);
// Records `word`; the record grows as needed and is emptied once it holds
// `possibleItemCount` words (never when that count is 0 or less).
void recordLogatome(const Text& word);
// Empties the record and gives it `entries` empty slots.
void clearLogatomeRecord(int entries);
