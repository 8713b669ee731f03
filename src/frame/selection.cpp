// The grid selection as text ("b,d|a,i"), for the record's set-up and the driver.
#include "frame/selection.h"

#include <sstream>

#include "analysis/graphemetables.h"
#include "analysis/pseudoword.h"
#include "frame/options_panel.h"

// The selected grid labels: "b,d|a,i".
std::string selectionText() {
  std::string text;
  for (int i = 0; i < consonantLabelCount; i++)
    if (consonantSelected[i]) text += (text.empty() ? "" : ",") + toUtf8(consonantLabels[i]);
  text += "|";
  bool first = true;
  for (int i = 0; i < vowelLabelCount; i++)
    if (vowelSelected[i]) text += (first ? "" : ",") + toUtf8(vowelLabels[i]), first = false;
  return text;
}

// "b,d,l|a,i": exactly these grid cells selected, as `print selection` shows them.
// False when a label names no cell, so that a mistyped scenario does not go unseen.
bool applySelectionText(const std::string& labels) {
  consonantSelected.fill(0);
  vowelSelected.fill(0);
  size_t bar = labels.find('|');
  std::istringstream consonants(labels.substr(0, bar));
  std::istringstream vowels(bar == std::string::npos ? "" : labels.substr(bar + 1));
  bool known = true;
  for (std::string label; std::getline(consonants, label, ',');) {
    int i = consonantIndex(fromUtf8(label));
    if (i >= 0) consonantSelected[i] = 1;
    else known = false;
  }
  for (std::string label; std::getline(vowels, label, ',');) {
    int i = vowelIndex(fromUtf8(label));
    if (i >= 0) vowelSelected[i] = 1;
    else known = false;
  }
  rebuildSelection();
  drawGraphemeGrid();
  return known;
}
