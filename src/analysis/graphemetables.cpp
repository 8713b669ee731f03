// The grid's graphemes.
#include "analysis/graphemetables.h"

const Text consonantLabels[29] = {U"b", U"c", U"ç", U"ch", U"d", U"f", U"g", U"ge", U"gn", U"gu",
                                  U"h", U"ill", U"j", U"k", U"l", U"m", U"n", U"p", U"ph", U"qu",
                                  U"r", U"s", U"ss", U"t", U"v", U"w", U"x", U"y", U"z"};
const Text vowelLabels[30] = {U"a", U"ai", U"ain", U"an", U"au", U"e", U"é", U"ê", U"eau", U"ei",
                              U"ein", U"en", U"eu", U"i", U"ia", U"ian", U"ien", U"in", U"io", U"ion",
                              U"o", U"œu", U"oi", U"oin", U"on", U"ou", U"u", U"ua", U"un", U"uo"};
int consonantSelected[29];
int vowelSelected[30];
