// Storage of the series state.
#include "exercise/series_state.h"

SeriesRun series;
ItemOnScreen onScreen;
SeriesLines seriesLines;
AnimationFigures animationFigures;
