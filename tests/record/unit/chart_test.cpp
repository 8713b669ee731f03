// The charts: French dates, date labels that never touch, files that are PNG or SVG.
#include <gtest/gtest.h>

#include <cstdio>

#include "fixture.h"
#include "record/chart.h"

namespace {

// Spreads count points over days, perDay to a day, on a calendar of 28-day months and 336-day
// years, so i = 0 gives 2026-01-01T10:00 and day 336 gives 2027-01-01; the minute is i % perDay,
// so times within a day differ.
std::vector<SeriesPoint> seriesOver(int count, int perDay) {
  std::vector<SeriesPoint> points;
  for (int i = 0; i < count; i++) {
    int day = i / perDay;
    char started[64];
    // Days of 2026 then 2027, across the change of year.
    std::snprintf(started, sizeof started, "%04d-%02d-%02dT10:%02d:00", 2026 + day / 336, 1 + day / 28 % 12,
                  1 + day % 28, i % perDay);
    SeriesPoint p;
    p.started = started;
    // medianMs cycles from 1000 to 1600 over seven points.
    p.medianMs = 1000 + i % 7 * 100;
    p.shareCorrect = 0.5;
    p.correctPerMinute = 20;
    p.items = 10;
    points.push_back(p);
  }
  return points;
}

TEST(RecordChart, FrenchShortDates) {
  // The day has no leading zero and the month is abbreviated; input that is not a date comes back
  // unchanged.
  EXPECT_EQ(frenchShortDate("2026-12-13T14:05:09"), "13 déc.");
  EXPECT_EQ(frenchShortDate("2027-02-01T08:00:00"), "1 févr.");
  EXPECT_EQ(frenchShortDate("2026-08-31T08:00:00"), "31 août");
  EXPECT_EQ(frenchShortDate("bad"), "bad");
}

TEST(RecordChart, DateLabelsNeverTouchAndStayInsideTheAxis) {
  // The 10 by 10 surface only gives placeDateLabels a cairo context to measure text with.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
  cairo_t* cr = cairo_create(surface);
  struct Case {
    int count, perDay;
    double left, right;
  };
  // From a single point to 1000 points over 820 pixels and 700 over 230, which crowds the labels
  // and forces some to be left out.
  for (Case c : {Case{1, 1, 70, 890}, Case{3, 3, 70, 890}, Case{40, 2, 70, 500}, Case{1000, 1, 70, 890},
                 Case{700, 1, 70, 300}}) {
    SCOPED_TRACE(std::to_string(c.count) + " points, " + std::to_string(c.perDay) + " a day, width " +
                 std::to_string(c.right - c.left));
    std::vector<SeriesPoint> points = seriesOver(c.count, c.perDay);
    std::vector<DateLabel> labels = placeDateLabels(cr, c.left, c.right, points);
    ASSERT_FALSE(labels.empty());
    // The first label always sits on the first point and carries the year.
    EXPECT_EQ(labels[0].point, 0);
    EXPECT_EQ(labels[0].year, "2026");
    for (size_t i = 0; i < labels.size(); i++) {
      // A label is centred on x, so both halves must fit between left and right; 1e-9 absorbs
      // floating-point error.
      EXPECT_GE(labels[i].x - labels[i].width / 2, c.left - 1e-9);
      EXPECT_LE(labels[i].x + labels[i].width / 2, c.right + 1e-9);
      if (i == 0) continue;
      // Neighbouring labels keep at least 10 pixels between them.
      EXPECT_GE(labels[i].x - labels[i].width / 2, labels[i - 1].x + labels[i - 1].width / 2 + 10);
      // The first ten characters are the date, so two neighbouring labels never name the same day.
      EXPECT_NE(points[labels[i].point].started.substr(0, 10), points[labels[i - 1].point].started.substr(0, 10));
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

// Three modes read the same day, and one the next week: each day's series stand
// side by side around their day, a few pixels apart, at a place set by the date.
TEST(RecordChart, SeriesOfOneDayStandTogetherAtTheirDate) {
  std::vector<SeriesPoint> points;
  for (const char* started : {"2026-10-05T09:00:00", "2026-10-05T09:10:00", "2026-10-05T09:20:00", "2026-10-12T09:00:00"}) {
    SeriesPoint p;
    p.started = started;
    p.mode = (int)points.size() % 3;
    points.push_back(p);
  }
  std::vector<double> xs = pointPositions(100, 900, points);
  ASSERT_EQ(xs.size(), 4u);
  // Eight day slots of 100 pixels: 5 October is centred at 150 and 12 October at 850.
  double dayWidth = 800.0 / 8;  // 5 to 12 October: eight days
  // The middle series of the day sits on the day's centre, and the others flank it within 16
  // pixels.
  EXPECT_DOUBLE_EQ(xs[1], 100 + dayWidth / 2);
  EXPECT_LT(xs[0], xs[1]);
  EXPECT_LT(xs[1], xs[2]);
  EXPECT_LE(xs[2] - xs[0], 16 + 1e-9);
  EXPECT_DOUBLE_EQ(xs[3], 900 - dayWidth / 2);
  // All on one day: around the middle.
  points.pop_back();
  xs = pointPositions(100, 900, points);
  // With a single day the whole width is one slot, so its centre is 500.
  EXPECT_DOUBLE_EQ(xs[1], 500);
  EXPECT_GT(xs[2], xs[1]);
}

TEST(RecordChart, TheTitleStatesItsFilters) {
  SeriesFilter filter;
  EXPECT_EQ(chartTitleOf("Léa", filter), "Suivi de lecture : Léa — tous les modes, toutes les sources, toute la période");
  filter.mode = 2;
  filter.source = "animaux.txt";
  filter.from = "2026-09-01";
  filter.to = "2026-12-15";
  EXPECT_EQ(chartTitleOf("Léa", filter, "serveur de l'école"),
            "Suivi de lecture : Léa — mode syllabe par syllabe, source animaux.txt, du 1er septembre 2026 au 15 "
            "décembre 2026 (serveur de l'école)");
  // The comma is the decimal mark, and -0.004 rounded to two places prints without a minus sign.
  EXPECT_EQ(frenchNumber(-0.004, 2), "0,00");
  EXPECT_EQ(frenchNumber(71.44, 1), "71,4");
}

TEST(RecordChart, WritesPngAndSvg) {
  TempFolder dir;
  std::vector<SeriesPoint> points = seriesOver(30, 1);
  ASSERT_TRUE(writeLearnerChart(points, "Suivi de lecture : Léa", dir.file("c.png"), 640, 480));
  ASSERT_TRUE(writeLearnerChart(points, "Suivi de lecture : Léa", dir.file("c.svg")));
  // Bytes 1 to 3 of the PNG signature read "PNG".
  EXPECT_EQ(readBytes(dir.file("c.png")).substr(1, 3), "PNG");
  EXPECT_NE(readBytes(dir.file("c.svg")).find("<svg"), std::string::npos);
  cairo_surface_t* png = cairo_image_surface_create_from_png(dir.file("c.png").c_str());
  EXPECT_EQ(cairo_image_surface_get_width(png), 640);
  cairo_surface_destroy(png);
  // A path whose folders do not exist makes the write return false.
  EXPECT_FALSE(writeLearnerChart(points, "x", dir.file("missing/folder/c.png")));
}

}  // namespace
