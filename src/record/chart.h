// A learner's charts drawn with cairo: for the progress window, for PNG or SVG files, and for the bilan.
#pragma once
#include <cairo.h>

#include <string>
#include <vector>

#include "record/record.h"

// Draws, in a width × height area of `cr`: the title, a legend of the modes
// shown, and three charts over the series' real dates, one line per display
// mode in its colour: (a) the median reading time per item, (b) the share read
// correctly, (c) words correctly read per minute (MCLM) for word lists and
// sentences, with the learner's reference bands, and items correctly read per
// minute for pseudo-words (dashed). A "défilé de mots" series is in (b) only:
// its time is the exposure. Series of one day stand side by side at that day.
void drawLearnerCharts(cairo_t* cr, int width, int height, const std::vector<SeriesPoint>& points,
                       const std::string& title, const std::vector<ReferenceBand>& bands = {});
// Writes the charts to a .png or .svg file (by its extension), 0600; false on error.
bool writeLearnerChart(const std::vector<SeriesPoint>& points, const std::string& title, const std::string& path,
                       int width = 960, int height = 680, const std::vector<ReferenceBand>& bands = {});
// The title that states what the charts show: "Suivi de lecture : Léa — tous
// les modes, toutes les sources, toute la période" (the source line of the
// school-wide view goes after it when given).
std::string chartTitleOf(const std::string& learnerName, const SeriesFilter& filter, const std::string& origin = "");

// Where each point stands along x between left and right: by its day on a
// scale of real dates, the series of one day side by side around it.
std::vector<double> pointPositions(double left, double right, const std::vector<SeriesPoint>& points);
// A date under the charts' x axis: centred at x, of the point it stands for.
struct DateLabel {
  int point = 0;          // index in the points: the first series of its day
  double x = 0, width = 0;
  std::string text;       // "13 déc."
  std::string year;       // "2026" under the first label and under a change of year, else empty
};
// The date labels that fit between left and right without touching each other.
std::vector<DateLabel> placeDateLabels(cairo_t* cr, double left, double right, const std::vector<SeriesPoint>& points);
// "13 déc." from "2026-12-13T14:05:09".
std::string frenchShortDate(const std::string& isoTime);
// "13 décembre 2026", "1er mars 2027" from "2026-12-13…" or "2026-12-13".
std::string frenchLongDate(const std::string& isoTime);
// A number with a decimal comma: frenchNumber(12.345, 1) is "12,3".
std::string frenchNumber(double value, int decimals);

// cairo's stream writer into an open FILE*, for the PNG, SVG and PDF files.
cairo_status_t cairoWriteToFile(void* file, const unsigned char* data, unsigned int length);

// A mode's colour on the charts, its legend and the bilan's table.
struct ModeColour {
  double r, g, b;
};
ModeColour modeColour(int mode);
