// Text files of word lists and exports: decoding, splitting into items, encoding and safe saving.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/text.h"

// Bytes to text: a byte-order mark selects UTF-8, UTF-16 or UTF-32 (either order);
// otherwise one byte per character, the bytes 80-9F as their Windows-1252
// characters (the unassigned ones kept as they are).
Text decodeTextFile(std::string_view bytes);

// The encodings a list file may be in: a byte-order mark names the Unicode ones.
enum TextEncoding { TEXT_WINDOWS_1252, TEXT_UTF8, TEXT_UTF16_BE, TEXT_UTF16_LE, TEXT_UTF32_BE, TEXT_UTF32_LE };
// The encoding the mark at the start of `bytes` selects, and the mark's length
// in `markLength`; without a mark, `unmarked` and 0.
TextEncoding markedEncoding(std::string_view bytes, size_t* markLength, TextEncoding unmarked);
// Bytes without a mark decoded in `encoding`, as decodeTextFile does;
// `invalidCount` as fromUtf8's (UTF-8 only).
Text decodeAs(std::string_view bytes, TextEncoding encoding, size_t* invalidCount = nullptr);
// The size of the encoding's code unit, and whether the unit at byte `at` is
// a separator (CR, LF or 3): the reading in pieces of pimaflo-text.
size_t unitSize(TextEncoding encoding);
bool separatorAt(std::string_view bytes, size_t at, TextEncoding encoding);
// True when what was gathered before a separator is stored as an item (see below).
bool isListItem(const Text& pending);

// Cuts a text into items at CR, LF and the control character 3; runs of
// separators count as one. A line of exactly one space is no item: its space
// waits and starts the next item. Each item is in composed form (NFC).
// `pendingLeft`, when given, receives what is left waiting after the last
// separator ("" or " ").
std::vector<Text> splitItems(const Text& text, Text* pendingLeft = nullptr);

// The items of a file: splitItems(decodeTextFile(bytes)), without holding a
// decoded copy of the whole file.
std::vector<Text> splitTextFile(std::string_view bytes);

// Items held as one block: their UTF-8 text one after another and where each
// begins, so that a list of 400,000 lines is two allocations, not 400,000.
struct ItemBlock {
  std::string utf8;              // every item's text, in order, with nothing between them
  std::vector<uint32_t> starts;  // item i is utf8[starts[i], starts[i + 1]); empty or one more than the items
};
// The items of a file as splitTextFile gives them, in one block.
ItemBlock splitTextFileToBlock(std::string_view bytes);
void appendItem(ItemBlock& block, const Text& item);
int itemCount(const ItemBlock& block);
std::string_view itemUtf8(const ItemBlock& block, int index);

// Text to bytes: one byte per character when that form reads back as the same
// text, else UTF-8 behind a byte-order mark (characters above 255, and the few
// that the one-byte form would turn into other characters).
std::string encodeTextFile(const Text& text);

// Writes `bytes` to a temporary file beside `path`, flushes it to disk and
// renames it over `path`, so a failed save leaves the old file untouched. An
// existing file is replaced only when it is a regular file the user may write.
// False (and nothing changed) on any failure, with errno saying why.
bool saveTextFileSafely(const std::string& path, std::string_view bytes);

// Encodes and saves in one step.
bool writeTextFile(const std::string& path, const Text& text);

// Reads a whole regular file of at most `maxTextFileBytes`; false otherwise,
// with errno saying why, as readSmallFile (platform.h) sets it.
constexpr size_t maxTextFileBytes = 64u << 20;
bool readWholeFile(const std::string& path, std::string* bytes);

// Why a read or a save failed, from its errno, in French for the messages.
std::string fileFailureText(int error);

// A file name ending in ".0" gets ".txt" in its place; folders stay as they are.
std::string replaceFinalDotZero(const std::string& path);
// The path a list is saved under: ".0" becomes ".txt" as above, and a name without
// an extension gets ".txt", so that the open dialog's filter shows the file; but
// never onto an existing file that the save dialog did not confirm: then the name
// stays as typed.
std::string listFilePath(const std::string& path);

// Each item followed by CR LF: the editor's text of a list, and the export file.
Text linesText(const std::vector<Text>& items);

// The file the editor saves for its text: its items, each ended by CR LF, then
// one more line with what waits after the last line break ("" or " ").
Text editorFileText(const Text& editorText);
