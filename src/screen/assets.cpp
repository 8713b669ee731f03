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

FontHandle itemFonts[ITEM_FONT_COUNT];
FontHandle interfaceFont22, interfaceFont16, interfaceFont13, displayFont22, displayFont38, gridLabelFont;
FontHandle counterFont, stripFont, resultsFont, milestoneFont;
int projectionItemSizes[16];
int projectionItemSizeCount = 0;

SoundHandle successSound, introMusicSound, scorePlusSound, clickSound, oupsSound, attentionSound,
    etVoilaSound, boingSound, broomSound, leftStepSound, rightStepSound, windowSound, switchSound,
    cuckooSound, autoScoreSound;

ImageHandle boardTopLeftImage, boardTopImage, boardTopRightImage, boardBottomRightImage, boardBottomImage,
    boardBottomLeftImage, floorImage, infiniteImage, borderLeftImage, cornerTopLeftImage, borderTopImage,
    cornerTopRightImage, borderRightImage, cornerBottomRightImage, borderBottomImage, cornerBottomLeftImage,
    titleImage, homePictureImage, cellOffLookImage, cellOnLookImage, longButtonOffImage, longButtonOnImage,
    stepButtonImage, stepButtonPressedImage, exportButtonImage, modePlateImage, sourcePlateImage,
    radioOffImage, radioOnImage, preferencesIconImage, resetIconImage;

ImageHandle counterBoxImage, scoreLabelImage, chronoLabelImage, itemNumberLabelImage, replayButtonImage,
    replayCaptionImage, nextArrowImage, prevArrowImage, keyboardImage, countersDecorImage, plateImage,
    fontPlateHoverImage, fontPlateOpenImage, fontPlateRestImage, fontUnfoldImage, fontLargerImage,
    fontSmallerImage, caseAsWrittenImage, caseUpperImage, caseLowerImage, knobImage, buttonRowImage,
    cableImage, antennaImage, broomFigureImage, clothFigureImage, walkingFigureImage, typingFigureImage,
    buttonRowAnimImage, confettiImages[5], restingConfettiImage;

ImageHandle backgroundTileImage, pauseLookImage, playLookImage;

ImageHandle leftColumnImage, rightAreaImage, wordStripImage, zoomStripImage;
ImageHandle consonantButtonOff[29], consonantButtonOn[29], vowelButtonOff[30], vowelButtonOn[30];

int errorImageCount = 0;

namespace {

struct PictureFile {
  ImageHandle* handle;
  const char* path;
  int cellWidth, cellHeight, cells;  // 0: a single picture
};

void loadPictures(const PictureFile* table, size_t count) {
  for (size_t i = 0; i < count; i++) {
    const PictureFile& p = table[i];
    *p.handle = p.cells > 0 ? loadStrip(assetPath(p.path), p.cellWidth, p.cellHeight, p.cells)
                            : loadImage(assetPath(p.path));
  }
}

template <size_t N>
void loadPictures(const PictureFile (&table)[N]) {
  loadPictures(table, N);
}

const PictureFile sharedPictures[] = {
    {&boardTopLeftImage, "images/bordtabhg.lif", 0, 0, 0},
    {&boardTopImage, "images/bordtabh.lif", 0, 0, 0},
    {&boardTopRightImage, "images/bordtabhd.lif", 0, 0, 0},
    {&boardBottomRightImage, "images/bordtabbd.lif", 0, 0, 0},
    {&boardBottomImage, "images/bordtabb.lif", 0, 0, 0},
    {&boardBottomLeftImage, "images/bordtabbg.lif", 0, 0, 0},
    {&floorImage, "images/sol.lif", 0, 0, 0},
    {&infiniteImage, "images/infini.lif", 0, 0, 0},
    {&borderLeftImage, "images/borduregauche.lif", 0, 0, 0},
    {&cornerTopLeftImage, "images/coinhautgauche.lif", 0, 0, 0},
    {&borderTopImage, "images/bordurehaut.lif", 0, 0, 0},
    {&cornerTopRightImage, "images/coinhautdroit.lif", 0, 0, 0},
    {&borderRightImage, "images/borduredroite.lif", 0, 0, 0},
    {&cornerBottomRightImage, "images/coinbasdroite.lif", 0, 0, 0},
    {&borderBottomImage, "images/bordurebas.lif", 0, 0, 0},
    {&cornerBottomLeftImage, "images/coinbasgauche.lif", 0, 0, 0},
    {&titleImage, "images/logatitre2.lif", 0, 0, 0},
    {&homePictureImage, "images/pr.lif", 0, 0, 0},
    {&cellOffLookImage, "images/bouton1b.lif", 0, 0, 0},
    {&cellOnLookImage, "images/bouton2b.lif", 0, 0, 0},
    {&longButtonOffImage, "images/bouton1btlong.lif", 0, 0, 0},
    {&longButtonOnImage, "images/bouton2btlong.lif", 0, 0, 0},
    {&stepButtonImage, "images/bouton1d.lif", 0, 0, 0},
    {&stepButtonPressedImage, "images/bouton2d.lif", 0, 0, 0},
    {&exportButtonImage, "images/boutonexport.lif", 0, 0, 0},
    {&modePlateImage, "images/plaquemenu1.lif", 0, 0, 0},
    {&sourcePlateImage, "images/plaquemenu2.lif", 0, 0, 0},
    {&radioOffImage, "images/radio1.lif", 0, 0, 0},
    {&radioOnImage, "images/radio2.lif", 0, 0, 0},
    {&preferencesIconImage, "images/boutonr1a.lif", 0, 0, 0},
    {&resetIconImage, "images/boutonr1b.lif", 0, 0, 0},
};

const PictureFile decoratedPictures[] = {
    {&counterBoxImage, "images/rectscore.lif", 0, 0, 0},
    {&scoreLabelImage, "images/scoreim.lif", 0, 0, 0},
    {&chronoLabelImage, "images/chrono.lif", 0, 0, 0},
    {&itemNumberLabelImage, "images/motnoim.lif", 0, 0, 0},
    {&replayButtonImage, "images/boutonrevoir.lif", 0, 0, 0},
    {&replayCaptionImage, "images/boutrevoirtxt.lif", 0, 0, 0},
    {&nextArrowImage, "images/boutfleche.lif", 0, 0, 0},
    {&prevArrowImage, "images/boutfleche2.lif", 0, 0, 0},
    {&keyboardImage, "images/clavier.lif", 0, 0, 0},
    {&countersDecorImage, "images/compteurs.lif", 0, 0, 0},
    {&plateImage, "images/plaque.lif", 0, 0, 0},
    {&fontPlateHoverImage, "images/pplaque1.lif", 0, 0, 0},
    {&fontPlateOpenImage, "images/pplaqueg1.lif", 0, 0, 0},
    {&fontPlateRestImage, "images/pplaquefant1.lif", 0, 0, 0},
    {&fontUnfoldImage, "images/boutonaa1.lif", 0, 0, 0},
    {&fontLargerImage, "images/boutonaa+1.lif", 0, 0, 0},
    {&fontSmallerImage, "images/boutonaa-1.lif", 0, 0, 0},
    {&caseAsWrittenImage, "images/boutonauto1.lif", 0, 0, 0},
    {&caseUpperImage, "images/boutonmaj1.lif", 0, 0, 0},
    {&caseLowerImage, "images/boutonmin1.lif", 0, 0, 0},
    {&knobImage, "images/potardb.lif", 102, 26, 2},
    {&buttonRowImage, "images/rangeebout.lif", 0, 0, 0},
    {&cableImage, "images/cable.lif", 0, 0, 0},
    {&antennaImage, "images/antenne.lif", 0, 0, 0},
    {&broomFigureImage, "animations/balai.lif", 129, 226, 3},
    {&clothFigureImage, "animations/chif.lif", 137, 166, 3},
    {&walkingFigureImage, "animations/marcheanim.lif", 157, 240, 5},
    {&typingFigureImage, "animations/tapeanim.lif", 111, 230, 2},
    {&buttonRowAnimImage, "animations/rangeeboutanim.lif", 129, 39, 3},
    {&confettiImages[0], "images/confet1.lif", 6, 6, 6},
    {&confettiImages[1], "images/confet2.lif", 6, 6, 6},
    {&confettiImages[2], "images/confet3.lif", 6, 6, 6},
    {&confettiImages[3], "images/confet4.lif", 6, 6, 6},
    {&confettiImages[4], "images/confet5.lif", 6, 6, 6},
    {&restingConfettiImage, "images/confetb.lif", 6, 4, 5},
};

const PictureFile plainPictures[] = {
    {&replayButtonImage, "images/boutonrevoir2.lif", 0, 0, 0},
    {&replayCaptionImage, "images/boutrevoirtxt2.lif", 0, 0, 0},
    {&nextArrowImage, "images/boutfleche_2.lif", 0, 0, 0},
    {&prevArrowImage, "images/boutfleche2_2.lif", 0, 0, 0},
    {&plateImage, "images/plaque2.lif", 0, 0, 0},
    {&fontPlateHoverImage, "images/pplaque2.lif", 0, 0, 0},
    {&fontPlateOpenImage, "images/pplaqueg2.lif", 0, 0, 0},
    {&fontPlateRestImage, "images/pplaquefant2.lif", 0, 0, 0},
    {&fontUnfoldImage, "images/boutonaa2.lif", 0, 0, 0},
    {&fontLargerImage, "images/boutonaa+2.lif", 0, 0, 0},
    {&fontSmallerImage, "images/boutonaa-2.lif", 0, 0, 0},
    {&caseAsWrittenImage, "images/boutonauto2.lif", 0, 0, 0},
    {&caseUpperImage, "images/boutonmaj2.lif", 0, 0, 0},
    {&caseLowerImage, "images/boutonmin2.lif", 0, 0, 0},
};

const PictureFile latePictures[] = {
    {&backgroundTileImage, "images/ci.lif", 0, 0, 0},
    {&pauseLookImage, "images/boutpause.lif", 0, 0, 0},
    {&playLookImage, "images/boutplay.lif", 0, 0, 0},
};

}  // namespace

namespace {

// Fonts are kept once loaded: a size comes back at every switch to it.
FontHandle fontAt(const char* file, int points) {
  static std::map<std::pair<std::string, int>, FontHandle>& loaded = *new std::map<std::pair<std::string, int>, FontHandle>;
  auto key = std::make_pair(std::string(file), points);
  auto found = loaded.find(key);
  if (found != loaded.end()) return found->second;
  FontHandle font = loadFont(assetPath(file), points);
  loaded[key] = font;
  return font;
}

// The item sizes past 80 points grow by about a tenth a step, so that a few
// fonts cover every projection height.
void projectionItemFonts() {
  projectionItemSizeCount = 0;
  if (!screenMode.projection) return;
  // The largest size whose line, descenders included, the board's glass holds,
  // from the line height of the 80-point font.
  FontHandle before = currentFont();
  setFont(itemFontOfSize(80));
  int line80 = textHeight("Ag");
  setFont(before);
  if (line80 <= 0) return;
  int glass = scaledBoard(137), largest = glass * 80 / line80 / 4 * 4;
  int sizes[16], count = 0;
  for (int points = 88; points <= largest && count < 15; points = (points + points / 10 + 3) / 4 * 4) sizes[count++] = points;
  if (largest > 80 && (count == 0 || sizes[count - 1] != largest) && count < 16) sizes[count++] = largest;
  for (int i = 0; i < count; i++) {
    projectionItemSizes[i] = sizes[count - 1 - i];
    fontAt("images/tm.lif", projectionItemSizes[i]);
  }
  projectionItemSizeCount = count;
}

}  // namespace

void loadScaledFonts() {
  counterFont = scaledText(22) == 22 ? interfaceFont22 : fontAt("images/ar.lif", scaledText(22));
  stripFont = scaledText(16) == 16 ? interfaceFont16 : fontAt("images/ar.lif", scaledText(16));
  resultsFont = scaledBoard(22) == 22 ? displayFont22 : fontAt("images/ari.lif", scaledBoard(22));
  milestoneFont = scaledBoard(38) == 38 ? displayFont38 : fontAt("images/ari.lif", scaledBoard(38));
  projectionItemFonts();
}

FontHandle itemFontOfSize(int points) {
  if (points > 80 && projectionItemSizeCount > 0) return fontAt("images/tm.lif", points);
  if (points < 12) points = 12;
  if (points > 80) points = 80;
  return itemFonts[(points - 12) / 4];
}

namespace {

// The files of the item faces, in ItemFace order; Liberation Sans is also the interface's.
const char* const itemFaceFiles[FACE_COUNT] = {"images/tm.lif", "images/od.lif", "images/ar.lif"};
// Every face's sizes once loaded; a face is loaded when first chosen, never while drawing.
FontHandle faceFonts[FACE_COUNT][ITEM_FONT_COUNT];

}  // namespace

bool useItemFace(int face) {
  if (face < 0 || face >= FACE_COUNT) return false;
  FontHandle* sizes = faceFonts[face];
  if (!sizes[0]) {
    for (int points = 80; points >= 12; points -= 4)
      sizes[(points - 12) / 4] = loadFont(assetPath(itemFaceFiles[face]), points);
  }
  if (!sizes[0]) return false;
  for (int i = 0; i < ITEM_FONT_COUNT; i++) itemFonts[i] = sizes[i];
  return true;
}

void loadFonts() {
  for (int points = 80; points >= 12; points -= 4)
    itemFonts[(points - 12) / 4] = loadFont(assetPath("images/tm.lif"), points);
  for (int i = 0; i < ITEM_FONT_COUNT; i++) faceFonts[FACE_ANDIKA][i] = itemFonts[i];
  interfaceFont22 = loadFont(assetPath("images/ar.lif"), 22);
  interfaceFont16 = loadFont(assetPath("images/ar.lif"), 16);
  interfaceFont13 = loadFont(assetPath("images/ar.lif"), 13);
  gridLabelFont = loadFont(assetPath("images/ar.lif"), GRID_LABEL_POINTS);
  displayFont22 = loadFont(assetPath("images/ari.lif"), 22);
  displayFont38 = loadFont(assetPath("images/ari.lif"), 38);
}

namespace {

const struct SoundFile {
  SoundHandle* handle;
  const char* path;
} soundFiles[] = {
      {&successSound, "sons/reussi.lsf"},     {&introMusicSound, "sons/intromusiquec.lsf"},
      {&scorePlusSound, "sons/scoreplus.lsf"}, {&clickSound, "sons/click.lsf"},
      {&oupsSound, "sons/oups.lsf"},           {&attentionSound, "sons/attention.lsf"},
      {&etVoilaSound, "sons/etvoila.lsf"},     {&boingSound, "sons/boing.lsf"},
      {&broomSound, "sons/balai.lsf"},         {&leftStepSound, "sons/piedg.lsf"},
      {&rightStepSound, "sons/piedd.lsf"},     {&windowSound, "sons/vitre.lsf"},
      {&switchSound, "sons/switch.lsf"},       {&cuckooSound, "sons/coucou.lsf"},
      {&autoScoreSound, "sons/autoscore.lsf"},
};

template <size_t N>
void addPaths(const PictureFile (&table)[N], std::vector<std::string>& paths) {
  for (const PictureFile& p : table) paths.push_back(assetPath(p.path));
}

}  // namespace

void loadSounds() {
  for (const SoundFile& s : soundFiles) *s.handle = loadSound(assetPath(s.path));
}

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

void createOffscreenImages() {
  for (ImageHandle* image : {&leftColumnImage, &rightAreaImage, &wordStripImage, &zoomStripImage}) freeImage(*image);
  leftColumnImage = createImage(geometry.leftColumnWidth, preferences.windowHeight);
  rightAreaImage = createImage(preferences.windowWidth - geometry.leftColumnWidth, preferences.windowHeight);
  wordStripImage = createImage(area(AREA_STRIP_LOOK).w, area(AREA_STRIP_LOOK).h);
  zoomStripImage = createImage(area(AREA_STRIP_LOOK).w, area(AREA_STRIP_LOOK).h - scaledBoard(4));
}

void loadVariantPictures() {
  if (preferences.decoratedMode) {
    loadPictures(decoratedPictures);
    return;
  }
  loadPictures(plainPictures);
  // Nothing animates in the plain look: blank stand-ins draw nothing.
  typingFigureImage = createImage(1, 1, 2);
  antennaImage = createImage(1, 1);
  knobImage = createImage(1, 1);
}

void createCellImages() {
  for (int i = 0; i < 29; i++) {
    consonantButtonOff[i] = createImage(40, 26);
    consonantButtonOn[i] = createImage(40, 26);
  }
  for (int i = 0; i < 30; i++) {
    vowelButtonOff[i] = createImage(40, 60);
    vowelButtonOn[i] = createImage(40, 60);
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
const ScaledPicture scaledPictures[] = {
    {&boardTopLeftImage, "bordtabhg", false},  {&boardTopImage, "bordtabh", false},
    {&boardTopRightImage, "bordtabhd", false}, {&boardBottomRightImage, "bordtabbd", false},
    {&boardBottomImage, "bordtabb", false},    {&boardBottomLeftImage, "bordtabbg", false},
    {&counterBoxImage, "rectscore", true},     {&scoreLabelImage, "scoreim", true},
    {&chronoLabelImage, "chrono", true},       {&itemNumberLabelImage, "motnoim", true},
};

// The folder of the set nearest the window's height, or "images/" for the
// catalogue's own sizes when the pictures do not grow.
std::string setFolder(bool grows) {
  int height = pictureSetHeight(preferences.windowHeight);
  if (!grows || height == PICTURE_SET_HEIGHTS[0]) return "images/";
  return "images/h" + std::to_string(height) + "/";
}

}  // namespace

void loadScaledPictures() {
  for (const ScaledPicture& p : scaledPictures) {
    // The plain look draws no counter picture.
    if (p.counters && !preferences.decoratedMode) continue;
    freeImage(*p.handle);
    *p.handle = loadImage(assetPath(setFolder(p.counters ? geometry.textScale > 1000 : geometry.boardScale > 1000) + p.name + ".lif"));
  }
}

int countErrorImages() {
  int n = 0;
  while (fileType(assetPath("images/err" + std::to_string(n) + ".lif")) != FILE_NONE) n++;
  return n;
}
