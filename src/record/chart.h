// A learner's charts drawn with cairo: for the progress window and for PNG or SVG files.
#pragma once
#include <cairo.h>

#include <string>
#include <vector>

#include "record/record.h"

// Draws, in a width × height area of `cr`: the title, (a) the median reading
// time per item and the share read correctly, one point per series, over the
// series' dates, and (b) the items correctly read per minute.
void drawLearnerCharts(cairo_t* cr, int width, int height, const std::vector<SeriesPoint>& points,
                       const std::string& title);
// Writes the charts to a .png or .svg file (by its extension); false on error.
bool writeLearnerChart(const std::vector<SeriesPoint>& points, const std::string& title, const std::string& path,
                       int width = 960, int height = 680);
// "13 déc." from "2026-12-13T14:05:09".
std::string frenchShortDate(const std::string& isoTime);
