// The one place the record calls the program's grapheme cutter.
#include <glib.h>

#include <mutex>

#include "analysis/graphemes.h"
#include "analysis/text.h"
#include "record/record.h"

namespace {

bool hasLetter(const Text& unit) {
  for (char32_t c : unit)
    if (g_unichar_isalpha(c)) return true;
  return false;
}

}  // namespace

std::string recordGraphemesOf(const std::string& itemUtf8) {
  // The cutter's tables are shared: one cut at a time in this process. The
  // presentation cuts on the program thread, so items are written from it too.
  static std::mutex cutterInUse;
  std::lock_guard<std::mutex> lock(cutterInUse);
  // The cutter works on shared tables that the presentation also reads: keep
  // them as they were, so a write between two periods changes nothing on screen.
  std::vector<Text> letters = letterPieces, units = graphemePieces;
  int lastLetter = lastLetterIndex, cursor = graphemeCursor, count = graphemeCount;
  cutGraphemes(fromUtf8(itemUtf8), graphemeRules);
  std::string out;
  for (int i = 0; i < graphemeCount && i < (int)graphemePieces.size(); i++) {
    if (!hasLetter(graphemePieces[i])) continue;  // spaces and punctuation are not graphemes
    if (!out.empty()) out += ' ';
    appendUtf8(out, graphemePieces[i]);
  }
  letterPieces.swap(letters);
  graphemePieces.swap(units);
  lastLetterIndex = lastLetter;
  graphemeCursor = cursor;
  graphemeCount = count;
  return out;
}
