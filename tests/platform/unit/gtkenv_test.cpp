// GTK's environment: French strings whatever the desktop's language, no dconf
// without a session bus, and nothing overridden that the user chose.
#include <gtest/gtest.h>

#include "platform/gtkenv.h"

TEST(GtkEnvironment, ChangesFollowTheFacts) {
  struct Case {
    const char* messagesLocale;
    const char* language;
    bool bus;
    bool backendSet;
    const char* wantLanguage;
    const char* wantLocale;
    const char* wantBackend;
  } cases[] = {
      // A French desktop keeps everything; a session bus keeps dconf.
      {"fr_FR.UTF-8", "", true, false, "", "", ""},
      {"en_GB.UTF-8", "", true, false, "fr", "", ""},
      // gettext ignores $LANGUAGE under the C locale: the messages move to C.UTF-8.
      {"C", "", true, false, "fr", "C.UTF-8", ""},
      {"POSIX", "de", true, false, "fr", "C.UTF-8", ""},
      {"C.UTF-8", "", true, false, "fr", "", ""},
      // A user who asked for French first already has it.
      {"en_US.UTF-8", "fr:en", true, false, "", "", ""},
      // No session bus: the memory backend, unless the user chose one.
      {"fr_FR.UTF-8", "", false, false, "", "", "memory"},
      {"fr_FR.UTF-8", "", false, true, "", "", ""},
  };
  for (const Case& c : cases) {
    GtkEnvironmentFacts facts;
    facts.messagesLocale = c.messagesLocale;
    facts.language = c.language;
    facts.sessionBusReachable = c.bus;
    facts.settingsBackendSet = c.backendSet;
    GtkEnvironmentChanges got = gtkEnvironmentChanges(facts);
    SCOPED_TRACE(std::string(c.messagesLocale) + " / " + c.language);
    EXPECT_EQ(got.language, c.wantLanguage);
    EXPECT_EQ(got.messagesLocale, c.wantLocale);
    EXPECT_EQ(got.settingsBackend, c.wantBackend);
  }
}
