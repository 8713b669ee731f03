// Items read from a file or standard input as the program reads a word list.
#pragma once
#include <cstdio>
#include <string>

#include "analysis/text.h"
#include "lists/textfile.h"

// The longest line cut whole: a longer one is cut in pieces of this many bytes
// (a warning says so), so that memory stays bounded whatever the input.
constexpr size_t MAX_LINE_BYTES = 65536;

struct LineInput {
  FILE* file = nullptr;
  std::string name;       // for messages; "-" is standard input
  bool latin1 = false;    // without a mark: Windows-1252, as the program reads lists, instead of UTF-8
  bool started = false;   // the mark, if any, has been read
  TextEncoding encoding = TEXT_UTF8;
  long lineNumber = 1;    // of the line being read, for messages
  bool afterCr = false;   // the last separator was a CR (a LF after it ends no new line)
  bool ended = false;     // the input is used up
  std::string buffer;     // bytes read and not yet looked at
  size_t at = 0;          // the first of them
  std::string run;        // bytes of the line being read
  Text pending;           // the item being gathered (a lone space waits for the next line)
  bool longLineReported = false;
  int readError = 0;  // errno of a failed read
};

// Opens PATH ("-" for standard input). On failure prints a message and returns false.
bool openLineInput(LineInput& input, const char* path, bool latin1);
// Reads the next item as the program's list reader gives it: a byte-order mark
// selects UTF-8, UTF-16 or UTF-32; lines end at CR, LF or CR LF (and the
// character 3); empty lines give no item, a line of one space starts the next
// item; items are composed (NFC). Invalid UTF-8 becomes U+FFFD with one warning
// per run. Returns false at the end of the input or on a read error.
bool readItem(LineInput& input, Text& item);
// Closes the input; returns false (with a message) when reading failed.
bool closeLineInput(LineInput& input);
