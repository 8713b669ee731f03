// Screen geometry derived once from the preferences, and the table of named
// rectangles that every drawn or clicked control and region reads; read-only afterwards.
#pragma once
#include <string>

// The screen geometry's scalars, derived from the preferences and the view by
// computeLayout; the named rectangles are built from them.
struct Geometry {
  int gridHeight = 390;        // the grapheme grid's height for the grid's column count
  int leftColumnWidth = 212;   // the options column's width (0 in the projection view)
  int leftColumnCenter = 106;  // half of it: the right area's items are centred past it
  int rowGap = 4;              // the vertical gap between the options column's rows
  int timeRowY = 0;            // top of the exposure-time stepper row
  int itemsRowY = 0;           // top of the item-count stepper row
  int syllablesRowY = 0;       // top of the syllable-count stepper row
  int exportRowY = 0;          // top of the pseudo-word export button
  int gridTopY = 0;            // top of the grapheme grid
  int togglesRowY = 0;         // top of the four shape toggles under the grid
  int bottomRowY = 0;          // top of the mode and source buttons
  int fontPanelX = 0;          // left of the "Aa" font-panel button
  int fontPanelY = 0;          // top of the "Aa" font-panel button
  int playButtonX = 0;         // left of the central pause/replay button
  int playButtonRight = 0;     // its right edge
  int nextArrowRight = 0;      // right edge of the "next" arrow
  int prevArrowLeft = 0;       // left edge of the "previous" arrow
  int textScale = 1000;        // interface text scale in thousandths (grows beyond 680 px high)
  int boardScale = 1000;       // board scale in thousandths (grows in the projection view only)
};
extern Geometry geometry;

// Size-aware parts, in thousandths. Text of the board area and the counters grows
// with the window height beyond 680 px; the board itself grows only in the
// projection view, by the scale of the board pictures the build made nearest.
int scaledText(int px);
int scaledBoard(int px);
// The heights the build draws the scaled pictures for; the first is the
// catalogue's own size.
constexpr int PICTURE_SET_HEIGHTS[] = {PIMAFLO_PICTURE_SET_HEIGHTS};
// The set drawn for the height nearest to `windowHeight`.
int pictureSetHeight(int windowHeight);

// A rectangle of whole pixels: it holds x <= px < x + w and y <= py < y + h.
struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};
bool contains(const Rect& r, int px, int py);
bool containsX(const Rect& r, int px);
bool containsY(const Rect& r, int py);

// Every named rectangle of the screen. A click area is the rectangle its click
// test reads; where a picture is drawn off its click area, the picture has a
// rectangle of its own (the names ending in "look").
enum Area {
  AREA_LEFT_COLUMN,        // the options column, drawn and clicked
  AREA_PREFERENCES_ICON,   // the corner icon that opens the preferences editor
  AREA_RESET_ICON,         // the corner icon that clears the grid
  AREA_TIME_FAST_DOWN,     // the four step buttons of the display time row
  AREA_TIME_DOWN,
  AREA_TIME_UP,
  AREA_TIME_FAST_UP,
  AREA_TIME_VALUE,         // the dark box under the display time
  AREA_ITEMS_FAST_DOWN,    // the four step buttons of the item count row
  AREA_ITEMS_DOWN,
  AREA_ITEMS_UP,
  AREA_ITEMS_FAST_UP,
  AREA_ITEMS_VALUE,
  AREA_SYLLABLES_DOWN,     // the two step buttons of the syllable count row
  AREA_SYLLABLES_UP,
  AREA_SYLLABLES_VALUE,
  // The step buttons' pictures, as drawn: 1 or 2 px left of their click areas (the
  // syllables row's narrower "<" by 8), in the same order.
  AREA_TIME_FAST_DOWN_LOOK,
  AREA_TIME_DOWN_LOOK,
  AREA_TIME_UP_LOOK,
  AREA_TIME_FAST_UP_LOOK,
  AREA_ITEMS_FAST_DOWN_LOOK,
  AREA_ITEMS_DOWN_LOOK,
  AREA_ITEMS_UP_LOOK,
  AREA_ITEMS_FAST_UP_LOOK,
  AREA_SYLLABLES_DOWN_LOOK,
  AREA_SYLLABLES_UP_LOOK,
  AREA_EXPORT,             // "export logatomes"
  AREA_GRID,               // the grapheme grid; its cells follow the table
  AREA_COMPLEX_R,          // the four shape toggles, as clicked (whole half-columns)
  AREA_COMPLEX_L,
  AREA_DOUBLED,
  AREA_INVERTED,
  AREA_COMPLEX_R_LOOK,     // the four shape toggles, as drawn
  AREA_COMPLEX_L_LOOK,
  AREA_DOUBLED_LOOK,
  AREA_INVERTED_LOOK,
  AREA_MODE_BUTTON,        // the bottom buttons that open the two pop-up panels
  AREA_SOURCE_BUTTON,
  AREA_LIST_NAME,          // the loaded list's file name and item count, under the bottom buttons
  AREA_MODE_PANEL,         // the mode panel: a click outside its columns closes it
  AREA_MODE_1,             // its rows, in the order shown: modes 1 to 7, then 0
  AREA_MODE_2,
  AREA_MODE_3,
  AREA_MODE_4,
  AREA_MODE_5,
  AREA_MODE_6,
  AREA_MODE_7,
  AREA_MODE_0,
  AREA_SHOW_SCORE,         // the two ticks under the modes
  AREA_SHOW_CHRONO,
  AREA_SOURCE_PANEL,       // the source panel: a click outside it closes it
  AREA_SOURCE_LOGATOMES,   // its rows, top to bottom
  AREA_SOURCE_WORDS,
  AREA_SOURCE_RANDOM,
  AREA_SOURCE_LOAD,
  AREA_SOURCE_EDIT,
  AREA_SOURCE_CREATE,
  AREA_RIGHT,              // the right area: a click there starts or skips
  AREA_START_HINT,         // "Entrée ou clic pour commencer", low in the right area
  AREA_BOARD,              // where a drag highlights part of the item
  AREA_PAUSE,              // the central button in "défilé de mots"
  AREA_REPLAY,             // the central button in the other modes
  AREA_REPLAY_LOOK,        // the plate of the central button, as drawn
  AREA_PAUSE_SIGN,         // the word "pause" under it while the series is paused
  AREA_PREVIOUS,           // the arrows beside it
  AREA_NEXT,
  AREA_PREVIOUS_LOOK,      // the arrows' plates, as drawn while pressed
  AREA_NEXT_LOOK,
  AREA_KNOB,               // the switch right of the board
  AREA_FONT_BUTTON,        // the folded font panel's button
  AREA_FONT_HOVER,         // where the pointer lights the folded font panel
  AREA_FONT_PANEL,         // the unfolded font panel: a click outside folds it
  AREA_FONT_SMALLER,       // its buttons
  AREA_FONT_LARGER,
  AREA_CASE_UPPER,
  AREA_CASE_AS_WRITTEN,
  AREA_CASE_LOWER,
  AREA_COUNTERS,           // the top-right corner, as covered when the counters hide
  AREA_ITEM_COUNTER,       // the plain box of the item number
  AREA_SCORE_COUNTER,      // the plain box of the score or chrono
  AREA_RECORD_MESSAGE,     // the record's one-time message, above the start hint
  AREA_LEARNER_PLATE,      // "élève : Léa", low left in the right area; opens the learners window
  AREA_PROGRESS_BUTTON,    // the small control beside it that opens "Suivi de lecture"
  // The source panel's rows of practice from the record, above "logatomes".
  AREA_SOURCE_REVIEW,      // "révision"
  AREA_SOURCE_ERRORS,      // "erreurs"
  AREA_STRIP_LOOK,         // the board's picture, as drawn behind the item
  AREA_PROJECTION_BUTTON,  // under the unfolded font panel: the classroom projection view
  // The reading aids, a block joined to the unfolded font panel: one row a choice.
  AREA_AIDS_PANEL,         // the whole block: a click there keeps the font panel open
  AREA_SPACING_NORMAL,     // letter spacing: its three steps
  AREA_SPACING_LARGE,
  AREA_SPACING_EXTRA_LARGE,
  AREA_COLOURS_OFF,        // syllable colours: off, on
  AREA_COLOURS_ON,
  AREA_FACE_ANDIKA,        // the item font: its three faces
  AREA_FACE_OPENDYSLEXIC,
  AREA_FACE_LIBERATION,
  // Pictures of the right area that nothing clicks.
  AREA_ITEM_FRAME,         // the item is centred in it: the right area, raised by the board's offset
  AREA_DESK_LOOK,          // the keyboard on the desk
  AREA_TYPIST_LOOK,        // the typing figure at the desk (one cell of its strip)
  AREA_WALKER_AT_DESK,     // the walking figure where it reaches the desk (one cell), before its bob
  AREA_BUTTON_ROW_LOOK,    // the row of lamps high on the wall, lit by the cuckoo and the milestones
  AREA_PLATE_LOOK,         // the plate under the central button and the arrows
  AREA_FLOOR_LOOK,         // the floor, its picture repeated every 160 px from the left
  AREA_COUNTERS_DECOR_LOOK,  // the counters' cabinet low on the right
  AREA_CABLE_LOOK,         // the cable from the top edge
  AREA_ANTENNA_LOOK,       // the antenna beside the desk
  AREA_GLASS,              // the board's glass: the intro's error card shows only there
  AREA_ERROR_CARD_LOOK,    // the error card where its slide ends
  AREA_BROOM_PATH,         // where the broom crosses: its picture's left from x to x + w, its top at y
  AREA_CLOTH_PATH,         // where the cloth crosses, from x + w leftwards to x
  // The counters' pictures in the illustrated look, none in the projection view: at
  // the catalogue's sizes grown with the text (the set nearest the height is drawn).
  AREA_ITEM_LABEL_LOOK,    // "mot n°"
  AREA_ITEM_BOX_LOOK,      // the item number's box
  AREA_SCORE_LABEL_LOOK,   // "score"
  AREA_CHRONO_LABEL_LOOK,  // "chrono", in the score's place
  AREA_SCORE_BOX_LOOK,     // the score's or chrono's box
  AREA_TITLE_LOOK,         // the home screen's title picture (unmirrored)
  AREA_HOME_PICTURE_LOOK,  // the home screen's picture of the friend
  AREA_COUNT
};

// The value rows with step buttons, top to bottom: each button's click area and
// picture, in StepButton order (AREA_COUNT where the row has no such button), and
// the row's value box.
struct StepRowAreas {
  Area buttons[4];
  Area looks[4];
  Area value;
};
enum StepRowName { STEP_ROW_TIME, STEP_ROW_ITEMS, STEP_ROW_SYLLABLES, STEP_ROW_COUNT };
extern const StepRowAreas stepRows[STEP_ROW_COUNT];

constexpr int GRID_CELL_COUNT = 59;

struct LayoutTable {
  Rect areas[AREA_COUNT];        // the named rectangles above
  Rect cells[GRID_CELL_COUNT];   // the grid cells: consonants, then vowels
};
extern LayoutTable layoutTable;

const Rect& area(Area a);
// Where something `width` (or `height`) long starts when centred in `r`.
int centredX(const Rect& r, int width);
int centredY(const Rect& r, int height);
const Rect& gridCell(int cell);
// The name of a rectangle as `print layout` and `click NAME` spell it.
const char* areaName(Area a);
std::string gridCellName(int cell);
// One line per rectangle: "NAME X Y W H".
std::string layoutPrintout();
// The centre of the rectangle of that name; false when there is none.
bool areaCentre(const std::string& name, int& x, int& y);

// Rows of 26 px that the 59 grid cells need at 4 to 8 columns.
int gridHeightFor(int columns);
// The left column and its rows (before the loading screen).
void computeLayout();
// The font panel and the buttons of the right area (after the loading screen).
void computeButtonLayout();
