// The preferences file: reading its values and writing its text.
#include "prefs/prefsfile.h"

#include <climits>
#include <vector>

// Skips leading blanks, reads an optional sign, then digits up to the first other character; no
// digits give 0. For example, "12px" gives 12 and "-99999999999" gives INT_MIN.
int integerValueOf(const std::string& line) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) i++;
  bool negative = false;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
  long long value = 0;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; i++) {
    value = value * 10 + (line[i] - '0');
    // Capping at INT_MAX + 1 rather than INT_MAX lets "-2147483648" come out as exactly INT_MIN
    // after negation.
    if (value > (long long)INT_MAX + 1) value = (long long)INT_MAX + 1;  // saturate, never overflow
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return (int)value;
}

// Lines end at LF; CR characters are dropped; past the end come empty lines.
static std::vector<std::string> fileLines(const std::string& contents) {
  // Starting with one empty line means empty contents still yield lines to index.
  std::vector<std::string> lines(1);
  for (char c : contents) {
    if (c == '\n') lines.emplace_back();
    else if (c != '\r') lines.back().push_back(c);
  }
  // Padding to 20 lines lets readPreferenceLines reach index 19 on a short or empty file.
  if (lines.size() < 20) lines.resize(20);
  return lines;
}

bool soundsLineOn(const std::string& line) {
  size_t i = line.find_first_not_of(" \t");
  // A blank line counts as on; only a first character of n or N turns the sounds off.
  return i == std::string::npos || (line[i] != 'n' && line[i] != 'N');
}

// Values sit on the odd lines and their labels on the even ones, in the order preferencesText
// writes them; any extra or missing line shifts every value after it.
PreferenceLines readPreferenceLines(const std::string& contents) {
  std::vector<std::string> line = fileLines(contents);
  PreferenceLines v;
  v.windowWidth = integerValueOf(line[1]);
  v.windowHeight = integerValueOf(line[3]);
  v.gridColumns = integerValueOf(line[5]);
  // Only a line starting with o or O turns this on, so a blank line means off, unlike the sounds
  // line.
  v.decorated = !line[7].empty() && (line[7][0] == 'o' || line[7][0] == 'O');
  v.frameSkip = integerValueOf(line[9]);
  v.editorCommand = line[11];
  v.sounds = soundsLineOn(line[13]);
  v.letterSpacing = integerValueOf(line[15]);
  v.syllableColours = !line[17].empty() && (line[17][0] == 'o' || line[17][0] == 'O');
  // An empty line keeps the font that PreferenceLines starts with.
  if (!line[19].empty()) v.itemFont = line[19];
  return v;
}

std::string preferencesText(const PreferenceLines& values) {
  std::string text;
  auto add = [&text](const std::string& line) { text += line + "\n"; };
  add("largeur de la fenêtre (780 à 7680) :");
  add(std::to_string(values.windowWidth));
  add("hauteur de la fenêtre (520 à 4320) :");
  add(std::to_string(values.windowHeight));
  add("colonnes de la grille (4 à 8) :");
  add(std::to_string(values.gridColumns));
  add("version illustrée (oui ou non) :");
  add(values.decorated ? "oui" : "non");
  add("rythme des animations (0 ou 1 : normal, 2 : une image sur deux) :");
  add(std::to_string(values.frameSkip));
  add("commande de l'éditeur de texte (vide : xdg-open) :");
  // The command is cleaned so a line break typed in it cannot push the following values onto the
  // wrong lines.
  add(cleanEditorCommand(values.editorCommand));
  add("sons (oui ou non) :");
  add(values.sounds ? "oui" : "non");
  add("espacement des lettres (0 : normal, 1 : grand, 2 : très grand) :");
  add(std::to_string(values.letterSpacing));
  add("syllabes en couleur (oui ou non) :");
  add(values.syllableColours ? "oui" : "non");
  add("police des mots (andika, opendyslexic ou liberation) :");
  add(values.itemFont);
  return text;
}

// Removes CR and LF wherever they appear, then trims spaces and tabs at both ends. A command made
// only of blanks gives an empty string.
std::string cleanEditorCommand(const std::string& typed) {
  std::string command;
  for (char c : typed) {
    if (c != '\n' && c != '\r') command.push_back(c);
  }
  size_t first = command.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  size_t last = command.find_last_not_of(" \t");
  return command.substr(first, last - first + 1);
}
