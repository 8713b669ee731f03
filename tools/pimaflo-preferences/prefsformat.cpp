// The preferences file: its values, how the program reads them, how we write them.
#include "prefsformat.h"

#include <glib.h>

#include <algorithm>
#include <climits>
#include <vector>

PreferenceValues defaultPreferenceValues() { return {960, 680, 4, true, 0, ""}; }

// Leading blanks, an optional sign, digits up to the first other character;
// no digits gives 0, too many digits saturate, as the program reads them.
static int lineInteger(const std::string& line) {
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos) return 0;
  int sign = 1;
  if (line[i] == '+' || line[i] == '-') sign = line[i++] == '-' ? -1 : 1;
  long long magnitude = 0;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
    magnitude = std::min(magnitude * 10 + (line[i++] - '0'), (long long)INT_MAX + 1);
  }
  return (int)std::clamp(sign * magnitude, (long long)INT_MIN, (long long)INT_MAX);
}

// Sounds stay on unless the line says "non", as the program reads it.
static bool soundsLineOn(const std::string& line) {
  size_t i = line.find_first_not_of(" \t");
  return i == std::string::npos || (line[i] != 'n' && line[i] != 'N');
}

// Lines end at LF, CR is dropped, and reading past the end gives empty lines.
static std::vector<std::string> fileLines(const std::string& contents) {
  std::vector<std::string> lines(1);
  for (char c : contents) {
    if (c == '\n') lines.emplace_back();
    else if (c != '\r') lines.back().push_back(c);
  }
  if (lines.size() < 14) lines.resize(14);
  return lines;
}

PreferenceValues readPreferenceValues(const std::string& contents, bool found) {
  if (!found) return defaultPreferenceValues();
  std::vector<std::string> line = fileLines(contents);
  PreferenceValues v;
  v.windowWidth = std::clamp(lineInteger(line[1]), WIDTH_MIN, WIDTH_MAX);
  v.windowHeight = std::clamp(lineInteger(line[3]), HEIGHT_MIN, HEIGHT_MAX);
  // The program's rule for too few columns: a short window gets a wider, lower grid.
  v.gridColumns = lineInteger(line[5]);
  if (v.gridColumns < COLUMNS_MIN) v.gridColumns = v.windowHeight < 650 ? 6 : 4;
  v.gridColumns = std::min(v.gridColumns, COLUMNS_MAX);
  v.decorated = !line[7].empty() && (line[7][0] == 'o' || line[7][0] == 'O');
  // A negative pacing acts like 0 in the program.
  v.frameSkip = std::clamp(lineInteger(line[9]), FRAME_SKIP_MIN, FRAME_SKIP_MAX);
  v.editorCommand = line[11];
  v.sounds = soundsLineOn(line[13]);
  return v;
}

std::string preferencesText(const PreferenceValues& values) {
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
  add(cleanEditorCommand(values.editorCommand));
  add("sons (oui ou non) :");
  add(values.sounds ? "oui" : "non");
  return text;
}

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

std::string editorCommandForDisplay(const std::string& line) {
  if (g_utf8_validate(line.data(), (gssize)line.size(), nullptr)) return line;
  gchar* converted = g_convert(line.data(), (gssize)line.size(), "UTF-8", "ISO-8859-1", nullptr, nullptr, nullptr);
  std::string shown = converted ? converted : "";
  g_free(converted);
  return shown;
}
