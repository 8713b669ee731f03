// The one place the record calls the program's grapheme cutter.
#include <glib.h>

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
  std::string out;
  for (const Text& unit : cutGraphemes(fromUtf8(itemUtf8), graphemeRules)) {
    if (!hasLetter(unit)) continue;  // spaces and punctuation are not graphemes
    if (!out.empty()) out += ' ';
    appendUtf8(out, unit);
  }
  return out;
}
