// Items read one per line from a file or standard input, decoded to Text.
#pragma once
#include <cstdio>
#include <string>

#include "analysis/text.h"

struct LineInput {
  FILE* file = nullptr;
  std::string name;      // for messages; "-" is standard input
  bool latin1 = false;   // one byte per character instead of UTF-8
  long lineNumber = 0;
  char* buffer = nullptr;
  size_t capacity = 0;
  int readError = 0;  // errno of a failed read
};

// Opens PATH ("-" for standard input). On failure prints a message and returns false.
bool openLineInput(LineInput& input, const char* path, bool latin1);
// Reads the next item without its line ending (LF or CR LF). Invalid UTF-8
// becomes U+FFFD; the first such line of the run gets one warning on standard
// error. Returns false at the end of the input or on a read error.
bool readItem(LineInput& input, Text& item);
// Closes the input; returns false (with a message) when reading failed.
bool closeLineInput(LineInput& input);
