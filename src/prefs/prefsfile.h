// The preferences file, twenty lines: labels on the odd lines, values on the even
// ones. Read by the program and read and written by its editor; the program
// rewrites only the reading aids' lines (frame/aids.cpp).
#pragma once
#include <cstddef>
#include <string>

// The lines take a few hundred bytes; a larger file is no preferences file.
constexpr size_t MAX_PREFERENCES_BYTES = 65536;

// What an empty line 12 or a missing file gives: the desktop's own opener.
constexpr const char* DEFAULT_EDITOR_COMMAND = "xdg-open";

// The values as the file holds them, before the program's or the form's limits.
struct PreferenceLines {
  int windowWidth = 960;      // line 2
  int windowHeight = 680;     // line 4
  int gridColumns = 4;        // line 6
  bool decorated = true;      // line 8: a text starting with o or O ("oui")
  int frameSkip = 0;          // line 10: animation pacing
  std::string editorCommand;  // line 12 as stored; empty stands for DEFAULT_EDITOR_COMMAND
  bool sounds = true;         // line 14: "non" turns every sound off; a twelve-line file means on
  // The reading aids of the board; older files without these lines give the defaults.
  int letterSpacing = 0;            // line 16: 0 normal, 1 large, 2 extra-large
  bool syllableColours = false;     // line 18: "oui" colours the syllables
  std::string itemFont = "andika";  // line 20: andika, opendyslexic or liberation
};

// True unless the sounds line says "non" (any case).
bool soundsLineOn(const std::string& line);

// Leading blanks, an optional sign, digits up to the first other character;
// no digits gives 0; too many digits saturate.
int integerValueOf(const std::string& line);

// The values of a file's bytes. Lines end at LF, CR characters are dropped and
// lines past the end are empty.
PreferenceLines readPreferenceLines(const std::string& contents);

// The file's bytes for `values`, every line ended by LF; line 12 cleaned.
std::string preferencesText(const PreferenceLines& values);

// Line 12 as it should be stored: no line breaks (they would shift the lines
// after them) and no blanks around it (the program would quote them too).
std::string cleanEditorCommand(const std::string& typed);
