// The preferences window: a small form over the six values, saved on "Enregistrer".
#pragma once
#include <string>

// Shows the form filled from the file at `path` and runs until it is closed.
// GTK must be initialised. Returns the exit status: 0 after a save or a cancel.
int runPreferencesWindow(const std::string& path);
