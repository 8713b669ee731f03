// The grid selection as text ("b,d|a,i"), for the record's set-up and the driver.
#include "frame/selection.h"

#include "analysis/graphemetables.h"
#include "frame/options_panel.h"
#include "frame/settings.h"

// The selected grid labels: "b,d|a,i".
std::string selectionText() { return selectionToText(settings.pseudoWords.selection); }

// "b,d,l|a,i": exactly these grid cells selected, as `print selection` shows them.
// False when a label names no cell, so that a mistyped scenario does not go unseen.
bool applySelectionText(const std::string& labels) {
  bool known = selectionFromText(settings.pseudoWords.selection, labels);
  rebuildSelection(settings.pseudoWords);
  drawGraphemeGrid();
  return known;
}
