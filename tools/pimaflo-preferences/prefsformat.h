// The preferences file: its values, how the program reads them, how we write them.
#pragma once
#include <string>

// What the editor shows and saves. `editorCommand` is line 12 as stored: the
// program adds the double quotes itself, and an empty line means its default.
struct PreferenceValues {
  int windowWidth;
  int windowHeight;
  int gridColumns;
  bool decorated;
  int frameSkip;
  std::string editorCommand;
  // Lines 13 and 14, after the twelve that older versions read and write: "non"
  // turns every sound off; a file without them means sounds on.
  bool sounds = true;
};

// The ranges of the form. The lower bounds are the program's own; the upper
// ones keep the spin buttons to screens that exist.
constexpr int WIDTH_MIN = 780, WIDTH_MAX = 7680;
constexpr int HEIGHT_MIN = 520, HEIGHT_MAX = 4320;
constexpr int COLUMNS_MIN = 4, COLUMNS_MAX = 8;
constexpr int FRAME_SKIP_MIN = 0, FRAME_SKIP_MAX = 2;

// What the program uses when the file is missing.
PreferenceValues defaultPreferenceValues();

// The values the program would use for a file's bytes (`found` false: no file),
// brought into the form's ranges.
PreferenceValues readPreferenceValues(const std::string& contents, bool found);

// The file's bytes for `values`: labels on the odd lines, values on the even
// ones, every line ended by LF.
std::string preferencesText(const PreferenceValues& values);

// Line 12 as it should be stored: no line breaks (they would shift the lines
// after them) and no blanks around it (the program would quote them too).
std::string cleanEditorCommand(const std::string& typed);

// Line 12 as UTF-8 for the entry: UTF-8 stays as it is, any other bytes are
// taken one per character as ISO-8859-1, the way the program reads them.
std::string editorCommandForDisplay(const std::string& line);
