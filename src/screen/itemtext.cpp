// The item as the reading aids draw it: spaced letters and words, coloured syllables.
#include "screen/itemtext.h"

#include <algorithm>

#include "analysis/graphemes.h"
#include "analysis/syllables.h"
#include "exercise/series_state.h"
#include "frame/aids.h"
#include "platform/platform.h"
#include "screen/itemfont.h"
#include "screen/palette.h"

namespace {

// Where each character starts in a spaced text, for the last few texts drawn: a
// frame draws the same item as ghost and piece, and the next frame draws it again.
struct SpacedLayout {
  FontHandle font = 0;
  int extra = -1;     // the added letter spacing it was laid out with (px)
  Text text;
  std::vector<int> x;  // x[i]: the start of character i
};
constexpr int LAYOUTS_KEPT = 4;
SpacedLayout layouts[LAYOUTS_KEPT];
int nextLayout = 0;

// The added letter spacing in the current item font: 0.1 em a step, an em being
// the font's size in pixels.
int letterExtra() { return (currentItemPoints * aids.letterSpacing + 5) / 10; }

bool isSpace(char32_t c) { return c == U' '; }

const SpacedLayout& layoutOf(const Text& shown) {
  FontHandle font = currentFont();
  int extra = letterExtra();
  for (const SpacedLayout& l : layouts)
    if (l.font == font && l.extra == extra && l.text == shown) return l;
  SpacedLayout& l = layouts[nextLayout];
  nextLayout = (nextLayout + 1) % LAYOUTS_KEPT;
  l.font = font;
  l.extra = extra;
  l.text = shown;
  l.x.assign(shown.size(), 0);
  // Each start is the width of what comes before it, so kerning stays as the font has it.
  int added = 0;
  for (size_t i = 1; i < shown.size(); i++) {
    added += spacingAfter(shown, i - 1);
    l.x[i] = textWidth(shown.substr(0, i)) + added;
  }
  return l;
}

}  // namespace

const SyllableShades& syllableShades(const Text& item) {
  static Text lastItem;
  static SyllableShades shades;
  static bool any = false;
  if (any && item == lastItem) return shades;
  shades.assign(item.size(), 0);
  size_t at = 0;
  unsigned char shade = 0;
  for (const Text& syllable : cutSyllables(item)) {
    for (size_t k = 0; k < syllable.size() && at < shades.size(); k++) shades[at++] = shade;
    shade = !syllable.empty() && isSpace(syllable.back()) ? 0 : 1 - shade;
  }
  lastItem = item;
  any = true;
  return shades;
}

int spacingAfter(const Text& shown, size_t i) {
  int extra = letterExtra();
  if (extra == 0 || i + 1 >= shown.size()) return 0;
  if (isSpace(shown[i])) return 3 * extra;  // the space between words grows three times as much
  return isSpace(shown[i + 1]) ? 0 : extra;
}

int itemTextWidth(const Text& shown) {
  int width = textWidth(shown);
  if (letterExtra() == 0) return width;
  for (size_t i = 0; i + 1 < shown.size(); i++) width += spacingAfter(shown, i);
  return width;
}

int itemCharX(const Text& shown, size_t i) {
  if (i == 0) return 0;
  if (letterExtra() == 0) return textWidth(shown.substr(0, i));
  return i < shown.size() ? layoutOf(shown).x[i] : itemTextWidth(shown);
}

// Draws the span, or with `draw` false only renders what drawing it will copy.
static void itemSpan(const Text& shown, const SyllableShades& shades, size_t from, size_t to, int x, int y,
                     bool draw) {
  to = std::min(to, shown.size());
  if (from >= to) return;
  bool coloured = aids.syllableColours;
  bool spaced = letterExtra() > 0;
  auto shadeAt = [&](size_t i) { return i < shades.size() ? shades[i] : 0; };
  // One draw a run of one colour (the whole span without colours).
  for (size_t start = from; start < to;) {
    size_t end = start + 1;
    while (end < to && (!coloured || shadeAt(end) == shadeAt(start))) end++;
    if (coloured && draw) setColor(shadeAt(start) ? SYLLABLE_SECOND : SYLLABLE_FIRST);
    int left = itemCharX(shown, start);
    Text run = shown.substr(start, end - start);
    if (spaced) {
      std::vector<int> starts;
      for (size_t i = start; i < end; i++) starts.push_back(itemCharX(shown, i) - left);
      if (draw) drawSpacedText(run, starts, x + left, y);
      else prepareSpacedText(run, starts);
    } else if (draw) {
      drawText(run, x + left, y);
    } else {
      prepareText(run);
    }
    start = end;
  }
  if (coloured && draw) setColor(PICTURE_TINT);
}

void drawItemSpan(const Text& shown, const SyllableShades& shades, size_t from, size_t to, int x, int y) {
  itemSpan(shown, shades, from, to, x, y, true);
}

void prepareItemSpan(const Text& shown, const SyllableShades& shades, size_t from, size_t to) {
  itemSpan(shown, shades, from, to, 0, 0, false);
}

void drawShownItem(int x, int y) {
  static const SyllableShades none;
  Text shown = textInCase(onScreen.currentItemText);
  drawItemSpan(shown, aids.syllableColours ? syllableShades(onScreen.currentItemText) : none, 0, shown.size(), x, y);
}

void prepareShownItem() {
  static const SyllableShades none;
  Text shown = textInCase(onScreen.currentItemText);
  prepareItemSpan(shown, aids.syllableColours ? syllableShades(onScreen.currentItemText) : none, 0, shown.size());
}
