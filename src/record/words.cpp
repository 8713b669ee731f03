// Words correctly read per minute: the words of an item and those its error note says were wrong.
#include <cctype>
#include <cstdlib>

#include "modes/modes.h"
#include "record/record.h"

namespace {

// The apostrophes a list may hold: the typewriter one and the typographic one.
const std::string rightQuote = "\xE2\x80\x99";

// The number that starts the note, then "mot" or "mots"; -1 otherwise.
int leadingWordCount(const std::string& note) {
  size_t i = note.find_first_not_of(" \t");
  if (i == std::string::npos || !std::isdigit((unsigned char)note[i])) return -1;
  size_t digits = i;
  while (digits < note.size() && std::isdigit((unsigned char)note[digits])) digits++;
  if (digits - i > 6) return -1;
  size_t word = note.find_first_not_of(" \t", digits);
  if (word == std::string::npos || note.compare(word, 3, "mot") != 0) return -1;
  size_t after = word + 3 + (note.compare(word + 3, 1, "s") == 0 ? 1 : 0);
  // "motif" is not "mot": the word ends there.
  if (after < note.size() && std::isalpha((unsigned char)note[after])) return -1;
  return std::atoi(note.c_str() + i);
}

}  // namespace

int recordWordCount(const std::string& text) {
  int words = 0;
  bool inWord = false;
  for (size_t i = 0; i < text.size();) {
    bool cut = text[i] == ' ' || text[i] == '\t' || text[i] == '\'';
    size_t length = 1;
    if (text.compare(i, rightQuote.size(), rightQuote) == 0) {
      cut = true;
      length = rightQuote.size();
    }
    if (!cut && !inWord) words++;
    inWord = !cut;
    i += length;
  }
  return words;
}

int recordWrongWords(const std::string& errorNote) { return leadingWordCount(errorNote); }

int recordCorrectWords(const std::string& text, bool correct, const std::string& errorNote) {
  int words = recordWordCount(text);
  if (correct) return words;
  int wrong = recordWrongWords(errorNote);
  if (wrong < 0) return 0;
  return wrong < words ? words - wrong : 0;
}

bool recordCountsWords(int mode, bool fromList) {
  // Pseudo-words (generated, reviewed) and the misread items of a series are
  // counted as items; in "défilé de mots" the time is the exposure, not the reader's.
  return fromList && modeReaderSetsPace(mode);
}
