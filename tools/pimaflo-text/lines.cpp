// Items read one per line from a file or standard input, decoded to Text.
#include "lines.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// One warning per run is enough to tell the user that the input is not UTF-8.
bool invalidUtf8Reported = false;

}  // namespace

bool openLineInput(LineInput& input, const char* path, bool latin1) {
  input = LineInput();
  input.name = path;
  input.latin1 = latin1;
  if (std::strcmp(path, "-") == 0) {
    input.file = stdin;
    return true;
  }
  input.file = std::fopen(path, "rb");
  if (!input.file) {
    std::fprintf(stderr, "pimaflo-text: cannot open %s: %s\n", path, std::strerror(errno));
    return false;
  }
  return true;
}

bool readItem(LineInput& input, Text& item) {
  errno = 0;
  ssize_t length = getline(&input.buffer, &input.capacity, input.file);
  if (length < 0) {
    if (std::ferror(input.file)) input.readError = errno;
    return false;
  }
  input.lineNumber++;
  std::string_view line(input.buffer, (size_t)length);
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (input.latin1) {
    item = fromLatin1(line);
    return true;
  }
  if (input.lineNumber == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
  size_t invalid = 0;
  item = fromUtf8(line, &invalid);
  if (invalid && !invalidUtf8Reported) {
    invalidUtf8Reported = true;
    std::fprintf(stderr,
                 "pimaflo-text: warning: %s:%ld: invalid UTF-8 replaced by U+FFFD"
                 " (further cases not reported; --latin1 reads one byte per character)\n",
                 input.name.c_str(), input.lineNumber);
  }
  return true;
}

bool closeLineInput(LineInput& input) {
  bool ok = input.file && !std::ferror(input.file);
  if (input.file && !ok)
    std::fprintf(stderr, "pimaflo-text: cannot read %s: %s\n", input.name.c_str(), std::strerror(input.readError));
  if (input.file && input.file != stdin) std::fclose(input.file);
  std::free(input.buffer);
  input = LineInput();
  return ok;
}
