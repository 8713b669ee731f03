// Items read from a file or standard input as the program reads a word list.
#include "lines.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr size_t BLOCK_BYTES = 65536;

// One warning per run is enough to tell the user that the input is not UTF-8.
bool invalidUtf8Reported = false;

// More bytes into the buffer; false at the end of the input or on an error.
bool fill(LineInput& input) {
  input.buffer.erase(0, input.at);
  input.at = 0;
  size_t had = input.buffer.size();
  input.buffer.resize(had + BLOCK_BYTES);
  size_t got = std::fread(input.buffer.data() + had, 1, BLOCK_BYTES, input.file);
  input.buffer.resize(had + got);
  if (got == 0 && std::ferror(input.file)) input.readError = errno;
  return got > 0;
}

// The byte-order mark, read once its bytes (up to 4) are in or the input ends.
void readMark(LineInput& input) {
  while (input.buffer.size() < 4 && fill(input)) {
  }
  size_t markLength = 0;
  input.encoding = markedEncoding(input.buffer, &markLength, input.latin1 ? TEXT_WINDOWS_1252 : TEXT_UTF8);
  input.at = markLength;
  input.started = true;
}

// The run's bytes decoded onto the pending item.
void decodeRun(LineInput& input, std::string_view bytes) {
  size_t invalid = 0;
  input.pending += decodeAs(bytes, input.encoding, &invalid);
  if (invalid && !invalidUtf8Reported) {
    invalidUtf8Reported = true;
    std::fprintf(stderr,
                 "pimaflo-text: warning: %s:%ld: invalid UTF-8 replaced by U+FFFD"
                 " (further cases not reported; --latin1 reads Windows-1252)\n",
                 input.name.c_str(), input.lineNumber);
  }
}

// Where a line too long is cut: at the limit, moved back to a character's start.
size_t cutPoint(const LineInput& input) {
  size_t cut = MAX_LINE_BYTES;
  if (input.encoding == TEXT_UTF8) {
    while (cut > MAX_LINE_BYTES - 3 && ((unsigned char)input.run[cut] & 0xC0) == 0x80) cut--;
  } else if (input.encoding == TEXT_UTF16_BE || input.encoding == TEXT_UTF16_LE) {
    // A high surrogate stays with its low one.
    unsigned char high = (unsigned char)input.run[cut - (input.encoding == TEXT_UTF16_BE ? 2 : 1)];
    if (high >= 0xD8 && high <= 0xDB) cut -= 2;
  }
  return cut;
}

// The pending item, when it is one, goes to `item`.
bool takeItem(LineInput& input, Text& item) {
  if (!isListItem(input.pending)) return false;
  item = composedText(input.pending);
  input.pending.clear();
  return true;
}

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
  if (!input.started) readMark(input);
  size_t unit = unitSize(input.encoding);
  while (!input.ended) {
    if (input.buffer.size() - input.at < unit && !fill(input)) {
      // The end: an unfinished unit is dropped, as the program drops it.
      input.ended = true;
      decodeRun(input, input.run);
      input.run.clear();
      return takeItem(input, item);
    }
    std::string_view bytes(input.buffer);
    size_t end = input.at;
    while (end + unit <= bytes.size() && !separatorAt(bytes, end, input.encoding) &&
           input.run.size() + (end - input.at) < MAX_LINE_BYTES + 4)
      end += unit;
    input.run.append(bytes.substr(input.at, end - input.at));
    input.at = end;
    if (input.run.size() > MAX_LINE_BYTES) {
      if (!input.longLineReported) {
        input.longLineReported = true;
        std::fprintf(stderr, "pimaflo-text: warning: %s:%ld: line longer than %zu bytes cut into pieces\n",
                     input.name.c_str(), input.lineNumber, MAX_LINE_BYTES);
      }
      size_t cut = cutPoint(input);
      decodeRun(input, std::string_view(input.run).substr(0, cut));
      input.run.erase(0, cut);
      if (takeItem(input, item)) return true;
      continue;
    }
    if (end + unit > bytes.size()) continue;  // the line goes on in the next block
    // A separator's value is in its unit's low byte; CR LF ends one line.
    bool bigEndian = input.encoding == TEXT_UTF16_BE || input.encoding == TEXT_UTF32_BE;
    bool lf = bytes[end + (bigEndian ? unit - 1 : 0)] == '\n';
    input.at = end + unit;
    decodeRun(input, input.run);
    input.run.clear();
    if (!(lf && input.afterCr)) input.lineNumber++;
    input.afterCr = !lf;
    if (takeItem(input, item)) return true;
  }
  return false;
}

bool closeLineInput(LineInput& input) {
  bool ok = input.file && input.readError == 0 && !std::ferror(input.file);
  if (input.file && !ok)
    std::fprintf(stderr, "pimaflo-text: cannot read %s: %s\n", input.name.c_str(), std::strerror(input.readError));
  if (input.file && input.file != stdin) std::fclose(input.file);
  input = LineInput();
  return ok;
}
