// Every picture, font and sound of the program: one set of handles loaded once at start.
#pragma once
#include "platform/platform.h"

constexpr int ITEM_FONT_COUNT = 18;  // 12, 16, ..., 80 points
// The grid cells' labels: at 22 points the ascenders of "b" and the descenders of
// "g" did not both fit the 26-pixel cell, so the descenders were cut off.
constexpr int GRID_LABEL_POINTS = 20;

// The handles, by the table that loads them (screen/assets.cpp). A file that is
// missing leaves its handle null.
struct Assets {
  // ---- fonts
  FontHandle itemFonts[ITEM_FONT_COUNT] = {};  // the item face, 12 to 80 points
  FontHandle interfaceFont22 = 0;
  FontHandle interfaceFont16 = 0;
  FontHandle interfaceFont13 = 0;  // notes beside a panel row
  FontHandle gridLabelFont = 0;    // GRID_LABEL_POINTS
  FontHandle displayFont22 = 0;
  FontHandle displayFont38 = 0;

  // ---- fonts at the text scale of the window's height (the same handles up to 680 px)
  FontHandle counterFont = 0;    // the counters and the start hint: interface 22
  FontHandle stripFont = 0;      // the projection view's counter strip: interface 16
  FontHandle resultsFont = 0;    // the result figures: display 22
  FontHandle milestoneFont = 0;  // the milestone's score: display 38
  // The item sizes above 80 points that the projection view steps through, largest
  // first; empty outside that view.
  int projectionItemSizes[16] = {};
  int projectionItemSizeCount = 0;

  // ---- sounds
  SoundHandle successSound = 0;     // sons/reussi
  SoundHandle introMusicSound = 0;  // sons/intromusiquec
  SoundHandle scorePlusSound = 0;   // sons/scoreplus
  SoundHandle clickSound = 0;       // sons/click
  SoundHandle oupsSound = 0;        // sons/oups
  SoundHandle attentionSound = 0;   // sons/attention
  SoundHandle etVoilaSound = 0;     // sons/etvoila
  SoundHandle boingSound = 0;       // sons/boing
  SoundHandle broomSound = 0;       // sons/balai
  SoundHandle leftStepSound = 0;    // sons/piedg
  SoundHandle rightStepSound = 0;   // sons/piedd
  SoundHandle windowSound = 0;      // sons/vitre
  SoundHandle switchSound = 0;      // sons/switch
  SoundHandle cuckooSound = 0;      // sons/coucou
  SoundHandle autoScoreSound = 0;   // sons/autoscore

  // ---- pictures of both variants
  ImageHandle boardTopLeftImage = 0, boardTopImage = 0, boardTopRightImage = 0;           // bordtabhg, h, hd
  ImageHandle boardBottomRightImage = 0, boardBottomImage = 0, boardBottomLeftImage = 0;  // bordtabbd, b, bg
  ImageHandle floorImage = 0;     // sol
  ImageHandle infiniteImage = 0;  // infini
  ImageHandle borderLeftImage = 0, cornerTopLeftImage = 0, borderTopImage = 0, cornerTopRightImage = 0;
  ImageHandle borderRightImage = 0, cornerBottomRightImage = 0, borderBottomImage = 0, cornerBottomLeftImage = 0;
  ImageHandle titleImage = 0;                                      // logatitre2
  ImageHandle homePictureImage = 0;                                // pr
  ImageHandle cellOffLookImage = 0, cellOnLookImage = 0;           // bouton1b, bouton2b
  ImageHandle longButtonOffImage = 0, longButtonOnImage = 0;       // bouton1btlong, bouton2btlong
  ImageHandle stepButtonImage = 0, stepButtonPressedImage = 0;     // bouton1d, bouton2d
  ImageHandle exportButtonImage = 0;                               // boutonexport
  ImageHandle modePlateImage = 0, sourcePlateImage = 0;            // plaquemenu1, plaquemenu2
  ImageHandle radioOffImage = 0, radioOnImage = 0;                 // radio1, radio2
  ImageHandle preferencesIconImage = 0, resetIconImage = 0;        // boutonr1a, boutonr1b

  // ---- pictures of one variant (the plain ones take the same handles)
  ImageHandle counterBoxImage = 0;       // rectscore
  ImageHandle scoreLabelImage = 0;       // scoreim
  ImageHandle chronoLabelImage = 0;      // chrono
  ImageHandle itemNumberLabelImage = 0;  // motnoim
  ImageHandle replayButtonImage = 0;     // boutonrevoir / boutonrevoir2
  ImageHandle replayCaptionImage = 0;    // boutrevoirtxt / boutrevoirtxt2
  ImageHandle nextArrowImage = 0;        // boutfleche / boutfleche_2
  ImageHandle prevArrowImage = 0;        // boutfleche2 / boutfleche2_2
  ImageHandle keyboardImage = 0, countersDecorImage = 0;  // clavier, compteurs
  ImageHandle plateImage = 0;            // plaque / plaque2
  ImageHandle fontPlateHoverImage = 0, fontPlateOpenImage = 0, fontPlateRestImage = 0;  // pplaque1, pplaqueg1, pplaquefant1
  ImageHandle fontUnfoldImage = 0, fontLargerImage = 0, fontSmallerImage = 0;           // boutonaa1, aa+1, aa-1
  ImageHandle caseAsWrittenImage = 0, caseUpperImage = 0, caseLowerImage = 0;           // boutonauto1, maj1, min1
  ImageHandle knobImage = 0;             // potardb, 2 cells
  ImageHandle buttonRowImage = 0, cableImage = 0;  // rangeebout, cable
  ImageHandle antennaImage = 0;          // antenne
  ImageHandle broomFigureImage = 0;      // animations/balai, 3 cells
  ImageHandle clothFigureImage = 0;      // animations/chif, 3 cells
  ImageHandle walkingFigureImage = 0;    // animations/marcheanim, 5 cells
  ImageHandle typingFigureImage = 0;     // animations/tapeanim, 2 cells
  ImageHandle buttonRowAnimImage = 0;    // animations/rangeeboutanim, 3 cells
  ImageHandle confettiImages[5] = {};    // confet1..5, 6 cells
  ImageHandle restingConfettiImage = 0;  // confetb, 5 cells

  // ---- pictures loaded last
  ImageHandle backgroundTileImage = 0;  // ci
  ImageHandle pauseLookImage = 0;       // boutpause
  ImageHandle playLookImage = 0;        // boutplay

  // ---- off-screen pictures, filled by the loading screen
  ImageHandle leftColumnImage = 0;
  ImageHandle rightAreaImage = 0;
  ImageHandle wordStripImage = 0;
  ImageHandle zoomStripImage = 0;
  ImageHandle consonantButtonOff[29] = {}, consonantButtonOn[29] = {};
  ImageHandle vowelButtonOff[30] = {}, vowelButtonOn[30] = {};

  int errorImageCount = 0;  // images/errN.lif from N = 0
};
extern Assets assets;

// The item font of `points` (clamped to 12..80, rounded down to a multiple of 4);
// beyond 80, one of the projection view's sizes, loaded with the layout.
FontHandle itemFontOfSize(int points);
// Makes `face` (an ItemFace) the item font, loading its sizes the first time;
// false when its file gives no font (itemFonts then stay as they were).
bool useItemFace(int face);
// The scaled fonts, and the projection view's item fonts up to what fits its board.
void loadScaledFonts();
// The board and counter pictures drawn for the nearest built height (the plain
// catalogue sizes up to 680 px).
void loadScaledPictures();

void loadFonts();
// Starts decoding every picture and sound the start-up will load (per the
// preferences' look and sound choice) on a worker thread.
void startDecodingAssets();
void loadSounds();
void loadSharedPictures();
// The pictures the loading screen fills, at the window's present size (any
// earlier ones are freed).
void createOffscreenImages();
void loadVariantPictures();
void createCellImages();
void loadLatePictures();
// Consecutive images/errN.lif from N = 0.
int countErrorImages();
