// GTK's environment: its own strings in French, and the memory settings backend
// when no session bus can carry dconf (each window action would warn otherwise).
#include "platform/gtkenv.h"

#include <clocale>
#include <cstdlib>
#include <string>

#include <glib.h>

namespace {
// Hold $LANGUAGE as prepareGtkEnvironment found it, for languageBeforeGtk; the flag tells an unset
// variable from an empty one.
std::string previousLanguage;
bool previousLanguageSet = false;

// rfind from position 0 matches only at the start, so "fr_FR.UTF-8" passes and "en_fr" does not.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
}  // namespace

GtkEnvironmentChanges gtkEnvironmentChanges(const GtkEnvironmentFacts& facts) {
  GtkEnvironmentChanges changes;
  if (!startsWith(facts.messagesLocale, "fr") && !startsWith(facts.language, "fr")) {
    changes.language = "fr";
    // A real locale such as "de_DE.UTF-8" stays, and $LANGUAGE alone brings French; only "C",
    // "POSIX" or none moves to C.UTF-8.
    if (facts.messagesLocale == "C" || facts.messagesLocale == "POSIX" || facts.messagesLocale.empty())
      changes.messagesLocale = "C.UTF-8";
  }
  // A backend the user already chose is never replaced.
  if (!facts.sessionBusReachable && !facts.settingsBackendSet) changes.settingsBackend = "memory";
  return changes;
}

void prepareGtkEnvironment() {
  GtkEnvironmentFacts facts;
  const char* messages = std::setlocale(LC_MESSAGES, nullptr);
  facts.messagesLocale = messages ? messages : "";
  const char* language = std::getenv("LANGUAGE");
  previousLanguageSet = language != nullptr;
  previousLanguage = language ? language : "";
  facts.language = previousLanguage;
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // An empty variable counts as absent; the socket file alone is enough.
  facts.sessionBusReachable = (bus && *bus) ||
                              (runtime && *runtime && g_file_test((std::string(runtime) + "/bus").c_str(), G_FILE_TEST_EXISTS));
  facts.settingsBackendSet = std::getenv("GSETTINGS_BACKEND") != nullptr;

  GtkEnvironmentChanges changes = gtkEnvironmentChanges(facts);
  if (!changes.language.empty()) setenv("LANGUAGE", changes.language.c_str(), 1);
  if (!changes.messagesLocale.empty()) std::setlocale(LC_MESSAGES, changes.messagesLocale.c_str());
  if (!changes.settingsBackend.empty()) setenv("GSETTINGS_BACKEND", changes.settingsBackend.c_str(), 1);
}

// The pointer stays valid until prepareGtkEnvironment runs again; before any call, set is false
// and the text is empty.
const char* languageBeforeGtk(bool& set) {
  set = previousLanguageSet;
  return previousLanguage.c_str();
}
