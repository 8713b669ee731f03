// The estimate of distinct pseudo-words, kept in double precision until its cap of 500.
#include "analysis/itemcount.h"
#include <cmath>

namespace {

struct Flags {
  const std::array<int, consonantLabelCount>& consonants;
  const std::array<int, vowelLabelCount>& vowels;
  bool has(const char32_t* label) const { return consonants[consonantIndex(label)] != 0; }
};

// Pairs of consonants that assimilate across an inverted first syllable, with their
// weight: 4 (T) or 2 (H) vowels' worth of u.
struct AssimilatedPair {
  const char32_t* first;
  const char32_t* second;
  int weight;
};

constexpr AssimilatedPair assimilatedPairs[] = {
    {U"d", U"t", 4},  {U"b", U"p", 4},   {U"ph", U"v", 4}, {U"f", U"v", 4},
    {U"s", U"z", 4},  {U"ch", U"j", 4},  {U"ge", U"j", 2}, {U"ch", U"ge", 4},
    {U"gu", U"k", 4}, {U"gu", U"qu", 4}, {U"c", U"qu", 2}};

// The deduction only ever grows by whole pseudo-words.
void addTruncated(double& d, double x) { d = std::trunc(d + x); }

// Back vowels: entries 0..4 and 20..29; front vowels: entries 5..19.
int countVowels(const Flags& f, bool back) {
  int n = 0;
  for (int i = 0; i < vowelLabelCount; ++i) {
    bool isBack = i <= 4 || i >= 20;
    if (f.vowels[i] != 0 && isBack == back) ++n;
  }
  return n;
}

void addPerVowel(double& d, double x, int vowels) {
  for (int i = 0; i < vowels; ++i) addTruncated(d, x);
}

double deduction(const Flags& f, double u, int v) {
  double d = 0;
  for (const AssimilatedPair& p : assimilatedPairs)
    if (f.has(p.first) && f.has(p.second)) addTruncated(d, p.weight * v * u);
  if (f.has(U"g")) {
    int back = countVowels(f, true);
    int front = countVowels(f, false);
    if (f.has(U"c")) addPerVowel(d, 2 * u, back);
    if (f.has(U"qu")) { addTruncated(d, 1); addPerVowel(d, u, back); }
    if (f.has(U"k")) { addTruncated(d, 1); addPerVowel(d, u, back); }
    if (f.has(U"qu")) addPerVowel(d, u, front);
    if (f.has(U"j")) addPerVowel(d, u, front);
  }
  if (f.has(U"gu") && f.has(U"k")) addTruncated(d, 2 * v * u);
  return d;
}

int countFlags(const int* flags, int n) {
  int count = 0;
  for (int i = 0; i < n; ++i) count += flags[i] != 0;
  return count;
}

}  // namespace

int countPossibleItems(const std::array<int, consonantLabelCount>& consonantFlags,
                       const std::array<int, vowelLabelCount>& vowelFlags, int syllables,
                       bool complexR, bool complexL, bool inverted) {
  Flags f{consonantFlags, vowelFlags};
  double c = countFlags(consonantFlags.data(), consonantLabelCount);
  int v = countFlags(vowelFlags.data(), vowelLabelCount);
  double e = complexR && complexL ? 4 : (complexR || complexL ? 2 : 1);
  double pairs = c * v;
  double total = std::pow(pairs, syllables) * e;
  if (inverted) total -= deduction(f, e * std::pow(pairs, syllables - 2), v);
  // Nothing can be made without a vowel; with one syllable the deduction would divide by 0.
  if (!std::isfinite(total)) return 0;
  if (total > 500) return 500;
  // Small selections with the inverted shape go negative; the floor keeps the cast defined.
  return static_cast<int>(std::trunc(std::fmax(total, -1e9)));
}
