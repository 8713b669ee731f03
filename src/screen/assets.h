// Every picture, font and sound of the program: global handles loaded once at start.
#pragma once
#include "platform/platform.h"

// ---- fonts
constexpr int ITEM_FONT_COUNT = 18;  // 12, 16, ..., 80 points
extern FontHandle itemFonts[ITEM_FONT_COUNT];
extern FontHandle interfaceFont22;
extern FontHandle interfaceFont16;
extern FontHandle interfaceFont13;  // notes beside a panel row
// The grid cells' labels: at 22 points the ascenders of "b" and the descenders of
// "g" did not both fit the 26-pixel cell, so the descenders were cut off.
constexpr int GRID_LABEL_POINTS = 20;
extern FontHandle gridLabelFont;
extern FontHandle displayFont22;
extern FontHandle displayFont38;
// The item font of `points` (clamped to 12..80, rounded down to a multiple of 4);
// beyond 80, one of the projection view's sizes, loaded with the layout.
FontHandle itemFontOfSize(int points);
// Makes `face` (an ItemFace) the item font, loading its sizes the first time;
// false when its file gives no font (itemFonts then stay as they were).
bool useItemFace(int face);

// ---- fonts at the text scale of the window's height (the same handles up to 680 px)
extern FontHandle counterFont;    // the counters and the start hint: interface 22
extern FontHandle stripFont;      // the projection view's counter strip: interface 16
extern FontHandle resultsFont;    // the result figures: display 22
extern FontHandle milestoneFont;  // the milestone's score: display 38
// The item sizes above 80 points that the projection view steps through, largest
// first; empty outside that view.
extern int projectionItemSizes[16];
extern int projectionItemSizeCount;
// The scaled fonts, and the projection view's item fonts up to what fits its board.
void loadScaledFonts();
// The board and counter pictures drawn for the nearest built height (the plain
// catalogue sizes up to 680 px).
void loadScaledPictures();

// ---- sounds
extern SoundHandle successSound;       // sons/reussi
extern SoundHandle introMusicSound;    // sons/intromusiquec
extern SoundHandle scorePlusSound;     // sons/scoreplus
extern SoundHandle clickSound;         // sons/click
extern SoundHandle oupsSound;          // sons/oups
extern SoundHandle attentionSound;     // sons/attention
extern SoundHandle etVoilaSound;       // sons/etvoila
extern SoundHandle boingSound;         // sons/boing
extern SoundHandle broomSound;         // sons/balai
extern SoundHandle leftStepSound;      // sons/piedg
extern SoundHandle rightStepSound;     // sons/piedd
extern SoundHandle windowSound;        // sons/vitre
extern SoundHandle switchSound;        // sons/switch
extern SoundHandle cuckooSound;        // sons/coucou
extern SoundHandle autoScoreSound;     // sons/autoscore

// ---- pictures of both variants
extern ImageHandle boardTopLeftImage, boardTopImage, boardTopRightImage;           // bordtabhg, h, hd
extern ImageHandle boardBottomRightImage, boardBottomImage, boardBottomLeftImage;  // bordtabbd, b, bg
extern ImageHandle floorImage;     // sol
extern ImageHandle infiniteImage;  // infini
extern ImageHandle borderLeftImage, cornerTopLeftImage, borderTopImage, cornerTopRightImage;
extern ImageHandle borderRightImage, cornerBottomRightImage, borderBottomImage, cornerBottomLeftImage;
extern ImageHandle titleImage;            // logatitre2
extern ImageHandle homePictureImage;      // pr
extern ImageHandle cellOffLookImage, cellOnLookImage;          // bouton1b, bouton2b
extern ImageHandle longButtonOffImage, longButtonOnImage;      // bouton1btlong, bouton2btlong
extern ImageHandle stepButtonImage, stepButtonPressedImage;    // bouton1d, bouton2d
extern ImageHandle exportButtonImage;                          // boutonexport
extern ImageHandle modePlateImage, sourcePlateImage;           // plaquemenu1, plaquemenu2
extern ImageHandle radioOffImage, radioOnImage;                // radio1, radio2
extern ImageHandle preferencesIconImage, resetIconImage;       // boutonr1a, boutonr1b

// ---- pictures of one variant (the plain ones take the same handles)
extern ImageHandle counterBoxImage;       // rectscore
extern ImageHandle scoreLabelImage;       // scoreim
extern ImageHandle chronoLabelImage;      // chrono
extern ImageHandle itemNumberLabelImage;  // motnoim
extern ImageHandle replayButtonImage;     // boutonrevoir / boutonrevoir2
extern ImageHandle replayCaptionImage;    // boutrevoirtxt / boutrevoirtxt2
extern ImageHandle nextArrowImage;        // boutfleche / boutfleche_2
extern ImageHandle prevArrowImage;        // boutfleche2 / boutfleche2_2
extern ImageHandle keyboardImage, countersDecorImage;  // clavier, compteurs
extern ImageHandle plateImage;            // plaque / plaque2
extern ImageHandle fontPlateHoverImage, fontPlateOpenImage, fontPlateRestImage;  // pplaque1, pplaqueg1, pplaquefant1
extern ImageHandle fontUnfoldImage, fontLargerImage, fontSmallerImage;           // boutonaa1, aa+1, aa-1
extern ImageHandle caseAsWrittenImage, caseUpperImage, caseLowerImage;           // boutonauto1, maj1, min1
extern ImageHandle knobImage;             // potardb, 2 cells
extern ImageHandle buttonRowImage, cableImage;  // rangeebout, cable
extern ImageHandle antennaImage;          // antenne
extern ImageHandle broomFigureImage;      // animations/balai, 3 cells
extern ImageHandle clothFigureImage;      // animations/chif, 3 cells
extern ImageHandle walkingFigureImage;    // animations/marcheanim, 5 cells
extern ImageHandle typingFigureImage;     // animations/tapeanim, 2 cells
extern ImageHandle buttonRowAnimImage;    // animations/rangeeboutanim, 3 cells
extern ImageHandle confettiImages[5];     // confet1..5, 6 cells
extern ImageHandle restingConfettiImage;  // confetb, 5 cells

// ---- pictures loaded last
extern ImageHandle backgroundTileImage;  // ci
extern ImageHandle pauseLookImage;       // boutpause
extern ImageHandle playLookImage;        // boutplay

// ---- off-screen pictures, filled by the loading screen
extern ImageHandle leftColumnImage;
extern ImageHandle rightAreaImage;
extern ImageHandle wordStripImage;
extern ImageHandle zoomStripImage;
extern ImageHandle consonantButtonOff[29], consonantButtonOn[29];
extern ImageHandle vowelButtonOff[30], vowelButtonOn[30];

extern int errorImageCount;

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
