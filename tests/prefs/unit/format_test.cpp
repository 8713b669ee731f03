// The preferences file as the editor writes it, checked against the program's own reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/preferences.h"
#include "prefsformat.h"
#include "prefsexpect.h"

namespace {

// What the program ends up with after reading `contents`.
struct ProgramView {
  // Window size and grid columns as the program holds them after normalisePreferences, which may
  // differ from what the file spelled, as the hand-written cases below show.
  int width, height, columns;
  bool decorated;
  int frameSkip;
  std::string editor;
  bool sounds;
};

// Parses into the shared global preferences and then normalises them, so each call overwrites
// whatever the previous case left there; the tests pass found false with empty contents to stand
// for no file on disk.
ProgramView programReads(const std::string& contents, bool found) {
  parsePreferences(contents, found);
  normalisePreferences();
  const Preferences& p = preferences;
  // The view is returned by value, so the next programReads call cannot change a view already
  // taken.
  return {p.windowWidth, p.windowHeight, p.gridColumns, p.decoratedMode, p.frameSkip, p.editorCommand, p.soundsOn};
}

// The command the program runs for a stored line 12.
std::string commandRunFor(const std::string& line) {
  // An empty stored line means the program falls back to DEFAULT_EDITOR_COMMAND; any other line is
  // expected wrapped in double quotes, so mousepad becomes "mousepad".
  return line.empty() ? std::string(DEFAULT_EDITOR_COMMAND) : "\"" + line + "\"";
}

// Splits on line feeds only, so a carriage return stays at the end of its line; a final line feed
// adds no empty line, so "a\nb\n" gives {"a", "b"} while "a\n\n" gives {"a", ""}.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));  // an unterminated last line
  return lines;
}

}  // namespace

// Whatever the form can hold, the program reads back exactly, and so does the editor.
TEST(PreferencesText, ProgramReadsBackWhatWasSaved) {
  // Covers the defaults, an accented path with spaces, an empty command and the sounds flag off;
  // entries with six values leave sounds at its default.
  const PreferenceValues cases[] = {
      defaultPreferenceValues(),
      {1280, 1024, 6, true, 2, "/usr/bin/gedit"},
      {780, 520, 8, false, 1, "mousepad"},
      {7680, 4320, 5, false, 0, "/opt/Éditeur de texte/bin/éditeur"},
      {1024, 600, 7, true, 2, ""},
      {960, 680, 4, true, 0, "", false},
  };
  for (const PreferenceValues& v : cases) {
    SCOPED_TRACE(std::to_string(v.windowWidth) + " " + v.editorCommand);
    // Each text is read twice: by the program's own parser and by readPreferenceValues, the
    // editor's reader; both must give back every value.
    std::string text = preferencesText(v);
    ProgramView seen = programReads(text, true);
    EXPECT_EQ(seen.width, v.windowWidth);
    EXPECT_EQ(seen.height, v.windowHeight);
    EXPECT_EQ(seen.columns, v.gridColumns);
    EXPECT_EQ(seen.decorated, v.decorated);
    EXPECT_EQ(seen.frameSkip, v.frameSkip);
    // The editor line is compared as the command the program would run, not as the stored text.
    EXPECT_EQ(seen.editor, commandRunFor(v.editorCommand));
    EXPECT_EQ(seen.sounds, v.sounds);
    expectSameValues(readPreferenceValues(text, true), v);
  }
}

TEST(PreferencesText, TwentyLinesEndedByLineFeeds) {
  PreferenceValues v{1280, 1024, 6, false, 2, "/usr/bin/gedit", false};
  std::string text = preferencesText(v);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find('\r'), std::string::npos);
  std::vector<std::string> lines = linesOf(text);
  // Twenty lines make ten pairs: a label line, then its value line.
  ASSERT_EQ(lines.size(), 20u);
  // The last three values come from fields this test does not set, so they are whatever the
  // defaults write.
  const std::vector<std::string> values = {"1280", "1024", "6", "non", "2", "/usr/bin/gedit", "non", "0", "non", "andika"};
  for (size_t i = 0; i < values.size(); i++) {
    // lines[2 * i + 1] is a value line; for example i = 5 checks lines[11], the twelfth line,
    // which holds the editor command.
    EXPECT_EQ(lines[2 * i + 1], values[i]) << "line " << 2 * i + 2;
    // Label text is not fixed here; a label line only has to be non-empty.
    EXPECT_FALSE(lines[2 * i].empty()) << "label line " << 2 * i + 1;
  }
  v.decorated = true;
  // lines[7] is the eighth line, the decorated value, so setting the flag must turn "non" into
  // "oui".
  EXPECT_EQ(linesOf(preferencesText(v))[7], "oui");
}

// A line break typed or pasted into the command must not add a thirteenth line.
TEST(PreferencesText, EditorCommandIsStoredOnOneCleanLine) {
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {
      {"  /usr/bin/gedit  ", "/usr/bin/gedit"},
      {"/usr/bin/\ngedit", "/usr/bin/gedit"},
      {"mousepad\r\n", "mousepad"},
      {"\t \n ", ""},
      {"/chemin avec espaces/éditeur", "/chemin avec espaces/éditeur"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Surrounding blanks are trimmed and line breaks inside are removed, so "/usr/bin/\ngedit"
    // joins into one path and a command of only blanks and breaks is stored empty.
    EXPECT_EQ(cleanEditorCommand(c.typed), c.stored);
    PreferenceValues v = defaultPreferenceValues();
    v.editorCommand = c.typed;
    std::vector<std::string> lines = linesOf(preferencesText(v));
    // Still twenty lines, so no line break from the command reached the file.
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[11], c.stored);
    EXPECT_EQ(programReads(preferencesText(v), true).editor, commandRunFor(c.stored));
  }
}

// Files written by hand or by older editors: the form shows what the program
// would use, brought into the form's ranges.
TEST(PreferencesReading, AgreesWithTheProgram) {
  // Every label line is just "l", since only the value lines matter to both readers.
  const struct {
    const char* name;
    std::string contents;
  } cases[] = {
      {"full file", "l\n1280\nl\n1024\nl\n6\nl\noui\nl\n5\nl\n/usr/bin/gedit\n"},
      {"empty file", ""},
      {"truncated after the height", "l\n1000\nl\n700\n"},
      {"CR LF line ends", "l\r\n1100\r\nl\r\n800\r\nl\r\n5\r\nl\r\nnon\r\nl\r\n1\r\nl\r\nmousepad\r\n"},
      {"capital Oui", "l\n960\nl\n680\nl\n4\nl\nOui\nl\n0\nl\n\n"},
      {"single o", "l\n960\nl\n680\nl\n4\nl\no\nl\n0\nl\n\n"},
      {"blank before oui", "l\n960\nl\n680\nl\n4\nl\n oui\nl\n0\nl\n\n"},
      {"1 is not yes", "l\n960\nl\n680\nl\n4\nl\n1\nl\n0\nl\n\n"},
      {"3 columns in a short window", "l\n960\nl\n600\nl\n3\nl\noui\nl\n0\nl\n\n"},
      {"3 columns in a tall window", "l\n960\nl\n700\nl\n3\nl\noui\nl\n0\nl\n\n"},
      {"12 columns", "l\n960\nl\n700\nl\n12\nl\noui\nl\n0\nl\n\n"},
      {"negative pacing", "l\n960\nl\n680\nl\n4\nl\noui\nl\n-1\nl\n\n"},
      {"signs, blanks and trailing text", "l\n  +1000px\nl\n\t900 \nl\n 7x\nl\noui\nl\n+2\nl\nvi\n"},
      {"huge numbers", "l\n99999999999999999999\nl\n-99999999999\nl\n99999999999\nl\nO\nl\n99999999999\nl\n\n"},
      {"screen above the form's range", "l\n10000\nl\n5000\nl\n8\nl\noui\nl\n0\nl\n\n"},
      {"no final line end", "l\n960\nl\n680\nl\n4\nl\noui\nl\n0\nl\n/usr/bin/ed"},
      {"Latin-1 command", "l\n960\nl\n680\nl\n4\nl\noui\nl\n0\nl\n/opt/\xC9" "diteur\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramView seen = programReads(c.contents, true);
    PreferenceValues shown = readPreferenceValues(c.contents, true);
    // The form caps width and height at WIDTH_MAX and HEIGHT_MAX; for example a 10000-wide file
    // shows min(program's width, WIDTH_MAX). Columns, the decorated flag and sounds must match
    // exactly.
    EXPECT_EQ(shown.windowWidth, std::min(seen.width, WIDTH_MAX));
    EXPECT_EQ(shown.windowHeight, std::min(seen.height, HEIGHT_MAX));
    EXPECT_EQ(shown.gridColumns, seen.columns);
    EXPECT_EQ(shown.decorated, seen.decorated);
    EXPECT_EQ(shown.frameSkip, std::max(seen.frameSkip, 0));  // below 0 acts like 0
    EXPECT_EQ(commandRunFor(shown.editorCommand), seen.editor);
    EXPECT_EQ(shown.sounds, seen.sounds);
  }
}

// The sounds line came after the twelve: a file of twelve lines means sounds on,
// and only "non" turns them off.
TEST(PreferencesReading, SoundsAreOnUnlessTheLineSaysNon) {
  // Six pairs with an empty command line and no sounds line at all.
  const std::string twelve = "l\n960\nl\n680\nl\n4\nl\noui\nl\n0\nl\n\n";
  const struct {
    std::string contents;
    bool sounds;
  } cases[] = {
      {twelve, true},
      {twelve + "sons (oui ou non) :\n", true},
      {twelve + "l\noui\n", true},
      {twelve + "l\nnon\n", false},
      {twelve + "l\r\n Non\r\n", false},
      {twelve + "l\n\n", true},
  };
  // A missing or empty sounds line and a lone label line all mean on, while " Non" after CR LF
  // still turns sounds off, so the match ignores case, leading blanks and the carriage return.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.contents);
    EXPECT_EQ(programReads(c.contents, true).sounds, c.sounds);
    EXPECT_EQ(readPreferenceValues(c.contents, true).sounds, c.sounds);
  }
  // With no file at all, sounds are on as well.
  EXPECT_TRUE(programReads("", false).sounds);
}

TEST(PreferencesReading, MissingFileGivesTheProgramsDefaults) {
  ProgramView seen = programReads("", false);
  PreferenceValues shown = readPreferenceValues("", false);
  // The defaults: 960 by 680, four columns, decorated, no frame skip, and an empty command.
  expectSameValues(shown, {960, 680, 4, true, 0, ""});
  EXPECT_EQ(seen.width, shown.windowWidth);
  EXPECT_EQ(seen.height, shown.windowHeight);
  EXPECT_EQ(seen.columns, shown.gridColumns);
  EXPECT_EQ(seen.decorated, shown.decorated);
  EXPECT_EQ(seen.frameSkip, shown.frameSkip);
  // The program never keeps an empty editor; it holds DEFAULT_EDITOR_COMMAND itself.
  EXPECT_EQ(seen.editor, DEFAULT_EDITOR_COMMAND);
}

TEST(PreferencesReading, EditorCommandShownAsUtf8) {
  EXPECT_EQ(editorCommandForDisplay("/opt/Éditeur/ed"), "/opt/Éditeur/ed");
  // \xC9 followed by d is not valid UTF-8, so the byte is read as Latin-1 and shown as É; text
  // that is already UTF-8 passes unchanged.
  EXPECT_EQ(editorCommandForDisplay("/opt/\xC9" "diteur/ed"), "/opt/Éditeur/ed");
  EXPECT_EQ(editorCommandForDisplay(""), "");
}
