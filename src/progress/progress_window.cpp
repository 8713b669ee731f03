// "Suivi de lecture": a learner's charts, grapheme table and series, with filters and export.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "progress/progress.h"
#include "progress/session.h"
#include "progress/widgets.h"
#include "record/chart.h"
#include "record/exchange.h"
#include "record/privatefiles.h"
#include "schoolclient/move.h"

namespace {

// The order of these columns must match the column types given to gtk_list_store_new in
// buildTables: text, item count as int, then four strings. G_COLOUR is not shown as a column of
// its own; it is the hex colour used as the cell background of the grapheme and "Lus correctement"
// columns.
enum GraphemeColumn { G_TEXT, G_ITEMS, G_CORRECT, G_MEDIAN, G_COLOUR, G_WEIGHT, GRAPHEME_COLUMNS };
// S_ID gets no visible column; it holds the series id as gint64 so that selectedSeries can read
// back which series a row stands for.
enum SeriesColumn { S_ID, S_DATE, S_MODE, S_SOURCE, S_ITEMS, S_CORRECT, S_MEDIAN, S_PER_MINUTE, SERIES_COLUMNS };

// The window's state while it is open.
struct ProgressWindow {
  // Starts as the local record; watchSchool repoints it to `copy` once the school's copy opens,
  // and every fill and handler reads through this pointer.
  Record* record = nullptr;             // what is shown: the local record, then the school's copy
  // Closed by runProgressWindow on leaving, whether or not it was ever opened.
  Record copy;                           // the school-wide copy once it is ready (closed before)
  SchoolView* school = nullptr;          // the school server and its read
  // outbox.local stays null while the local record is shown and points to it once the copy is
  // shown, so onShowItems, onBands and onMoveSeries test it to know which view they act on.
  SnapshotOutbox outbox;                 // with the copy shown: where its moves go
  // Cleared by watchSchool when it stops itself, so that runProgressWindow removes only a timer
  // that still runs.
  guint watch = 0;                       // the timer that looks for the copy; 0 when it is done
  bool painted = false;                  // the local record was painted: the school was asked
  GtkWidget* source = nullptr;           // "Données : …", where the figures come from
  long long learnerId = 0;               // the learner shown
  std::string learnerName;
  SeriesFilter filter;                   // mode and source chosen above the charts
  std::vector<SeriesPoint> points;       // the charts' series, oldest first
  std::vector<ReferenceBand> bands;      // the learner's reference bands of words per minute
  // Set by fillSources and fillLearners around their combo changes, so onLearner and onFilter do
  // not refresh on each intermediate "changed" signal.
  bool filling = false;                  // combos being refilled: their signals change nothing
  GtkWidget* window = nullptr;
  // Each entry's id is the learner id as a decimal string; onLearner turns it back with atoll.
  GtkWidget* learnerChoice = nullptr;    // combo of learners, ids as strings
  // Index 0 is "tous les modes", so onFilter subtracts one: -1 for every mode, 0 to 7 for the mode
  // of the same number.
  GtkWidget* modeChoice = nullptr;       // "tous les modes" then the eight modes
  GtkWidget* sourceChoice = nullptr;     // "toutes les sources" then the learner's sources
  GtkWidget* errorChoice = nullptr;      // the grapheme table: "toutes les lectures" then each error type
  GtkWidget* chart = nullptr;            // drawing area
  GtkListStore* graphemes = nullptr;
  GtkListStore* series = nullptr;
  GtkWidget* seriesList = nullptr;
};

// Red for a grapheme never read correctly, through yellow, to green for always.
std::string shareColour(double share) {
  // Red stays full up to one half while green rises, then red falls: share 0 gives #ff7272, share
  // 0.5 gives #fff272 and share 1 gives #72f272.
  double r = share < 0.5 ? 1.0 : 1.0 - (share - 0.5) * 2 * 0.55;
  double g = share < 0.5 ? 0.45 + share * 2 * 0.5 : 0.95;
  double b = 0.45;
  char text[16];
  // "#rrggbb" plus its terminating NUL takes 8 bytes; the casts truncate, so 0.45 × 255 = 114.75
  // becomes 114, hex 72.
  std::snprintf(text, sizeof text, "#%02x%02x%02x", (int)(r * 255), (int)(g * 255), (int)(b * 255));
  return text;
}

// The charts' title states their filters, in the window as in an exported file.
std::string chartTitle(const ProgressWindow& w) { return chartTitleOf(w.learnerName, w.filter); }

// Rounds to the nearest whole percent, with a space before the sign: 0.666 gives 66.6 + 0.5 =
// 67.1, shown as "67 %".
std::string percent(double share) { return std::to_string((int)(share * 100 + 0.5)) + " %"; }

// The weight a grapheme gets in the learner's next review series, whatever the filters.
std::string reviewWeight(const PracticeWeights& weights, const std::string& grapheme) {
  // When the weights are even, every grapheme shows "égal" instead of a percentage.
  return weights.even ? "égal" : percent(practiceWeightOf(weights, grapheme));
}

void fillGraphemes(ProgressWindow& w) {
  gtk_list_store_clear(w.graphemes);
  // Taken once per fill and without the filter, so the weight column is the same whatever mode,
  // source or error type is chosen.
  PracticeWeights weights = recordPracticeWeights(*w.record, w.learnerId);
  // Only the grapheme table is narrowed to one kind of error.
  SeriesFilter filter = w.filter;
  // Before buildTables has made the error combo, the table is not narrowed.
  int chosen = w.errorChoice ? gtk_combo_box_get_active(GTK_COMBO_BOX(w.errorChoice)) : 0;
  // The combo lists error types 1 onward in order, so entry t is type t; entry 0, "toutes les
  // lectures", gives -1.
  filter.errorType = chosen > 0 ? chosen : -1;
  for (const GraphemeRow& row : recordGraphemeTable(*w.record, w.learnerId, filter)) {
    GtkTreeIter it;
    gtk_list_store_append(w.graphemes, &it);
    gtk_list_store_set(w.graphemes, &it, G_TEXT, row.grapheme.c_str(), G_ITEMS, row.items, G_CORRECT,
                       percent(row.shareCorrect).c_str(), G_MEDIAN, seconds(row.medianMs).c_str(), G_COLOUR,
                       shareColour(row.shareCorrect).c_str(), G_WEIGHT, reviewWeight(weights, row.grapheme).c_str(), -1);
  }
}

// Words correctly read per minute for lists and sentences, items for pseudo-words.
std::string perMinuteText(const SeriesPoint* p) {
  if (!p) return "—";
  return p->countsWords ? frenchNumber(p->wordsPerMinute, 1) + " MCLM" : frenchNumber(p->correctPerMinute, 1) + " items";
}

void fillSeries(ProgressWindow& w) {
  // Lets each series row find its chart figures by id; a series with no point gets "—" in the
  // figure columns. The pointers stay valid because w.points is not changed while the rows are
  // filled.
  std::map<long long, const SeriesPoint*> byId;
  for (const SeriesPoint& p : w.points) byId[p.seriesId] = &p;
  gtk_list_store_clear(w.series);
  std::vector<RecordSeries> all = recordSeriesOf(*w.record, w.learnerId, w.filter);
  // Newest first: the series just read is the one looked for.
  for (auto s = all.rbegin(); s != all.rend(); ++s) {
    const SeriesPoint* p = byId.count(s->id) ? byId[s->id] : nullptr;
    GtkTreeIter it;
    gtk_list_store_append(w.series, &it);
    gtk_list_store_set(w.series, &it, S_ID, (gint64)s->id, S_DATE, frenchDateTime(s->started).c_str(), S_MODE,
                       recordModeName(s->setup.mode), S_SOURCE, recordSourceName(s->setup).c_str(), S_ITEMS,
                       s->itemRows, S_CORRECT, p ? percent(p->shareCorrect).c_str() : "—", S_MEDIAN,
                       p ? seconds(p->medianMs).c_str() : "—", S_PER_MINUTE, perMinuteText(p).c_str(), -1);
  }
  // Selecting the top row, the newest series, lets "Voir les items" act on it at once; with no
  // rows nothing is selected and selectedSeries gives 0.
  GtkTreeIter first;
  if (gtk_tree_model_get_iter_first(GTK_TREE_MODEL(w.series), &first))
    gtk_tree_selection_select_iter(gtk_tree_view_get_selection(GTK_TREE_VIEW(w.seriesList)), &first);
}

void refresh(ProgressWindow& w) {
  // Points and bands come first because fillSeries reads w.points and onDraw, queued last, draws
  // both.
  w.points = recordSeriesFigures(*w.record, w.learnerId, w.filter);
  w.bands = recordBandsOf(*w.record, w.learnerId);
  fillGraphemes(w);
  fillSeries(w);
  gtk_widget_queue_draw(w.chart);
}

// Sources belong to one learner, so this is run whenever the learner or the record shown changes,
// and before refresh.
void fillSources(ProgressWindow& w) {
  w.filling = true;
  gtk_combo_box_text_remove_all(GTK_COMBO_BOX_TEXT(w.sourceChoice));
  // The first entry's id is the empty string, the same value that means "every source" in
  // w.filter.source.
  gtk_combo_box_text_append(GTK_COMBO_BOX_TEXT(w.sourceChoice), "", "toutes les sources");
  for (const std::string& s : recordSourcesOf(*w.record, w.learnerId))
    gtk_combo_box_text_append(GTK_COMBO_BOX_TEXT(w.sourceChoice), s.c_str(), s.c_str());
  // Cleared to match the combo's return to index 0, since onFilter is silenced here and will not
  // read the combo.
  w.filter.source.clear();
  gtk_combo_box_set_active(GTK_COMBO_BOX(w.sourceChoice), 0);
  w.filling = false;
}

void fillLearners(ProgressWindow& w) {
  w.filling = true;
  gtk_combo_box_text_remove_all(GTK_COMBO_BOX_TEXT(w.learnerChoice));
  std::vector<Learner> learners = recordLearners(*w.record);
  // A learner id missing from the list, such as 0 for "the first one" or a learner not found in
  // the school's copy, falls back to the first learner.
  if (!learners.empty() && std::none_of(learners.begin(), learners.end(), [&](const Learner& l) { return l.id == w.learnerId; }))
    w.learnerId = learners[0].id;
  for (const Learner& l : learners) {
    std::string id = std::to_string(l.id);
    gtk_combo_box_text_append(GTK_COMBO_BOX_TEXT(w.learnerChoice), id.c_str(), l.name.c_str());
    if (l.id == w.learnerId) w.learnerName = l.name;
  }
  // With `filling` set, this does not reach onLearner, so callers refresh the rest themselves.
  gtk_combo_box_set_active_id(GTK_COMBO_BOX(w.learnerChoice), std::to_string(w.learnerId).c_str());
  w.filling = false;
}

void onLearner(GtkComboBox* combo, gpointer data) {
  ProgressWindow& w = *(ProgressWindow*)data;
  const char* id = gtk_combo_box_get_active_id(combo);
  // The id is null while the combo has no active entry, as during the removal of all entries.
  if (w.filling || !id) return;
  w.learnerId = std::atoll(id);
  gchar* name = gtk_combo_box_text_get_active_text(GTK_COMBO_BOX_TEXT(combo));
  w.learnerName = name ? name : "";
  g_free(name);
  // The previous learner's source may not exist for this one, so the sources are refilled and
  // reset before the figures are taken.
  fillSources(w);
  refresh(w);
}

void onFilter(GtkComboBox*, gpointer data) {
  ProgressWindow& w = *(ProgressWindow*)data;
  if (w.filling) return;
  w.filter.mode = gtk_combo_box_get_active(GTK_COMBO_BOX(w.modeChoice)) - 1;
  const char* source = gtk_combo_box_get_active_id(GTK_COMBO_BOX(w.sourceChoice));
  w.filter.source = source ? source : "";
  refresh(w);
}

// Draws into the area's whole allocated size from w.points and w.bands as refresh left them;
// returning TRUE ends the draw signal here.
gboolean onDraw(GtkWidget* area, cairo_t* cr, gpointer data) {
  ProgressWindow& w = *(ProgressWindow*)data;
  drawLearnerCharts(cr, gtk_widget_get_allocated_width(area), gtk_widget_get_allocated_height(area), w.points, chartTitle(w),
                    w.bands);
  return TRUE;
}

// Gives 0, which stands for no series, when no row is selected.
long long selectedSeries(ProgressWindow& w) {
  GtkTreeModel* model;
  GtkTreeIter it;
  if (!gtk_tree_selection_get_selected(gtk_tree_view_get_selection(GTK_TREE_VIEW(w.seriesList)), &model, &it))
    return 0;
  gint64 id = 0;
  gtk_tree_model_get(model, &it, S_ID, &id, -1);
  return id;
}

void onShowItems(GtkButton*, gpointer data) {
  ProgressWindow& w = *(ProgressWindow*)data;
  long long id = selectedSeries(w);
  if (!id) return tellUser(w.window, "Choisissez d'abord une série dans la liste.");
  // The school-wide view is a copy: a series is annotated where it was read.
  runItemsDialog(w.window, *w.record, id, !w.outbox.local && recordWritable(*w.record));
  // The dialog can change the series, so the figures are read again.
  refresh(w);
}

void onBands(GtkButton*, gpointer data) {
  ProgressWindow& w = *(ProgressWindow*)data;
  // Reference bands are edited only on the local record, and only when it can be written.
  if (w.outbox.local || !recordWritable(*w.record))
    return tellUser(w.window, "Les repères se saisissent sur le poste de l'élève.");
  editBands(w.window, *w.record, w.learnerId);
  refresh(w);
}

void onBilan(GtkButton*, gpointer data) {
  ProgressWindow& w = *(ProgressWindow*)data;
  saveBilan(w.window, *w.record, w.learnerId, w.learnerName, w.filter);
}

// "I forgot to choose the pupil": the series goes to the learner named.
void onMoveSeries(GtkButton*, gpointer data) {
  ProgressWindow& w = *(ProgressWindow*)data;
  long long id = selectedSeries(w);
  if (!id) return tellUser(w.window, "Choisissez d'abord une série dans la liste.");
  std::string name;
  if (!askText(w.window, "Donner la série à un élève", "Nom de l'élève (il est créé s'il n'existe pas) :", name)) return;
  if (recordNameProblem(name) != NAME_OK) return tellUser(w.window, nameRefusedText(name));
  // With the school's copy shown, the move goes through the outbox to the server; otherwise it is
  // made in the local record.
  if (w.outbox.local) {
    SnapshotMove move = serverMoveSnapshotSeries(*w.record, w.outbox, id, name);
    if (move != SNAPSHOT_MOVED) return tellUser(w.window, serverMoveMessage(move));
  } else {
    // An id of 0 or a failed move both give the SNAPSHOT_NO_RECORD message.
    long long to = recordLearnerNamed(*w.record, name);
    if (!to || recordMoveSeries(*w.record, id, to) != RECORD_OK)
      return tellUser(w.window, serverMoveMessage(SNAPSHOT_NO_RECORD));
    // Asks for the local record to be sent without waiting, when the school view gave a way to do
    // so.
    if (w.outbox.nudge) w.outbox.nudge();
  }
  // The learners list is refilled because the name may be a new learner, and the sources because
  // the series moved away may have been the only one from its source.
  fillLearners(w);
  fillSources(w);
  refresh(w);
}

void exportTo(ProgressWindow& w, std::string path, const char* kind) {
  std::string ext = std::string(".") + kind;
  // The typed extension wins over the chosen filter: "bilan" with the PNG filter becomes
  // "bilan.png", while "bilan.svg" with the CSV filter stays an SVG chart.
  if (!path.ends_with(".csv") && !path.ends_with(".png") && !path.ends_with(".svg")) path += ext;
  bool ok;
  if (path.ends_with(".csv")) {
    FILE* out = openPrivateFile(path);
    // The export succeeds only if the file opened and recordExportCsv returned a non-negative
    // value.
    ok = out && recordExportCsv(*w.record, w.learnerId, out) >= 0;
    // The result of fclose counts too, since buffered writes can fail only when the file is
    // closed.
    if (out) ok = std::fclose(out) == 0 && ok;
  } else {
    // The exported chart is 960 by 680 with the same points, title and bands as the window's
    // chart.
    ok = writeLearnerChart(w.points, chartTitle(w), path, 960, 680, w.bands);
  }
  if (!ok) tellUser(w.window, "Le fichier « " + path + " » n'a pas pu être écrit.");
}

void onExport(GtkButton*, gpointer data) {
  ProgressWindow& w = *(ProgressWindow*)data;
  GtkWidget* d = gtk_file_chooser_dialog_new("Exporter", GTK_WINDOW(w.window), GTK_FILE_CHOOSER_ACTION_SAVE,
                                             "_Annuler", GTK_RESPONSE_CANCEL, "_Enregistrer", GTK_RESPONSE_ACCEPT,
                                             nullptr);
  gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(d), TRUE);
  const char* kinds[3][2] = {{"csv", "Lectures de l'élève (CSV)"}, {"png", "Courbes (image PNG)"},
                             {"svg", "Courbes (dessin SVG)"}};
  for (auto& k : kinds) {
    GtkFileFilter* f = gtk_file_filter_new();
    gtk_file_filter_set_name(f, k[1]);
    gtk_file_filter_add_pattern(f, (std::string("*.") + k[0]).c_str());
    // The kind points to a string literal, which outlives the local array and the dialog.
    g_object_set_data(G_OBJECT(f), "kind", (gpointer)k[0]);
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(d), f);
  }
  // The suggested name always ends in .csv, the first filter.
  gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(d), (w.learnerName + ".csv").c_str());
  if (gtk_dialog_run(GTK_DIALOG(d)) == GTK_RESPONSE_ACCEPT) {
    gchar* path = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(d));
    GtkFileFilter* f = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(d));
    // With no filter chosen, or a filter without a kind, the export is CSV.
    const char* kind = f ? (const char*)g_object_get_data(G_OBJECT(f), "kind") : "csv";
    // The dialog is closed before the file is written, so an error message is not shown over it.
    gtk_widget_destroy(d);
    if (path) exportTo(w, path, kind ? kind : "csv");
    g_free(path);
    return;
  }
  gtk_widget_destroy(d);
}

// A text column; with a width, its text is cut with "…" beyond it.
GtkWidget* textColumn(GtkWidget* list, const char* title, int col, int colourCol, float xalign, int width = -1) {
  GtkCellRenderer* cell = gtk_cell_renderer_text_new();
  g_object_set(cell, "xalign", xalign, nullptr);
  if (width > 0) g_object_set(cell, "ellipsize", PANGO_ELLIPSIZE_END, "width", width, nullptr);
  GtkTreeViewColumn* c = gtk_tree_view_column_new_with_attributes(title, cell, "text", col, nullptr);
  if (colourCol >= 0) gtk_tree_view_column_add_attribute(c, cell, "cell-background", colourCol);
  gtk_tree_view_column_set_resizable(c, TRUE);
  gtk_tree_view_append_column(GTK_TREE_VIEW(list), c);
  return list;
}

GtkWidget* scrolled(GtkWidget* child) {
  GtkWidget* s = gtk_scrolled_window_new(nullptr, nullptr);
  // Never a horizontal scroll bar, a vertical one only when the rows overflow.
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(s), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
  gtk_container_add(GTK_CONTAINER(s), child);
  return s;
}

GtkWidget* heading(const char* text) {
  GtkWidget* l = gtk_label_new(nullptr);
  std::string markup = std::string("<b>") + text + "</b>";
  gtk_label_set_markup(GTK_LABEL(l), markup.c_str());
  gtk_label_set_xalign(GTK_LABEL(l), 0);
  return l;
}

// The mnemonic in the label moves the focus to `widget` with Alt and the underlined letter.
GtkWidget* labelled(const char* mnemonic, GtkWidget* widget) {
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 4);
  GtkWidget* l = gtk_label_new_with_mnemonic(mnemonic);
  gtk_label_set_mnemonic_widget(GTK_LABEL(l), widget);
  gtk_box_pack_start(GTK_BOX(box), l, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), widget, FALSE, FALSE, 0);
  return box;
}

// The buttons are packed from the right end, so "Exporter…" is rightmost and "Repères MCLM…"
// leftmost of the three.
void buildTop(ProgressWindow& w, GtkWidget* box) {
  GtkWidget* top = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 16);
  w.learnerChoice = gtk_combo_box_text_new();
  w.modeChoice = gtk_combo_box_text_new();
  gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(w.modeChoice), "tous les modes");
  for (int m = 0; m < 8; m++) gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(w.modeChoice), recordModeName(m));
  // Set before the signals below are connected, so this first choice does not run onFilter.
  gtk_combo_box_set_active(GTK_COMBO_BOX(w.modeChoice), 0);
  w.sourceChoice = gtk_combo_box_text_new();
  gtk_box_pack_start(GTK_BOX(top), labelled("É_lève :", w.learnerChoice), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(top), labelled("_Mode :", w.modeChoice), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(top), labelled("_Source :", w.sourceChoice), FALSE, FALSE, 0);
  gtk_box_pack_end(GTK_BOX(top), mnemonicButton("_Exporter…", G_CALLBACK(onExport), &w), FALSE, FALSE, 0);
  gtk_box_pack_end(GTK_BOX(top), mnemonicButton("_Bilan PDF…", G_CALLBACK(onBilan), &w), FALSE, FALSE, 0);
  gtk_box_pack_end(GTK_BOX(top), mnemonicButton("_Repères MCLM…", G_CALLBACK(onBands), &w), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), top, FALSE, FALSE, 0);
  g_signal_connect(w.learnerChoice, "changed", G_CALLBACK(onLearner), &w);
  g_signal_connect(w.modeChoice, "changed", G_CALLBACK(onFilter), &w);
  g_signal_connect(w.sourceChoice, "changed", G_CALLBACK(onFilter), &w);
}

GtkWidget* buildTables(ProgressWindow& w) {
  GtkWidget* side = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
  // 590 pixels wide, leaving the chart the rest of the window's width.
  gtk_widget_set_size_request(side, 590, -1);
  GtkWidget* graphemeHead = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
  gtk_box_pack_start(GTK_BOX(graphemeHead), heading("Graphèmes, les plus difficiles d'abord"), FALSE, FALSE, 0);
  w.errorChoice = gtk_combo_box_text_new();
  gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(w.errorChoice), "toutes les lectures");
  for (int t = 1; t < errorTypeCount; t++) gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(w.errorChoice), errorTypeName(t));
  gtk_combo_box_set_active(GTK_COMBO_BOX(w.errorChoice), 0);
  // The error type narrows only the grapheme table, so the charts and series are not refilled.
  g_signal_connect(w.errorChoice, "changed", G_CALLBACK(+[](GtkComboBox*, gpointer data) {
                     fillGraphemes(*(ProgressWindow*)data);
                   }), &w);
  gtk_box_pack_end(GTK_BOX(graphemeHead), labelled("_Type d'erreur :", w.errorChoice), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(side), graphemeHead, FALSE, FALSE, 0);
  w.graphemes = gtk_list_store_new(GRAPHEME_COLUMNS, G_TYPE_STRING, G_TYPE_INT, G_TYPE_STRING, G_TYPE_STRING,
                                   G_TYPE_STRING, G_TYPE_STRING);
  GtkWidget* gList = gtk_tree_view_new_with_model(GTK_TREE_MODEL(w.graphemes));
  // The tree view keeps its own reference to the store, which lives as long as the view.
  g_object_unref(w.graphemes);
  textColumn(gList, "Graphème", G_TEXT, G_COLOUR, 0);
  textColumn(gList, "Items", G_ITEMS, -1, 1);
  textColumn(gList, "Lus correctement", G_CORRECT, G_COLOUR, 1);
  textColumn(gList, "Temps médian (s)", G_MEDIAN, -1, 1);
  textColumn(gList, "Poids en révision", G_WEIGHT, -1, 1);
  gtk_box_pack_start(GTK_BOX(side), scrolled(gList), TRUE, TRUE, 0);

  gtk_box_pack_start(GTK_BOX(side), heading("Séries, la plus récente d'abord"), FALSE, FALSE, 0);
  w.series = gtk_list_store_new(SERIES_COLUMNS, G_TYPE_INT64, G_TYPE_STRING, G_TYPE_STRING, G_TYPE_STRING, G_TYPE_INT,
                                G_TYPE_STRING, G_TYPE_STRING, G_TYPE_STRING);
  w.seriesList = gtk_tree_view_new_with_model(GTK_TREE_MODEL(w.series));
  g_object_unref(w.series);
  textColumn(w.seriesList, "Date", S_DATE, -1, 0);
  // Mode and source names are cut with "…" past 105 and 95 pixels.
  textColumn(w.seriesList, "Mode", S_MODE, -1, 0, 105);
  textColumn(w.seriesList, "Source", S_SOURCE, -1, 0, 95);
  textColumn(w.seriesList, "Items", S_ITEMS, -1, 1);
  textColumn(w.seriesList, "Corrects", S_CORRECT, -1, 1);
  textColumn(w.seriesList, "Médiane (s)", S_MEDIAN, -1, 1);
  textColumn(w.seriesList, "Par minute", S_PER_MINUTE, -1, 1);
  GtkWidget* sScroll = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_container_add(GTK_CONTAINER(sScroll), w.seriesList);
  gtk_box_pack_start(GTK_BOX(side), sScroll, TRUE, TRUE, 0);
  // Activating a row, by double click or Enter, does what "Voir les items" does.
  g_signal_connect(w.seriesList, "row-activated",
                   G_CALLBACK(+[](GtkTreeView*, GtkTreePath*, GtkTreeViewColumn*, gpointer data) {
                     onShowItems(nullptr, data);
                   }),
                   &w);
  GtkWidget* buttons = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
  gtk_box_pack_start(GTK_BOX(buttons), mnemonicButton("_Voir les items", G_CALLBACK(onShowItems), &w), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(buttons), mnemonicButton("_Donner à un élève…", G_CALLBACK(onMoveSeries), &w), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(side), buttons, FALSE, FALSE, 0);
  return side;
}

void saySource(ProgressWindow& w, const std::string& line) {
  gtk_label_set_text(GTK_LABEL(w.source), ("Données : " + line).c_str());
}

// Looks for the school's copy: once ready, the window shows it instead of this machine's record.
gboolean watchSchool(gpointer data) {
  ProgressWindow& w = *(ProgressWindow*)data;
  SchoolRead& read = *w.school->read;
  schoolReadPoll(read);
  if (read.state == READ_WAITING) {
    // The line keeps saying the figures are this machine's while the slow server is awaited.
    if (schoolReadSlow(read)) saySource(w, std::string("ce poste seulement ; ") + schoolSlowNote);
    return G_SOURCE_CONTINUE;
  }
  // Cleared before returning G_SOURCE_REMOVE, so runProgressWindow does not remove a timer that
  // has already stopped.
  w.watch = 0;
  // If the read failed or the copy does not open, the window stays on the local record and only
  // the source line changes.
  if (read.state == READ_DONE && recordOpenForReading(w.copy, read.copyPath)) {
    // The same learner in the copy, found by name; the copy's ids are its own.
    std::string name = w.learnerName;
    // The copy is only looked at and moved through the outbox, never written directly.
    w.copy.readOnly = true;
    w.outbox.local = w.record;
    w.record = &w.copy;
    // An id of 0, for no name or no match, makes fillLearners fall back to the copy's first
    // learner.
    w.learnerId = name.empty() ? 0 : recordFindLearner(w.copy, name);
    fillLearners(w);
    fillSources(w);
    refresh(w);
  }
  // read.source says where the figures come from; on failure the tooltip gives the reason.
  saySource(w, read.source);
  if (read.state == READ_FAILED) gtk_widget_set_tooltip_text(w.source, read.failure.c_str());
  return G_SOURCE_REMOVE;
}

// This machine's record is on the screen: now the school is asked for its copy.
gboolean onPainted(GtkWidget*, cairo_t*, gpointer data) {
  ProgressWindow& w = *(ProgressWindow*)data;
  // The school is asked once, and only when the school view has a read to run.
  if (w.painted || !w.school->read) return FALSE;
  w.painted = true;
  schoolViewAsk(*w.school);
  w.watch = g_timeout_add(100, watchSchool, &w);
  return FALSE;
}

}  // namespace

void runProgressWindow(Record& record, long long learnerId, SchoolView& school) {
  ProgressWindow w;
  w.record = &record;
  w.school = &school;
  // Lets local moves in onMoveSeries ask for the record to be sent at once.
  w.outbox.nudge = school.nudge;
  w.learnerId = learnerId;
  GtkWidget* box = newWindow("Suivi de lecture", 1240, 780, &w.window);
  buildTop(w, box);
  // Where the figures come from: this machine, until the school's copy is ready.
  w.source = gtk_label_new(nullptr);
  gtk_label_set_xalign(GTK_LABEL(w.source), 0);
  // Without a school server the source line is never packed, though its text is still set.
  if (school.configured) gtk_box_pack_start(GTK_BOX(box), w.source, FALSE, FALSE, 0);
  saySource(w, "ce poste, en attendant le serveur de l'école");
  GtkWidget* body = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
  w.chart = gtk_drawing_area_new();
  gtk_widget_set_size_request(w.chart, 520, 520);
  g_signal_connect(w.chart, "draw", G_CALLBACK(onDraw), &w);
  gtk_box_pack_start(GTK_BOX(body), w.chart, TRUE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(body), buildTables(w), FALSE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(box), body, TRUE, TRUE, 0);
  // fillLearners settles the learner id, 0 becoming the first learner, before fillSources and
  // refresh read it.
  fillLearners(w);
  fillSources(w);
  refresh(w);
  // Connected after the default handler, so the school is asked only once the first frame, with
  // the local figures, has been drawn.
  g_signal_connect_after(w.window, "draw", G_CALLBACK(onPainted), &w);
  runUntilClosed(w.window);
  // `w` lives on this stack frame, so a timer still running would otherwise fire on it after
  // return.
  if (w.watch) g_source_remove(w.watch);
  recordClose(w.copy);
}
