// What the environment must say before GTK starts: French for GTK's own strings,
// and no dconf through a session bus that is not there.
#pragma once
#include <string>

// What the process sees before GTK starts.
struct GtkEnvironmentFacts {
  std::string messagesLocale;     // setlocale(LC_MESSAGES, nullptr) after setlocale(LC_ALL, "")
  std::string language;           // $LANGUAGE, empty when unset
  bool sessionBusReachable = false;  // $DBUS_SESSION_BUS_ADDRESS set, or $XDG_RUNTIME_DIR/bus exists
  bool settingsBackendSet = false;   // $GSETTINGS_BACKEND already chosen by the user
};

// The changes to make. Empty strings change nothing.
struct GtkEnvironmentChanges {
  std::string language;          // new $LANGUAGE
  std::string messagesLocale;    // new LC_MESSAGES locale: gettext ignores $LANGUAGE under "C"
  std::string settingsBackend;   // new $GSETTINGS_BACKEND
};

GtkEnvironmentChanges gtkEnvironmentChanges(const GtkEnvironmentFacts& facts);

// Reads the facts, applies the changes; the value $LANGUAGE had before is kept
// for programs the user chose (the text editor), which speak the desktop's language.
void prepareGtkEnvironment();
// $LANGUAGE as it was before prepareGtkEnvironment; `set` false when it was unset.
const char* languageBeforeGtk(bool& set);
