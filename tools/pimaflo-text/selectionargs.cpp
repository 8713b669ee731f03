// Command-line options for the grapheme selection and syllable shapes, shared by generate and count.
#include "selectionargs.h"
#include <glib.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "analysis/graphemetables.h"

void reportError(const char* command, const char* message) {
  std::fprintf(stderr, "pimaflo-text %s: %s\n", command, message);
}

int rejectOption(const char* command, const char* arg) {
  reportError(command, (std::string("unknown option '") + arg + "' (see --help)").c_str());
  return 2;
}

bool isHelpOption(const char* arg) {
  return std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0;
}

// The name is matched as a prefix, then the next character decides: '=' gives an inline value
// (used 1), '\0' takes the next argument (used 2), and anything else, as in "--vowelsX", means
// another option, so nullptr is returned with used untouched.
const char* optionValue(const char* command, const char* name, int argc, char** argv, int i,
                        int* used) {
  const char* arg = argv[i];
  size_t length = std::strlen(name);
  if (std::strncmp(arg, name, length) != 0) return nullptr;
  if (arg[length] == '=') {
    *used = 1;
    return arg + length + 1;
  }
  if (arg[length] != '\0') return nullptr;
  // Both this error and "not this option" return nullptr; only used being -1 lets the caller tell
  // them apart.
  if (i + 1 >= argc) {
    reportError(command, (std::string(name) + " needs a value").c_str());
    *used = -1;
    return nullptr;
  }
  *used = 2;
  return argv[i + 1];
}

bool readNumber(const char* command, const char* name, const char* text, long long lo,
                long long hi, long long* out) {
  char* end = nullptr;
  // strtoll sets errno only on overflow, so a leftover ERANGE from an earlier call would otherwise
  // reject a good number.
  errno = 0;
  long long value = std::strtoll(text, &end, 10);
  // end == text rejects empty or digit-less text, *end rejects trailing text such as "3x", ERANGE
  // catches overflow, and the bounds check runs last.
  if (end == text || *end != '\0' || errno == ERANGE || value < lo || value > hi) {
    std::string message = std::string(name) + " takes a whole number from " + std::to_string(lo) +
                          " to " + std::to_string(hi) + ", not '" + text + "'";
    reportError(command, message.c_str());
    return false;
  }
  *out = value;
  return true;
}

namespace {

// Labels as the grid writes them; a decomposed é typed on some keyboards still matches.
Text normalisedLabel(const std::string& piece) {
  // Only spaces are trimmed; a piece made only of spaces becomes an empty Text, which the caller
  // skips.
  size_t first = piece.find_first_not_of(' ');
  size_t last = piece.find_last_not_of(' ');
  if (first == std::string::npos) return Text();
  std::string trimmed = piece.substr(first, last - first + 1);
  // g_utf8_normalize returns NULL for invalid UTF-8, so the trimmed bytes are used unchanged; the
  // result must be released with g_free.
  gchar* nfc = g_utf8_normalize(trimmed.c_str(), -1, G_NORMALIZE_NFC);
  Text label = fromUtf8(nfc ? std::string(nfc) : trimmed);
  g_free(nfc);
  return label;
}

// Selects every comma-separated label of `list` in `flags`; false after an error.
template <size_t N>
bool selectLabels(const char* command, const char* kind, const char* list,
                  int (*indexOf)(const Text&), std::array<int, N>& flags) {
  std::string all(list);
  size_t start = 0;
  // The <= lets the piece after the last comma run too; with "a,,e" the pieces are "a", "" and
  // "e", and the empty one is skipped.
  while (start <= all.size()) {
    size_t comma = all.find(',', start);
    if (comma == std::string::npos) comma = all.size();
    std::string piece = all.substr(start, comma - start);
    start = comma + 1;
    Text label = normalisedLabel(piece);
    if (label.empty()) continue;
    int index = indexOf(label);
    if (index < 0) {
      // The message quotes the untrimmed piece; labels accepted before it stay selected.
      std::string message = "'" + piece + "' is not a " + kind + " of the grid";
      reportError(command, message.c_str());
      return false;
    }
    // Flags are only ever set, so repeating --consonants adds to the earlier selection.
    flags[index] = 1;
  }
  return true;
}

bool readFlag(const char* arg, const char* name, bool& flag) {
  if (std::strcmp(arg, name) != 0) return false;
  flag = true;
  return true;
}

}  // namespace

int readSelectionOption(PseudoWordGenerator& g, const char* command, int argc, char** argv, int i) {
  PseudoWordShape& shape = g.shape;
  // Shape flags need an exact match and take no value, so they use one argument.
  if (readFlag(argv[i], "--cplx-r", shape.complexSyllablesR)) return 1;
  if (readFlag(argv[i], "--cplx-l", shape.complexSyllablesL)) return 1;
  if (readFlag(argv[i], "--inverted", shape.invertedSyllables)) return 1;
  int used = 0;
  if (const char* list = optionValue(command, "--consonants", argc, argv, i, &used))
    return selectLabels(command, "consonant", list, consonantIndex, g.selection.consonantSelected) ? used : -1;
  // used is still 0 unless optionValue matched or reported a missing value, so a negative value
  // here means the error is already on stderr.
  if (used < 0) return -1;
  if (const char* list = optionValue(command, "--vowels", argc, argv, i, &used))
    return selectLabels(command, "vowel", list, vowelIndex, g.selection.vowelSelected) ? used : -1;
  if (used < 0) return -1;
  if (const char* text = optionValue(command, "--syllables", argc, argv, i, &used)) {
    long long n = 0;
    // The syllable count must lie from 1 to 8.
    if (!readNumber(command, "--syllables", text, 1, 8, &n)) return -1;
    shape.syllableCount = static_cast<int>(n);
    return used;
  }
  // 0 tells the caller that argv[i] is not a selection option, so the caller can test its own
  // options.
  return used < 0 ? -1 : 0;
}
