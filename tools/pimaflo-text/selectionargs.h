// Command-line options for the grapheme selection and syllable shapes, shared by generate and count.
#pragma once
#include "analysis/pseudoword.h"

// Reads argv[i] when it is --consonants, --vowels, --syllables, --cplx-r, --cplx-l or
// --inverted, into the shape and selection of `g` (which start as an empty grid, two
// syllables, every shape off). Returns the arguments used (1 or 2), 0 when the option
// is not one of these, -1 after a one-line error on stderr.
int readSelectionOption(PseudoWordGenerator& g, const char* command, int argc, char** argv, int i);

// The value of "--name VALUE" or "--name=VALUE" at argv[i]: nullptr when argv[i] is another
// option; `used` receives 1 or 2. A missing value writes an error and sets `used` to -1.
const char* optionValue(const char* command, const char* name, int argc, char** argv, int i,
                        int* used);

// A whole decimal number in [lo, hi]; anything else writes an error and returns false.
bool readNumber(const char* command, const char* name, const char* text, long long lo,
                long long hi, long long* out);

// One line "pimaflo-text COMMAND: MESSAGE" on stderr.
void reportError(const char* command, const char* message);
// Reports an option the subcommand does not know; returns the exit status 2.
int rejectOption(const char* command, const char* arg);
bool isHelpOption(const char* arg);
