// The reading aids block of the unfolded font panel: spacing, syllable colours, font.
#include "frame/aids.h"
#include "frame/layout.h"
#include "frame/panels.h"
#include "platform/platform.h"
#include "screen/assets.h"
#include "screen/itemfont.h"
#include "screen/palette.h"

namespace {

// Fills the choice's whole area in AIDS_CHOSEN or AIDS_CHOICE and centres the label in it both
// ways.
void drawChoice(Area place, const char* label, bool chosen) {
  const Rect& r = area(place);
  setColor(chosen ? AIDS_CHOSEN : AIDS_CHOICE);
  fillRect(r.x, r.y, r.w, r.h);
  setColor(LIGHT_TEXT);
  drawText(label, r.x + (r.w - textWidth(label)) / 2, r.y + (r.h - textHeight(label)) / 2);
}

// The label sits 10 pixels in from the panel's left edge, centred vertically on the row of its
// first choice, so each row is placed by that choice's area.
void drawRowLabel(Area firstChoice, const char* label) {
  const Rect& r = area(firstChoice);
  setColor(LIGHT_TEXT);
  drawText(label, area(AREA_AIDS_PANEL).x + 10, r.y + (r.h - textHeight(label)) / 2);
}

}  // namespace

void drawAidsPanel() {
  // Nothing is drawn while the font panel is folded.
  if (!panels.fontPanelOpen) return;
  const Rect& plate = area(AREA_AIDS_PANEL);
  setColor(AIDS_PLATE);
  fillRect(plate.x, plate.y, plate.w, plate.h);
  setFont(assets.interfaceFont16);
  drawRowLabel(AREA_SPACING_NORMAL, "espacement");
  // Each row lights the choice equal to the current aid setting. The colour row, being a bool,
  // always lights exactly one.
  drawChoice(AREA_SPACING_NORMAL, "normal", aids.letterSpacing == SPACING_NORMAL);
  drawChoice(AREA_SPACING_LARGE, "grand", aids.letterSpacing == SPACING_LARGE);
  drawChoice(AREA_SPACING_EXTRA_LARGE, "très grand", aids.letterSpacing == SPACING_EXTRA_LARGE);
  drawRowLabel(AREA_COLOURS_OFF, "syllabes en couleur");
  drawChoice(AREA_COLOURS_OFF, "non", !aids.syllableColours);
  drawChoice(AREA_COLOURS_ON, "oui", aids.syllableColours);
  drawRowLabel(AREA_FACE_ANDIKA, "police");
  drawChoice(AREA_FACE_ANDIKA, "Andika", aids.itemFace == FACE_ANDIKA);
  drawChoice(AREA_FACE_OPENDYSLEXIC, "OpenDyslexic", aids.itemFace == FACE_OPENDYSLEXIC);
  drawChoice(AREA_FACE_LIBERATION, "Liberation", aids.itemFace == FACE_LIBERATION);
  drawProjectionButton();
  // Returns with the colour left at PICTURE_TINT for whatever is drawn next.
  setColor(PICTURE_TINT);
}
