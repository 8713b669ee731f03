// Decoding, splitting and encoding of word-list text files, and the ".0" rule.
#include "lists/textfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "listfiles.h"

namespace {

// The items a block holds, each as its own text.
std::vector<Text> blockItems(const ItemBlock& block) {
  std::vector<Text> items;
  for (int i = 0; i < itemCount(block); i++) items.push_back(fromUtf8(itemUtf8(block, i)));
  return items;
}

struct SplitCase {
  const char* name;
  Text text;
  std::vector<Text> items;
  Text pending;
};

TEST(SplitItems, FollowsTheLineRules) {
  const std::vector<Text> chatChien = {U"chat", U"chien"};
  const SplitCase cases[] = {
      {"CR LF", U"chat\r\nchien\r\n", chatChien, U""},
      {"LF only", U"chat\nchien\n", chatChien, U""},
      {"CR only", U"chat\rchien\r", chatChien, U""},
      {"character 3", U"chat\x03" U"chien", chatChien, U""},
      {"no final break", U"chat\r\nchien", chatChien, U""},
      {"three empty lines", U"chat\r\n\r\n\r\n\r\nchien\r\n", chatChien, U""},
      {"spaces kept", U"  le petit chat  \r\n", {U"  le petit chat  "}, U""},
      {"tabs and case kept", U"\tLe Chat\t\n", {U"\tLe Chat\t"}, U""},
      {"single space starts the next item", U" \r\nchat", {U" chat"}, U""},
      {"single space waits through empty lines", U" \r\n\r\n\nchat\r\n", {U" chat"}, U""},
      // The waiting space and the next line's space make an item of two spaces.
      {"two single-space lines", U" \r\n \r\nchat", {U"  ", U"chat"}, U""},
      {"final single-space line", U"a\r\n \r\n", {U"a"}, U" "},
      {"final single space without break", U"a\r\n ", {U"a"}, U" "},
      {"empty", U"", {}, U""},
      {"only line breaks", U"\r\n\n\r\x03", {}, U""},
      {"only one space", U" \r\n\r\n", {}, U" "},
  };
  for (const SplitCase& c : cases) {
    Text pending = U"unset";
    EXPECT_EQ(splitItems(c.text, &pending), c.items) << c.name;
    EXPECT_EQ(pending, c.pending) << c.name;
  }
}

// Items from macOS or a web page often carry decomposed accents: the list, a
// typed text and every file form give the composed letters.
TEST(SplitItems, ComposesDecomposedAccents) {
  const std::vector<Text> composed = {U"maïs", U"noël", U"leçon"};
  EXPECT_EQ(splitItems(U"mai\u0308s\r\nnoe\u0308l\nlec\u0327on\r"), composed);
  EXPECT_EQ(splitTextFile("\xEF\xBB\xBFmai\xCC\x88s\r\nnoe\xCC\x88l\nlec\xCC\xA7on"), composed);
  EXPECT_EQ(splitTextFile(std::string("\xFE\xFF\0m\0a\0i\x03\x08\0s", 12)), std::vector<Text>{U"maïs"});
  EXPECT_EQ(blockItems(splitTextFileToBlock("\xEF\xBB\xBFmai\xCC\x88s\r\nnoe\xCC\x88l\nlec\xCC\xA7on")), composed);
  // With the waiting space before it, and an item that grows when composed.
  EXPECT_EQ(blockItems(splitTextFileToBlock("\xEF\xBB\xBF \r\n\xE2\x80\x99" "e\xCC\x81\r\n\xE0\xA5\x98\n")),
            (std::vector<Text>{U" \u2019\u00E9", U"\u0915\u093C"}));
}

// The load writes Windows-1252 lists without composing them: that holds only
// while no character of the code page changes under composition, alone or
// beside any other.
TEST(SplitItems, WindowsTextIsAlreadyComposed) {
  std::string pairs;
  for (int a = 0; a < 256; a++) {
    for (int b = 0; b < 256; b++) pairs += {(char)a, (char)b};
  }
  Text text = decodeTextFile(pairs);
  EXPECT_EQ(composedText(text), text);
}

struct DecodeCase {
  const char* name;
  std::string bytes;
  Text text;
};

std::vector<DecodeCase> decodeCases() {
  return {
      {"UTF-8 mark", "\xEF\xBB\xBF\xC3\xA9l\xC3\xA8ve", T("élève")},
      {"same bytes without mark: one character each", "\xC3\xA9l\xC3\xA8ve", U"\u00C3\u00A9l\u00C3\u00A8ve"},
      {"UTF-16 BE", std::string("\xFE\xFF\x00\x63\x01\x53\x00u\x00r", 10), T("cœur")},
      {"UTF-16 LE", std::string("\xFF\xFE\x63\x00\x53\x01u\x00r\x00", 10), T("cœur")},
      {"UTF-16 LE pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), U"\U0001F600"},
      {"UTF-16 lone surrogate", std::string("\xFE\xFF\xD8\x3D\x00\x61", 6), U"\uFFFDa"},
      {"UTF-16 odd final byte dropped", std::string("\xFF\xFE" "a\x00" "b", 5), U"a"},
      {"UTF-16 high surrogate then odd byte", std::string("\xFE\xFF\xD8\x3D\xDE", 5), U"\uFFFD"},
      {"invalid UTF-8 after a mark", "\xEF\xBB\xBF" "a\xFF" "b\xC3", U"a\uFFFDb\uFFFD"},
      {"mark only", "\xEF\xBB\xBF", U""},
      {"Windows-1252 letters", "c\x9Cur \x8Cil l\x92" "eau \x80", T("cœur Œil l’eau €")},
      {"unassigned bytes kept", "\x81\x8D\x8F\x90\x9D", U"\u0081\u008D\u008F\u0090\u009D"},
      {"Latin-1 above 9F", "\xE9\xA0\xFF", U"\u00E9\u00A0\u00FF"},
      {"NUL kept", std::string("a\0b", 3), Text(U"a\0b", 3)},
      // Well-formed in shape but no character: overlong, surrogate, above U+10FFFF, F5.
      {"refused UTF-8 sequences", "\xEF\xBB\xBF" "a\xC0\xAF\n\xE0\x80\xAF\xED\xA0\x80\r\xF4\x90\x80\x80\xF5 \xEF\xBF\xBD",
       U"a\uFFFD\uFFFD\n\uFFFD\uFFFD\r\uFFFD\uFFFD \uFFFD"},
      {"broken UTF-8 at line ends", "\xEF\xBB\xBF" "a\xC3\nb\xE2\x82\r\n\xF0\x9F\x98\x80\n\xF0\x9F", U"a\uFFFD\nb\uFFFD\r\n\U0001F600\n\uFFFD"},
      {"UTF-16 lines", std::string("\xFE\xFF\x00" "a\x00\r\x00\n\x00\x03\x01\x53", 12), U"a\r\n\x03\u0153"},
      // FF FE 00 00 also starts like UTF-16 LE: read as that, "chat, chien" became blanks.
      {"UTF-32 LE", std::string("\xFF\xFE\0\0" "c\0\0\0" "h\0\0\0" "\x53\x01\0\0" "\r\0\0\0" "\x00\xF6\x01\0", 24),
       U"ch\u0153\r\U0001F600"},
      {"UTF-32 BE", std::string("\0\0\xFE\xFF" "\0\0\0c" "\0\0\x01\x53" "\0\0\0\n" "\0\x01\xF6\x00", 20),
       U"c\u0153\n\U0001F600"},
      {"UTF-32 no character, partial unit", std::string("\0\0\xFE\xFF" "\0\x11\0\0" "\0\0\xD8\0" "\0\0\0", 15),
       U"\uFFFD\uFFFD"},
  };
}

TEST(DecodeTextFile, ReadsMarksAndWindowsBytes) {
  for (const DecodeCase& c : decodeCases()) {
    EXPECT_EQ(decodeTextFile(c.bytes), c.text) << c.name;
    // The load splits while decoding; it must find the same items.
    EXPECT_EQ(splitTextFile(c.bytes), splitItems(c.text)) << c.name;
    // And the word list, which keeps them in one block, the same again.
    EXPECT_EQ(blockItems(splitTextFileToBlock(c.bytes)), splitItems(c.text)) << c.name;
  }
}

TEST(DecodeTextFile, SurvivesBinaryData) {
  std::mt19937 random(7);
  for (std::string_view mark : {std::string_view(""), std::string_view("\xEF\xBB\xBF"), std::string_view("\xFE\xFF"),
                                std::string_view("\xFF\xFE"), std::string_view("\xFF\xFE\0\0", 4),
                                std::string_view("\0\0\xFE\xFF", 4)}) {
    std::string bytes(mark);
    for (int i = 0; i < 200001; i++) {
      // Plenty of line breaks and spaces between the random bytes.
      unsigned r = random();
      bytes.push_back(r % 7 == 0 ? "\r\n \x03"[r / 7 % 4] : (char)(r & 0xFF));
    }
    Text text = decodeTextFile(bytes);
    EXPECT_LE(text.size(), bytes.size());
    for (char32_t c : text) ASSERT_TRUE(c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF));
    std::vector<Text> items = splitItems(text);
    EXPECT_LE(items.size(), text.size());
    EXPECT_EQ(splitTextFile(bytes), items);
    EXPECT_EQ(blockItems(splitTextFileToBlock(bytes)), items);
  }
}

struct EncodeCase {
  const char* name;
  Text text;
  std::string bytes;
};

TEST(EncodeTextFile, OneBytePerCharacterUnlessItWouldNotReadBack) {
  const EncodeCase cases[] = {
      {"plain", U"a\r\nb\r\n", "a\r\nb\r\n"},
      {"Latin-1 letters", T("élève\r\n"), "\xE9l\xE8ve\r\n"},
      {"empty", U"", ""},
      {"œ above 255", T("œuf\r\n"), "\xEF\xBB\xBF\xC5\x93uf\r\n"},
      {"one character above 255 makes the whole file UTF-8", T("é’"), "\xEF\xBB\xBF\xC3\xA9\xE2\x80\x99"},
      {"control 9C would read back as œ", U"\u009C", "\xEF\xBB\xBF\xC2\x9C"},
      {"unassigned 81 reads back as itself", U"\u0081", "\x81"},
      {"start that would read as a UTF-8 mark", U"\u00EF\u00BB\u00BFx", "\xEF\xBB\xBF\xC3\xAF\xC2\xBB\xC2\xBFx"},
      {"start that would read as a UTF-16 mark", U"\u00FF\u00FEx", "\xEF\xBB\xBF\xC3\xBF\xC3\xBEx"},
      {"start that would read as a UTF-32 mark", Text(U"\0\0\u00FE\u00FFx", 5),
       std::string("\xEF\xBB\xBF\0\0\xC3\xBE\xC3\xBFx", 10)},
      {"those letters later are plain", U"x\u00FF\u00FE", "x\xFF\xFE"},
  };
  for (const EncodeCase& c : cases) {
    EXPECT_EQ(encodeTextFile(c.text), c.bytes) << c.name;
    EXPECT_EQ(decodeTextFile(encodeTextFile(c.text)), c.text) << c.name << ": read back";
  }
}

TEST(EditorFileText, ItemsThenTheWaitingLine) {
  EXPECT_EQ(editorFileText(U"a\r\nb"), U"a\r\nb\r\n\r\n");
  EXPECT_EQ(editorFileText(U"a\r\n\r\nb\r\n"), U"a\r\nb\r\n\r\n");
  EXPECT_EQ(editorFileText(U""), U"\r\n");
  EXPECT_EQ(editorFileText(U"a\r\n \r\n"), U"a\r\n \r\n");
  // What the editor saves splits back into the same items.
  Text text = U" \r\nle chat\n\n  deux  \r\n \r\n";
  EXPECT_EQ(splitItems(editorFileText(text)), splitItems(text));
  EXPECT_EQ(linesText({U"chat", U"chien"}), U"chat\r\nchien\r\n");
  EXPECT_EQ(linesText({}), U"");
}

TEST(ReplaceFinalDotZero, OnlyTheFileNameEnding) {
  const std::pair<std::string, std::string> cases[] = {
      {"/home/u/listes/mots.0", "/home/u/listes/mots.txt"},
      {"/home/u/lists.0/mots.0", "/home/u/lists.0/mots.txt"},
      {"/home/u/lists.0/mots", "/home/u/lists.0/mots"},
      {"/home/u/lists.0/mots.txt", "/home/u/lists.0/mots.txt"},
      {"/home/u/v1.0.txt", "/home/u/v1.0.txt"},
      {"/home/u/mots.00", "/home/u/mots.00"},
      {"/home/u/mots10", "/home/u/mots10"},
      {"mots.0", "mots.txt"},
      {"/home/u/lists.0/", "/home/u/lists.0/"},
      {"", ""},
  };
  for (auto& [in, out] : cases) EXPECT_EQ(replaceFinalDotZero(in), out) << in;
}

TEST(ListFilePath, ANameWithoutExtensionGetsTxtUnlessThatFileExists) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "pimaflo-listfilepath";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "dossier.d");
  std::ofstream(folder / "pris.txt") << "x";
  const std::string f = folder.string();
  const std::pair<std::string, std::string> cases[] = {
      {f + "/mots", f + "/mots.txt"},
      {f + "/mots.txt", f + "/mots.txt"},
      {f + "/mots.lst", f + "/mots.lst"},
      {f + "/mots.0", f + "/mots.txt"},
      {f + "/dossier.d/mots", f + "/dossier.d/mots.txt"},
      {f + "/.cache", f + "/.cache.txt"},
      // The dialog confirmed "pris", not the existing "pris.txt": never replaced unasked.
      {f + "/pris", f + "/pris"},
      // A folder typed as the name stays that folder: the save then says it is one.
      {f + "/dossier.d", f + "/dossier.d"},
      {f, f},
      {"", ""},
  };
  for (auto& [in, out] : cases) EXPECT_EQ(listFilePath(in), out) << in;
  std::filesystem::remove_all(folder);
}

}  // namespace
