// Counts as pimaflo-record says them: "0 série", "1 série", "3 séries".
#pragma once
#include <string>

// French takes the singular below two.
inline std::string counted(long long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n > 1 ? many : one);
}
