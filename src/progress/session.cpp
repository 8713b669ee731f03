// What a therapist adds in "Suivi de lecture": error types and the session's note, reference bands, the bilan.
#include "progress/session.h"

#include <gdk/gdkkeysyms.h>

#include "progress/widgets.h"
#include "record/bilan.h"

namespace {

// Column indices into the list store. Their order must match the column types given to
// gtk_list_store_new in runItemsDialog: an int first, then four strings. ITEM_COLUMNS is the
// count.
enum ItemColumn { I_NUMBER, I_TEXT, I_TIME, I_MARK, I_TYPE, ITEM_COLUMNS };

// The dialog's state while it is open.
struct ItemsDialog {
  // Not owned. It points at the caller's record, which must outlive the dialog.
  Record* record = nullptr;
  long long seriesId = 0;
  bool editable = false;
  // Kept parallel to the store's rows. Row i shows items[i], which lets a selected row's index be
  // used directly as an index into this vector.
  std::vector<RecordItem> items;
  // Held only by the tree view once runItemsDialog drops its own reference, so it lives as long as
  // the list does.
  GtkListStore* store = nullptr;
  GtkWidget* list = nullptr;
  GtkWidget* dialog = nullptr;
};

// Reloads the items from the record and rebuilds every row in the same order, keeping rows and
// `items` parallel. The time column uses the shared seconds helper (1234 ms gives "1,234 s"), and
// the mark column shows "X" only for misread items.
void fillItems(ItemsDialog& d) {
  d.items = recordItemsOf(*d.record, d.seriesId);
  gtk_list_store_clear(d.store);
  for (const RecordItem& item : d.items) {
    GtkTreeIter it;
    gtk_list_store_append(d.store, &it);
    gtk_list_store_set(d.store, &it, I_NUMBER, item.number, I_TEXT, item.text.c_str(), I_TIME,
                       (seconds(item.readingMs) + " s").c_str(), I_MARK, item.correct ? "" : "X", I_TYPE,
                       errorTypeField(item.errorType, item.errorNote).c_str(), -1);
  }
}

// The selected item's index in d.items; -1 when none.
int selectedItem(ItemsDialog& d, GtkTreeIter* it) {
  GtkTreeModel* model;
  // Returns -1 when no row is selected. Otherwise `it` is left pointing at the selected row, so
  // callers can update that row in place.
  if (!gtk_tree_selection_get_selected(gtk_tree_view_get_selection(GTK_TREE_VIEW(d.list)), &model, it)) return -1;
  GtkTreePath* path = gtk_tree_model_get_path(model, it);
  // The store is a flat list, so the path has one index, and it is the row's position in `items`.
  int index = gtk_tree_path_get_indices(path)[0];
  gtk_tree_path_free(path);
  return index;
}

void setType(ItemsDialog& d, int type) {
  GtkTreeIter it;
  int index = selectedItem(d, &it);
  // Only misread items are given a type; on correct items the user is told why nothing happened.
  if (index < 0 || index >= (int)d.items.size()) return;
  const RecordItem& item = d.items[index];
  if (item.correct) return tellUser(d.dialog, "Cet item a été lu correctement : il n'a pas de type d'erreur.");
  // The old note is kept only when the same type is chosen again. Example: an item of type 2 with
  // note "2 mots" keeps its note on key 2, but loses it on key 3.
  std::string note = type == item.errorType ? item.errorNote : "";
  // "autre" is said in words; any type may carry a note ("2 mots" for a sentence).
  if (type == ERROR_OTHER && !askText(d.dialog, "Autre erreur", "Ce qui a été lu :", note)) return;
  // The record is written first. The cached item and the row change only on success, so a failed
  // write leaves the display matching what is stored.
  if (recordSetErrorType(*d.record, d.seriesId, item.number, type, note) != RECORD_OK)
    return tellUser(d.dialog, "Le type d'erreur n'a pas pu être enregistré.");
  d.items[index].errorType = type;
  d.items[index].errorNote = note;
  gtk_list_store_set(d.store, &it, I_TYPE, errorTypeField(type, note).c_str(), -1);
}

gboolean onItemKey(GtkWidget*, GdkEventKey* event, gpointer data) {
  ItemsDialog& d = *(ItemsDialog*)data;
  // Returning FALSE lets the tree view handle the key itself (arrows, Enter), which is also the
  // only handling in the read-only view.
  if (!d.editable) return FALSE;
  guint key = event->keyval;
  // Top-row and keypad digits 0 to 7 both map to the same type (key 3 gives type 3). Every other
  // key, including 8 and 9, gives -1 and is passed on.
  int type = key >= GDK_KEY_0 && key <= GDK_KEY_7 ? (int)(key - GDK_KEY_0)
             : key >= GDK_KEY_KP_0 && key <= GDK_KEY_KP_7 ? (int)(key - GDK_KEY_KP_0)
                                                         : -1;
  if (type < 0) return FALSE;
  setType(d, type);
  return TRUE;
}

// The note beside an item ("2 mots"), asked when the row is activated.
void onItemActivated(GtkTreeView*, GtkTreePath*, GtkTreeViewColumn*, gpointer data) {
  ItemsDialog& d = *(ItemsDialog*)data;
  GtkTreeIter it;
  int index = selectedItem(d, &it);
  // Only an editable view, with a misread item that already has an error type, asks for a note.
  // Anything else ignores the activation.
  if (!d.editable || index < 0 || d.items[index].correct || d.items[index].errorType == ERROR_NONE) return;
  std::string note = d.items[index].errorNote;
  if (!askText(d.dialog, "Note de l'erreur", "Note (pour une phrase, « 2 mots » dit combien de mots sont faux) :", note))
    return;
  int type = d.items[index].errorType;
  // A failed write leaves the cached note and the row unchanged.
  if (recordSetErrorType(*d.record, d.seriesId, d.items[index].number, type, note) != RECORD_OK) return;
  d.items[index].errorNote = note;
  gtk_list_store_set(d.store, &it, I_TYPE, errorTypeField(type, note).c_str(), -1);
}

// Each column shows one store column as text; xalign 1 right-aligns numbers, 0.5 centres the mark.
void addColumn(GtkWidget* list, const char* title, int column, float xalign) {
  GtkCellRenderer* cell = gtk_cell_renderer_text_new();
  g_object_set(cell, "xalign", xalign, nullptr);
  gtk_tree_view_append_column(GTK_TREE_VIEW(list),
                              gtk_tree_view_column_new_with_attributes(title, cell, "text", column, nullptr));
}

std::string keysHelp() {
  std::string help = "Touches, sur un item mal lu : ";
  // Types run from 1 up to errorTypeCount - 1, with a comma between entries but none after the
  // last.
  for (int t = 1; t < errorTypeCount; t++) help += std::to_string(t) + " " + errorTypeName(t) + (t + 1 < errorTypeCount ? ", " : "");
  return help + " ; 0 efface. Entrée : la note de l'erreur.";
}

}  // namespace

void runItemsDialog(GtkWidget* parent, Record& record, long long seriesId, bool editable) {
  ItemsDialog d;
  d.record = &record;
  d.seriesId = seriesId;
  d.editable = editable;
  RecordSeries s = recordSeriesById(record, seriesId);
  std::string title = "Série du " + frenchDateTime(s.started) + " : " + s.learnerName;
  d.dialog = gtk_dialog_new_with_buttons(title.c_str(), GTK_WINDOW(parent), GTK_DIALOG_MODAL, "_Fermer",
                                         GTK_RESPONSE_CLOSE, nullptr);
  gtk_window_set_default_size(GTK_WINDOW(d.dialog), 620, 520);
  GtkWidget* box = gtk_dialog_get_content_area(GTK_DIALOG(d.dialog));
  gtk_container_set_border_width(GTK_CONTAINER(box), 8);
  d.store = gtk_list_store_new(ITEM_COLUMNS, G_TYPE_INT, G_TYPE_STRING, G_TYPE_STRING, G_TYPE_STRING, G_TYPE_STRING);
  d.list = gtk_tree_view_new_with_model(GTK_TREE_MODEL(d.store));
  // The tree view now holds the only reference to the store.
  g_object_unref(d.store);
  addColumn(d.list, "Item", I_NUMBER, 1);
  addColumn(d.list, "Texte", I_TEXT, 0);
  addColumn(d.list, "Temps", I_TIME, 1);
  addColumn(d.list, "Erreur", I_MARK, 0.5);
  addColumn(d.list, "Type d'erreur", I_TYPE, 0);
  // Both handlers get the address of the local `d`. This holds because gtk_dialog_run blocks until
  // the dialog closes, and the dialog is destroyed before this function returns.
  g_signal_connect(d.list, "key-press-event", G_CALLBACK(onItemKey), &d);
  g_signal_connect(d.list, "row-activated", G_CALLBACK(onItemActivated), &d);
  fillItems(d);
  GtkWidget* scroll = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_container_add(GTK_CONTAINER(scroll), d.list);
  gtk_box_pack_start(GTK_BOX(box), scroll, TRUE, TRUE, 0);
  GtkWidget* help = gtk_label_new(editable ? keysHelp().c_str()
                                           : "Vue de l'école : types d'erreurs et remarque se notent sur le poste de la série.");
  gtk_label_set_line_wrap(GTK_LABEL(help), TRUE);
  gtk_label_set_xalign(GTK_LABEL(help), 0);
  gtk_box_pack_start(GTK_BOX(box), help, FALSE, FALSE, 4);
  GtkWidget* noteLabel = gtk_label_new_with_mnemonic("_Remarque de séance :");
  gtk_label_set_xalign(GTK_LABEL(noteLabel), 0);
  GtkWidget* note = gtk_entry_new();
  gtk_entry_set_text(GTK_ENTRY(note), s.note.c_str());
  // In the read-only view the note is shown but cannot be typed into.
  gtk_editable_set_editable(GTK_EDITABLE(note), editable);
  gtk_label_set_mnemonic_widget(GTK_LABEL(noteLabel), note);
  gtk_box_pack_start(GTK_BOX(box), noteLabel, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), note, FALSE, FALSE, 0);
  gtk_widget_show_all(d.dialog);
  gtk_dialog_run(GTK_DIALOG(d.dialog));
  // Read after the run returns but before the destroy, while the entry still exists.
  std::string written = gtk_entry_get_text(GTK_ENTRY(note));
  // Written only when editable and actually changed, so closing without edits touches nothing.
  if (editable && written != s.note && recordSetSeriesNote(record, seriesId, written) != RECORD_OK)
    tellUser(d.dialog, "La remarque n'a pas pu être enregistrée.");
  gtk_widget_destroy(d.dialog);
}

void editBands(GtkWidget* parent, Record& record, long long learnerId) {
  std::string text = recordBandsText(recordBandsOf(record, learnerId));
  std::vector<ReferenceBand> bands;
  // The loop re-asks until the text parses. askText replaces `text` only on accept, so a rejected
  // entry reappears for correction. Cancel leaves without saving anything.
  for (;;) {
    if (!askText(parent, "Repères de MCLM",
                 "Repères de l'élève, séparés par « ; » : bas-haut libellé (par exemple « 40-60 CE1, fin d'année »).\n"
                 "Aucune norme n'est fournie : ce sont les vôtres.",
                 text))
      return;
    // On failure `bands` may hold partial results, but it is only stored after a successful parse.
    if (recordParseBands(text, bands)) break;
    tellUser(parent, "Chaque repère s'écrit « bas-haut libellé », le bas au plus égal au haut : « 40-60 CE1 ».");
  }
  if (recordSetBands(record, learnerId, bands) != RECORD_OK) tellUser(parent, "Les repères n'ont pas pu être enregistrés.");
}

void saveBilan(GtkWidget* parent, Record& record, long long learnerId, const std::string& learnerName,
               const SeriesFilter& period) {
  GtkWidget* d = gtk_file_chooser_dialog_new("Bilan PDF", GTK_WINDOW(parent), GTK_FILE_CHOOSER_ACTION_SAVE, "_Annuler",
                                             GTK_RESPONSE_CANCEL, "_Enregistrer", GTK_RESPONSE_ACCEPT, nullptr);
  gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(d), TRUE);
  gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(d), ("Bilan " + learnerName + ".pdf").c_str());
  // The filename is taken before the chooser is destroyed, and freed with g_free once copied.
  gchar* chosen = gtk_dialog_run(GTK_DIALOG(d)) == GTK_RESPONSE_ACCEPT ? gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(d))
                                                                        : nullptr;
  gtk_widget_destroy(d);
  if (!chosen) return;
  std::string path = chosen;
  g_free(chosen);
  // A name typed without the extension gets it added: "bilan" becomes "bilan.pdf".
  if (!path.ends_with(".pdf")) path += ".pdf";
  std::string error;
  if (!writeBilan(record, learnerId, period, path, error)) tellUser(parent, "Le bilan n'a pas été écrit : " + error);
}
