// Text files of word lists and exports: decoding, splitting into items, encoding and safe saving.
#include "lists/textfile.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "platform/platform.h"

namespace {

// Windows-1252 characters of the bytes 80-9F; 0 where the code page assigns
// none (those bytes stay as their own codes).
constexpr char16_t cp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t fromWindowsByte(unsigned char b) {
  if (b >= 0x80 && b <= 0x9F && cp1252High[b - 0x80]) return cp1252High[b - 0x80];
  return b;
}

void appendWindows1252(Text& out, std::string_view bytes) {
  size_t at = out.size();
  out.resize(at + bytes.size());
  for (size_t i = 0; i < bytes.size(); i++) out[at + i] = fromWindowsByte((unsigned char)bytes[i]);
}

// UTF-16 with surrogate pairs joined; a lone surrogate becomes U+FFFD and an
// odd final byte is dropped.
Text fromUtf16(std::string_view bytes, bool bigEndian) {
  auto unitAt = [&](size_t i) -> char32_t {
    unsigned char a = (unsigned char)bytes[i], b = (unsigned char)bytes[i + 1];
    return bigEndian ? (char32_t)(a << 8 | b) : (char32_t)(b << 8 | a);
  };
  size_t n = bytes.size() / 2 * 2;
  Text out;
  out.reserve(n / 2);
  for (size_t i = 0; i < n; i += 2) {
    char32_t u = unitAt(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 2 < n) {
      char32_t low = unitAt(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        out.push_back(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    out.push_back(u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u);
  }
  return out;
}

// UTF-32; a value that is no character becomes U+FFFD and a final partial unit is dropped.
Text fromUtf32(std::string_view bytes, bool bigEndian) {
  size_t n = bytes.size() / 4 * 4;
  Text out;
  out.reserve(n / 4);
  for (size_t i = 0; i < n; i += 4) {
    const unsigned char* b = (const unsigned char*)bytes.data() + i;
    char32_t u = bigEndian ? (char32_t)b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3]
                           : (char32_t)b[3] << 24 | b[2] << 16 | b[1] << 8 | b[0];
    out.push_back(u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
  }
  return out;
}

bool startsWith(std::string_view bytes, std::string_view mark) {
  return bytes.substr(0, mark.size()) == mark;
}

bool isSeparator(char32_t c) { return c == 13 || c == 10 || c == 3; }

// A pending text is stored unless it is empty or the lone space that waits.
bool isStorable(const Text& pending) { return !pending.empty() && pending != U" "; }

// True when writing each character as one byte and reading the file back
// gives the same text: no character above 255, no byte that reads back as a
// Windows-1252 character, and no start that reads back as a byte-order mark.
bool oneByteFormReadsBack(const Text& text) {
  for (char32_t c : text) {
    if (c > 255 || fromWindowsByte((unsigned char)c) != c) return false;
  }
  auto starts = [&](const Text& mark) { return text.compare(0, mark.size(), mark) == 0; };
  // Text that starts like a byte-order mark would be read back under that mark.
  return !starts(U"\u00EF\u00BB\u00BF") && !starts(U"\u00FE\u00FF") && !starts(U"\u00FF\u00FE") &&
         !starts(Text(U"\0\0\u00FE\u00FF", 4));
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t done = write(fd, bytes.data(), bytes.size());
    if (done < 0 && errno == EINTR) continue;
    if (done == 0) errno = ENOSPC;
    if (done <= 0) return false;
    bytes.remove_prefix((size_t)done);
  }
  return true;
}

// A chosen link is written through: the file it names is replaced, the link stays.
std::string resolveLink(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string out = real;
  free(real);
  return out;
}

// Creates a new file beside `target` (mode 0666 less the umask, like any new file).
int createTemporary(const std::string& target, std::string* tempPath) {
  static unsigned counter = 0;
  size_t slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  // Shortened so that the temporary name stays within the 255-byte limit.
  std::string name = target.substr(folder.size(), 200);
  for (int attempt = 0; attempt < 100; attempt++) {
    *tempPath = folder + "." + name + "." + std::to_string(getpid()) + "-" +
                std::to_string(counter++) + ".part";
    int fd = open(tempPath->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

void syncFolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// The splitting rule over any run of units (bytes or characters); `appendRun`
// decodes a run that holds no separator onto the pending text, and `keep` takes
// each item, once composed (it may move from it). Returns the number of runs of non-separators, an upper
// bound of the items, which `reserve` gets before the first item.
template <typename Unit, typename AppendRun, typename Reserve, typename Keep>
void splitRunsInto(std::basic_string_view<Unit> units, AppendRun appendRun, Reserve reserve, Keep keep,
                   Text* pendingLeft) {
  auto separator = [](Unit u) { return isSeparator((char32_t)(std::make_unsigned_t<Unit>)u); };
  size_t runs = 0, unitsInRuns = 0;
  for (size_t i = 0; i < units.size(); i++) {
    if (separator(units[i])) continue;
    unitsInRuns++;
    if (i == 0 || separator(units[i - 1])) runs++;
  }
  reserve(runs, unitsInRuns);
  Text pending;
  // Lists come from many systems: decomposed accents are composed before anything reads them.
  auto store = [&] {
    bool plain = std::all_of(pending.begin(), pending.end(), [](char32_t c) { return c < 0x300; });
    if (!plain) pending = composedText(pending);
    keep(pending);
    pending.clear();
  };
  size_t i = 0, n = units.size();
  while (i < n) {
    if (separator(units[i])) {
      if (isStorable(pending)) store();
      i++;
      continue;
    }
    size_t end = i;
    while (end < n && !separator(units[end])) end++;
    appendRun(pending, units.substr(i, end - i));
    i = end;
  }
  if (isStorable(pending)) store();
  if (pendingLeft) *pendingLeft = pending;
}

// The items as separate texts: one reservation, no regrowth.
template <typename Unit, typename AppendRun>
std::vector<Text> splitRuns(std::basic_string_view<Unit> units, AppendRun appendRun, Text* pendingLeft) {
  std::vector<Text> items;
  splitRunsInto(
      units, appendRun, [&](size_t runs, size_t) { items.reserve(runs); },
      [&](Text& item) { items.push_back(std::move(item)); }, pendingLeft);
  return items;
}

// The items as one block, reserved once for the most UTF-8 the units can give
// (3 bytes for a byte, 4 for a wider unit): pages reserved and never written
// cost no memory.
template <typename Unit, typename AppendRun>
ItemBlock splitRunsToBlock(std::basic_string_view<Unit> units, AppendRun appendRun) {
  ItemBlock block;
  splitRunsInto(
      units, appendRun,
      [&](size_t runs, size_t unitsInRuns) {
        block.starts.reserve(runs + 1);
        block.utf8.reserve(unitsInRuns * (sizeof(Unit) == 1 ? 3 : 4));
      },
      [&](Text& item) { appendItem(block, item); }, nullptr);
  return block;
}

// The items' UTF-8 is written straight into a string sized beforehand for what
// the bytes give (`at` is where the next byte goes); the room is checked only
// where a sequence may give more than counted. This makes room for `extra`
// bytes more, keeping what is written, and returns where the next byte goes.
char* growOutput(std::string& out, char* at, size_t extra) {
  size_t used = (size_t)(at - out.data());
  out.resize(out.size() + extra);
  return out.data() + used;
}

// How many bytes of UTF-8 each byte of a file is counted for, and a separator
// as 1 << 32: adding them up over a file counts both at once (a list file of
// at most maxTextFileBytes gives far less than 4 GB of UTF-8).
using CountedLengths = std::array<uint64_t, 256>;
constexpr uint64_t countedSeparator = uint64_t(1) << 32;

// Each Windows-1252 byte as UTF-8: its length, exact, and its bytes.
struct WindowsUtf8Table {
  CountedLengths length;
  char bytes[256][3];
};
WindowsUtf8Table makeWindowsUtf8Table() {
  WindowsUtf8Table table{};
  for (int b = 0; b < 256; b++) {
    table.length[b] = countedSeparator;
    if (isSeparator((char32_t)b)) continue;
    char32_t c = fromWindowsByte((unsigned char)b);
    std::string utf8;
    appendUtf8(utf8, std::u32string_view(&c, 1));
    table.length[b] = (unsigned char)utf8.size();
    std::memcpy(table.bytes[b], utf8.data(), utf8.size());
  }
  return table;
}
const WindowsUtf8Table windowsUtf8 = makeWindowsUtf8Table();

// In UTF-8 a byte is counted as one: exact for well-formed text, which is copied.
CountedLengths makeUtf8Lengths() {
  CountedLengths lengths{};
  for (int b = 0; b < 256; b++) lengths[b] = isSeparator((char32_t)b) ? countedSeparator : 1;
  return lengths;
}
const CountedLengths utf8Lengths = makeUtf8Lengths();

// A byte above 7F in Windows-1252, and `from` moved past it. No character of
// the code page has a decomposed form or composes with another, so its text
// never needs composing.
char* writeWindowsByte(std::string&, char* at, std::string_view bytes, size_t& from, bool&) {
  unsigned char b = (unsigned char)bytes[from++];
  const char* u = windowsUtf8.bytes[b];
  at[0] = u[0];
  at[1] = u[1];
  size_t length = (size_t)windowsUtf8.length[b];
  if (length == 3) at[2] = u[2];
  return at + length;
}

// The UTF-8 sequence that starts at `from`: copied when well formed, else the
// replacement character, as fromUtf8 reads it; `from` moves past it. A
// character from U+0300 may need composing.
char* writeUtf8Sequence(std::string& out, char* at, std::string_view bytes, size_t& from, bool& mayCompose) {
  size_t start = from;
  bool broken;
  char32_t c = nextUtf8Char(bytes, &from, &broken);
  if (c >= 0x300) mayCompose = true;
  if (!broken) {
    std::memcpy(at, bytes.data() + start, from - start);
    return at + (from - start);
  }
  if (from - start < 3) at = growOutput(out, at, 3 - (from - start));
  std::memcpy(at, "\xEF\xBF\xBD", 3);
  return at + 3;
}

// The item written from `itemStart` to `at` in its composed form; returns its new end.
char* composeItem(std::string& out, char* at, size_t itemStart) {
  size_t length = (size_t)(at - out.data()) - itemStart;
  std::string composed = toUtf8(composedText(fromUtf8(std::string_view(out.data() + itemStart, length))));
  if (composed.size() > length) at = growOutput(out, at, composed.size() - length);
  std::memcpy(out.data() + itemStart, composed.data(), composed.size());
  return out.data() + itemStart + composed.size();
}

// The item written since `itemStart` ends at `at`: kept unless it is empty or
// the lone space that waits for the next line. Returns where writing goes on.
inline char* endItem(ItemBlock& block, char* at, size_t& itemStart, bool& mayCompose) {
  std::string& out = block.utf8;
  size_t length = (size_t)(at - out.data()) - itemStart;
  if (length == 0 || (length == 1 && out[itemStart] == ' ')) return at;
  // Lists come from many systems: decomposed accents are composed before anything reads them.
  if (mayCompose) at = composeItem(out, at, itemStart);
  mayCompose = false;
  itemStart = (size_t)(at - out.data());
  block.starts.push_back((uint32_t)itemStart);
  return at;
}

// The splitting rule of splitRunsInto over one-byte or UTF-8 text, writing each
// item's UTF-8 straight into the block. A first pass only adds up the bytes of
// UTF-8 the text gives and its separators (`counted`), so that the block is
// sized once and exactly; the second writes. `writeHigh` writes what starts at a
// byte above 7F. The item being read is the tail of what is written; the lone
// space that waits for the next line is left there.
template <char* (*writeHigh)(std::string& out, char* at, std::string_view bytes, size_t& from, bool& mayCompose)>
ItemBlock splitBytesToBlock(std::string_view bytes, const CountedLengths& counted) {
  const unsigned char* data = (const unsigned char*)bytes.data();
  size_t n = bytes.size();
  uint64_t sum = 0;
  for (size_t i = 0; i < n; i++) sum += counted[data[i]];
  size_t size = (size_t)(sum & (countedSeparator - 1)), separators = (size_t)(sum >> 32);
  ItemBlock block;
  std::string& out = block.utf8;
  out.reserve(size);
  adviseLargePages(out.data(), out.capacity());
  out.resize(size);
  // Each item but the last ends at a separator. No large pages here: lines
  // ending in CR LF leave half of this room unwritten.
  block.starts.reserve(separators + 2);
  block.starts.push_back(0);
  char* at = out.data();
  size_t itemStart = 0;
  bool mayCompose = false;
  for (size_t i = 0; i < n;) {
    unsigned char b = data[i];
    if (b >= 0x80) {
      at = writeHigh(out, at, bytes, i, mayCompose);
      continue;
    }
    if (isSeparator(b)) at = endItem(block, at, itemStart, mayCompose);
    else *at++ = (char)b;
    i++;
  }
  endItem(block, at, itemStart, mayCompose);
  out.resize(itemStart);  // what is left is a waiting space, or room not needed
  return block;
}

// The UTF-32 marks are tested first: FF FE 00 00 also starts like the UTF-16 one.
const std::string_view utf32Little("\xFF\xFE\0\0", 4), utf32Big("\0\0\xFE\xFF", 4);

}  // namespace

TextEncoding markedEncoding(std::string_view bytes, size_t* markLength, TextEncoding unmarked) {
  const struct { std::string_view mark; TextEncoding encoding; } marks[] = {
      {utf32Little, TEXT_UTF32_LE}, {utf32Big, TEXT_UTF32_BE}, {"\xEF\xBB\xBF", TEXT_UTF8},
      {"\xFE\xFF", TEXT_UTF16_BE}, {"\xFF\xFE", TEXT_UTF16_LE},
  };
  for (const auto& m : marks) {
    if (!startsWith(bytes, m.mark)) continue;
    *markLength = m.mark.size();
    return m.encoding;
  }
  *markLength = 0;
  return unmarked;
}

Text decodeAs(std::string_view bytes, TextEncoding encoding, size_t* invalidCount) {
  switch (encoding) {
    case TEXT_UTF8: return fromUtf8(bytes, invalidCount);
    case TEXT_UTF16_BE: return fromUtf16(bytes, true);
    case TEXT_UTF16_LE: return fromUtf16(bytes, false);
    case TEXT_UTF32_BE: return fromUtf32(bytes, true);
    case TEXT_UTF32_LE: return fromUtf32(bytes, false);
    case TEXT_WINDOWS_1252: break;
  }
  Text text;
  appendWindows1252(text, bytes);
  return text;
}

size_t unitSize(TextEncoding encoding) {
  return encoding == TEXT_UTF16_BE || encoding == TEXT_UTF16_LE   ? 2
         : encoding == TEXT_UTF32_BE || encoding == TEXT_UTF32_LE ? 4
                                                                  : 1;
}

bool separatorAt(std::string_view bytes, size_t at, TextEncoding encoding) {
  size_t size = unitSize(encoding);
  bool bigEndian = encoding == TEXT_UTF16_BE || encoding == TEXT_UTF32_BE;
  char32_t unit = 0;
  for (size_t i = 0; i < size; i++) {
    unsigned char b = (unsigned char)bytes[at + (bigEndian ? i : size - 1 - i)];
    unit = unit << 8 | b;
  }
  return isSeparator(unit);
}

bool isListItem(const Text& pending) { return isStorable(pending); }

Text decodeTextFile(std::string_view bytes) {
  size_t markLength = 0;
  TextEncoding encoding = markedEncoding(bytes, &markLength, TEXT_WINDOWS_1252);
  return decodeAs(bytes.substr(markLength), encoding);
}

std::vector<Text> splitItems(const Text& text, Text* pendingLeft) {
  return splitRuns(std::u32string_view(text), [](Text& pending, std::u32string_view run) { pending += run; },
                   pendingLeft);
}

void appendItem(ItemBlock& block, const Text& item) {
  if (block.starts.empty()) block.starts.push_back(0);
  appendUtf8(block.utf8, item);
  block.starts.push_back((uint32_t)block.utf8.size());
}

int itemCount(const ItemBlock& block) { return block.starts.empty() ? 0 : (int)block.starts.size() - 1; }

std::string_view itemUtf8(const ItemBlock& block, int index) {
  return std::string_view(block.utf8).substr(block.starts[index], block.starts[index + 1] - block.starts[index]);
}

ItemBlock splitTextFileToBlock(std::string_view bytes) {
  if (startsWith(bytes, "\xFE\xFF") || startsWith(bytes, "\xFF\xFE") || startsWith(bytes, utf32Big)) {
    Text text = decodeTextFile(bytes);
    return splitRunsToBlock(std::u32string_view(text), [](Text& pending, std::u32string_view run) { pending += run; });
  }
  if (startsWith(bytes, "\xEF\xBB\xBF")) return splitBytesToBlock<writeUtf8Sequence>(bytes.substr(3), utf8Lengths);
  return splitBytesToBlock<writeWindowsByte>(bytes, windowsUtf8.length);
}

std::vector<Text> splitTextFile(std::string_view bytes) {
  if (startsWith(bytes, "\xFE\xFF") || startsWith(bytes, "\xFF\xFE") || startsWith(bytes, utf32Big))
    return splitItems(decodeTextFile(bytes));
  // In UTF-8 and in one-byte text a separator is one byte that no character
  // sequence contains, so each run between separators decodes on its own.
  if (startsWith(bytes, "\xEF\xBB\xBF")) {
    return splitRuns(bytes.substr(3), [](Text& pending, std::string_view run) { pending += fromUtf8(run); },
                     nullptr);
  }
  return splitRuns(bytes, appendWindows1252, nullptr);
}

std::string encodeTextFile(const Text& text) {
  if (!oneByteFormReadsBack(text)) return "\xEF\xBB\xBF" + toUtf8(text);
  std::string out(text.size(), '\0');
  for (size_t i = 0; i < text.size(); i++) out[i] = (char)(unsigned char)text[i];
  return out;
}

bool saveTextFileSafely(const std::string& path, std::string_view bytes) {
  if (path.empty()) {
    errno = ENOENT;
    return false;
  }
  std::string target = resolveLink(path);
  struct stat old;
  bool exists = stat(target.c_str(), &old) == 0;
  // Only a regular file is ever replaced: never a folder, a device or a pipe.
  if (exists && !S_ISREG(old.st_mode)) {
    errno = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
    return false;
  }
  // Nor a file the user could not write in place (read-only, or another user's):
  // the rename would replace it all the same, and make it the user's.
  if (exists && access(target.c_str(), W_OK) != 0) return false;
  std::string temp;
  int fd = createTemporary(target, &temp);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes);
  if (ok && exists) ok = fchmod(fd, old.st_mode & 07777) == 0;
  if (ok) ok = fsync(fd) == 0;
  if (close(fd) != 0) ok = false;
  if (ok) ok = rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    int failure = errno;
    unlink(temp.c_str());
    errno = failure;
    return false;
  }
  syncFolderOf(target);
  return true;
}

bool writeTextFile(const std::string& path, const Text& text) {
  return saveTextFileSafely(path, encodeTextFile(text));
}

bool readWholeFile(const std::string& path, std::string* bytes) {
  return readSmallFile(path, maxTextFileBytes, bytes);
}

std::string replaceFinalDotZero(const std::string& path) {
  size_t nameStart = path.rfind('/');
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  if (path.size() - nameStart >= 2 && path.compare(path.size() - 2, 2, ".0") == 0) {
    return path.substr(0, path.size() - 2) + ".txt";
  }
  return path;
}

std::string listFilePath(const std::string& path) {
  std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  if (name.empty() || name.find('.', 1) != std::string::npos) return replaceFinalDotZero(path);
  struct stat existing;
  // Something already there under the typed name (a folder, a file) is what the
  // dialog confirmed: the save then writes there or says why it cannot.
  if (lstat(path.c_str(), &existing) == 0) return path;
  std::string withExtension = path + ".txt";
  return lstat(withExtension.c_str(), &existing) != 0 ? withExtension : path;
}

Text linesText(const std::vector<Text>& items) {
  size_t size = 0;
  for (const Text& item : items) size += item.size() + 2;
  Text out;
  out.reserve(size);
  for (const Text& item : items) {
    out += item;
    out += U"\r\n";
  }
  return out;
}

Text editorFileText(const Text& editorText) {
  Text pending;
  std::vector<Text> items = splitItems(editorText, &pending);
  return linesText(items) + pending + U"\r\n";
}

std::string fileFailureText(int error) {
  switch (error) {
    case ENOENT: case ENOTDIR: return "le dossier ou le fichier n'existe pas";
    case EACCES: case EPERM: return "l'accès est refusé";
    case EROFS: return "le disque est en lecture seule";
    case ENOSPC: case EDQUOT: return "le disque est plein";
    case EFBIG: return "le fichier est trop grand";
    case EISDIR: return "c'est un dossier";
    case EINVAL: return "ce n'est pas un fichier ordinaire";
    case ENAMETOOLONG: return "le nom est trop long";
    default: return std::string("erreur ") + std::to_string(error) + " (" + strerror(error) + ")";
  }
}
