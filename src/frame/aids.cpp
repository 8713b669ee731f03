// The reading aids: their names, putting them in place, and keeping them in the
// preferences file.
#include "frame/aids.h"

#include <cerrno>
#include <cstring>
#include <iterator>

#include "frame/layout.h"
#include "frame/preferences.h"
#include "learner/learner.h"
#include "lists/textfile.h"
#include "platform/platform.h"
#include "prefs/prefsfile.h"
#include "record/record.h"
#include "screen/assets.h"

ReadingAids aids;

namespace {

// In ItemFace's order.
const char* const* const faceNames = itemFontNames;
static_assert(std::size(itemFontNames) == FACE_COUNT);

ReadingAids aidsOfLines(const PreferenceLines& lines) {
  ReadingAids kept;
  kept.letterSpacing = lines.letterSpacing;
  kept.syllableColours = lines.syllableColours;
  int face = itemFaceNamed(lines.itemFont);
  kept.itemFace = face < 0 ? FACE_ANDIKA : face;
  return kept;
}

}  // namespace

const char* itemFaceName(int face) { return face >= 0 && face < FACE_COUNT ? faceNames[face] : faceNames[FACE_ANDIKA]; }

int itemFaceNamed(const std::string& name) {
  for (int face = 0; face < FACE_COUNT; face++)
    if (name == faceNames[face]) return face;
  return -1;
}

void applyAids(const ReadingAids& chosen) {
  aids = chosen;
  if (aids.letterSpacing < SPACING_NORMAL) aids.letterSpacing = SPACING_NORMAL;
  if (aids.letterSpacing > SPACING_EXTRA_LARGE) aids.letterSpacing = SPACING_EXTRA_LARGE;
  if (aids.itemFace < 0 || aids.itemFace >= FACE_COUNT) aids.itemFace = FACE_ANDIKA;
  // A face whose file is missing leaves Andika in place rather than no font at all.
  if (!useItemFace(aids.itemFace)) {
    aids.itemFace = FACE_ANDIKA;
    useItemFace(FACE_ANDIKA);
  }
}

void loadAidsFromPreferences() {
  std::string contents;
  bool found = readSmallFile(preferencesPath(), MAX_PREFERENCES_BYTES, &contents);
  applyAids(found ? aidsOfLines(readPreferenceLines(contents)) : ReadingAids{});
}

// The file is read again and only the aid lines change, so that what the
// preferences editor wrote meanwhile stays. A file that cannot be written costs
// only the memory of the aids, never the run.
void keepAids() {
  std::string path = preferencesPath(), contents;
  bool found = readSmallFile(path, MAX_PREFERENCES_BYTES, &contents);
  if (!found && errno != ENOENT) return;  // a folder or a device in its place is left alone
  PreferenceLines lines = found ? readPreferenceLines(contents) : PreferenceLines{};
  lines.letterSpacing = aids.letterSpacing;
  lines.syllableColours = aids.syllableColours;
  lines.itemFont = itemFaceName(aids.itemFace);
  size_t slash = path.rfind('/');
  if (slash != std::string::npos) makeFolders(path.substr(0, slash));
  if (!saveTextFileSafely(path, preferencesText(lines)))
    diagnostic("preferences: cannot keep the reading aids in " + path + " (" + std::strerror(errno) + ")");
}

bool aidsPanelClick(int x, int y) {
  if (!contains(area(AREA_AIDS_PANEL), x, y)) return false;
  ReadingAids chosen = aids;
  auto on = [x, y](Area a) { return contains(area(a), x, y); };
  for (int step = SPACING_NORMAL; step <= SPACING_EXTRA_LARGE; step++)
    if (on(Area(AREA_SPACING_NORMAL + step))) chosen.letterSpacing = step;
  if (on(AREA_COLOURS_OFF)) chosen.syllableColours = false;
  if (on(AREA_COLOURS_ON)) chosen.syllableColours = true;
  for (int face = 0; face < FACE_COUNT; face++)
    if (on(Area(AREA_FACE_ANDIKA + face))) chosen.itemFace = face;
  bool changed = chosen.letterSpacing != aids.letterSpacing || chosen.syllableColours != aids.syllableColours ||
                 chosen.itemFace != aids.itemFace;
  if (changed) {
    applyAids(chosen);
    keepAids();
    learnerAidsChanged();
  }
  return true;
}
