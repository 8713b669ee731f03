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
// A date under the charts' x axis: centred at x, of the point it stands for.
struct DateLabel {
  int point = 0;          // index in the points
  double x = 0, width = 0;
  std::string text;       // "13 déc."
  std::string year;       // "2026" under the first label and under a change of year, else empty
};
// The date labels that fit between left and right without touching each other.
std::vector<DateLabel> placeDateLabels(cairo_t* cr, double left, double right, const std::vector<SeriesPoint>& points);
// "13 déc." from "2026-12-13T14:05:09".
std::string frenchShortDate(const std::string& isoTime);
