// The shared random generator; a whole-state copy of it saves and restores a sequence.
#include "analysis/random.h"

std::mt19937 randomGenerator(5489u);

void seedRandom(uint32_t seed) { randomGenerator.seed(seed); }

int randomInt(int lo, int hi) { return randomInt(randomGenerator, lo, hi); }
double randomReal(double lo, double hi) { return randomReal(randomGenerator, lo, hi); }

int randomInt(std::mt19937& random, int lo, int hi) {
  if (hi < lo) return lo;
  std::uniform_int_distribution<int> d(lo, hi);
  return d(random);
}

double randomReal(std::mt19937& random, double lo, double hi) {
  if (!(hi > lo)) return lo;
  std::uniform_real_distribution<double> d(lo, hi);
  double v = d(random);
  // The distribution may round up to hi; keep the range half-open.
  return v < hi ? v : lo;
}
