// The table of named rectangles at the two common full-screen sizes, in the
// normal view (the start-up rules for that size) and in the projection view
// (no options column; only the right area has places).
#include <string>

#include "frame/layout.h"
#include "frame/screenmode.h"
#include "framefixture.h"

namespace {

// `print layout` at 1920 x 1080 with 4 columns.
const char* const TABLE_1920_1080 = R"(leftcolumn 0 0 212 1080
icon.preferences 13 13 15 15
icon.reset 29 13 15 15
time.fastdown 25 97 26 25
time.down 52 97 24 25
time.up 138 97 23 25
time.fastup 162 97 25 25
time.value 86 100 40 18
items.fastdown 25 199 26 25
items.down 52 199 24 25
items.up 138 199 23 25
items.fastup 162 199 25 25
items.value 86 202 40 18
syllables.down 58 301 18 25
syllables.up 138 301 23 25
syllables.value 86 304 40 18
time.fastdown.look 24 97 25 25
time.down.look 50 97 25 25
time.up.look 136 97 25 25
time.fastup.look 161 97 25 25
items.fastdown.look 24 199 25 25
items.down.look 50 199 25 25
items.up.look 136 199 25 25
items.fastup.look 161 199 25 25
syllables.down.look 50 301 25 25
syllables.up.look 136 301 25 25
export 32 387 146 31
grid 16 480 180 390
toggle.complexr 0 871 106 27
toggle.complexl 107 871 105 27
toggle.doubled 0 898 106 26
toggle.inverted 106 898 106 26
toggle.complexr.look 22 871 86 24
toggle.complexl.look 108 871 86 24
toggle.doubled.look 22 896 86 24
toggle.inverted.look 108 896 86 24
button.mode 0 986 106 22
button.source 106 986 106 22
list.name 16 1026 180 20
modepanel 37 691 147 296
mode.1 37 691 147 26
mode.2 37 721 147 26
mode.3 37 751 147 26
mode.4 37 781 147 26
mode.5 37 811 147 26
mode.6 37 841 147 26
mode.7 37 871 147 26
mode.0 37 901 147 26
show.score 37 931 147 32
show.chrono 37 963 147 24
sourcepanel 36 747 147 259
source.logatomes 36 817 147 26
source.words 36 847 147 26
source.random 36 877 147 26
source.load 36 907 147 26
source.edit 36 937 147 26
source.create 36 967 147 22
right 213 0 1707 1080
start.hint 212 979 1708 47
board 243 397 1647 191
pause 1027 618 78 29
replay 1028 618 76 29
replay.look 1027 613 78 34
pause.sign 1006 670 120 30
previous 987 618 38 29
next 1107 618 40 29
previous.look 986 617 40 27
next.look 1107 617 40 27
knob 1721 601 101 25
font.button 1175 607 44 41
font.hover 1163 587 131 84
font.panel 1175 607 138 142
font.smaller 1181 620 61 29
font.larger 1245 620 68 29
case.upper 1191 653 105 27
case.aswritten 1191 683 105 27
case.lower 1191 713 105 27
counters 1739 0 181 211
counter.item 1762 63 127 41
counter.score 1771 160 117 38
record.message 212 931 1708 26
learner.plate 220 1050 240 24
learner.progress 464 1050 24 24
source.review 36 757 147 26
source.errors 36 787 147 26
strip.look 242 396 1648 196
projection 1191 752 105 27
aids.panel 775 749 412 100
spacing.normal 925 755 72 26
spacing.large 1001 755 66 26
spacing.extralarge 1071 755 108 26
colours.off 925 786 72 26
colours.on 1001 786 66 26
face.andika 925 817 62 26
face.opendyslexic 991 817 106 26
face.liberation 1101 817 78 26
item.frame 212 -48 1708 1080
desk.look 527 900 224 120
typist.look 539 790 111 230
walker.desk 527 790 157 240
buttonrow.look 292 174 129 39
plate.look 965 596 201 66
floor.look 212 1004 1708 76
countersdecor.look 1800 916 116 150
cable.look 1086 0 24 310
antenna.look 1168 905 64 150
glass 270 424 1592 136
errorcard.look 886 424 360 136
broom.path 106 840 1814 226
cloth.path 74 450 1846 166
counter.item.label 1766 12 117 41
counter.item.look 1749 55 152 55
counter.score.label 1774 112 101 38
counter.chrono.label 1759 117 133 34
counter.score.look 1749 152 152 55
title.look 876 480 380 119
homepicture.look 1096 580 160 200
consonant.b 16 480 45 26
consonant.c 61 480 45 26
consonant.ç 106 480 45 26
consonant.ch 151 480 45 26
consonant.d 16 506 45 26
consonant.f 61 506 45 26
consonant.g 106 506 45 26
consonant.ge 151 506 45 26
consonant.gn 16 532 45 26
consonant.gu 61 532 45 26
consonant.h 106 532 45 26
consonant.ill 151 532 45 26
consonant.j 16 558 45 26
consonant.k 61 558 45 26
consonant.l 106 558 45 26
consonant.m 151 558 45 26
consonant.n 16 584 45 26
consonant.p 61 584 45 26
consonant.ph 106 584 45 26
consonant.qu 151 584 45 26
consonant.r 16 610 45 26
consonant.s 61 610 45 26
consonant.ss 106 610 45 26
consonant.t 151 610 45 26
consonant.v 16 636 45 26
consonant.w 61 636 45 26
consonant.x 106 636 45 26
consonant.y 151 636 45 26
consonant.z 16 662 45 26
vowel.a 61 662 45 26
vowel.ai 106 662 45 26
vowel.ain 151 662 45 26
vowel.an 16 688 45 26
vowel.au 61 688 45 26
vowel.e 106 688 45 26
vowel.é 151 688 45 26
vowel.ê 16 714 45 26
vowel.eau 61 714 45 26
vowel.ei 106 714 45 26
vowel.ein 151 714 45 26
vowel.en 16 740 45 26
vowel.eu 61 740 45 26
vowel.i 106 740 45 26
vowel.ia 151 740 45 26
vowel.ian 16 766 45 26
vowel.ien 61 766 45 26
vowel.in 106 766 45 26
vowel.io 151 766 45 26
vowel.ion 16 792 45 26
vowel.o 61 792 45 26
vowel.œu 106 792 45 26
vowel.oi 151 792 45 26
vowel.oin 16 818 45 26
vowel.on 61 818 45 26
vowel.ou 106 818 45 26
vowel.u 151 818 45 26
vowel.ua 16 844 45 26
vowel.un 61 844 45 26
vowel.uo 106 844 45 26
)";

// The right area and the hidden column at 1920 x 1080 in the projection view.
const char* const PROJECTION_1920_1080 = R"(leftcolumn 0 0 0 1080
right 1 0 1919 1080
start.hint 0 979 1920 47
board 31 313 1859 303
pause 921 663 78 29
replay 922 663 76 29
replay.look 921 655 78 34
pause.sign 900 746 120 30
previous 881 663 38 29
next 1001 663 40 29
previous.look 880 662 40 27
next.look 1001 662 40 27
knob 1721 636 101 25
font.button 1069 645 44 41
font.hover 1057 625 131 84
font.panel 1069 645 138 142
font.smaller 1075 658 61 29
font.larger 1139 658 68 29
case.upper 1085 691 105 27
case.aswritten 1085 721 105 27
case.lower 1085 751 105 27
counters 1508 0 412 44
counter.item 1523 6 174 34
counter.score 1714 6 190 34
record.message 0 931 1920 26
learner.plate 8 1050 240 24
learner.progress 252 1050 24 24
source.review 0 0 0 0
source.errors 0 0 0 0
strip.look 30 312 1860 311
projection 1085 790 105 27
aids.panel 669 787 412 100
spacing.normal 819 793 72 26
spacing.large 895 793 66 26
spacing.extralarge 965 793 108 26
colours.off 819 824 72 26
colours.on 895 824 66 26
face.andika 819 855 62 26
face.opendyslexic 885 855 106 26
face.liberation 995 855 78 26
item.frame 0 -76 1920 1080
desk.look 368 900 224 120
typist.look 380 790 111 230
walker.desk 368 790 157 240
buttonrow.look 80 174 129 39
plate.look 859 628 201 66
floor.look 0 1004 1920 76
countersdecor.look 1800 916 116 150
cable.look 980 0 24 310
antenna.look 1062 905 64 150
glass 58 356 1804 215
errorcard.look 780 356 360 136
broom.path 0 840 1920 226
cloth.path -138 450 2058 166
counter.item.label 0 0 0 0
counter.item.look 0 0 0 0
counter.score.label 0 0 0 0
counter.chrono.label 0 0 0 0
counter.score.look 0 0 0 0
title.look 770 480 380 119
homepicture.look 990 580 160 200
)";

// `print layout` at 1366 x 768 with 4 columns.
const char* const TABLE_1366_768 = R"(leftcolumn 0 0 212 768
icon.preferences 13 13 15 15
icon.reset 29 13 15 15
time.fastdown 25 52 26 25
time.down 52 52 24 25
time.up 138 52 23 25
time.fastup 162 52 25 25
time.value 86 55 40 18
items.fastdown 25 109 26 25
items.down 52 109 24 25
items.up 138 109 23 25
items.fastup 162 109 25 25
items.value 86 112 40 18
syllables.down 58 166 18 25
syllables.up 138 166 23 25
syllables.value 86 169 40 18
time.fastdown.look 24 52 25 25
time.down.look 50 52 25 25
time.up.look 136 52 25 25
time.fastup.look 161 52 25 25
items.fastdown.look 24 109 25 25
items.down.look 50 109 25 25
items.up.look 136 109 25 25
items.fastup.look 161 109 25 25
syllables.down.look 50 166 25 25
syllables.up.look 136 166 25 25
export 32 207 146 31
grid 16 255 180 390
toggle.complexr 0 646 106 27
toggle.complexl 107 646 105 27
toggle.doubled 0 673 106 26
toggle.inverted 106 673 106 26
toggle.complexr.look 22 646 86 24
toggle.complexl.look 108 646 86 24
toggle.doubled.look 22 671 86 24
toggle.inverted.look 108 671 86 24
button.mode 0 716 106 22
button.source 106 716 106 22
list.name 16 738 180 20
modepanel 37 421 147 296
mode.1 37 421 147 26
mode.2 37 451 147 26
mode.3 37 481 147 26
mode.4 37 511 147 26
mode.5 37 541 147 26
mode.6 37 571 147 26
mode.7 37 601 147 26
mode.0 37 631 147 26
show.score 37 661 147 32
show.chrono 37 693 147 24
sourcepanel 36 477 147 259
source.logatomes 36 547 147 26
source.words 36 577 147 26
source.random 36 607 147 26
source.load 36 637 147 26
source.edit 36 667 147 26
source.create 36 697 147 22
right 213 0 1153 768
start.hint 212 696 1154 33
board 243 241 1093 191
pause 750 462 78 29
replay 751 462 76 29
replay.look 750 457 78 34
pause.sign 729 514 120 30
previous 710 462 38 29
next 830 462 40 29
previous.look 709 461 40 27
next.look 830 461 40 27
knob 1167 445 101 25
font.button 898 451 44 41
font.hover 886 431 131 84
font.panel 898 451 138 142
font.smaller 904 464 61 29
font.larger 968 464 68 29
case.upper 914 497 105 27
case.aswritten 914 527 105 27
case.lower 914 557 105 27
counters 1238 0 128 150
counter.item 1254 45 90 29
counter.score 1260 114 83 27
record.message 212 662 1154 26
learner.plate 220 738 240 24
learner.progress 464 738 24 24
source.review 36 487 147 26
source.errors 36 517 147 26
strip.look 242 240 1094 196
projection 914 596 105 27
aids.panel 498 593 412 100
spacing.normal 648 599 72 26
spacing.large 724 599 66 26
spacing.extralarge 794 599 108 26
colours.off 648 630 72 26
colours.on 724 630 66 26
face.andika 648 661 62 26
face.opendyslexic 714 661 106 26
face.liberation 824 661 78 26
item.frame 212 -48 1154 768
desk.look 388 588 224 120
typist.look 400 478 111 230
walker.desk 388 478 157 240
buttonrow.look 292 96 129 39
plate.look 688 440 201 66
floor.look 212 692 1154 76
countersdecor.look 1246 604 116 150
cable.look 809 0 24 310
antenna.look 891 593 64 150
glass 270 268 1038 136
errorcard.look 609 268 360 136
broom.path 106 528 1260 226
cloth.path 74 294 1292 166
counter.item.label 1257 9 83 29
counter.item.look 1245 39 108 39
counter.score.label 1263 80 72 27
counter.chrono.label 1251 83 94 24
counter.score.look 1245 108 108 39
title.look 599 324 380 119
homepicture.look 819 424 160 200
consonant.b 16 255 45 26
consonant.c 61 255 45 26
consonant.ç 106 255 45 26
consonant.ch 151 255 45 26
consonant.d 16 281 45 26
consonant.f 61 281 45 26
consonant.g 106 281 45 26
consonant.ge 151 281 45 26
consonant.gn 16 307 45 26
consonant.gu 61 307 45 26
consonant.h 106 307 45 26
consonant.ill 151 307 45 26
consonant.j 16 333 45 26
consonant.k 61 333 45 26
consonant.l 106 333 45 26
consonant.m 151 333 45 26
consonant.n 16 359 45 26
consonant.p 61 359 45 26
consonant.ph 106 359 45 26
consonant.qu 151 359 45 26
consonant.r 16 385 45 26
consonant.s 61 385 45 26
consonant.ss 106 385 45 26
consonant.t 151 385 45 26
consonant.v 16 411 45 26
consonant.w 61 411 45 26
consonant.x 106 411 45 26
consonant.y 151 411 45 26
consonant.z 16 437 45 26
vowel.a 61 437 45 26
vowel.ai 106 437 45 26
vowel.ain 151 437 45 26
vowel.an 16 463 45 26
vowel.au 61 463 45 26
vowel.e 106 463 45 26
vowel.é 151 463 45 26
vowel.ê 16 489 45 26
vowel.eau 61 489 45 26
vowel.ei 106 489 45 26
vowel.ein 151 489 45 26
vowel.en 16 515 45 26
vowel.eu 61 515 45 26
vowel.i 106 515 45 26
vowel.ia 151 515 45 26
vowel.ian 16 541 45 26
vowel.ien 61 541 45 26
vowel.in 106 541 45 26
vowel.io 151 541 45 26
vowel.ion 16 567 45 26
vowel.o 61 567 45 26
vowel.œu 106 567 45 26
vowel.oi 151 567 45 26
vowel.oin 16 593 45 26
vowel.on 61 593 45 26
vowel.ou 106 593 45 26
vowel.u 151 593 45 26
vowel.ua 16 619 45 26
vowel.un 61 619 45 26
vowel.uo 106 619 45 26
)";

// The right area and the hidden column at 1366 x 768 in the projection view.
const char* const PROJECTION_1366_768 = R"(leftcolumn 0 0 0 768
right 1 0 1365 768
start.hint 0 696 1366 33
board 31 223 1305 215
pause 644 472 78 29
replay 645 472 76 29
replay.look 644 466 78 34
pause.sign 623 530 120 30
previous 604 472 38 29
next 724 472 40 29
previous.look 603 470 40 27
next.look 724 470 40 27
knob 1167 452 101 25
font.button 792 459 44 41
font.hover 780 439 131 84
font.panel 792 459 138 142
font.smaller 798 472 61 29
font.larger 862 472 68 29
case.upper 808 505 105 27
case.aswritten 808 535 105 27
case.lower 808 565 105 27
counters 1073 0 293 31
counter.item 1084 4 124 24
counter.score 1220 4 135 24
record.message 0 662 1366 26
learner.plate 8 738 240 24
learner.progress 252 738 24 24
source.review 0 0 0 0
source.errors 0 0 0 0
strip.look 30 222 1306 221
projection 808 604 105 27
aids.panel 392 601 412 100
spacing.normal 542 607 72 26
spacing.large 618 607 66 26
spacing.extralarge 688 607 108 26
colours.off 542 638 72 26
colours.on 618 638 66 26
face.andika 542 669 62 26
face.opendyslexic 608 669 106 26
face.liberation 718 669 78 26
item.frame 0 -54 1366 768
desk.look 229 588 224 120
typist.look 241 478 111 230
walker.desk 229 478 157 240
buttonrow.look 80 96 129 39
plate.look 582 447 201 66
floor.look 0 692 1366 76
countersdecor.look 1246 604 116 150
cable.look 703 0 24 310
antenna.look 785 593 64 150
glass 58 254 1250 153
errorcard.look 503 254 360 136
broom.path 0 528 1366 226
cloth.path -138 294 1504 166
counter.item.label 0 0 0 0
counter.item.look 0 0 0 0
counter.score.label 0 0 0 0
counter.chrono.label 0 0 0 0
counter.score.look 0 0 0 0
title.look 493 324 380 119
homepicture.look 713 424 160 200
)";


// The lines from `right` up to the grid cells, after the options column's line.
std::string rightAreaLines(const std::string& table) {
  // The leading newline and the trailing space make each search match a whole name at the start of
  // a line.
  size_t right = table.find("\nright "), cells = table.find("\nconsonant.b ");
  // The result is the first line with its newline, then everything from `right` up to and
  // including the newline before `consonant.b`. This drops the option rows, the panels and the 59
  // grid cells. The zeroed lines printed after `right`, such as `source.review` in the projection
  // view, stay in the comparison.
  return table.substr(0, table.find('\n') + 1) + table.substr(right + 1, cells - right);
}

// Fixture for tests that change the global screen mode and geometry, state that outlives a single
// test.
class ScreenLayout : public ::testing::Test {
 protected:
  // Restores the normal view at 960 x 680 with 4 columns, the state that the other tests run with.
  // The flag is cleared before useGeometry so that the restored layout is derived for the normal
  // view.
  void TearDown() override {
    screenMode.projection = false;
    useGeometry(960, 680, 4);
  }
};

}  // namespace

// At both sizes the column keeps its 212 width, since that follows from the 4 columns alone. The
// extra height spreads the option rows instead: the time row sits at 97 and 52, against 39 at 680.
// The right area takes the rest of the width, for example 1920 - 213 = 1707.
TEST_F(ScreenLayout, PinnedAtTheCommonFullScreenSizes) {
  useGeometry(1920, 1080, 4);
  EXPECT_EQ(layoutPrintout(), TABLE_1920_1080);
  // Both sizes run in one test, so the second call has to replace all of the first one's geometry.
  // Any field left over from 1920 x 1080 shows up as a mismatch against the 1366 x 768 table.
  useGeometry(1366, 768, 4);
  EXPECT_EQ(layoutPrintout(), TABLE_1366_768);
}

TEST_F(ScreenLayout, PinnedInTheProjectionView) {
  // The rectangles compared below come from the useGeometry call, so the flag has to be set before
  // it.
  screenMode.projection = true;
  useGeometry(1920, 1080, 4);
  // With the column hidden its width is 0, so `right` starts at 0 + 1 = 1 and is 1920 - 1 = 1919
  // wide. The start hint spans the whole 1920. The counters become a 44-high strip with
  // `counter.item` and `counter.score` side by side.
  EXPECT_EQ(rightAreaLines(layoutPrintout()), PROJECTION_1920_1080);
  useGeometry(1366, 768, 4);
  // At 1366 the same rules give `right` 1 0 1365 768 and a counter strip only 31 high. The counter
  // labels and looks print as 0 0 0 0 at both sizes.
  EXPECT_EQ(rightAreaLines(layoutPrintout()), PROJECTION_1366_768);
}

// Nothing of the hidden column answers a click, and no cell keeps a place.
TEST_F(ScreenLayout, TheHiddenColumnHasNoPlaceLeft) {
  screenMode.projection = true;
  useGeometry(1366, 768, 4);
  // The loop takes the areas numbered below AREA_RIGHT as the column's own. It tests the product w
  // * h because `leftcolumn` keeps its full height and only its width drops to 0.
  for (int a = 0; a < AREA_RIGHT; a++) EXPECT_EQ(area(Area(a)).w * area(Area(a)).h, 0) << areaName(Area(a));
  // The cells are checked on width alone. In the projection printout's cell lines that width is
  // the value that must be 0.
  for (int k = 0; k < GRID_CELL_COUNT; k++) EXPECT_EQ(gridCell(k).w, 0) << gridCellName(k);
  int x = 0, y = 0;
  // Board 31 223 1305 215 has its centre at x = 31 + 1305 / 2 = 31 + 652 = 683, which is half of
  // 1366.
  ASSERT_TRUE(areaCentre("board", x, y));
  EXPECT_EQ(x, 683);  // the board is centred on the whole width
}

// The board pictures are those of the height nearest the window's.
TEST(PictureSets, TheNearestHeightIsUsed) {
  // Each pair is a window height and the picture-set height expected for it. 724 is 44 from both
  // 680 and 768 and gets 680, so a tie goes to the lower height. 725 already gets 768. The heights
  // past the ends, 520 and 1440, take the nearest end.
  const int cases[][2] = {{520, 680}, {700, 680}, {724, 680}, {725, 768}, {768, 768}, {1024, 1080}, {1050, 1080}, {1440, 1200}};
  // The window height goes into the failure message so that a failing pair can be identified
  // inside the loop.
  for (const auto& c : cases) EXPECT_EQ(pictureSetHeight(c[0]), c[1]) << c[0];
}
