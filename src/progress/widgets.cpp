// Small GTK helpers shared by the record's windows.
#include "progress/widgets.h"

#include <cstdio>

#include "record/chart.h"
#include "record/record.h"

// The new window is returned through `window`, and the box to fill is the return value.
GtkWidget* newWindow(const char* title, int width, int height, GtkWidget** window) {
  *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(*window), title);
  gtk_window_set_default_size(GTK_WINDOW(*window), width, height);
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 8);
  gtk_container_set_border_width(GTK_CONTAINER(box), 12);
  gtk_container_add(GTK_CONTAINER(*window), box);
  return box;
}

GtkWidget* mnemonicButton(const char* label, GCallback handler, gpointer data) {
  GtkWidget* b = gtk_button_new_with_mnemonic(label);
  g_signal_connect(b, "clicked", handler, data);
  return b;
}

void runUntilClosed(GtkWidget* window) {
  bool open = true;
  // The unary plus turns the capture-less lambda into a plain function pointer for G_CALLBACK. The
  // flag lives on this function's stack, which holds because the loop below only ends after
  // destroy has cleared it.
  g_signal_connect(window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer flag) { *(bool*)flag = false; }), &open);
  // Escape closes the window, as it leaves the program's other windows.
  g_signal_connect(window, "key-press-event", G_CALLBACK(+[](GtkWidget* w, GdkEventKey* key, gpointer) -> gboolean {
                     if (key->keyval != GDK_KEY_Escape) return FALSE;
                     gtk_widget_destroy(w);
                     return TRUE;
                   }),
                   nullptr);
  gtk_widget_show_all(window);
  // Raises the window and gives it focus, since it may open behind its parent.
  gtk_window_present(GTK_WINDOW(window));
  while (open) gtk_main_iteration_do(TRUE);
}

bool confirm(GtkWidget* parent, const std::string& question, const char* confirmLabel) {
  GtkWidget* d = gtk_message_dialog_new(GTK_WINDOW(parent), GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE,
                                        "%s", question.c_str());
  gtk_dialog_add_buttons(GTK_DIALOG(d), "_Annuler", GTK_RESPONSE_CANCEL, confirmLabel, GTK_RESPONSE_ACCEPT, nullptr);
  // Cancel is the default, so pressing Enter never confirms by accident.
  gtk_dialog_set_default_response(GTK_DIALOG(d), GTK_RESPONSE_CANCEL);
  bool yes = gtk_dialog_run(GTK_DIALOG(d)) == GTK_RESPONSE_ACCEPT;
  gtk_widget_destroy(d);
  return yes;
}

void tellUser(GtkWidget* parent, const std::string& message) {
  GtkWidget* d = gtk_message_dialog_new(GTK_WINDOW(parent), GTK_DIALOG_MODAL, GTK_MESSAGE_INFO, GTK_BUTTONS_OK, "%s",
                                        message.c_str());
  gtk_dialog_run(GTK_DIALOG(d));
  gtk_widget_destroy(d);
}

bool askText(GtkWidget* parent, const char* title, const char* label, std::string& text) {
  GtkWidget* d = gtk_dialog_new_with_buttons(title, GTK_WINDOW(parent), GTK_DIALOG_MODAL, "_Annuler",
                                             GTK_RESPONSE_CANCEL, "_Valider", GTK_RESPONSE_ACCEPT, nullptr);
  // Together with activates-default on the entry, Enter in the text field accepts the dialog.
  gtk_dialog_set_default_response(GTK_DIALOG(d), GTK_RESPONSE_ACCEPT);
  GtkWidget* box = gtk_dialog_get_content_area(GTK_DIALOG(d));
  gtk_container_set_border_width(GTK_CONTAINER(box), 12);
  gtk_box_pack_start(GTK_BOX(box), gtk_label_new(label), FALSE, FALSE, 4);
  GtkWidget* entry = gtk_entry_new();
  gtk_entry_set_text(GTK_ENTRY(entry), text.c_str());
  gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
  gtk_box_pack_start(GTK_BOX(box), entry, FALSE, FALSE, 4);
  gtk_widget_show_all(d);
  bool ok = gtk_dialog_run(GTK_DIALOG(d)) == GTK_RESPONSE_ACCEPT;
  // `text` changes only on accept. On cancel the caller still holds what it passed in.
  if (ok) text = gtk_entry_get_text(GTK_ENTRY(entry));
  gtk_widget_destroy(d);
  return ok;
}

std::string frenchDateTime(const std::string& kept) {
  std::string iso = recordShownTime(kept);
  // Shorter strings come back unchanged. Otherwise characters 0–3 give the year and characters
  // 11–15 give hours and minutes.
  if (iso.size() < 16) return iso;
  return frenchShortDate(iso) + " " + iso.substr(0, 4) + ", " + iso.substr(11, 5);
}

std::string seconds(double ms) {
  char text[32];
  // Three decimals, then every point becomes a French decimal comma: 1234 ms gives "1.234", then
  // "1,234".
  std::snprintf(text, sizeof text, "%.3f", ms / 1000);
  std::string out = text;
  for (char& c : out)
    if (c == '.') c = ',';
  return out;
}

std::string nameRefusedText(const std::string& name) {
  NameProblem problem = recordNameProblem(name);
  // An empty string means the name is accepted; blank names get their own wording.
  if (problem == NAME_OK) return "";
  if (problem == NAME_BLANK) return "Écrivez d'abord un nom (pas seulement des espaces).";
  return std::string("Nom refusé : ") + recordNameRefusal(problem) + ".";
}
