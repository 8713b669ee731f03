// Fuzz target: the word-list decoder and splitter on any bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "lists/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes((const char*)data, size);
  Text text = decodeTextFile(bytes);
  Text pending;
  std::vector<Text> items = splitItems(text, &pending);
  // The streaming split of a file must agree with decoding it whole.
  if (splitTextFile(bytes) != items) std::abort();
  // So must the block the word list keeps.
  ItemBlock block = splitTextFileToBlock(bytes);
  if (itemCount(block) != (int)items.size()) std::abort();
  for (int i = 0; i < itemCount(block); i++)
    if (fromUtf8(itemUtf8(block, i)) != items[i]) std::abort();
  if (pending != U"" && pending != U" ") std::abort();
  for (const Text& item : items) {
    if (item.empty()) std::abort();
    for (char32_t c : item)
      if (c == U'\r' || c == U'\n' || c == 3) std::abort();
    // What the program writes reads back as the same text.
    if (decodeTextFile(encodeTextFile(item)) != item) std::abort();
  }
  // The editor's file of these items reads back as the same items.
  if (splitTextFile(encodeTextFile(linesText(items))) != items) std::abort();
  return 0;
}
