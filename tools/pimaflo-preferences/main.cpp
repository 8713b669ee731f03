// pimaflo-preferences: edits the preferences file that Pimaflo reads at start.
#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "platform/platform.h"
#include "prefswindow.h"

int main(int argc, char** argv) {
  gchar* file = nullptr;
  GOptionEntry options[] = {
      {"file", 0, 0, G_OPTION_ARG_FILENAME, &file, "Modifier ce fichier au lieu de celui de Pimaflo", "CHEMIN"},
      {nullptr, 0, 0, G_OPTION_ARG_NONE, nullptr, nullptr, nullptr}};
  GError* failure = nullptr;
  if (!gtk_init_with_args(&argc, &argv, "- préférences de Pimaflo", options, nullptr, &failure)) {
    if (failure) {
      std::fprintf(stderr, "pimaflo-preferences : %s\n", failure->message);
      g_error_free(failure);
      return 2;
    }
    std::fprintf(stderr, "pimaflo-preferences : aucun affichage graphique\n");
    return 1;
  }
  // The program's own rule for where the file lies, so both always agree.
  std::string path = file ? file : preferencesPath();
  g_free(file);
  return runPreferencesWindow(path);
}
