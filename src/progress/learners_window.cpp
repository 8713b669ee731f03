// The learners window: the list, "nouvel élève", rename, delete with its series count, choose.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "progress/progress.h"
#include "progress/widgets.h"
#include "schoolclient/delete.h"

namespace {

enum LearnerColumn { COL_ID, COL_NAME, COL_SERIES, COL_LAST, LEARNER_COLUMNS };

// The window's state while it is open.
struct LearnersWindow {
  Record* record = nullptr;
  SchoolView* school = nullptr;  // the school server, whose learners come later and whose record a delete changes too
  std::map<std::string, SchoolLearner> schoolRows;  // the school's learners by folded name, once they came
  guint watch = 0;              // the timer that looks for the school's rows; 0 when it is done
  std::chrono::steady_clock::time_point opened;  // when it was asked for, for the trace
  bool painted = false;         // its first paint was traced
  long long chosen = 0;         // what the window returns
  GtkWidget* window = nullptr;
  GtkWidget* list = nullptr;    // tree view of the learners
  GtkListStore* store = nullptr;
  GtkWidget* entry = nullptr;   // the name typed for a new learner or a rename
  GtkWidget* status = nullptr;  // one line: what went wrong, or what was done
};

long long selectedLearner(LearnersWindow& w) {
  GtkTreeModel* model;
  GtkTreeIter it;
  if (!gtk_tree_selection_get_selected(gtk_tree_view_get_selection(GTK_TREE_VIEW(w.list)), &model, &it)) return 0;
  gint64 id = 0;
  gtk_tree_model_get(model, &it, COL_ID, &id, -1);
  return id;
}

void fill(LearnersWindow& w, long long select) {
  gtk_list_store_clear(w.store);
  for (Learner l : recordLearners(*w.record)) {
    // The school's figures once they came: this machine's series sent are among
    // them, and those not sent yet are few, so the larger count is shown.
    auto row = w.schoolRows.find(recordFoldName(l.name));
    if (row != w.schoolRows.end()) {
      l.seriesCount = std::max(l.seriesCount, row->second.series);
      l.lastSeries = std::max(l.lastSeries, row->second.last);
    }
    GtkTreeIter it;
    gtk_list_store_append(w.store, &it);
    std::string last = l.lastSeries.empty() ? "—" : frenchDateTime(l.lastSeries);
    gtk_list_store_set(w.store, &it, COL_ID, (gint64)l.id, COL_NAME, l.name.c_str(), COL_SERIES, l.seriesCount,
                       COL_LAST, last.c_str(), -1);
    if (l.id == select) gtk_tree_selection_select_iter(gtk_tree_view_get_selection(GTK_TREE_VIEW(w.list)), &it);
  }
}

void say(LearnersWindow& w, const std::string& text) { gtk_label_set_text(GTK_LABEL(w.status), text.c_str()); }

std::string whyRefused(RecordStatus status, const std::string& name = "") {
  switch (status) {
    case RECORD_BAD_NAME: return nameRefusedText(name);
    case RECORD_NAME_TAKEN: return "Un autre élève porte déjà ce nom (les majuscules et la façon de taper les accents ne comptent pas).";
    case RECORD_UNWRITABLE: return "Le suivi ne peut pas être modifié.";
    case RECORD_NO_SUCH: return "Choisissez d'abord un élève dans la liste.";
    default: return "L'enregistrement a échoué.";
  }
}

void onAdd(GtkButton*, gpointer data) {
  LearnersWindow& w = *(LearnersWindow*)data;
  std::string name = gtk_entry_get_text(GTK_ENTRY(w.entry));
  RecordStatus status;
  long long id = recordAddLearner(*w.record, name, &status);
  if (!id) return say(w, whyRefused(status, name));
  gtk_entry_set_text(GTK_ENTRY(w.entry), "");
  fill(w, id);
  say(w, "Élève ajouté : " + name);
}

void onRename(GtkButton*, gpointer data) {
  LearnersWindow& w = *(LearnersWindow*)data;
  long long id = selectedLearner(w);
  std::string name = gtk_entry_get_text(GTK_ENTRY(w.entry));
  RecordStatus status = id ? recordRenameLearner(*w.record, id, name) : RECORD_NO_SUCH;
  if (status != RECORD_OK) return say(w, whyRefused(status, name));
  gtk_entry_set_text(GTK_ENTRY(w.entry), "");
  fill(w, id);
  say(w, "Élève renommé : " + name);
}

void onDelete(GtkButton*, gpointer data) {
  LearnersWindow& w = *(LearnersWindow*)data;
  long long id = selectedLearner(w);
  if (!id) return say(w, whyRefused(RECORD_NO_SUCH));
  std::string name;
  for (const Learner& l : recordLearners(*w.record))
    if (l.id == id) name = l.name;
  int series = recordSeriesCount(*w.record, id);
  std::string question = "Supprimer " + name + " et " +
                         (series == 0   ? std::string("aucune série")
                          : series == 1 ? std::string("sa série")
                                        : "ses " + std::to_string(series) + " séries") +
                         " ?\nSes lectures seront effacées du suivi pour de bon.";
  if (!confirm(w.window, question, "_Supprimer")) return;
  if (!w.school->configured) {
    RecordStatus status = recordDeleteLearner(*w.record, id);
    if (status != RECORD_OK) return say(w, whyRefused(status));
  } else {
    // Left on the server, the learner would come back at the next reading. The
    // window keeps being drawn while the server answers.
    say(w, "Suppression sur le serveur de l'école…");
    gtk_widget_set_sensitive(w.window, FALSE);
    std::string said;
    bool done = schoolDeleteLearner(w.school->recordPath, name, said, [] { while (gtk_events_pending()) gtk_main_iteration_do(FALSE); });
    gtk_widget_set_sensitive(w.window, TRUE);
    if (!done) return say(w, "Rien n'est supprimé : " + said + ".");
    w.schoolRows.erase(recordFoldName(name));
  }
  std::vector<Learner> left = recordLearners(*w.record);
  if (std::none_of(left.begin(), left.end(), [&](const Learner& l) { return l.id == w.chosen; })) w.chosen = 0;
  fill(w, 0);
  say(w, name + " a été supprimé.");
}

void onChoose(GtkButton*, gpointer data) {
  LearnersWindow& w = *(LearnersWindow*)data;
  long long id = selectedLearner(w);
  if (!id) return say(w, whyRefused(RECORD_NO_SUCH));
  w.chosen = id;
  gtk_widget_destroy(w.window);
}

GtkWidget* column(GtkWidget* list, const char* title, int col) {
  GtkTreeViewColumn* c = gtk_tree_view_column_new_with_attributes(title, gtk_cell_renderer_text_new(), "text", col,
                                                                   nullptr);
  gtk_tree_view_column_set_resizable(c, TRUE);
  gtk_tree_view_append_column(GTK_TREE_VIEW(list), c);
  return list;
}

// With PIMAFLO_TRACE=1, when the window was first painted and when the school's rows
// came, counted from its opening (bench/school-server.sh reads these lines).
void trace(LearnersWindow& w, const std::string& what) {
  static const bool on = [] {
    const char* value = std::getenv("PIMAFLO_TRACE");
    return value && !std::strcmp(value, "1");
  }();
  if (!on) return;
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w.opened).count();
  std::fprintf(stderr, "trace learners window: %s after %.1f ms\n", what.c_str(), ms);
}

// Looks for the school's learners: adds those this machine lacks, shows the school's figures.
gboolean watchSchool(gpointer data) {
  LearnersWindow& w = *(LearnersWindow*)data;
  SchoolRead& read = *w.school->read;
  schoolReadPoll(read);
  if (read.state == READ_WAITING) {
    if (schoolReadSlow(read) && gtk_label_get_text(GTK_LABEL(w.status)) != std::string(schoolSlowNote)) {
      say(w, schoolSlowNote);
      trace(w, schoolSlowNote);
    }
    return G_SOURCE_CONTINUE;
  }
  w.watch = 0;
  if (read.state == READ_FAILED) {
    say(w, "Élèves de ce poste seulement : " + read.failure);
    trace(w, "school failed: " + read.failure);
    return G_SOURCE_REMOVE;
  }
  schoolAddLearners(read, *w.record);
  for (const SchoolLearner& l : read.learners) w.schoolRows[recordFoldName(l.name)] = l;
  fill(w, selectedLearner(w) ? selectedLearner(w) : w.chosen);
  say(w, "");
  trace(w, "school rows, " + std::to_string(read.learners.size()) + " learners");
  return G_SOURCE_REMOVE;
}

gboolean onPainted(GtkWidget*, cairo_t*, gpointer data) {
  LearnersWindow& w = *(LearnersWindow*)data;
  if (w.painted) return FALSE;
  w.painted = true;
  trace(w, "first paint, " + std::to_string(recordLearners(*w.record).size()) + " learners");
  // This machine's learners are on the screen: now the school is asked, and looked for ten times a second.
  if (w.school->read) {
    schoolViewAsk(*w.school);
    w.watch = g_timeout_add(100, watchSchool, &w);
  }
  return FALSE;
}

}  // namespace

long long runLearnersWindow(Record& record, long long currentLearnerId, SchoolView& school) {
  LearnersWindow w;
  w.opened = std::chrono::steady_clock::now();
  w.record = &record;
  w.school = &school;
  w.chosen = currentLearnerId;
  GtkWidget* box = newWindow("Élèves", 560, 420, &w.window);

  w.store = gtk_list_store_new(LEARNER_COLUMNS, G_TYPE_INT64, G_TYPE_STRING, G_TYPE_INT, G_TYPE_STRING);
  w.list = gtk_tree_view_new_with_model(GTK_TREE_MODEL(w.store));
  g_object_unref(w.store);
  column(w.list, "Élève", COL_NAME);
  column(w.list, "Séries", COL_SERIES);
  column(w.list, "Dernière série", COL_LAST);
  GtkWidget* scroll = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_container_add(GTK_CONTAINER(scroll), w.list);
  gtk_box_pack_start(GTK_BOX(box), scroll, TRUE, TRUE, 0);

  GtkWidget* nameRow = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
  GtkWidget* nameLabel = gtk_label_new_with_mnemonic("No_m :");
  w.entry = gtk_entry_new();
  gtk_label_set_mnemonic_widget(GTK_LABEL(nameLabel), w.entry);
  gtk_box_pack_start(GTK_BOX(nameRow), nameLabel, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(nameRow), w.entry, TRUE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(box), nameRow, FALSE, FALSE, 0);

  GtkWidget* buttons = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
  gtk_box_pack_start(GTK_BOX(buttons), mnemonicButton("_Nouvel élève", G_CALLBACK(onAdd), &w), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(buttons), mnemonicButton("_Renommer", G_CALLBACK(onRename), &w), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(buttons), mnemonicButton("_Supprimer…", G_CALLBACK(onDelete), &w), FALSE, FALSE, 0);
  gtk_box_pack_end(GTK_BOX(buttons), mnemonicButton("_Choisir", G_CALLBACK(onChoose), &w), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), buttons, FALSE, FALSE, 0);
  w.status = gtk_label_new("");
  gtk_label_set_xalign(GTK_LABEL(w.status), 0);
  gtk_box_pack_start(GTK_BOX(box), w.status, FALSE, FALSE, 0);
  g_signal_connect(w.list, "row-activated",
                   G_CALLBACK(+[](GtkTreeView*, GtkTreePath*, GtkTreeViewColumn*, gpointer data) { onChoose(nullptr, data); }),
                   &w);
  fill(w, currentLearnerId);
  if (!recordWritable(record)) say(w, "Le suivi est seulement lu : il ne peut pas être modifié.");
  g_signal_connect_after(w.window, "draw", G_CALLBACK(onPainted), &w);
  gtk_widget_grab_focus(w.entry);
  runUntilClosed(w.window);
  if (w.watch) g_source_remove(w.watch);
  return w.chosen;
}
