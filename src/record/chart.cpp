// A learner's charts drawn with cairo: for the progress window and for PNG or SVG files.
#include "record/chart.h"

#include <cairo-svg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "record/privatefiles.h"

namespace {

struct Colour {
  double r, g, b;
};
// Named colours of the charts.
const Colour ink{0.15, 0.15, 0.2};
const Colour gridLine{0.86, 0.87, 0.9};
const Colour timeColour{0.16, 0.38, 0.72};     // median time: blue
const Colour correctColour{0.18, 0.6, 0.3};    // share correct: green
const Colour perMinuteColour{0.85, 0.45, 0.1};  // per minute: orange
const Colour background{1, 1, 1};

constexpr double fontSize = 13;
constexpr double titleSize = 17;
constexpr double margin = 16;

void use(cairo_t* cr, Colour c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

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

// A number with a decimal comma and as many decimals as the step needs.
std::string number(double v, double step) {
  int decimals = step >= 1 ? 0 : (int)std::ceil(-std::log10(step) - 1e-9);
  char s[32];
  std::snprintf(s, sizeof s, "%.*f", decimals, v);
  std::string out = s;
  for (char& c : out)
    if (c == '.') c = ',';
  return out;
}

struct Plot {
  double left, top, right, bottom;  // the plotting area inside the axes
  int count;                        // points along x
  double x(int i) const { return count == 1 ? (left + right) / 2 : left + (right - left) * (i + 0.5) / count; }
};

void drawFrame(cairo_t* cr, const Plot& p) {
  use(cr, ink);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, p.left + 0.5, p.top);
  cairo_line_to(cr, p.left + 0.5, p.bottom + 0.5);
  cairo_line_to(cr, p.right, p.bottom + 0.5);
  cairo_stroke(cr);
}

// Horizontal grid lines and their values along one side; returns the axis top.
double drawValueAxis(cairo_t* cr, const Plot& p, double top, int most, bool rightSide, Colour colour,
                     double scale) {
  double step = niceStep(top, most);
  double axisTop = std::max(step, std::ceil(top / step - 1e-9) * step);
  cairo_set_font_size(cr, fontSize);
  for (double v = 0; v <= axisTop + step / 2; v += step) {
    double y = p.bottom - (p.bottom - p.top) * v / axisTop;
    if (!rightSide) {
      use(cr, gridLine);
      cairo_move_to(cr, p.left + 1, std::round(y) + 0.5);
      cairo_line_to(cr, p.right, std::round(y) + 0.5);
      cairo_stroke(cr);
    }
    use(cr, colour);
    std::string label = number(v * scale, step * scale);
    if (rightSide)
      text(cr, label, p.right + 6, y + fontSize * 0.35, 0);
    else
      text(cr, label, p.left - 6, y + fontSize * 0.35, 1);
  }
  return axisTop;
}

void drawDateAxis(cairo_t* cr, const Plot& p, const std::vector<SeriesPoint>& points) {
  cairo_set_font_size(cr, fontSize);
  use(cr, ink);
  for (const DateLabel& label : placeDateLabels(cr, p.left, p.right, points)) {
    double tick = std::round(p.x(label.point)) + 0.5;
    cairo_move_to(cr, tick, p.bottom);
    cairo_line_to(cr, tick, p.bottom + 4);
    cairo_stroke(cr);
    text(cr, label.text, label.x, p.bottom + fontSize + 6, 0.5);
    if (!label.year.empty()) text(cr, label.year, label.x, p.bottom + 2 * fontSize + 9, 0.5);
  }
}

void drawLine(cairo_t* cr, const Plot& p, const std::vector<double>& values, double axisTop, Colour colour) {
  use(cr, colour);
  cairo_set_line_width(cr, 2);
  for (size_t i = 0; i < values.size(); i++) {
    double y = p.bottom - (p.bottom - p.top) * values[i] / axisTop;
    if (i == 0)
      cairo_move_to(cr, p.x(0), y);
    else
      cairo_line_to(cr, p.x((int)i), y);
  }
  cairo_stroke(cr);
  double radius = values.size() > 200 ? 1.5 : 3.5;
  for (size_t i = 0; i < values.size(); i++) {
    cairo_arc(cr, p.x((int)i), p.bottom - (p.bottom - p.top) * values[i] / axisTop, radius, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

void legend(cairo_t* cr, double x, double y, Colour colour, const std::string& label) {
  use(cr, colour);
  cairo_rectangle(cr, x, y - 10, 14, 10);
  cairo_fill(cr);
  use(cr, ink);
  text(cr, label, x + 20, y, 0);
}

// (a): median time on the left axis, share correct on the right one.
void drawTimeChart(cairo_t* cr, const Plot& p, const std::vector<SeriesPoint>& points) {
  std::vector<double> seconds, percent;
  double top = 0;
  for (const SeriesPoint& s : points) {
    seconds.push_back(s.medianMs / 1000);
    percent.push_back(s.shareCorrect * 100);
    top = std::max(top, s.medianMs / 1000);
  }
  double timeTop = drawValueAxis(cr, p, top, 5, false, timeColour, 1);
  drawValueAxis(cr, p, 100, 5, true, correctColour, 1);
  drawFrame(cr, p);
  drawLine(cr, p, percent, 100, correctColour);
  drawLine(cr, p, seconds, timeTop, timeColour);
  cairo_set_font_size(cr, fontSize);
  use(cr, timeColour);
  verticalText(cr, "temps médian par item (s)", p.left - 44, (p.top + p.bottom) / 2);
  use(cr, correctColour);
  verticalText(cr, "lus correctement (%)", p.right + 44, (p.top + p.bottom) / 2);
  legend(cr, p.left + 10, p.top - 10, timeColour, "temps médian par item");
  legend(cr, p.left + 200, p.top - 10, correctColour, "part lue correctement");
}

// (b): items correctly read per minute, one bar per series.
void drawPerMinuteChart(cairo_t* cr, const Plot& p, const std::vector<SeriesPoint>& points) {
  double top = 0;
  for (const SeriesPoint& s : points) top = std::max(top, s.correctPerMinute);
  double axisTop = drawValueAxis(cr, p, top, 4, false, ink, 1);
  double barWidth = std::max(1.0, std::min(24.0, (p.right - p.left) / std::max(1, p.count) * 0.6));
  use(cr, perMinuteColour);
  for (size_t i = 0; i < points.size(); i++) {
    double h = (p.bottom - p.top) * points[i].correctPerMinute / axisTop;
    cairo_rectangle(cr, p.x((int)i) - barWidth / 2, p.bottom - h, barWidth, h);
  }
  cairo_fill(cr);
  drawFrame(cr, p);
  cairo_set_font_size(cr, fontSize);
  use(cr, ink);
  verticalText(cr, "items corrects / min", p.left - 44, (p.top + p.bottom) / 2);
  legend(cr, p.left + 10, p.top - 10, perMinuteColour, "items lus correctement par minute");
}

}  // namespace

// One label per day, each placed only where it does not come within 10 px of the
// one before; the year goes under the first label and under a change of year.
std::vector<DateLabel> placeDateLabels(cairo_t* cr, double left, double right, const std::vector<SeriesPoint>& points) {
  Plot p{left, 0, right, 0, (int)points.size()};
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
    label.x = std::clamp(p.x((int)i), p.left + label.width / 2, p.right - label.width / 2);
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

void drawLearnerCharts(cairo_t* cr, int width, int height, const std::vector<SeriesPoint>& points,
                       const std::string& title) {
  cairo_save(cr);
  use(cr, background);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);
  cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, titleSize);
  use(cr, ink);
  text(cr, title, width / 2.0, margin + titleSize, 0.5);
  if (points.empty()) {
    cairo_set_font_size(cr, fontSize);
    text(cr, "Aucune série enregistrée pour ce choix.", width / 2.0, height / 2.0, 0.5);
    cairo_restore(cr);
    return;
  }
  // Room on both sides for values and vertical axis titles, under for the dates.
  double left = 70, right = width - 70;
  double datesHeight = 2 * fontSize + 16;
  double firstTop = margin + titleSize + 36;
  double usable = height - firstTop - 2 * datesHeight - 30;
  double firstBottom = firstTop + usable * 0.58;
  double secondTop = firstBottom + datesHeight + 30;
  Plot a{left, firstTop, right, firstBottom, (int)points.size()};
  Plot b{left, secondTop, right, height - datesHeight, (int)points.size()};
  drawTimeChart(cr, a, points);
  drawDateAxis(cr, a, points);
  drawPerMinuteChart(cr, b, points);
  drawDateAxis(cr, b, points);
  cairo_restore(cr);
}

namespace {

cairo_status_t writeToFile(void* file, const unsigned char* data, unsigned int length) {
  return std::fwrite(data, 1, length, (FILE*)file) == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

bool writeLearnerChart(const std::vector<SeriesPoint>& points, const std::string& title, const std::string& path,
                       int width, int height) {
  bool svg = path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
  // Opened by the record's own rule: a chart of a child's readings is private.
  FILE* out = openPrivateFile(path);
  if (!out) return false;
  cairo_surface_t* surface = svg ? cairo_svg_surface_create_for_stream(writeToFile, out, width, height)
                                 : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  if (ok) {
    cairo_t* cr = cairo_create(surface);
    drawLearnerCharts(cr, width, height, points, title);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    if (!svg) ok = cairo_surface_write_to_png_stream(surface, writeToFile, out) == CAIRO_STATUS_SUCCESS;
    cairo_surface_finish(surface);
    ok = ok && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  }
  cairo_surface_destroy(surface);
  return std::fclose(out) == 0 && ok;
}
