// The preferences window: a small form over the six values and the school server's address, saved on "Enregistrer".
#include "prefswindow.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include "prefsstore.h"
#include "serverfield.h"

namespace {

// State shared by every callback of the window; runPreferencesWindow keeps it as one static
// instance and the buttons receive its address.
struct PreferencesForm {
  std::string path;
  // Line 12 as read, and as the entry first showed it: an untouched entry
  // saves the original bytes even when they were not UTF-8.
  std::string storedEditorLine;
  // The values as opened: what the form does not show (the program's reading aids) is saved as it was.
  PreferenceValues opened;
  // The UTF-8 text first put in the entry; formValues compares the entry against it to tell
  // whether the line was edited.
  std::string shownEditorLine;
  // Destroying this window ends gtk_main through onDestroy, whichever way it closes.
  GtkWidget* window = nullptr;
  GtkWidget* width = nullptr;
  GtkWidget* height = nullptr;
  GtkWidget* columns = nullptr;
  GtkWidget* decorated = nullptr;
  GtkWidget* pacing = nullptr;
  GtkWidget* editor = nullptr;
  GtkWidget* sounds = nullptr;
  GtkWidget* server = nullptr;   // the school server's address, kept in its own file
  std::string serverPath;        // that file, beside the preferences
};

// The index of each choice is the frameSkip value it stands for, 0 to 2, so the order must follow
// FRAME_SKIP_MIN to FRAME_SKIP_MAX.
const char* const PACING_CHOICES[] = {"normal (0)", "normal (1)", "ralenti, une image sur deux (2)"};

}  // namespace

// The serif face of the program's other windows, for every widget and dialog.
static void useProgramFont() {
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css, "* { font-family: Serif; font-size: 16pt; }", -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // The screen holds its own reference once the provider is added, so ours can be dropped here.
  g_object_unref(css);
}

// Numbers only, in steps of 1 between low and high; Enter in the field presses the default button,
// Save.
static GtkWidget* numberField(int low, int high, int value) {
  GtkWidget* spin = gtk_spin_button_new_with_range(low, high, 1);
  gtk_spin_button_set_numeric(GTK_SPIN_BUTTON(spin), TRUE);
  gtk_spin_button_set_value(GTK_SPIN_BUTTON(spin), value);
  gtk_entry_set_width_chars(GTK_ENTRY(spin), 5);  // the three number fields line up
  gtk_entry_set_activates_default(GTK_ENTRY(spin), TRUE);
  gtk_widget_set_halign(spin, GTK_ALIGN_START);
  return spin;
}

static void addRow(GtkGrid* grid, int row, const char* label, GtkWidget* field) {
  GtkWidget* text = gtk_label_new(label);
  gtk_widget_set_halign(text, GTK_ALIGN_START);
  gtk_label_set_mnemonic_widget(GTK_LABEL(text), field);
  gtk_grid_attach(grid, text, 0, row, 1, 1);
  gtk_grid_attach(grid, field, 1, row, 1, 1);
}

// Fills the form from `values` and returns a grid of eight rows: seven preferences, then the
// server address.
static GtkWidget* buildFields(PreferencesForm& form, const PreferenceValues& values) {
  form.width = numberField(WIDTH_MIN, WIDTH_MAX, values.windowWidth);
  form.height = numberField(HEIGHT_MIN, HEIGHT_MAX, values.windowHeight);
  form.columns = numberField(COLUMNS_MIN, COLUMNS_MAX, values.gridColumns);

  form.decorated = gtk_switch_new();
  gtk_switch_set_active(GTK_SWITCH(form.decorated), values.decorated);
  gtk_widget_set_halign(form.decorated, GTK_ALIGN_START);

  form.sounds = gtk_switch_new();
  gtk_switch_set_active(GTK_SWITCH(form.sounds), values.sounds);
  gtk_widget_set_halign(form.sounds, GTK_ALIGN_START);

  form.pacing = gtk_combo_box_text_new();
  for (const char* choice : PACING_CHOICES) gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(form.pacing), choice);
  // readPreferenceValues clamps frameSkip to 0..2, so it is always a valid index into the three
  // choices.
  gtk_combo_box_set_active(GTK_COMBO_BOX(form.pacing), values.frameSkip);

  // Kept whole so that values the form does not show are saved unchanged.
  form.opened = values;
  form.storedEditorLine = values.editorCommand;
  // The entry needs UTF-8; the raw bytes stay in storedEditorLine in case the entry is left
  // untouched.
  form.shownEditorLine = editorCommandForDisplay(values.editorCommand);
  form.editor = gtk_entry_new();
  gtk_entry_set_text(GTK_ENTRY(form.editor), form.shownEditorLine.c_str());
  gtk_entry_set_placeholder_text(GTK_ENTRY(form.editor), "xdg-open (par défaut)");
  gtk_entry_set_width_chars(GTK_ENTRY(form.editor), 28);
  gtk_entry_set_activates_default(GTK_ENTRY(form.editor), TRUE);
  // A pasted second line would break the line order of the file.
  g_object_set(form.editor, "truncate-multiline", TRUE, nullptr);

  GtkWidget* grid = gtk_grid_new();
  gtk_grid_set_row_spacing(GTK_GRID(grid), 10);
  gtk_grid_set_column_spacing(GTK_GRID(grid), 24);
  addRow(GTK_GRID(grid), 0, "Largeur de la fenêtre", form.width);
  addRow(GTK_GRID(grid), 1, "Hauteur de la fenêtre", form.height);
  addRow(GTK_GRID(grid), 2, "Colonnes de la grille", form.columns);
  addRow(GTK_GRID(grid), 3, "Version illustrée", form.decorated);
  addRow(GTK_GRID(grid), 4, "Rythme des animations", form.pacing);
  addRow(GTK_GRID(grid), 5, "Commande de l'éditeur de texte", form.editor);
  addRow(GTK_GRID(grid), 6, "Sons", form.sounds);

  // The address file is found from the preferences path and its current content is shown as is.
  form.serverPath = serverAddressPath(form.path);
  form.server = gtk_entry_new();
  gtk_entry_set_text(GTK_ENTRY(form.server), loadServerAddress(form.serverPath).c_str());
  gtk_entry_set_placeholder_text(GTK_ENTRY(form.server), "aucun : suivi sur ce poste");
  gtk_entry_set_width_chars(GTK_ENTRY(form.server), 28);
  gtk_entry_set_activates_default(GTK_ENTRY(form.server), TRUE);
  g_object_set(form.server, "truncate-multiline", TRUE, nullptr);
  addRow(GTK_GRID(grid), 7, "Serveur de suivi", form.server);
  return grid;
}

static PreferenceValues formValues(const PreferencesForm& form) {
  // A number typed but not yet confirmed with Enter counts too.
  for (GtkWidget* spin : {form.width, form.height, form.columns}) gtk_spin_button_update(GTK_SPIN_BUTTON(spin));
  // Starting from the opened values carries through every field the form does not show.
  PreferenceValues values = form.opened;
  values.windowWidth = gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(form.width));
  values.windowHeight = gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(form.height));
  values.gridColumns = gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(form.columns));
  values.decorated = gtk_switch_get_active(GTK_SWITCH(form.decorated));
  values.sounds = gtk_switch_get_active(GTK_SWITCH(form.sounds));
  values.frameSkip = gtk_combo_box_get_active(GTK_COMBO_BOX(form.pacing));
  // gtk_combo_box_get_active gives -1 when no choice is selected, which is raised to 0.
  if (values.frameSkip < FRAME_SKIP_MIN) values.frameSkip = FRAME_SKIP_MIN;
  std::string typed = gtk_entry_get_text(GTK_ENTRY(form.editor));
  // An untouched entry saves the original bytes, so a line stored in ISO-8859-1 is not rewritten
  // as its UTF-8 conversion; any edit saves the typed text, and cleanEditorCommand trims it later
  // in preferencesText.
  values.editorCommand = typed == form.shownEditorLine ? form.storedEditorLine : typed;
  return values;
}

// gtk_dialog_run blocks until the dialog is closed, and the form then stays open for another try.
static void showSaveFailure(const PreferencesForm& form, const std::string& path, const std::string& reason) {
  GtkWidget* dialog = gtk_message_dialog_new(GTK_WINDOW(form.window), GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR,
                                             GTK_BUTTONS_NONE, "Les préférences n'ont pas été enregistrées.");
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog),
                                           "Le fichier %s n'a pas pu être écrit :\n%s\n\n"
                                           "L'ancien fichier, s'il existait, n'a pas changé.",
                                           path.c_str(), reason.c_str());
  gtk_dialog_add_button(GTK_DIALOG(dialog), "_Fermer", GTK_RESPONSE_CLOSE);
  gtk_window_set_title(GTK_WINDOW(dialog), "Enregistrement impossible");
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
}

// A refused address: nothing is saved and the form stays for a correction.
static void showAddressRefused(const PreferencesForm& form, const std::string& problem) {
  GtkWidget* dialog = gtk_message_dialog_new(GTK_WINDOW(form.window), GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR,
                                             GTK_BUTTONS_NONE, "Rien n'a été enregistré.");
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog),
                                           "%s.\n\nLe mot de passe n'a pas sa place dans l'adresse : libpq le lit "
                                           "dans ~/.pgpass, ou dans le fichier que nomme PGPASSFILE.",
                                           problem.c_str());
  gtk_dialog_add_button(GTK_DIALOG(dialog), "_Fermer", GTK_RESPONSE_CLOSE);
  gtk_window_set_title(GTK_WINDOW(dialog), "Adresse du serveur refusée");
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
}

// The address is checked before anything is written, so a refusal saves nothing. The preferences
// file is written before the address file, so an address-file failure comes after the preferences
// are already saved. The window closes only when both writes succeed.
static void onSave(GtkButton*, gpointer data) {
  PreferencesForm* form = static_cast<PreferencesForm*>(data);
  std::string address = gtk_entry_get_text(GTK_ENTRY(form->server));
  std::string problem = serverAddressProblem(address);
  if (!problem.empty()) return showAddressRefused(*form, problem);
  std::string reason;
  if (!savePreferenceFile(form->path, formValues(*form), reason)) return showSaveFailure(*form, form->path, reason);
  if (!saveServerAddress(form->serverPath, address, reason)) return showSaveFailure(*form, form->serverPath, reason);
  gtk_widget_destroy(form->window);
}

// Closes without saving anything.
static void onCancel(GtkButton*, gpointer data) {
  gtk_widget_destroy(static_cast<PreferencesForm*>(data)->window);
}

// Escape closes the window like Annuler; returning TRUE stops other handlers, and any other key
// goes on to the widgets.
static gboolean onKey(GtkWidget* window, GdkEventKey* event, gpointer) {
  if (event->keyval != GDK_KEY_Escape) return FALSE;
  gtk_widget_destroy(window);
  return TRUE;
}

// The window's end ends the main loop, so runPreferencesWindow returns.
static void onDestroy(GtkWidget*, gpointer) { gtk_main_quit(); }

static GtkWidget* buildButtons(PreferencesForm& form) {
  GtkWidget* box = gtk_button_box_new(GTK_ORIENTATION_HORIZONTAL);
  gtk_button_box_set_layout(GTK_BUTTON_BOX(box), GTK_BUTTONBOX_END);
  gtk_box_set_spacing(GTK_BOX(box), 12);
  GtkWidget* cancel = gtk_button_new_with_mnemonic("_Annuler");
  GtkWidget* save = gtk_button_new_with_mnemonic("_Enregistrer");
  // &form has to outlive the window; it is the static instance in runPreferencesWindow.
  g_signal_connect(cancel, "clicked", G_CALLBACK(onCancel), &form);
  g_signal_connect(save, "clicked", G_CALLBACK(onSave), &form);
  gtk_container_add(GTK_CONTAINER(box), cancel);
  gtk_container_add(GTK_CONTAINER(box), save);
  gtk_widget_set_can_default(save, TRUE);
  // form.window must already exist here; the default button is what Enter in the fields activates.
  gtk_window_set_default(GTK_WINDOW(form.window), save);
  return box;
}

// A dim note wrapped at 48 characters and aligned left, under the fields.
static GtkWidget* noteLabel(const char* text) {
  GtkWidget* note = gtk_label_new(text);
  gtk_label_set_line_wrap(GTK_LABEL(note), TRUE);
  gtk_label_set_max_width_chars(GTK_LABEL(note), 48);
  gtk_label_set_xalign(GTK_LABEL(note), 0);
  gtk_style_context_add_class(gtk_widget_get_style_context(note), "dim-label");
  return note;
}

int runPreferencesWindow(const std::string& path) {
  // Static, so the address handed to the callbacks stays valid for as long as the main loop runs.
  static PreferencesForm form;
  form.path = path;
  useProgramFont();
  form.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(form.window), "Préférences de Pimaflo");
  gtk_window_set_resizable(GTK_WINDOW(form.window), FALSE);
  gtk_container_set_border_width(GTK_CONTAINER(form.window), 20);
  g_signal_connect(form.window, "destroy", G_CALLBACK(onDestroy), nullptr);
  g_signal_connect(form.window, "key-press-event", G_CALLBACK(onKey), nullptr);

  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 16);
  // A missing or unreadable file fills the form with the defaults.
  gtk_box_pack_start(GTK_BOX(column), buildFields(form, loadPreferenceFile(path)), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(column),
                     noteLabel("Commande vide : l'éditeur de texte du bureau. "
                               "Les changements valent au prochain démarrage de Pimaflo."),
                     FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(column),
                     noteLabel("Serveur de suivi : l'adresse PostgreSQL de l'école, par exemple "
                               "postgresql://pimaflo@serveur.ecole/pimaflo, sans mot de passe : libpq le lit "
                               "dans ~/.pgpass (ou PGPASSFILE). Hors de l'école, ajoutez sslmode=verify-full à l'adresse. "
                               "Vide : le suivi reste sur ce poste."),
                     FALSE, FALSE, 0);
  // Built after the window, because buildButtons sets the window's default button.
  gtk_box_pack_start(GTK_BOX(column), buildButtons(form), FALSE, FALSE, 0);
  gtk_container_add(GTK_CONTAINER(form.window), column);
  gtk_widget_show_all(form.window);
  // Blocks until onDestroy calls gtk_main_quit, whether the window was saved, cancelled or closed.
  gtk_main();
  // The same status for a save or a cancel, so a caller cannot tell the two apart from it.
  return 0;
}
