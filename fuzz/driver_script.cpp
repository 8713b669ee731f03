// Fuzzer bytes to a headless script: every byte choice maps onto a command of the driver's grammar.
#include "driver_script.h"

namespace {

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool done() const { return at >= size; }
  int byte() { return at < size ? data[at++] : 0; }
  int upTo(int n) { return byte() % n; }
};

const char* const keys[] = {"Enter", "Escape", "Space", "Left", "Right", "Up", "Down", "Backspace", "Delete",
                            "KPPlus", "KPMinus", "KP1", "KP2", "KP3", "KP4", "KP5", "KP6", "KP7", "KP8",
                            "A", "C", "I", "N", "O", "P", "S", "Enter", "Enter", "Space", "Right"};
const int waits[] = {0, 16, 50, 100, 250, 500, 1000, 2000, 3000, 5000};
const char* const buttons[] = {"Fermer", "Enregistrer dans un fichier", "Utiliser dans le jeu",
                               "Annuler les modifications"};
const char* const printed[] = {"report", "window", "clipboard", "score", "itemNumber", "currentItemText",
                               "recordedCount", "displayMode", "possibleItemCount"};
// Places that matter at 960 x 680 with 4 grid columns: the central button, the two
// panel buttons, panel rows, the export button, the counters' rows, the arrows,
// the word-source panel's rows.
const int hotspots[][2] = {{500, 300}, {60, 645}, {160, 648}, {100, 355}, {100, 385}, {100, 445}, {100, 535},
                           {100, 600}, {100, 625}, {110, 480}, {110, 630}, {106, 165}, {60, 25}, {160, 25},
                           {60, 70}, {160, 70}, {60, 112}, {160, 112}, {440, 300}, {600, 300}, {900, 640},
                           {110, 540}, {110, 570}};

std::string dialogAnswer(Reader& in, const std::string& home) {
  switch (in.upTo(8)) {
    case 0: return "cancel";
    case 1: return home + "/Documents/Pimaflo/listes/liste.txt";
    case 2: return home + "/Documents/Pimaflo/listes/binaire.txt";
    case 3: return home + "/Documents/Pimaflo/listes";
    case 4: return home + "/nouvelle.0";
    case 5: return home + "/absent/liste.txt";
    case 6: return home + "/Documents/Pimaflo/utilisateur/logatomes.txt";
    default: return home + "/vide.txt";
  }
}

// A short text of letters, spaces and line breaks ("\n" as the driver writes it).
std::string typedText(Reader& in) {
  static const char* const pieces[] = {"a", "é", "ch", "ou", "pa", "l", "\\n", " ", "œ", "bra", "ill", "x"};
  std::string text;
  for (int n = in.upTo(12); n > 0; n--) text += pieces[in.upTo(12)];
  return text;
}

std::string clickPlace(Reader& in) {
  int x, y;
  if (in.upTo(2) == 0) {
    const int* h = hotspots[in.upTo(sizeof hotspots / sizeof hotspots[0])];
    x = h[0] + in.upTo(9) - 4;
    y = h[1] + in.upTo(9) - 4;
  } else {
    x = (in.byte() | in.byte() << 8) % 960;
    y = (in.byte() | in.byte() << 8) % 680;
  }
  return std::to_string(x) + " " + std::to_string(y);
}

std::string command(Reader& in, const std::string& home) {
  // The program sees one hit of a key or button per pass: each input is
  // followed by a frame or two, as a person's would be.
  const std::string frame = "\nwait 20";
  int kind = in.upTo(100);
  if (kind < 30) return std::string("key ") + keys[in.upTo(sizeof keys / sizeof keys[0])] + frame;
  if (kind < 45) return "wait " + std::to_string(waits[in.upTo(sizeof waits / sizeof waits[0])]);
  if (kind < 58) return "click " + clickPlace(in) + frame;
  if (kind < 62) return "rclick " + clickPlace(in) + frame;
  if (kind < 66) {
    std::string drag = "press " + clickPlace(in) + "\nwait 50\nmove " + clickPlace(in) + "\nwait 50";
    return in.upTo(4) ? drag + "\nrelease" + frame : drag;
  }
  if (kind < 68) return (in.upTo(2) ? "down Ctrl" : "up Ctrl") + frame;
  if (kind < 75) return "dialog " + dialogAnswer(in, home);
  if (kind < 80) return "gui type " + typedText(in);
  if (kind < 86) return std::string("gui button ") + buttons[in.upTo(sizeof buttons / sizeof buttons[0])];
  if (kind < 88) return "gui close";
  return std::string("print ") + printed[in.upTo(sizeof printed / sizeof printed[0])];
}

}  // namespace

std::string driverPreferencesText(int variant) {
  // The editor is a program that does nothing, so exports never start a real editor.
  static const char* const values[driverPreferenceVariants][5] = {
      {"960", "680", "4", "oui", "0"},  {"960", "680", "4", "non", "0"},    {"1280", "1024", "6", "oui", "2"},
      {"780", "520", "8", "oui", "1"},  {"99999", "-5", "x", "o", "-3"},    {"", "", "", "", ""}};
  std::string text;
  const char* const labels[] = {"largeur", "hauteur", "colonnes", "illustrations", "saut d'images"};
  for (int i = 0; i < 5; i++) text += std::string(labels[i]) + "\n" + values[variant][i] + "\n";
  return text + "editeur\ntrue\n";
}

std::string driverScriptFromBytes(const uint8_t* data, size_t size, const std::string& home) {
  Reader in{data, size};
  std::string script = "prefs " + home + "/prefs" + std::to_string(in.upTo(driverPreferenceVariants)) + ".txt\n";
  // Past the loading screen first, or most runs would end before the home screen.
  script += "wait " + std::to_string(300 + 100 * in.upTo(20)) + "\n";
  for (int n = 0; n < 80 && !in.done(); n++) script += command(in, home) + "\n";
  return script + "wait 200\n";
}
