// The native windows of the real desktop: the GTK text window, the file dialogs and the clipboard.
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"
#include "progress/progress.h"

namespace {

// closedBy holds this while the window runs; -1 stands for the close box and 0 upward for a button
// index, so this marker must sit below both.
constexpr int STILL_OPEN = -2;
constexpr int BAND_HEIGHT = 49;
// The band covers rows 0 to 48 and the text starts just under it; the scroller also leaves
// TEXT_TOP pixels free at the bottom for the buttons. For a height of 600, the text runs from 50
// to 550 and the buttons from 560 to 590.
constexpr int TEXT_TOP = 50;
constexpr int BUTTON_HEIGHT = 30;

// There is only one text window at a time. runTextWindow resets this state after destroying the
// window, so a null window means none is open.
struct TextWindowState {
  GtkWidget* window = nullptr;
  GtkWidget* textView = nullptr;
  std::vector<GtkWidget*> buttons;
  // This is -1 when no click is waiting. A click is only recorded here, and runPressedButton sets
  // it back to -1 before running the action.
  int pressedButton = -1;  // set by a click, run by the window's loop
  int closedBy = STILL_OPEN;
};
TextWindowState textWindow;

// GTK takes valid UTF-8 without NUL; a character it cannot hold shows as U+FFFD.
std::string gtkText(const Text& text) {
  // The text is copied so that the caller's Text stays unchanged. NUL, lone surrogate halves and
  // values past U+10FFFF are the characters UTF-8 text for GTK cannot carry.
  Text safe = text;
  for (char32_t& c : safe)
    if (c == 0 || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
  return toUtf8(safe);
}

// Lets GTK finish what is pending (unmapping a closed window, clipboard requests).
void settle() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

// Once added, the style context holds its own reference to the provider, so this function's
// reference is dropped right away.
void addStyle(GtkWidget* widget, const char* css) {
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css, -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
}

// Paints the whole band in one solid colour. Returning TRUE ends the draw handling there.
gboolean drawBand(GtkWidget*, cairo_t* cr, gpointer) {
  cairo_set_source_rgb(cr, 80 / 255.0, 60 / 255.0, 80 / 255.0);
  cairo_paint(cr);
  return TRUE;
}

// Returning TRUE stops GTK's default destroy on the close box. The loop in runTextWindow sees -1
// and destroys the window itself.
gboolean closeBoxPressed(GtkWidget*, GdkEvent*, gpointer) {
  textWindow.closedBy = -1;
  return TRUE;  // the window's loop destroys it
}

// The button's index travels in the signal's user-data pointer.
void buttonClicked(GtkButton*, gpointer index) { textWindow.pressedButton = GPOINTER_TO_INT(index); }

// The desktop is the primary monitor (the first one when none is primary).
void centreOnDesktop(GtkWindow* window, int width, int height) {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (!monitor) monitor = gdk_display_get_monitor(display, 0);
  GdkRectangle desktop = {0, 0, width, height};
  if (monitor) gdk_monitor_get_geometry(monitor, &desktop);
  gtk_window_move(window, desktop.x + (desktop.width - width) / 2, desktop.y + (desktop.height - height) / 2);
}

GtkWidget* makeTextArea(const Text& text) {
  GtkWidget* view = gtk_text_view_new();
  gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD_CHAR);
  gtk_text_view_set_left_margin(GTK_TEXT_VIEW(view), 3);
  gtk_text_view_set_right_margin(GTK_TEXT_VIEW(view), 3);
  addStyle(view, "textview { font-family: Serif; font-size: 16pt; }");
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
  std::string utf8 = gtkText(text);
  gtk_text_buffer_set_text(buffer, utf8.c_str(), (gint)utf8.size());
  GtkTextIter start;
  gtk_text_buffer_get_start_iter(buffer, &start);
  // The cursor goes to the start so the view opens at the top of the text rather than at its end.
  gtk_text_buffer_place_cursor(buffer, &start);
  return view;
}

// A label too long for the fixed width is cut with an ellipsis at its end instead of widening the
// button.
GtkWidget* makeButton(const WindowButton& wanted, int index) {
  GtkWidget* button = gtk_button_new_with_label(wanted.label);
  // The labels must fit the fixed button sizes of the layout.
  addStyle(button, "button { padding: 0 2px; min-height: 0; }");
  gtk_widget_set_size_request(button, wanted.width, BUTTON_HEIGHT);
  GtkWidget* label = gtk_bin_get_child(GTK_BIN(button));
  if (GTK_IS_LABEL(label)) {
    addStyle(label, "label { font-family: \"Liberation Sans\", Arial, sans-serif; font-size: 9pt; }");
    gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
  }
  g_signal_connect(button, "clicked", G_CALLBACK(buttonClicked), GINT_TO_POINTER(index));
  return button;
}

// The widgets sit at fixed pixel positions: the band at the top, the scrolling text under it, then
// the buttons at each one's x, 40 pixels above the bottom. The window is stored in textWindow only
// once it is fully built.
void buildTextWindow(const char* title, int width, int height, const Text& text, const WindowButton* buttons,
                     int buttonCount) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), title);
  gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
  g_signal_connect(window, "delete-event", G_CALLBACK(closeBoxPressed), nullptr);

  GtkWidget* layout = gtk_fixed_new();
  gtk_widget_set_size_request(layout, width, height);
  gtk_container_add(GTK_CONTAINER(window), layout);

  GtkWidget* band = gtk_drawing_area_new();
  gtk_widget_set_size_request(band, width, BAND_HEIGHT);
  g_signal_connect(band, "draw", G_CALLBACK(drawBand), nullptr);
  gtk_fixed_put(GTK_FIXED(layout), band, 0, 0);

  GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
  // The text wraps, so only vertical scrolling is ever needed.
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
  gtk_widget_set_size_request(scroller, width, height - 2 * TEXT_TOP);
  textWindow.textView = makeTextArea(text);
  gtk_container_add(GTK_CONTAINER(scroller), textWindow.textView);
  gtk_fixed_put(GTK_FIXED(layout), scroller, 0, TEXT_TOP);

  for (int i = 0; i < buttonCount; i++) {
    GtkWidget* button = makeButton(buttons[i], i);
    gtk_fixed_put(GTK_FIXED(layout), button, buttons[i].x, height - 40);
    textWindow.buttons.push_back(button);
  }
  textWindow.window = window;
  centreOnDesktop(GTK_WINDOW(window), width, height);
}

// The keyboard stays with the text area or a button of the window.
void keepFocusInside() {
  GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(textWindow.window));
  if (!focus || focus == textWindow.textView) return;
  for (GtkWidget* button : textWindow.buttons)
    if (focus == button) return;
  gtk_widget_grab_focus(textWindow.textView);
}

Text windowText() {
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(textWindow.textView));
  GtkTextIter start, end;
  gtk_text_buffer_get_bounds(buffer, &start, &end);
  // FALSE leaves out hidden characters. The returned string is owned by the caller, hence the
  // g_free.
  char* utf8 = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
  Text text = fromUtf8(utf8 ? utf8 : "");
  g_free(utf8);
  return text;
}

// A click is acted on here, outside GTK's signal emission, so that an action
// may open a dialog of its own.
void runPressedButton(const WindowButton* buttons) {
  // A click is dropped once the window is already closing, for example when the close box was
  // pressed in the same iteration.
  int index = textWindow.pressedButton;
  if (index < 0 || textWindow.closedBy != STILL_OPEN) return;
  textWindow.pressedButton = -1;
  // A button with no action, or whose action returns true, closes the window with its index. An
  // action that returns false keeps the window open and gives the focus back to the text.
  if (!buttons[index].pressed || buttons[index].pressed(windowText())) {
    textWindow.closedBy = index;
    return;
  }
  gtk_widget_grab_focus(textWindow.textView);
}

void addFilters(GtkFileChooser* chooser) {
  GtkFileFilter* text = gtk_file_filter_new();
  gtk_file_filter_set_name(text, "Fichiers textes");
  // The bracket classes make the .txt match ignore case, so NOTE.TXT and note.Txt pass as well.
  gtk_file_filter_add_pattern(text, "*.[tT][xX][tT]");
  gtk_file_chooser_add_filter(chooser, text);
  GtkFileFilter* all = gtk_file_filter_new();
  gtk_file_filter_set_name(all, "Tous les fichiers");
  gtk_file_filter_add_pattern(all, "*");
  gtk_file_chooser_add_filter(chooser, all);
}

// Returns an empty path on cancel, when no file name comes back, or when dialogs cannot start. The
// dialog is parented to the open text window if there is one.
std::string runFileDialog(bool save, const char* title, const std::string& folder, const std::string& fileName) {
  if (!platformStartDialogs()) return "";
  GtkWindow* parent = textWindow.window ? GTK_WINDOW(textWindow.window) : nullptr;
  GtkWidget* dialog = gtk_file_chooser_dialog_new(
      title, parent, save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, "_Annuler",
      GTK_RESPONSE_CANCEL, save ? "_Enregistrer" : "_Ouvrir", GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  // Restricts the choice to local files, so that gtk_file_chooser_get_filename yields a path.
  gtk_file_chooser_set_local_only(chooser, TRUE);
  addFilters(chooser);
  if (!folder.empty()) gtk_file_chooser_set_current_folder(chooser, folder.c_str());
  if (save) {
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    if (!fileName.empty()) gtk_file_chooser_set_current_name(chooser, fileName.c_str());
  }
  std::string path;
  if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
    if (char* chosen = gtk_file_chooser_get_filename(chooser)) {
      path = chosen;
      g_free(chosen);
    }
  }
  gtk_widget_destroy(dialog);
  // The dialog is fully gone before the focus is handed back to the text window or the graphics
  // window.
  settle();
  if (parent) gtk_window_present(parent);
  else refocusGraphicsWindow();
  return path;
}

}  // namespace

int runTextWindow(const char* title, int width, int height, const Text& text, const WindowButton* buttons,
                  int buttonCount) {
  // Gives -1, the same value as the close box, when a text window is already open or dialogs
  // cannot start.
  if (textWindow.window || !platformStartDialogs()) return -1;  // one at a time
  buildTextWindow(title, width, height, text, buttons, buttonCount);
  gtk_widget_show_all(textWindow.window);
  gtk_window_present(GTK_WINDOW(textWindow.window));
  gtk_widget_grab_focus(textWindow.textView);
  // Each pass first checks the focus, then blocks until GTK handles an event, then runs any click
  // that event recorded.
  while (textWindow.closedBy == STILL_OPEN) {
    keepFocusInside();
    gtk_main_iteration_do(TRUE);
    runPressedButton(buttons);
  }
  // The result is read before the reset clears the state, which lets a later call open a new
  // window.
  int closedBy = textWindow.closedBy;
  gtk_widget_destroy(textWindow.window);
  textWindow = TextWindowState();
  settle();
  refocusGraphicsWindow();
  return closedBy;
}

void selectWindowText() {
  // Does nothing when no text window is open.
  if (!textWindow.textView) return;
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(textWindow.textView));
  GtkTextIter start, end;
  gtk_text_buffer_get_bounds(buffer, &start, &end);
  gtk_text_buffer_select_range(buffer, &start, &end);
}

void setClipboardText(const Text& text) {
  if (!platformStartDialogs()) return;
  GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  std::string utf8 = gtkText(text);
  gtk_clipboard_set_text(clipboard, utf8.c_str(), (gint)utf8.size());
  // A clipboard manager keeps the text after the program ends.
  gtk_clipboard_set_can_store(clipboard, nullptr, 0);
  // The text is handed to a clipboard manager only where the display supports clipboard
  // persistence.
  if (gdk_display_supports_clipboard_persistence(gdk_display_get_default())) gtk_clipboard_store(clipboard);
}

void showMessage(const std::string& text) {
  if (!platformStartDialogs()) return;
  GtkWindow* parent = textWindow.window ? GTK_WINDOW(textWindow.window) : nullptr;
  GtkWidget* dialog = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_WARNING, GTK_BUTTONS_NONE, "%s",
                                             text.c_str());
  gtk_dialog_add_button(GTK_DIALOG(dialog), "OK", GTK_RESPONSE_OK);
  // The response is ignored: OK and closing the dialog end it alike.
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  settle();
  if (parent) gtk_window_present(parent);
  else refocusGraphicsWindow();
}

bool confirmDialog(const std::string& question, const char* acceptLabel) {
  if (!platformStartDialogs()) return false;
  GtkWindow* parent = textWindow.window ? GTK_WINDOW(textWindow.window) : nullptr;
  GtkWidget* dialog = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "%s",
                                             question.c_str());
  gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Annuler", GTK_RESPONSE_CANCEL, acceptLabel, GTK_RESPONSE_ACCEPT,
                         nullptr);
  // A stray Enter must not replace a file.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
  // Any response other than the accept button counts as a refusal, closing the dialog included.
  bool accepted = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT;
  gtk_widget_destroy(dialog);
  settle();
  if (parent) gtk_window_present(parent);
  else refocusGraphicsWindow();
  return accepted;
}

std::string openFileDialog(const char* title, const std::string& folder) {
  return runFileDialog(false, title, folder, "");
}

std::string saveFileDialog(const char* title, const std::string& folder, const std::string& fileName) {
  return runFileDialog(true, title, folder, fileName);
}

long long learnersWindow(Record& record, long long currentLearnerId, SchoolView& school) {
  // When dialogs cannot start, the current learner is returned unchanged.
  if (!platformStartDialogs()) return currentLearnerId;
  return runLearnersWindow(record, currentLearnerId, school);
}

void progressWindow(Record& record, long long learnerId, SchoolView& school) {
  if (!platformStartDialogs()) return;
  runProgressWindow(record, learnerId, school);
}
