// Loading the asset catalogue in its fixed order. A missing file gives a null
// handle and the program goes on without it.
#include "screen/assets.h"

#include <map>
#include <string>
#include <vector>
#include <utility>

#include "frame/aids.h"
#include "frame/layout.h"
#include "frame/preferences.h"
#include "frame/screenmode.h"

// The one asset store. The picture and sound tables below hold the addresses of its fields and
// write each loaded handle straight into them.
Assets assets;

namespace {

// One table row: where the handle goes, the catalogue file, and for a strip the size and number of
// its cells.
struct PictureFile {
  ImageHandle* handle;
  const char* path;
  int cellWidth, cellHeight, cells;  // 0: a single picture
};

// A row with cells above zero is cut into that many cells of cellWidth by cellHeight; otherwise
// the file is one picture. Rows load in table order.
void loadPictures(const PictureFile* table, size_t count) {
  for (size_t i = 0; i < count; i++) {
    const PictureFile& p = table[i];
    *p.handle = p.cells > 0 ? loadStrip(assetPath(p.path), p.cellWidth, p.cellHeight, p.cells)
                            : loadImage(assetPath(p.path));
  }
}

// Takes the array itself so the row count comes from its type.
template <size_t N>
void loadPictures(const PictureFile (&table)[N]) {
  loadPictures(table, N);
}

// Loaded in both looks, before the look's own pictures; startDecodingAssets lists them in the same
// order.
const PictureFile sharedPictures[] = {
    {&assets.boardTopLeftImage, "images/bordtabhg.lif", 0, 0, 0},
    {&assets.boardTopImage, "images/bordtabh.lif", 0, 0, 0},
    {&assets.boardTopRightImage, "images/bordtabhd.lif", 0, 0, 0},
    {&assets.boardBottomRightImage, "images/bordtabbd.lif", 0, 0, 0},
    {&assets.boardBottomImage, "images/bordtabb.lif", 0, 0, 0},
    {&assets.boardBottomLeftImage, "images/bordtabbg.lif", 0, 0, 0},
    {&assets.floorImage, "images/sol.lif", 0, 0, 0},
    {&assets.infiniteImage, "images/infini.lif", 0, 0, 0},
    {&assets.borderLeftImage, "images/borduregauche.lif", 0, 0, 0},
    {&assets.cornerTopLeftImage, "images/coinhautgauche.lif", 0, 0, 0},
    {&assets.borderTopImage, "images/bordurehaut.lif", 0, 0, 0},
    {&assets.cornerTopRightImage, "images/coinhautdroit.lif", 0, 0, 0},
    {&assets.borderRightImage, "images/borduredroite.lif", 0, 0, 0},
    {&assets.cornerBottomRightImage, "images/coinbasdroite.lif", 0, 0, 0},
    {&assets.borderBottomImage, "images/bordurebas.lif", 0, 0, 0},
    {&assets.cornerBottomLeftImage, "images/coinbasgauche.lif", 0, 0, 0},
    {&assets.titleImage, "images/logatitre2.lif", 0, 0, 0},
    {&assets.homePictureImage, "images/pr.lif", 0, 0, 0},
    {&assets.cellOffLookImage, "images/bouton1b.lif", 0, 0, 0},
    {&assets.cellOnLookImage, "images/bouton2b.lif", 0, 0, 0},
    {&assets.longButtonOffImage, "images/bouton1btlong.lif", 0, 0, 0},
    {&assets.longButtonOnImage, "images/bouton2btlong.lif", 0, 0, 0},
    {&assets.stepButtonImage, "images/bouton1d.lif", 0, 0, 0},
    {&assets.stepButtonPressedImage, "images/bouton2d.lif", 0, 0, 0},
    {&assets.exportButtonImage, "images/boutonexport.lif", 0, 0, 0},
    {&assets.modePlateImage, "images/plaquemenu1.lif", 0, 0, 0},
    {&assets.sourcePlateImage, "images/plaquemenu2.lif", 0, 0, 0},
    {&assets.radioOffImage, "images/radio1.lif", 0, 0, 0},
    {&assets.radioOnImage, "images/radio2.lif", 0, 0, 0},
    {&assets.preferencesIconImage, "images/boutonr1a.lif", 0, 0, 0},
    {&assets.resetIconImage, "images/boutonr1b.lif", 0, 0, 0},
};

// The decorated look's pictures, strips included: knobImage has 2 cells of 102 by 26, and
// walkingFigureImage has 5 cells of 157 by 240.
const PictureFile decoratedPictures[] = {
    {&assets.counterBoxImage, "images/rectscore.lif", 0, 0, 0},
    {&assets.scoreLabelImage, "images/scoreim.lif", 0, 0, 0},
    {&assets.chronoLabelImage, "images/chrono.lif", 0, 0, 0},
    {&assets.itemNumberLabelImage, "images/motnoim.lif", 0, 0, 0},
    {&assets.replayButtonImage, "images/boutonrevoir.lif", 0, 0, 0},
    {&assets.replayCaptionImage, "images/boutrevoirtxt.lif", 0, 0, 0},
    {&assets.nextArrowImage, "images/boutfleche.lif", 0, 0, 0},
    {&assets.prevArrowImage, "images/boutfleche2.lif", 0, 0, 0},
    {&assets.keyboardImage, "images/clavier.lif", 0, 0, 0},
    {&assets.countersDecorImage, "images/compteurs.lif", 0, 0, 0},
    {&assets.plateImage, "images/plaque.lif", 0, 0, 0},
    {&assets.fontPlateHoverImage, "images/pplaque1.lif", 0, 0, 0},
    {&assets.fontPlateOpenImage, "images/pplaqueg1.lif", 0, 0, 0},
    {&assets.fontPlateRestImage, "images/pplaquefant1.lif", 0, 0, 0},
    {&assets.fontUnfoldImage, "images/boutonaa1.lif", 0, 0, 0},
    {&assets.fontLargerImage, "images/boutonaa+1.lif", 0, 0, 0},
    {&assets.fontSmallerImage, "images/boutonaa-1.lif", 0, 0, 0},
    {&assets.caseAsWrittenImage, "images/boutonauto1.lif", 0, 0, 0},
    {&assets.caseUpperImage, "images/boutonmaj1.lif", 0, 0, 0},
    {&assets.caseLowerImage, "images/boutonmin1.lif", 0, 0, 0},
    {&assets.knobImage, "images/potardb.lif", 102, 26, 2},
    {&assets.buttonRowImage, "images/rangeebout.lif", 0, 0, 0},
    {&assets.cableImage, "images/cable.lif", 0, 0, 0},
    {&assets.antennaImage, "images/antenne.lif", 0, 0, 0},
    {&assets.broomFigureImage, "animations/balai.lif", 129, 226, 3},
    {&assets.clothFigureImage, "animations/chif.lif", 137, 166, 3},
    {&assets.walkingFigureImage, "animations/marcheanim.lif", 157, 240, 5},
    {&assets.typingFigureImage, "animations/tapeanim.lif", 111, 230, 2},
    {&assets.buttonRowAnimImage, "animations/rangeeboutanim.lif", 129, 39, 3},
    {&assets.confettiImages[0], "images/confet1.lif", 6, 6, 6},
    {&assets.confettiImages[1], "images/confet2.lif", 6, 6, 6},
    {&assets.confettiImages[2], "images/confet3.lif", 6, 6, 6},
    {&assets.confettiImages[3], "images/confet4.lif", 6, 6, 6},
    {&assets.confettiImages[4], "images/confet5.lif", 6, 6, 6},
    {&assets.restingConfettiImage, "images/confetb.lif", 6, 4, 5},
};

// The plain look fills some of the same handles as the decorated table, from other files. The
// figures, knob, antenna, cable and confetti have no row here.
const PictureFile plainPictures[] = {
    {&assets.replayButtonImage, "images/boutonrevoir2.lif", 0, 0, 0},
    {&assets.replayCaptionImage, "images/boutrevoirtxt2.lif", 0, 0, 0},
    {&assets.nextArrowImage, "images/boutfleche_2.lif", 0, 0, 0},
    {&assets.prevArrowImage, "images/boutfleche2_2.lif", 0, 0, 0},
    {&assets.plateImage, "images/plaque2.lif", 0, 0, 0},
    {&assets.fontPlateHoverImage, "images/pplaque2.lif", 0, 0, 0},
    {&assets.fontPlateOpenImage, "images/pplaqueg2.lif", 0, 0, 0},
    {&assets.fontPlateRestImage, "images/pplaquefant2.lif", 0, 0, 0},
    {&assets.fontUnfoldImage, "images/boutonaa2.lif", 0, 0, 0},
    {&assets.fontLargerImage, "images/boutonaa+2.lif", 0, 0, 0},
    {&assets.fontSmallerImage, "images/boutonaa-2.lif", 0, 0, 0},
    {&assets.caseAsWrittenImage, "images/boutonauto2.lif", 0, 0, 0},
    {&assets.caseUpperImage, "images/boutonmaj2.lif", 0, 0, 0},
    {&assets.caseLowerImage, "images/boutonmin2.lif", 0, 0, 0},
};

// Loaded last, after the look's pictures.
const PictureFile latePictures[] = {
    {&assets.backgroundTileImage, "images/ci.lif", 0, 0, 0},
    {&assets.pauseLookImage, "images/boutpause.lif", 0, 0, 0},
    {&assets.playLookImage, "images/boutplay.lif", 0, 0, 0},
};

}  // namespace

namespace {

// Fonts are kept once loaded: a size comes back at every switch to it.
FontHandle fontAt(const char* file, int points) {
  // The map is allocated once and never destroyed, so it stays usable while the program exits.
  // Keys pair the file with its point size.
  static std::map<std::pair<std::string, int>, FontHandle>& loaded = *new std::map<std::pair<std::string, int>, FontHandle>;
  auto key = std::make_pair(std::string(file), points);
  auto found = loaded.find(key);
  if (found != loaded.end()) return found->second;
  // A missed key is loaded and stored even when the handle is null, so a file that fails is tried
  // only once per size.
  FontHandle font = loadFont(assetPath(file), points);
  loaded[key] = font;
  return font;
}

// The item sizes past 80 points grow by about a tenth a step, so that a few
// fonts cover every projection height.
void projectionItemFonts() {
  // Reset first, so without projection no sizes remain and itemFontOfSize keeps to the 12 to 80
  // range.
  assets.projectionItemSizeCount = 0;
  if (!screenMode.projection) return;
  // The largest size whose line, descenders included, the board's glass holds,
  // from the line height of the 80-point font.
  FontHandle before = currentFont();
  // Measured with the 80-point item font; the caller's font is put back after.
  setFont(itemFontOfSize(80));
  int line80 = textHeight("Ag");
  setFont(before);
  // A zero line height would divide by zero below, so no projection sizes are made.
  if (line80 <= 0) return;
  // largest scales 80 points by glass height over line height, rounded down to a multiple of 4.
  // For example, glass 274 and line80 100 give 219, then 216.
  int glass = scaledBoard(137), largest = glass * 80 / line80 / 4 * 4;
  int sizes[16], count = 0;
  // Each next size is the last plus a tenth plus 3, rounded down to a multiple of 4. From 88 come
  // 96, 108, 120, 132, 148, 164, 180 and 200; with largest 216 the loop stops before 220. At most
  // 15 sizes come from here.
  for (int points = 88; points <= largest && count < 15; points = (points + points / 10 + 3) / 4 * 4) sizes[count++] = points;
  // The largest size is appended when the steps missed it, so 216 becomes the tenth size. A
  // largest of 80 or less gives no size at all.
  if (largest > 80 && (count == 0 || sizes[count - 1] != largest) && count < 16) sizes[count++] = largest;
  // Sizes are stored largest first and loaded now through fontAt, so a later switch to them finds
  // them cached.
  for (int i = 0; i < count; i++) {
    assets.projectionItemSizes[i] = sizes[count - 1 - i];
    fontAt("images/tm.lif", assets.projectionItemSizes[i]);
  }
  assets.projectionItemSizeCount = count;
}

}  // namespace

void loadScaledFonts() {
  // Each font reuses the one loaded at catalogue size when scaling leaves the size unchanged;
  // otherwise fontAt loads the scaled size once from the same file. Counter and strip fonts follow
  // the text scale; results and milestone fonts follow the board scale.
  assets.counterFont = scaledText(22) == 22 ? assets.interfaceFont22 : fontAt("images/ar.lif", scaledText(22));
  assets.stripFont = scaledText(16) == 16 ? assets.interfaceFont16 : fontAt("images/ar.lif", scaledText(16));
  assets.resultsFont = scaledBoard(22) == 22 ? assets.displayFont22 : fontAt("images/ari.lif", scaledBoard(22));
  assets.milestoneFont = scaledBoard(38) == 38 ? assets.displayFont38 : fontAt("images/ari.lif", scaledBoard(38));
  projectionItemFonts();
}

FontHandle itemFontOfSize(int points) {
  // Above 80 points, and only while projection sizes exist, any size is served by fontAt and
  // loaded on first use. Otherwise the size is clamped to 12 to 80.
  if (points > 80 && assets.projectionItemSizeCount > 0) return fontAt("images/tm.lif", points);
  if (points < 12) points = 12;
  if (points > 80) points = 80;
  // Sizes are kept every 4 points from 12, so a size between them rounds down: 30 points gives
  // index 4, the 28-point font.
  return assets.itemFonts[(points - 12) / 4];
}

namespace {

// The files of the item faces, in ItemFace order; Liberation Sans is also the interface's.
const char* const itemFaceFiles[FACE_COUNT] = {"images/tm.lif", "images/od.lif", "images/ar.lif"};
// Every face's sizes once loaded; a face is loaded when first chosen, never while drawing.
FontHandle faceFonts[FACE_COUNT][ITEM_FONT_COUNT];

}  // namespace

bool useItemFace(int face) {
  // An out-of-range face leaves the current fonts as they are.
  if (face < 0 || face >= FACE_COUNT) return false;
  FontHandle* sizes = faceFonts[face];
  // The 12-point slot is loaded last, so it marks a face fully loaded. If it fails, the face is
  // refused and its loading is tried again at the next choice.
  if (!sizes[0]) {
    for (int points = 80; points >= 12; points -= 4)
      sizes[(points - 12) / 4] = loadFont(assetPath(itemFaceFiles[face]), points);
  }
  if (!sizes[0]) return false;
  // Copies the face's sizes over the item fonts that itemFontOfSize hands out.
  for (int i = 0; i < ITEM_FONT_COUNT; i++) assets.itemFonts[i] = sizes[i];
  return true;
}

void loadFonts() {
  // The tm.lif sizes are also recorded as FACE_ANDIKA's, so choosing that face later loads nothing
  // again.
  for (int points = 80; points >= 12; points -= 4)
    assets.itemFonts[(points - 12) / 4] = loadFont(assetPath("images/tm.lif"), points);
  for (int i = 0; i < ITEM_FONT_COUNT; i++) faceFonts[FACE_ANDIKA][i] = assets.itemFonts[i];
  assets.interfaceFont22 = loadFont(assetPath("images/ar.lif"), 22);
  assets.interfaceFont16 = loadFont(assetPath("images/ar.lif"), 16);
  assets.interfaceFont13 = loadFont(assetPath("images/ar.lif"), 13);
  assets.gridLabelFont = loadFont(assetPath("images/ar.lif"), GRID_LABEL_POINTS);
  assets.displayFont22 = loadFont(assetPath("images/ari.lif"), 22);
  assets.displayFont38 = loadFont(assetPath("images/ari.lif"), 38);
}

namespace {

// Loaded in this order by loadSounds, and listed in the same order by startDecodingAssets.
const struct SoundFile {
  SoundHandle* handle;
  const char* path;
} soundFiles[] = {
      {&assets.successSound, "sons/reussi.lsf"},     {&assets.introMusicSound, "sons/intromusiquec.lsf"},
      {&assets.scorePlusSound, "sons/scoreplus.lsf"}, {&assets.clickSound, "sons/click.lsf"},
      {&assets.oupsSound, "sons/oups.lsf"},           {&assets.attentionSound, "sons/attention.lsf"},
      {&assets.etVoilaSound, "sons/etvoila.lsf"},     {&assets.boingSound, "sons/boing.lsf"},
      {&assets.broomSound, "sons/balai.lsf"},         {&assets.leftStepSound, "sons/piedg.lsf"},
      {&assets.rightStepSound, "sons/piedd.lsf"},     {&assets.windowSound, "sons/vitre.lsf"},
      {&assets.switchSound, "sons/switch.lsf"},       {&assets.cuckooSound, "sons/coucou.lsf"},
      {&assets.autoScoreSound, "sons/autoscore.lsf"},
};

// Adds each row's full asset path, in table order.
template <size_t N>
void addPaths(const PictureFile (&table)[N], std::vector<std::string>& paths) {
  for (const PictureFile& p : table) paths.push_back(assetPath(p.path));
}

}  // namespace

void loadSounds() {
  // Every sound is loaded, whatever the sound preference says.
  for (const SoundFile& s : soundFiles) *s.handle = loadSound(assetPath(s.path));
}

// Lists the files the later loads will read, in the same order: shared pictures, the current
// look's, the late ones, then the sounds only when they are on. Both lists go to decodeAhead.
void startDecodingAssets() {
  std::vector<std::string> pictures, sounds;
  addPaths(sharedPictures, pictures);
  if (preferences.decoratedMode) addPaths(decoratedPictures, pictures);
  else addPaths(plainPictures, pictures);
  addPaths(latePictures, pictures);
  if (preferences.soundsOn)
    for (const SoundFile& s : soundFiles) sounds.push_back(assetPath(s.path));
  decodeAhead(pictures, sounds);
}

void loadSharedPictures() { loadPictures(sharedPictures); }

// The previous images are freed first, so a later call replaces them. The zoom strip is
// scaledBoard(4) shorter than the word strip.
void createOffscreenImages() {
  for (ImageHandle* image : {&assets.leftColumnImage, &assets.rightAreaImage, &assets.wordStripImage, &assets.zoomStripImage}) freeImage(*image);
  assets.leftColumnImage = createImage(geometry.leftColumnWidth, preferences.windowHeight);
  assets.rightAreaImage = createImage(preferences.windowWidth - geometry.leftColumnWidth, preferences.windowHeight);
  assets.wordStripImage = createImage(area(AREA_STRIP_LOOK).w, area(AREA_STRIP_LOOK).h);
  assets.zoomStripImage = createImage(area(AREA_STRIP_LOOK).w, area(AREA_STRIP_LOOK).h - scaledBoard(4));
}

// Only one look's table is loaded, so the handles both tables name hold that look's files.
void loadVariantPictures() {
  if (preferences.decoratedMode) {
    loadPictures(decoratedPictures);
    return;
  }
  loadPictures(plainPictures);
  // Nothing animates in the plain look: blank stand-ins draw nothing.
  assets.typingFigureImage = createImage(1, 1, 2);
  assets.antennaImage = createImage(1, 1);
  assets.knobImage = createImage(1, 1);
}

void createCellImages() {
  // Creates 29 consonant and 30 vowel cell buttons, each with an off and an on image: 40 by 26 for
  // consonants and 40 by 60 for vowels.
  for (int i = 0; i < 29; i++) {
    assets.consonantButtonOff[i] = createImage(40, 26);
    assets.consonantButtonOn[i] = createImage(40, 26);
  }
  for (int i = 0; i < 30; i++) {
    assets.vowelButtonOff[i] = createImage(40, 60);
    assets.vowelButtonOn[i] = createImage(40, 60);
  }
}

void loadLatePictures() { loadPictures(latePictures); }

namespace {

// The pictures the build also draws at the larger heights: the board's six
// pieces (grown in the projection view) and the counters' (grown with the text).
struct ScaledPicture {
  ImageHandle* handle;
  const char* name;
  bool counters;  // grows with the text, in both views; else with the board
};
// The six board pieces follow the board scale; the four counter pictures follow the text scale.
const ScaledPicture scaledPictures[] = {
    {&assets.boardTopLeftImage, "bordtabhg", false},  {&assets.boardTopImage, "bordtabh", false},
    {&assets.boardTopRightImage, "bordtabhd", false}, {&assets.boardBottomRightImage, "bordtabbd", false},
    {&assets.boardBottomImage, "bordtabb", false},    {&assets.boardBottomLeftImage, "bordtabbg", false},
    {&assets.counterBoxImage, "rectscore", true},     {&assets.scoreLabelImage, "scoreim", true},
    {&assets.chronoLabelImage, "chrono", true},       {&assets.itemNumberLabelImage, "motnoim", true},
};

// The folder of the set nearest the window's height, or "images/" for the
// catalogue's own sizes when the pictures do not grow.
std::string setFolder(bool grows) {
  // Were the nearest height 900, and not the set's first, the board's top piece would load from
  // images/h900/bordtabh.lif.
  int height = pictureSetHeight(preferences.windowHeight);
  if (!grows || height == PICTURE_SET_HEIGHTS[0]) return "images/";
  return "images/h" + std::to_string(height) + "/";
}

}  // namespace

void loadScaledPictures() {
  // A picture grows when its scale is above 1000; otherwise setFolder gives the catalogue's own
  // folder.
  for (const ScaledPicture& p : scaledPictures) {
    // The plain look draws no counter picture.
    if (p.counters && !preferences.decoratedMode) continue;
    // The old handle is freed before its replacement is loaded.
    freeImage(*p.handle);
    *p.handle = loadImage(assetPath(setFolder(p.counters ? geometry.textScale > 1000 : geometry.boardScale > 1000) + p.name + ".lif"));
  }
}

int countErrorImages() {
  // Counts err0.lif, err1.lif and on, up to the first missing number. With err0 to err2 present
  // and err3 missing it returns 3, and a gap hides every card after it.
  int n = 0;
  while (fileType(assetPath("images/err" + std::to_string(n) + ".lif")) != FILE_NONE) n++;
  return n;
}
