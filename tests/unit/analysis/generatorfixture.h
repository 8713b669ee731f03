// Shared set-up of the generator tests: a known selection, shapes and seed.
#pragma once
#include <gtest/gtest.h>
#include <initializer_list>
#include "analysis/graphemetables.h"
#include "analysis/itemcount.h"
#include "analysis/pseudoword.h"
#include "analysis/random.h"

// Selects exactly the given grid labels and rebuilds the lists and the count.
inline void selectGraphemes(std::initializer_list<const char32_t*> consonants,
                            std::initializer_list<const char32_t*> vowels) {
  consonantSelected.fill(0);
  vowelSelected.fill(0);
  for (const char32_t* c : consonants) consonantSelected[consonantIndex(c)] = 1;
  for (const char32_t* v : vowels) vowelSelected[vowelIndex(v)] = 1;
  rebuildSelection();
}

struct Shapes {
  int syllables = 2;
  bool inverted = false;
  bool doubled = false;
  bool complexR = false;
  bool complexL = false;
};

inline void setShapes(const Shapes& s) {
  syllableCount = s.syllables;
  invertedSyllables = s.inverted;
  doubledConsonants = s.doubled;
  complexSyllablesR = s.complexR;
  complexSyllablesL = s.complexL;
}

// Empty grid, default shapes, empty repeat record, fixed seed.
inline void resetGenerator() {
  setShapes(Shapes{});
  for (int& e : mouseEntropy) e = 0;
  pickCounter = 0;
  clearLogatomeRecord(21);
  selectGraphemes({}, {});
  seedRandom(1234);
}

class GeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override { resetGenerator(); }
  // Applies shapes and selection in the order the options column would.
  void use(const Shapes& s, std::initializer_list<const char32_t*> consonants,
           std::initializer_list<const char32_t*> vowels) {
    setShapes(s);
    selectGraphemes(consonants, vowels);
  }
};
