// The table of named rectangles, pinned at two window sizes, and the names that
// `click NAME` finds.
#include "frame/layout.h"
#include "framefixture.h"

namespace {

// `print layout` at 960 x 680 with 4 columns.
const char* const TABLE_960_680_4 = R"(leftcolumn 0 0 212 680
icon.preferences 13 13 15 15
icon.reset 29 13 15 15
time.fastdown 25 39 26 25
time.down 52 39 24 25
time.up 138 39 23 25
time.fastup 162 39 25 25
time.value 86 42 40 18
items.fastdown 25 83 26 25
items.down 52 83 24 25
items.up 138 83 23 25
items.fastup 162 83 25 25
items.value 86 86 40 18
syllables.down 58 127 18 25
syllables.up 138 127 23 25
syllables.value 86 130 40 18
time.fastdown.look 24 39 25 25
time.down.look 50 39 25 25
time.up.look 136 39 25 25
time.fastup.look 161 39 25 25
items.fastdown.look 24 83 25 25
items.down.look 50 83 25 25
items.up.look 136 83 25 25
items.fastup.look 161 83 25 25
syllables.down.look 50 127 25 25
syllables.up.look 136 127 25 25
export 32 155 146 31
grid 16 190 180 390
toggle.complexr 0 581 106 27
toggle.complexl 107 581 105 27
toggle.doubled 0 608 106 26
toggle.inverted 106 608 106 26
toggle.complexr.look 22 581 86 24
toggle.complexl.look 108 581 86 24
toggle.doubled.look 22 606 86 24
toggle.inverted.look 108 606 86 24
button.mode 0 638 106 22
button.source 106 638 106 22
list.name 16 660 180 20
modepanel 37 343 147 296
mode.1 37 343 147 26
mode.2 37 373 147 26
mode.3 37 403 147 26
mode.4 37 433 147 26
mode.5 37 463 147 26
mode.6 37 493 147 26
mode.7 37 523 147 26
mode.0 37 553 147 26
show.score 37 583 147 32
show.chrono 37 615 147 24
sourcepanel 36 399 147 259
source.logatomes 36 469 147 26
source.words 36 499 147 26
source.random 36 529 147 26
source.load 36 559 147 26
source.edit 36 589 147 26
source.create 36 619 147 22
right 213 0 747 680
start.hint 212 616 748 30
board 243 197 687 191
pause 547 418 78 29
replay 548 418 76 29
replay.look 547 413 78 34
pause.sign 526 470 120 30
previous 507 418 38 29
next 627 418 40 29
previous.look 506 417 40 27
next.look 627 417 40 27
knob 761 401 101 25
font.button 695 407 44 41
font.hover 683 387 131 84
font.panel 695 407 138 142
font.smaller 701 420 61 29
font.larger 765 420 68 29
case.upper 711 453 105 27
case.aswritten 711 483 105 27
case.lower 711 513 105 27
counters 846 0 114 133
counter.item 860 40 80 26
counter.score 866 101 74 24
record.message 212 586 748 26
learner.plate 220 650 240 24
learner.progress 464 650 24 24
source.review 36 409 147 26
source.errors 36 439 147 26
strip.look 242 196 688 196
projection 711 552 105 27
aids.panel 295 549 412 100
spacing.normal 445 555 72 26
spacing.large 521 555 66 26
spacing.extralarge 591 555 108 26
colours.off 445 586 72 26
colours.on 521 586 66 26
face.andika 445 617 62 26
face.opendyslexic 511 617 106 26
face.liberation 621 617 78 26
item.frame 212 -48 748 680
desk.look 287 500 224 120
typist.look 299 390 111 230
walker.desk 287 390 157 240
buttonrow.look 292 74 129 39
plate.look 485 396 201 66
floor.look 212 604 748 76
countersdecor.look 840 516 116 150
cable.look 606 0 24 310
antenna.look 688 505 64 150
glass 270 224 632 136
errorcard.look 406 224 360 136
broom.path 106 440 854 226
cloth.path 74 250 886 166
counter.item.label 863 8 74 26
counter.item.look 852 35 96 35
counter.score.label 868 71 64 24
counter.chrono.label 858 74 84 22
counter.score.look 852 96 96 35
title.look 396 280 380 119
homepicture.look 616 380 160 200
consonant.b 16 190 45 26
consonant.c 61 190 45 26
consonant.ç 106 190 45 26
consonant.ch 151 190 45 26
consonant.d 16 216 45 26
consonant.f 61 216 45 26
consonant.g 106 216 45 26
consonant.ge 151 216 45 26
consonant.gn 16 242 45 26
consonant.gu 61 242 45 26
consonant.h 106 242 45 26
consonant.ill 151 242 45 26
consonant.j 16 268 45 26
consonant.k 61 268 45 26
consonant.l 106 268 45 26
consonant.m 151 268 45 26
consonant.n 16 294 45 26
consonant.p 61 294 45 26
consonant.ph 106 294 45 26
consonant.qu 151 294 45 26
consonant.r 16 320 45 26
consonant.s 61 320 45 26
consonant.ss 106 320 45 26
consonant.t 151 320 45 26
consonant.v 16 346 45 26
consonant.w 61 346 45 26
consonant.x 106 346 45 26
consonant.y 151 346 45 26
consonant.z 16 372 45 26
vowel.a 61 372 45 26
vowel.ai 106 372 45 26
vowel.ain 151 372 45 26
vowel.an 16 398 45 26
vowel.au 61 398 45 26
vowel.e 106 398 45 26
vowel.é 151 398 45 26
vowel.ê 16 424 45 26
vowel.eau 61 424 45 26
vowel.ei 106 424 45 26
vowel.ein 151 424 45 26
vowel.en 16 450 45 26
vowel.eu 61 450 45 26
vowel.i 106 450 45 26
vowel.ia 151 450 45 26
vowel.ian 16 476 45 26
vowel.ien 61 476 45 26
vowel.in 106 476 45 26
vowel.io 151 476 45 26
vowel.ion 16 502 45 26
vowel.o 61 502 45 26
vowel.œu 106 502 45 26
vowel.oi 151 502 45 26
vowel.oin 16 528 45 26
vowel.on 61 528 45 26
vowel.ou 106 528 45 26
vowel.u 151 528 45 26
vowel.ua 16 554 45 26
vowel.un 61 554 45 26
vowel.uo 106 554 45 26
)";

// `print layout` at 1280 x 1024 with 6 columns: the counters and the start hint
// grow with the height.
const char* const TABLE_1280_1024_6 = R"(leftcolumn 0 0 302 1024
icon.preferences 13 13 15 15
icon.reset 29 13 15 15
time.fastdown 70 107 26 25
time.down 97 107 24 25
time.up 183 107 23 25
time.fastup 207 107 25 25
time.value 131 110 40 18
items.fastdown 70 219 26 25
items.down 97 219 24 25
items.up 183 219 23 25
items.fastup 207 219 25 25
items.value 131 222 40 18
syllables.down 103 331 18 25
syllables.up 183 331 23 25
syllables.value 131 334 40 18
time.fastdown.look 69 107 25 25
time.down.look 95 107 25 25
time.up.look 181 107 25 25
time.fastup.look 206 107 25 25
items.fastdown.look 69 219 25 25
items.down.look 95 219 25 25
items.up.look 181 219 25 25
items.fastup.look 206 219 25 25
syllables.down.look 95 331 25 25
syllables.up.look 181 331 25 25
export 77 427 146 31
grid 16 530 270 260
toggle.complexr 0 791 151 27
toggle.complexl 152 791 150 27
toggle.doubled 0 818 151 26
toggle.inverted 151 818 151 26
toggle.complexr.look 44 791 86 24
toggle.complexl.look 175 791 86 24
toggle.doubled.look 44 816 86 24
toggle.inverted.look 175 816 86 24
button.mode 0 916 151 22
button.source 151 916 151 22
list.name 16 963 270 20
modepanel 59 621 147 296
mode.1 59 621 147 26
mode.2 59 651 147 26
mode.3 59 681 147 26
mode.4 59 711 147 26
mode.5 59 741 147 26
mode.6 59 771 147 26
mode.7 59 801 147 26
mode.0 59 831 147 26
show.score 59 861 147 32
show.chrono 59 893 147 24
sourcepanel 103 677 147 259
source.logatomes 103 747 147 26
source.words 103 777 147 26
source.random 103 807 147 26
source.load 103 837 147 26
source.edit 103 867 147 26
source.create 103 897 147 22
right 303 0 977 1024
start.hint 302 928 978 45
board 333 369 917 191
pause 752 590 78 29
replay 753 590 76 29
replay.look 752 585 78 34
pause.sign 731 642 120 30
previous 712 590 38 29
next 832 590 40 29
previous.look 711 589 40 27
next.look 832 589 40 27
knob 1081 573 101 25
font.button 900 579 44 41
font.hover 888 559 131 84
font.panel 900 579 138 142
font.smaller 906 592 61 29
font.larger 970 592 68 29
case.upper 916 625 105 27
case.aswritten 916 655 105 27
case.lower 916 685 105 27
counters 1109 0 171 200
counter.item 1130 60 120 39
counter.score 1139 152 111 36
record.message 302 883 978 26
learner.plate 310 994 240 24
learner.progress 554 994 24 24
source.review 103 687 147 26
source.errors 103 717 147 26
strip.look 332 368 918 196
projection 916 724 105 27
aids.panel 500 721 412 100
spacing.normal 650 727 72 26
spacing.large 726 727 66 26
spacing.extralarge 796 727 108 26
colours.off 650 758 72 26
colours.on 726 758 66 26
face.andika 650 789 62 26
face.opendyslexic 716 789 106 26
face.liberation 826 789 78 26
item.frame 302 -48 978 1024
desk.look 434 844 224 120
typist.look 446 734 111 230
walker.desk 434 734 157 240
buttonrow.look 382 160 129 39
plate.look 690 568 201 66
floor.look 302 948 978 76
countersdecor.look 1160 860 116 150
cable.look 811 0 24 310
antenna.look 893 849 64 150
glass 360 396 862 136
errorcard.look 611 396 360 136
broom.path 151 784 1129 226
cloth.path 164 422 1116 166
counter.item.label 1135 12 111 39
counter.item.look 1118 52 144 52
counter.score.label 1142 106 96 36
counter.chrono.label 1127 111 126 33
counter.score.look 1118 144 144 52
title.look 601 452 380 119
homepicture.look 821 552 160 200
consonant.b 16 530 45 26
consonant.c 61 530 45 26
consonant.ç 106 530 45 26
consonant.ch 151 530 45 26
consonant.d 196 530 45 26
consonant.f 241 530 45 26
consonant.g 16 556 45 26
consonant.ge 61 556 45 26
consonant.gn 106 556 45 26
consonant.gu 151 556 45 26
consonant.h 196 556 45 26
consonant.ill 241 556 45 26
consonant.j 16 582 45 26
consonant.k 61 582 45 26
consonant.l 106 582 45 26
consonant.m 151 582 45 26
consonant.n 196 582 45 26
consonant.p 241 582 45 26
consonant.ph 16 608 45 26
consonant.qu 61 608 45 26
consonant.r 106 608 45 26
consonant.s 151 608 45 26
consonant.ss 196 608 45 26
consonant.t 241 608 45 26
consonant.v 16 634 45 26
consonant.w 61 634 45 26
consonant.x 106 634 45 26
consonant.y 151 634 45 26
consonant.z 196 634 45 26
vowel.a 241 634 45 26
vowel.ai 16 660 45 26
vowel.ain 61 660 45 26
vowel.an 106 660 45 26
vowel.au 151 660 45 26
vowel.e 196 660 45 26
vowel.é 241 660 45 26
vowel.ê 16 686 45 26
vowel.eau 61 686 45 26
vowel.ei 106 686 45 26
vowel.ein 151 686 45 26
vowel.en 196 686 45 26
vowel.eu 241 686 45 26
vowel.i 16 712 45 26
vowel.ia 61 712 45 26
vowel.ian 106 712 45 26
vowel.ien 151 712 45 26
vowel.in 196 712 45 26
vowel.io 241 712 45 26
vowel.ion 16 738 45 26
vowel.o 61 738 45 26
vowel.œu 106 738 45 26
vowel.oi 151 738 45 26
vowel.oin 196 738 45 26
vowel.on 241 738 45 26
vowel.ou 16 764 45 26
vowel.u 61 764 45 26
vowel.ua 106 764 45 26
vowel.un 151 764 45 26
vowel.uo 196 764 45 26
)";

}  // namespace

// Pins the full printout at the default size, the same 960 x 680 with 4 columns that a missing
// preferences file gives. Any change to a rectangle, a name or the order of the lines changes the
// string and fails here, so the table has to be reprinted with the layout. Each line is `name x y
// w h`, and the raw string ends with a newline after its last cell.
TEST(Layout, PinnedAt960x680With4Columns) {
  // The column width follows from the column count alone: 4 cells of 45 plus 16 on each side give
  // 180 + 32 = 212, the width on the `leftcolumn` line.
  useGeometry(960, 680, 4);
  // The rows of the option column follow from the height. Here `time`, `items` and `syllables` sit
  // at y 39, 83 and 127, which is 44 apart. At 1024 high they sit at 107, 219 and 331, which is
  // 112 apart.
  EXPECT_EQ(layoutPrintout(), TABLE_960_680_4);
}

// At 6 columns the grid is 6 x 45 = 270 wide and the column 270 + 32 = 302, so `right` starts at
// 303 with 1280 - 303 = 977 of width. The 59 cells fill ceil(59 / 6) = 10 rows of 26, a grid 260
// high. At 4 columns they need 15 rows, or 390.
TEST(Layout, PinnedAt1280x1024With6Columns) {
  // The first cell row starts at 530 instead of 190, and `consonant.g` wraps to the second row
  // because six cells now fit on the first. Each cell keeps its 45 x 26.
  useGeometry(1280, 1024, 6);
  EXPECT_EQ(layoutPrintout(), TABLE_1280_1024_6);
}

// A name's centre is its corner plus half of each side, with integer truncation. `time.up` 138 39
// 23 25 gives 138 + 11 = 149 and 39 + 12 = 51. `replay` 548 418 76 29 gives 548 + 38 = 586 and 418
// + 14 = 432.
TEST(Layout, ANameGivesTheCentreOfItsRectangle) {
  useGeometry(960, 680, 4);
  struct Case {
    const char* name;
    int x, y;
  };
  // The cases take names from the option column, the grid (one of them accented), a panel that
  // opens over the column and the right area, all read against the 960 x 680 table. For example
  // `vowel.é` 151 398 45 26 gives 151 + 22 = 173 and 398 + 13 = 411.
  const Case cases[] = {
      {"time.up", 149, 51}, {"consonant.b", 38, 203}, {"vowel.é", 173, 411},
      {"replay", 586, 432}, {"mode.0", 110, 566},     {"font.larger", 799, 434},
  };
  for (const Case& c : cases) {
    // Starting both outputs at -1 means a call that reports success but never writes them still
    // fails the two value checks.
    int x = -1, y = -1;
    // The name goes into every failure message so that a failing case can be told apart inside the
    // loop.
    EXPECT_TRUE(areaCentre(c.name, x, y)) << c.name;
    EXPECT_EQ(x, c.x) << c.name;
    EXPECT_EQ(y, c.y) << c.name;
  }
  int x = 0, y = 0;
  // A name absent from the table reports false. The outputs are not checked afterwards, so this
  // test fixes nothing about what they hold on failure.
  EXPECT_FALSE(areaCentre("nowhere", x, y));
  // Only whole names match: `time` begins `time.up`, `time.value` and the other time names, yet it
  // finds nothing.
  EXPECT_FALSE(areaCentre("time", x, y));
}

// Each named control answers a click at its centre, as the scripts use it.
TEST_F(FrameTest, AClickAtANamedCentreReachesItsControl) {
  // ASSERT_TRUE inside the lambda returns from the lambda only. A name that is not found therefore
  // skips its click, but the test goes on, and the later checks then fail on their own.
  auto clickNamed = [](const char* name) {
    int x = 0, y = 0;
    ASSERT_TRUE(areaCentre(name, x, y)) << name;
    clickPass(x, y);
  };
  // All the clicks run in order on one fixture, so each expectation sees the state the earlier
  // clicks left. One click on `items.up` is expected to give an item count of 21.
  clickNamed("items.up");
  EXPECT_EQ(settings.itemCount, 21);
  // Index 3 is the fourth consonant, matching the grid's order b, c, ç, ch in the printout.
  clickNamed("consonant.ch");
  EXPECT_EQ(settings.pseudoWords.selection.consonantSelected[3], 1);
  clickNamed("toggle.inverted");
  EXPECT_TRUE(settings.pseudoWords.shape.invertedSyllables);
  // The panel must be opened here for the next click to work. The centre of `mode.5` is (110,
  // 476), from 37 + 73 and 463 + 13, and that point also lies inside the `vowel.in` cell at 106
  // 476 45 26.
  clickNamed("button.mode");
  EXPECT_EQ(panels.modePanelOpen, 1);
  // Choosing a mode is expected both to set it and to close the panel, which the two checks after
  // it cover.
  clickNamed("mode.5");
  EXPECT_EQ(settings.displayMode, 5);
  EXPECT_EQ(panels.modePanelOpen, 0);
  // `source.logatomes` centres at (36 + 73, 469 + 13) = (109, 482), inside the grid as well. It is
  // reached through the source panel that this click opens.
  clickNamed("button.source");
  EXPECT_EQ(panels.sourcePanelOpen, 1);
  clickNamed("source.logatomes");
  // After this one click on `source.logatomes`, the item source is expected to read SOURCE_NONE.
  EXPECT_EQ(settings.itemSource, SOURCE_NONE);
}
