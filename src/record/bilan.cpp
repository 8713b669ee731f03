// The bilan: one or two A4 pages on a learner's reading over a period, in French, drawn with cairo's PDF surface.
#include "record/bilan.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>

#include "modes/modes.h"
#include "record/chart.h"
#include "record/privatefiles.h"
#include "record/sql.h"

namespace {

// A4 in points, and the page's margins.
constexpr double pageWidth = 595.28;
// The page's margin on every side, also where each new page's first line starts.
constexpr double pageHeight = 841.89;
constexpr double side = 48;
constexpr double bodySize = 10;
constexpr double headingSize = 13;
// Series at each end of the period that give its "début" and "fin" figures.
constexpr size_t endSeries = 3;
// Lines of a list before the rest is only counted, so that the bilan keeps to two pages.
constexpr size_t longestList = 12;

// The page being written and where the next line goes.
struct Page {
  // Drawing context, shared by every section writer.
  cairo_t* cr = nullptr;
  // Baseline of the last line drawn. Each writer adds its line height before drawing.
  double y = side;
  // Counted by newPage.
  int number = 1;
};

void font(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

// Measured with whatever font is currently set on `cr`, so font() must come first.
double widthOf(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e.x_advance;
}

// The text cut into lines no wider than `width`, at spaces (a word too long stays whole).
std::vector<std::string> wrapped(cairo_t* cr, const std::string& text, double width) {
  std::vector<std::string> lines;
  std::string line, word;
  // Adds the pending word to the line. A line that is still empty takes the word whatever its
  // width, which is why an over-long word stays whole on its own line.
  auto flush = [&] {
    if (word.empty()) return;
    std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && widthOf(cr, longer) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    word.clear();
  };
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
      flush();
      // A newline ends the current line, but an empty line is never pushed, so blank lines
      // collapse.
      if (c == '\n' && !line.empty()) {
        lines.push_back(line);
        line.clear();
      }
    } else {
      word += c;
    }
  }
  flush();
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void newPage(Page& page) {
  // Emits the current page and starts the next at the top margin.
  cairo_show_page(page.cr);
  page.number++;
  page.y = side;
}

// A paragraph of text at the page's left margin, plus `indent`.
void paragraph(Page& page, const std::string& text, double size = bodySize, bool bold = false, double indent = 0) {
  font(page.cr, size, bold);
  cairo_set_source_rgb(page.cr, 0.1, 0.1, 0.15);
  for (const std::string& line : wrapped(page.cr, text, pageWidth - 2 * side - indent)) {
    // Cairo places text by its baseline, so y moves down before drawing. Body text at 10 pt
    // advances 13.5 pt per line.
    page.y += size * 1.35;
    cairo_move_to(page.cr, side + indent, page.y);
    cairo_show_text(page.cr, line.c_str());
  }
}

void heading(Page& page, const std::string& text) {
  page.y += 8;
  paragraph(page, text, headingSize, true);
  page.y += 2;
}

// One row of a table: each cell at its column's left edge.
void row(Page& page, const std::vector<std::string>& cells, const std::vector<double>& columns, bool bold = false) {
  font(page.cr, bodySize, bold);
  cairo_set_source_rgb(page.cr, 0.1, 0.1, 0.15);
  // Rows are spaced a little wider than paragraphs: 14.5 pt at body size.
  page.y += bodySize * 1.45;
  for (size_t i = 0; i < cells.size() && i < columns.size(); i++) {
    cairo_move_to(page.cr, side + columns[i], page.y);
    cairo_show_text(page.cr, cells[i].c_str());
  }
}

// Local to this file: two decimals with a unit, e.g. 950 ms gives frenchNumber(0.95, 2) + " s".
std::string seconds(double ms) { return frenchNumber(ms / 1000, 2) + " s"; }
std::string percent(double share) { return frenchNumber(share * 100, 0) + " %"; }

// The median of one figure over the series at one end.
double endMedian(const std::vector<const SeriesPoint*>& series, bool atStart, double (*figure)(const SeriesPoint&)) {
  // Takes up to three series per end, but never more than half, so the two ends never share a
  // series. With 10 series n is 3, with 4 it is 2, and with 1, 2 or 3 it is 1. The front of the
  // vector is taken as the start.
  size_t n = std::min(endSeries, std::max<size_t>(1, series.size() / 2));
  std::vector<double> values;
  for (size_t i = 0; i < n; i++) values.push_back(figure(*series[atStart ? i : series.size() - 1 - i]));
  std::sort(values.begin(), values.end());
  // With an even n, the mean of the two middle values: 1,0 s and 1,4 s give 1,2 s.
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// "1,20 s → 0,95 s", or one value when the mode has a single series.
std::string startToEnd(const std::vector<const SeriesPoint*>& series, double (*figure)(const SeriesPoint&),
                       std::string (*shown)(double)) {
  std::string start = shown(endMedian(series, true, figure));
  // A single series has no end to compare with, so only its value is shown.
  return series.size() < 2 ? start : start + " → " + shown(endMedian(series, false, figure));
}

std::string perMinute(double v) { return frenchNumber(v, 1); }

// The learner, the period, the series per mode, and per mode its figures at both ends.
void writeSummary(Page& page, const std::string& name, const SeriesFilter& period,
                  const std::vector<SeriesPoint>& points) {
  paragraph(page, "Bilan de lecture : " + name, 20, true);
  // An open bound falls back to the first or last series' start time. With no series at all,
  // `from` is empty and the summary says so.
  std::string from = period.from.empty() ? (points.empty() ? "" : points.front().started) : period.from;
  std::string to = period.to.empty() ? (points.empty() ? "" : points.back().started) : period.to;
  page.y += 4;
  paragraph(page, from.empty() ? "Aucune série sur la période choisie."
                               : "Période : du " + frenchLongDate(from) + " au " + frenchLongDate(to) + ".");
  paragraph(page, "Établi le " + frenchLongDate(recordLocalTime(time(nullptr), false)) + " avec Pimaflo.");
  // The map keeps modes in ascending key order, which is the order of the table rows.
  std::map<int, std::vector<const SeriesPoint*>> byMode;
  for (const SeriesPoint& p : points) byMode[p.mode].push_back(&p);
  std::string counts;
  for (const auto& [mode, series] : byMode)
    counts += std::string(counts.empty() ? "" : " ; ") + recordModeName(mode) + " : " + std::to_string(series.size());
  paragraph(page, std::to_string(points.size()) + (points.size() > 1 ? " séries" : " série") +
                      (counts.empty() ? "." : " (" + counts + ")."));
  if (byMode.empty()) return;
  heading(page, "Par mode, au début et à la fin de la période");
  // Left edges of the five columns, in points from the margin.
  std::vector<double> columns = {0, 118, 160, 268, 376};
  row(page, {"Mode", "Séries", "Temps médian", "Lus correctement", "Par minute"}, columns, true);
  for (const auto& [mode, series] : byMode) {
    // A mode shows MCLM when any of its series counts words, and items per minute otherwise.
    bool words = std::any_of(series.begin(), series.end(), [](const SeriesPoint* p) { return p->countsWords; });
    // When the reader does not set the pace, the times are the exposure's own, so no time or
    // per-minute figure is given.
    std::string time = modeReaderSetsPace(mode)
                           ? startToEnd(series, [](const SeriesPoint& p) { return p.medianMs; }, seconds)
                           : "(exposition)";
    std::string share = startToEnd(series, [](const SeriesPoint& p) { return p.shareCorrect; }, percent);
    std::string minute = !modeReaderSetsPace(mode) ? "—"
                         : words ? startToEnd(series, [](const SeriesPoint& p) { return p.wordsPerMinute; }, perMinute) + " MCLM"
                                 : startToEnd(series, [](const SeriesPoint& p) { return p.correctPerMinute; }, perMinute) +
                                       " items";
    row(page, {recordModeName(mode), std::to_string(series.size()), time, share, minute}, columns);
  }
  paragraph(page,
            "Début et fin : médiane des " + std::to_string(endSeries) +
                " premières et des " + std::to_string(endSeries) +
                " dernières séries du mode (moins quand il en a peu). En « défilé de mots », le temps est celui "
                "de l'exposition : seule la part lue correctement y compte.",
            bodySize - 1.5);
}

// Words correctly read per minute against the learner's reference bands.
void writeMclm(Page& page, const std::vector<SeriesPoint>& points, const std::vector<ReferenceBand>& bands) {
  heading(page, "Mots correctement lus par minute (MCLM)");
  std::vector<const SeriesPoint*> words;
  for (const SeriesPoint& p : points)
    if (p.countsWords) words.push_back(&p);
  // Only series that count words contribute to MCLM.
  if (words.empty()) {
    paragraph(page, "Aucune série de liste de mots ou de phrases sur la période : pas de MCLM. Les logatomes se "
                    "comptent en items lus correctement par minute.");
  } else {
    paragraph(page, "Listes de mots et phrases, " + std::to_string(words.size()) + " séries : " +
                        startToEnd(words, [](const SeriesPoint& p) { return p.wordsPerMinute; }, perMinute) +
                        " MCLM (début → fin).");
  }
  std::string marks;
  for (const ReferenceBand& b : bands)
    marks += (marks.empty() ? "" : " ; ") + b.label + " : " + frenchNumber(b.low, 0) + " à " + frenchNumber(b.high, 0);
  paragraph(page, bands.empty() ? "Aucun repère saisi pour cet élève." : "Repères saisis : " + marks + ".");
}

void writeGraphemes(Page& page, Record& record, long long learnerId, const SeriesFilter& period) {
  heading(page, "Les dix graphèmes les plus difficiles");
  std::vector<GraphemeRow> rows = recordGraphemeTable(record, learnerId, period);
  if (rows.empty()) return paragraph(page, "Aucun graphème lu sur la période.");
  std::vector<double> columns = {0, 90, 160, 270};
  row(page, {"Graphème", "Items", "Lus correctement", "Temps médian"}, columns, true);
  // At most ten rows, in the order recordGraphemeTable returns them.
  for (size_t i = 0; i < rows.size() && i < 10; i++)
    row(page, {rows[i].grapheme, std::to_string(rows[i].items), percent(rows[i].shareCorrect), seconds(rows[i].medianMs)},
        columns);
}

void writeErrorTypes(Page& page, Record& record, long long learnerId, const SeriesFilter& period) {
  heading(page, "Types d'erreurs relevés");
  std::string from, to;
  // Each bound is an empty string when open. The SQL's "?2 = ''" and "?3 = ''" tests then drop
  // that side, the start bound being inclusive and the end exclusive.
  recordFilterBounds(period, from, to);
  Query q(record.db,
          "SELECT i.error_type, count(*) FROM items i JOIN series s ON s.id = i.series_id WHERE s.learner_id = ?1"
          " AND i.error_type > 0 AND (?2 = '' OR s.started >= ?2) AND (?3 = '' OR s.started < ?3)"
          " GROUP BY i.error_type ORDER BY count(*) DESC, i.error_type");
  q.bind(1, learnerId);
  q.bind(2, from);
  q.bind(3, to);
  std::string counted;
  // Most frequent type first, with ties broken by type number; the count is read as text.
  while (q.step() == SQLITE_ROW)
    counted += (counted.empty() ? "" : " ; ") + std::string(errorTypeName((int)q.integer(0))) + " : " + q.text(1);
  paragraph(page, counted.empty() ? "Aucun type d'erreur noté sur la période." : counted + ".");
}

void writeLastSeries(Page& page, Record& record, const std::vector<RecordSeries>& series) {
  // With no series, the whole section, heading included, is left out.
  if (series.empty()) return;
  const RecordSeries& last = series.back();
  heading(page, "Items mal lus à la dernière série (" + frenchLongDate(recordShownTime(last.started)) + ", " +
                    recordModeName(last.setup.mode) + ")");
  std::vector<std::string> lines;
  for (const RecordItem& item : recordItemsOf(record, last.id)) {
    if (item.correct) continue;
    std::string kind = errorTypeField(item.errorType, item.errorNote);
    lines.push_back("« " + item.text + " »" + (kind.empty() ? "" : " : " + kind));
  }
  if (lines.empty()) return paragraph(page, "Aucun : tous les items ont été lus correctement.");
  // Capped at longestList lines: 15 misread items print 12, then "… et 3 autres.".
  for (size_t i = 0; i < lines.size() && i < longestList; i++) paragraph(page, "• " + lines[i], bodySize, false, 8);
  if (lines.size() > longestList) paragraph(page, "… et " + std::to_string(lines.size() - longestList) + " autres.");
}

void writeNotes(Page& page, const std::vector<RecordSeries>& series) {
  heading(page, "Remarques de séance");
  std::vector<std::string> notes;
  for (const RecordSeries& s : series)
    if (!s.note.empty()) notes.push_back(frenchLongDate(recordShownTime(s.started)) + " : " + s.note);
  if (notes.empty()) return paragraph(page, "Aucune remarque sur la période.");
  // The latest notes matter most when there are many.
  size_t first = notes.size() > longestList ? notes.size() - longestList : 0;
  if (first) paragraph(page, "(" + std::to_string(first) + " remarques plus anciennes ne sont pas reprises ici.)");
  for (size_t i = first; i < notes.size(); i++) paragraph(page, "• " + notes[i], bodySize, false, 8);
}

}  // namespace

bool writeBilan(Record& record, long long learnerId, const SeriesFilter& period, const std::string& path,
                std::string& error) {
  // Only the period's two bounds are copied, so any other setting in `period` does not reach the
  // bilan.
  SeriesFilter all;
  all.from = period.from;
  all.to = period.to;
  std::string name;
  // The name stays empty when no learner has this id.
  for (const Learner& l : recordLearners(record))
    if (l.id == learnerId) name = l.name;
  std::vector<SeriesPoint> points = recordSeriesFigures(record, learnerId, all);
  std::vector<RecordSeries> series = recordSeriesOf(record, learnerId, all);
  std::vector<ReferenceBand> bands = recordBandsOf(record, learnerId);
  // Opened by the record's own rule: a bilan is about a child.
  FILE* out = openPrivateFile(path);
  if (!out) {
    // errno is read right after the failed open, before anything else can change it.
    error = "impossible d'écrire " + path + " : " + std::strerror(errno);
    return false;
  }
  // Cairo writes through cairoWriteToFile into `out`, which stays owned here and is closed only
  // after the surface is finished.
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(cairoWriteToFile, out, pageWidth, pageHeight);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, ("Bilan de lecture : " + name).c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Pimaflo");
  cairo_t* cr = cairo_create(surface);
  Page page{cr};
  writeSummary(page, name, all, points);
  if (!points.empty()) {
    // The charts, drawn as vectors and text on the page.
    double top = page.y + 10, height = pageHeight - side - top;
    // Drawn larger and scaled down, so that its text sits at the page's size.
    constexpr double scale = 0.75;
    // The chart fills the rest of the first page, below the summary.
    cairo_save(cr);
    cairo_translate(cr, side, top);
    cairo_scale(cr, scale, scale);
    // Sizes are divided by the scale so that, once scaled, the chart fits the space. Example:
    // (595.28 - 96) / 0.75 ≈ 665 units, drawn as about 499 pt.
    drawLearnerCharts(cr, (int)((pageWidth - 2 * side) / scale), (int)(height / scale), points, chartTitleOf(name, all),
                      bands);
    // Restores the transform so later text is neither moved nor shrunk.
    cairo_restore(cr);
  }
  // The detailed sections always start on a second page, even when there are no series.
  newPage(page);
  writeMclm(page, points, bands);
  writeGraphemes(page, record, learnerId, all);
  writeErrorTypes(page, record, learnerId, all);
  writeLastSeries(page, record, series);
  writeNotes(page, series);
  // The context must go before the surface is finished. Finishing writes the last PDF data through
  // the stream, so its status is read only afterwards.
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  // fclose is evaluated first, so the file is closed even when cairo has already failed.
  ok = std::fclose(out) == 0 && ok;
  if (!ok) error = "l'écriture de " + path + " a échoué";
  return ok;
}
