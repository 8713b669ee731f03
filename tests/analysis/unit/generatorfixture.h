// Shared set-up of the generator tests: a generator of their own with a known selection, shapes and seed.
#pragma once
#include <gtest/gtest.h>
#include <initializer_list>
#include <random>
#include "analysis/graphemetables.h"
#include "analysis/itemcount.h"
#include "analysis/pseudoword.h"

struct Shapes {
  int syllables = 2;
  bool inverted = false;
  bool doubled = false;
  bool complexR = false;
  bool complexL = false;
};

inline PseudoWordShape shapeOf(const Shapes& s) {
  return PseudoWordShape{.syllableCount = s.syllables,
                         .invertedSyllables = s.inverted,
                         .doubledConsonants = s.doubled,
                         .complexSyllablesL = s.complexL,
                         .complexSyllablesR = s.complexR};
}

class GeneratorTest : public ::testing::Test {
 protected:
  PseudoWordGenerator gen;
  std::mt19937 random;

  void SetUp() override { resetGenerator(); }

  // Empty grid, default shapes, empty repeat record, fixed seed.
  void resetGenerator() {
    gen = PseudoWordGenerator{};
    gen.random = &random;
    clearLogatomeRecord(gen, 21);
    rebuildSelection(gen);
    seed(1234);
  }
  void seed(uint32_t s) { random.seed(s); }
  void setShapes(const Shapes& s) { gen.shape = shapeOf(s); }
  // Selects exactly the given grid labels and rebuilds the lists and the count.
  void selectGraphemes(std::initializer_list<const char32_t*> consonants,
                       std::initializer_list<const char32_t*> vowels) {
    gen.selection = GraphemeSelection{};
    for (const char32_t* c : consonants) gen.selection.consonantSelected[consonantIndex(c)] = 1;
    for (const char32_t* v : vowels) gen.selection.vowelSelected[vowelIndex(v)] = 1;
    rebuildSelection(gen);
  }
  // Applies shapes and selection in the order the options column would.
  void use(const Shapes& s, std::initializer_list<const char32_t*> consonants,
           std::initializer_list<const char32_t*> vowels) {
    setShapes(s);
    selectGraphemes(consonants, vowels);
  }
  Text next() { return generatePseudoWord(gen); }
  Text syllable(const char32_t* c, const char32_t* v, int k, int n, Text& closing) {
    return buildSyllable(gen.shape, c, v, k, n, closing);
  }
};
