// Small GTK helpers shared by the record's windows.
#pragma once
#include <gtk/gtk.h>

#include <string>

// A top-level window holding a vertical box with a border; returns the box.
GtkWidget* newWindow(const char* title, int width, int height, GtkWidget** window);
// A button whose label has a mnemonic ("_Choisir": Alt+C), calling handler(button, data).
GtkWidget* mnemonicButton(const char* label, GCallback handler, gpointer data);
// Runs the window's own loop until it is destroyed.
void runUntilClosed(GtkWidget* window);
// A message dialog over `parent`; returns true when the person confirms.
bool confirm(GtkWidget* parent, const std::string& question, const char* confirmLabel);
void tellUser(GtkWidget* parent, const std::string& message);
// A text read in a small dialog; false when cancelled.
bool askText(GtkWidget* parent, const char* title, const char* label, std::string& text);
// Why a learner's name is refused, as a window says it ("" for a good name).
std::string nameRefusedText(const std::string& name);
// "13 déc. 2026, 14:05" in local time from a time as the record keeps it.
std::string frenchDateTime(const std::string& kept);
// "1,234" seconds from milliseconds.
std::string seconds(double ms);
