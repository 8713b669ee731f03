// A learner's charts drawn with cairo: for the progress window, for PNG or SVG files, and for the bilan.
#include "record/chart.h"

#include <cairo-svg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "modes/modes.h"
#include "record/privatefiles.h"

namespace {

// Named colours of the charts.
const ModeColour ink{0.15, 0.15, 0.2};
const ModeColour gridLine{0.86, 0.87, 0.9};
const ModeColour bandFill{0.85, 0.93, 0.85};
const ModeColour bandInk{0.25, 0.45, 0.25};
const ModeColour background{1, 1, 1};
// One per display mode, by its number: far apart on a white page and in grey print.
const ModeColour modeColours[displayModeCount] = {
    {0.55, 0.55, 0.55},  // défilé de mots: grey
    {0.16, 0.38, 0.72},  // lecture flash: blue
    {0.85, 0.45, 0.10},  // syllabe par syllabe: orange
    {0.18, 0.60, 0.30},  // graph. par graph.: green
    {0.75, 0.15, 0.20},  // lettre par lettre: red
    {0.50, 0.30, 0.70},  // progressif par syll.: purple
    {0.60, 0.45, 0.20},  // progressif graph.: brown
    {0.10, 0.60, 0.65},  // progressif lettres: teal
};

constexpr double fontSize = 13;
constexpr double titleSize = 17;
constexpr double margin = 16;
// Above the highest value, a share of the axis stays free.
constexpr double headroom = 1.1;
// The widest gap between two series of one day.
constexpr double sameDayGap = 8;

void use(cairo_t* cr, ModeColour c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

double textWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e.x_advance;
}

// Text with its left, centre or right edge at x (align 0, 0.5, 1) and its baseline at y.
void text(cairo_t* cr, const std::string& s, double x, double y, double align) {
  cairo_move_to(cr, x - textWidth(cr, s) * align, y);
  cairo_show_text(cr, s.c_str());
}

// Text turned a quarter left, centred on (x, y): the title of a vertical axis.
void verticalText(cairo_t* cr, const std::string& s, double x, double y) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, -M_PI / 2);
  text(cr, s, 0, 0, 0.5);
  cairo_restore(cr);
}

// A step of 1, 2 or 5 × 10^k that cuts 0..top into at most `most` parts.
double niceStep(double top, int most) {
  if (top <= 0) return 1;
  double raw = top / most;
  double power = std::pow(10, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * power >= raw) return m * power;
  return 10 * power;
}

// Days since 1 March of year 0 of the proleptic Gregorian calendar, from "YYYY-MM-DD".
long dayNumber(const std::string& iso) {
  if (iso.size() < 10) return 0;
  int y = std::atoi(iso.substr(0, 4).c_str()), m = std::atoi(iso.substr(5, 2).c_str());
  int d = std::atoi(iso.substr(8, 2).c_str());
  if (m <= 2) {
    y--;
    m += 12;
  }
  return 365L * y + y / 4 - y / 100 + y / 400 + (153 * (m - 3) + 2) / 5 + d;
}

struct Plot {
  double left, top, right, bottom;  // the plotting area inside the axes
  double axisTop;                   // the value at `top`
  double y(double v) const { return bottom - (bottom - top) * v / axisTop; }
};

void drawFrame(cairo_t* cr, const Plot& p) {
  use(cr, ink);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, p.left + 0.5, p.top);
  cairo_line_to(cr, p.left + 0.5, p.bottom + 0.5);
  cairo_line_to(cr, p.right, p.bottom + 0.5);
  cairo_stroke(cr);
}

// The axis for values up to `highest` (or `fixedTop`): grid lines and their
// values up to the last step under the top, which keeps its headroom.
void drawValueAxis(cairo_t* cr, Plot& p, double highest, double fixedTop, int most) {
  double top = fixedTop > 0 ? fixedTop : std::max(highest, 1e-9);
  double step = niceStep(top, most);
  double labelTop = std::max(step, std::ceil(top / step - 1e-9) * step);
  p.axisTop = std::max(labelTop, top * headroom);
  int decimals = step >= 1 ? 0 : (int)std::ceil(-std::log10(step) - 1e-9);
  cairo_set_font_size(cr, fontSize);
  for (double v = 0; v <= labelTop + step / 2; v += step) {
    double y = std::round(p.y(v)) + 0.5;
    use(cr, gridLine);
    cairo_move_to(cr, p.left + 1, y);
    cairo_line_to(cr, p.right, y);
    cairo_stroke(cr);
    use(cr, ink);
    text(cr, frenchNumber(v, decimals), p.left - 6, y + fontSize * 0.35, 1);
  }
}

void drawDateAxis(cairo_t* cr, const Plot& p, const std::vector<SeriesPoint>& points, const std::vector<double>& xs) {
  cairo_set_font_size(cr, fontSize);
  use(cr, ink);
  cairo_set_line_width(cr, 1);
  for (const DateLabel& label : placeDateLabels(cr, p.left, p.right, points)) {
    double tick = std::round(xs[label.point]) + 0.5;
    cairo_move_to(cr, tick, p.bottom);
    cairo_line_to(cr, tick, p.bottom + 4);
    cairo_stroke(cr);
    text(cr, label.text, label.x, p.bottom + fontSize + 6, 0.5);
    if (!label.year.empty()) text(cr, label.year, label.x, p.bottom + 2 * fontSize + 9, 0.5);
  }
}

// A point's value in a chart; false when the point is not in that chart.
using ValueOf = std::function<bool(const SeriesPoint&, double&)>;
// A line of the chart: the points of one mode (and one kind, in the per-minute chart).
using LineOf = std::function<int(const SeriesPoint&)>;

// The lines of the chart, each in its mode's colour, dashed when `dashed` says so.
void drawLines(cairo_t* cr, const Plot& p, const std::vector<SeriesPoint>& points, const std::vector<double>& xs,
               const ValueOf& value, const LineOf& lineOf, const std::function<bool(int line)>& dashed) {
  std::vector<int> lines;
  for (const SeriesPoint& s : points) {
    double v;
    if (value(s, v) && std::find(lines.begin(), lines.end(), lineOf(s)) == lines.end()) lines.push_back(lineOf(s));
  }
  double radius = points.size() > 200 ? 1.5 : 3.5;
  for (int line : lines) {
    const double dash[] = {6, 4};
    cairo_set_dash(cr, dash, dashed(line) ? 2 : 0, 0);
    cairo_set_line_width(cr, 2);
    bool first = true;
    for (size_t i = 0; i < points.size(); i++) {
      double v;
      if (lineOf(points[i]) != line || !value(points[i], v)) continue;
      use(cr, modeColour(points[i].mode));
      if (first)
        cairo_move_to(cr, xs[i], p.y(v));
      else
        cairo_line_to(cr, xs[i], p.y(v));
      first = false;
    }
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    for (size_t i = 0; i < points.size(); i++) {
      double v;
      if (lineOf(points[i]) != line || !value(points[i], v)) continue;
      use(cr, modeColour(points[i].mode));
      cairo_arc(cr, xs[i], p.y(v), radius, 0, 2 * M_PI);
      cairo_fill(cr);
    }
  }
}

// One chart: its axis title, grid, lines and, under it, the dates.
struct Chart {
  std::string caption;    // above the chart: what it shows
  std::string axisTitle;  // beside its axis: the unit
  ValueOf value;
  double fixedTop = 0;  // the share's axis ends at 100 %
  int most = 5;
};

void drawChart(cairo_t* cr, Plot p, const Chart& chart, const std::vector<SeriesPoint>& points,
               const std::vector<double>& xs, const std::vector<ReferenceBand>& bands = {},
               const LineOf& lineOf = [](const SeriesPoint& s) { return s.mode; },
               const std::function<bool(int)>& dashed = [](int) { return false; }) {
  double highest = 0, v;
  for (const SeriesPoint& s : points)
    if (chart.value(s, v)) highest = std::max(highest, v);
  for (const ReferenceBand& b : bands) highest = std::max(highest, b.high);
  drawValueAxis(cr, p, highest, chart.fixedTop, chart.most);
  cairo_set_font_size(cr, fontSize - 2);
  for (const ReferenceBand& b : bands) {
    use(cr, bandFill);
    double top = p.y(b.high), bottom = p.y(b.low);
    cairo_rectangle(cr, p.left + 1, top, p.right - p.left - 1, std::max(1.0, bottom - top));
    cairo_fill(cr);
    use(cr, bandInk);
    text(cr, b.label + " (" + frenchNumber(b.low, 0) + "–" + frenchNumber(b.high, 0) + ")", p.right - 4,
         top + fontSize - 2, 1);
  }
  drawFrame(cr, p);
  drawLines(cr, p, points, xs, chart.value, lineOf, dashed);
  cairo_set_font_size(cr, fontSize);
  use(cr, ink);
  verticalText(cr, chart.axisTitle, p.left - 48, (p.top + p.bottom) / 2);
  text(cr, chart.caption, p.left, p.top - 6, 0);
  drawDateAxis(cr, p, points, xs);
}

// The modes present, each with its colour, in rows that fit the width; returns the height used.
double drawLegend(cairo_t* cr, double left, double right, double y, const std::vector<SeriesPoint>& points,
                  bool perMinuteKinds) {
  cairo_set_font_size(cr, fontSize);
  std::vector<int> modes;
  for (const SeriesPoint& s : points)
    if (std::find(modes.begin(), modes.end(), s.mode) == modes.end()) modes.push_back(s.mode);
  std::sort(modes.begin(), modes.end());
  double x = left, row = y;
  for (int mode : modes) {
    std::string name = recordModeName(mode);
    double w = 20 + textWidth(cr, name) + 18;
    if (x + w > right && x > left) {
      x = left;
      row += fontSize + 6;
    }
    use(cr, modeColour(mode));
    cairo_rectangle(cr, x, row - 10, 14, 10);
    cairo_fill(cr);
    use(cr, ink);
    text(cr, name, x + 20, row, 0);
    x += w;
  }
  if (perMinuteKinds) {
    row += fontSize + 6;
    cairo_set_font_size(cr, fontSize - 2);
    text(cr, "Par minute : trait plein, MCLM (mots) ; tirets, items corrects (logatomes).",
         left, row, 0);
  }
  return row - y + fontSize + 4;
}

}  // namespace

ModeColour modeColour(int mode) { return modeColours[isDisplayMode(mode) ? mode : 0]; }

std::string frenchNumber(double value, int decimals) {
  // A value that rounds to zero is shown without a sign.
  if (std::fabs(value) < 0.5 * std::pow(10, -decimals)) value = 0;
  char s[48];
  std::snprintf(s, sizeof s, "%.*f", decimals, value);
  std::string out = s;
  for (char& c : out)
    if (c == '.') c = ',';
  return out;
}

std::vector<double> pointPositions(double left, double right, const std::vector<SeriesPoint>& points) {
  std::vector<double> xs(points.size());
  if (points.empty()) return xs;
  long first = dayNumber(points.front().started), last = first;
  for (const SeriesPoint& s : points) {
    first = std::min(first, dayNumber(s.started));
    last = std::max(last, dayNumber(s.started));
  }
  long span = last - first;
  // Half a day's room at both ends, so that a day's series stay inside.
  double dayWidth = (right - left) / (span + 1);
  for (size_t i = 0; i < points.size();) {
    long day = dayNumber(points[i].started);
    size_t end = i;
    while (end < points.size() && dayNumber(points[end].started) == day) end++;
    size_t n = end - i;
    double centre = left + dayWidth * (day - first + 0.5);
    double gap = n > 1 ? std::min(sameDayGap, dayWidth * 0.8 / (n - 1)) : 0;
    for (size_t k = 0; k < n; k++) xs[i + k] = centre + (k - (n - 1) / 2.0) * gap;
    i = end;
  }
  return xs;
}

// One label per day, each placed only where it does not come within 10 px of the
// one before; the year goes under the first label and under a change of year.
std::vector<DateLabel> placeDateLabels(cairo_t* cr, double left, double right, const std::vector<SeriesPoint>& points) {
  std::vector<double> xs = pointPositions(left, right, points);
  cairo_set_font_size(cr, fontSize);
  std::vector<DateLabel> out;
  double lastRight = -1e9;
  std::string lastDay, lastYear;
  for (size_t i = 0; i < points.size(); i++) {
    std::string day = points[i].started.substr(0, 10);
    if (day == lastDay) continue;
    DateLabel label;
    label.point = (int)i;
    label.text = frenchShortDate(points[i].started);
    label.width = textWidth(cr, label.text);
    // The day's centre: its first series less its offset.
    size_t end = i;
    while (end < points.size() && points[end].started.compare(0, 10, day) == 0) end++;
    double centre = (xs[i] + xs[end - 1]) / 2;
    label.x = std::clamp(centre, left + label.width / 2, right - label.width / 2);
    if (label.x - label.width / 2 < lastRight + 10) continue;
    lastDay = day;
    std::string year = points[i].started.substr(0, 4);
    if (year != lastYear) label.year = year;
    lastYear = year;
    lastRight = label.x + label.width / 2;
    out.push_back(label);
  }
  return out;
}

std::string frenchShortDate(const std::string& iso) {
  static const char* const months[12] = {"janv.", "févr.", "mars", "avr.", "mai",  "juin",
                                          "juil.", "août",  "sept.", "oct.", "nov.", "déc."};
  if (iso.size() < 10) return iso;
  int month = std::atoi(iso.substr(5, 2).c_str());
  int day = std::atoi(iso.substr(8, 2).c_str());
  if (month < 1 || month > 12) return iso.substr(0, 10);
  return std::to_string(day) + " " + months[month - 1];
}

std::string frenchLongDate(const std::string& iso) {
  static const char* const months[12] = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                                          "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
  if (iso.size() < 10) return iso;
  int month = std::atoi(iso.substr(5, 2).c_str());
  int day = std::atoi(iso.substr(8, 2).c_str());
  if (month < 1 || month > 12 || day < 1) return iso.substr(0, 10);
  return (day == 1 ? std::string("1er") : std::to_string(day)) + " " + months[month - 1] + " " + iso.substr(0, 4);
}

std::string chartTitleOf(const std::string& learnerName, const SeriesFilter& filter, const std::string& origin) {
  std::string title = learnerName.empty() ? std::string("Suivi de lecture") : "Suivi de lecture : " + learnerName;
  std::string mode = filter.mode < 0 ? "tous les modes" : std::string("mode ") + recordModeName(filter.mode);
  std::string source = filter.source.empty() ? "toutes les sources" : "source " + filter.source;
  std::string period = filter.from.empty() && filter.to.empty() ? "toute la période"
                       : filter.to.empty()                      ? "depuis le " + frenchLongDate(filter.from)
                       : filter.from.empty()                    ? "jusqu'au " + frenchLongDate(filter.to)
                               : "du " + frenchLongDate(filter.from) + " au " + frenchLongDate(filter.to);
  title += " — " + mode + ", " + source + ", " + period;
  if (!origin.empty()) title += " (" + origin + ")";
  return title;
}

void drawLearnerCharts(cairo_t* cr, int width, int height, const std::vector<SeriesPoint>& points,
                       const std::string& title, const std::vector<ReferenceBand>& bands) {
  cairo_save(cr);
  use(cr, background);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);
  cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  // The title says its filters: it shrinks to fit rather than lose them.
  double size = titleSize;
  cairo_set_font_size(cr, size);
  while (size > 9 && textWidth(cr, title) > width - 2 * margin) cairo_set_font_size(cr, --size);
  use(cr, ink);
  text(cr, title, width / 2.0, margin + size, 0.5);
  if (points.empty()) {
    cairo_set_font_size(cr, fontSize);
    text(cr, "Aucune série enregistrée pour ce choix.", width / 2.0, height / 2.0, 0.5);
    cairo_restore(cr);
    return;
  }
  double left = 78, right = width - 24;
  bool words = false, items = false;
  for (const SeriesPoint& s : points) {
    words = words || s.countsWords;
    items = items || (!s.countsWords && modeReaderSetsPace(s.mode));
  }
  double legendTop = margin + size + 24;
  double top = legendTop + drawLegend(cr, left, right, legendTop, points, words && items) + 10;
  // Three charts, each with two lines of dates under it.
  double datesHeight = 2 * fontSize + 16;
  constexpr double captionHeight = fontSize + 14;
  double each = (height - top - 3 * (datesHeight + captionHeight)) / 3;
  std::vector<double> xs = pointPositions(left, right, points);
  auto plotAt = [&](int k) {
    double t = top + captionHeight + k * (each + datesHeight + captionHeight);
    return Plot{left, t, right, t + each, 1};
  };
  Chart time{"Temps médian par item", "secondes", [](const SeriesPoint& s, double& v) {
               v = s.medianMs / 1000;
               return modeReaderSetsPace(s.mode);
             }};
  Chart share{"Part lue correctement", "%", [](const SeriesPoint& s, double& v) {
                v = s.shareCorrect * 100;
                return true;
              }, 100};
  Chart perMinute{words ? "Mots (MCLM) et items lus correctement par minute" : "Items lus correctement par minute",
                  "par minute", [](const SeriesPoint& s, double& v) {
                    v = s.countsWords ? s.wordsPerMinute : s.correctPerMinute;
                    return modeReaderSetsPace(s.mode);
                  }, 0, 4};
  drawChart(cr, plotAt(0), time, points, xs);
  drawChart(cr, plotAt(1), share, points, xs);
  // Words and items per minute of one mode are two lines: items dashed.
  drawChart(cr, plotAt(2), perMinute, points, xs, words ? bands : std::vector<ReferenceBand>{},
            [](const SeriesPoint& s) { return s.mode * 2 + (s.countsWords ? 0 : 1); },
            [words](int line) { return words && line % 2 == 1; });
  cairo_restore(cr);
}

cairo_status_t cairoWriteToFile(void* file, const unsigned char* data, unsigned int length) {
  return std::fwrite(data, 1, length, (FILE*)file) == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

bool writeLearnerChart(const std::vector<SeriesPoint>& points, const std::string& title, const std::string& path,
                       int width, int height, const std::vector<ReferenceBand>& bands) {
  bool svg = path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
  // Opened by the record's own rule: a chart of a child's readings is private.
  FILE* out = openPrivateFile(path);
  if (!out) return false;
  cairo_surface_t* surface = svg ? cairo_svg_surface_create_for_stream(cairoWriteToFile, out, width, height)
                                 : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  if (ok) {
    cairo_t* cr = cairo_create(surface);
    drawLearnerCharts(cr, width, height, points, title, bands);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    if (!svg) ok = cairo_surface_write_to_png_stream(surface, cairoWriteToFile, out) == CAIRO_STATUS_SUCCESS;
    cairo_surface_finish(surface);
    ok = ok && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  }
  cairo_surface_destroy(surface);
  return std::fclose(out) == 0 && ok;
}
