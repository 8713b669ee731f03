// The reading aids of the board: letter and word spacing, syllable colours and the
// item font. Unlike the settings they are kept between runs (in the preferences
// file) and per learner (with each series in the record).
#pragma once
#include <string>

// The added space between letters: +0.1 em a step.
enum LetterSpacing { SPACING_NORMAL = 0, SPACING_LARGE = 1, SPACING_EXTRA_LARGE = 2 };
// The faces the item can be drawn in.
enum ItemFace { FACE_ANDIKA = 0, FACE_OPENDYSLEXIC = 1, FACE_LIBERATION = 2, FACE_COUNT = 3 };

struct ReadingAids {
  int letterSpacing = SPACING_NORMAL;  // a LetterSpacing
  bool syllableColours = false;        // the item's syllables alternate two colours
  int itemFace = FACE_ANDIKA;          // an ItemFace
};
extern ReadingAids aids;

// "andika", "opendyslexic", "liberation": the name the preferences file, the record
// and the driver use.
const char* itemFaceName(int face);
// The face of that name; -1 when none has it.
int itemFaceNamed(const std::string& name);

// Puts aids in place: clamps them, loads the face's fonts if they were never loaded.
void applyAids(const ReadingAids& chosen);
// At start-up: the aids the preferences file kept.
void loadAidsFromPreferences();
// After a change in the font panel: the aids go into the preferences file.
void keepAids();
// A click in the font panel: a choice of the aids block is put in place and kept.
// False when (x, y) is outside the block.
bool aidsPanelClick(int x, int y);
