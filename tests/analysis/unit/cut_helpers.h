// Test helpers: the pieces of a cut as UTF-8 strings, written "ch|a|p|eau".
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/graphemes.h"
#include "analysis/syllables.h"
#include "analysis/text.h"

inline std::string joinPieces(const std::vector<Text>& pieces) {
  std::string out;
  for (size_t i = 0; i < pieces.size(); i++) {
    if (i > 0) out += '|';
    out += toUtf8(pieces[i]);
  }
  return out;
}

inline std::string unitsOf(const Text& item, RuleSet rules) {
  return joinPieces(cutGraphemes(item, rules));
}

inline std::string unitsOf(const char* item, RuleSet rules) { return unitsOf(fromUtf8(item), rules); }

inline std::string syllablesOf(const Text& item) {
  return joinPieces(cutSyllables(item));
}

inline std::string syllablesOf(const char* item) { return syllablesOf(fromUtf8(item)); }

// A test name from the case's item: ASCII letters and digits kept, the rest
// as '_', and the index to keep names unique.
template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* p = info.param.item; *p; p++) {
    char c = *p;
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    name += plain ? c : '_';
  }
  return name + "_" + std::to_string(info.index);
}
