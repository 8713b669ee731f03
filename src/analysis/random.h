// The program's one random generator: seeded once at start, shared by every subsystem.
#pragma once
#include <cstdint>
#include <random>

extern std::mt19937 randomGenerator;

void seedRandom(uint32_t seed);
// Integer in the closed range [lo, hi].
int randomInt(int lo, int hi);
int randomInt(std::mt19937& random, int lo, int hi);
// Real in the half-open range [lo, hi).
double randomReal(double lo, double hi);
double randomReal(std::mt19937& random, double lo, double hi);
