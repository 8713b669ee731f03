// pimaflo-preferences: edits the preferences file that Pimaflo reads at start.
#include <gtk/gtk.h>

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "platform/gtkenv.h"
#include "platform/platform.h"
#include "prefswindow.h"

int main(int argc, char** argv) {
  // Started alone, it speaks French in GTK's own strings too, as the program does.
  setlocale(LC_ALL, "");
  prepareGtkEnvironment();
  gchar* file = nullptr;
  gchar* relaunch = nullptr;
  GOptionEntry options[] = {
      {"file", 0, 0, G_OPTION_ARG_FILENAME, &file, "Modifier ce fichier au lieu de celui de Pimaflo", "CHEMIN"},
      {"relaunch", 0, 0, G_OPTION_ARG_FILENAME, &relaunch, "Démarrer ce programme une fois la fenêtre fermée",
       "PROGRAMME"},
      {nullptr, 0, 0, G_OPTION_ARG_NONE, nullptr, nullptr, nullptr}};
  GOptionContext* context = g_option_context_new("- préférences de Pimaflo");
  g_option_context_add_main_entries(context, options, nullptr);
  g_option_context_add_group(context, gtk_get_option_group(FALSE));
  GError* failure = nullptr;
  bool parsed = g_option_context_parse(context, &argc, &argv, &failure);
  g_option_context_free(context);
  if (!parsed) {
    std::fprintf(stderr, "pimaflo-preferences : %s\n", failure->message);
    g_error_free(failure);
    return 2;
  }
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "pimaflo-preferences : aucun affichage graphique disponible\n");
    return 1;
  }
  // The program's own rule for where the file lies, so both always agree.
  std::string path = file ? file : preferencesPath();
  g_free(file);
  int status = runPreferencesWindow(path);
  if (!relaunch) return status;
  // Pimaflo started us and ended: it comes back, with the preferences just saved.
  execl(relaunch, relaunch, (char*)nullptr);
  std::fprintf(stderr, "pimaflo-preferences : impossible de relancer %s\n", relaunch);
  return 1;
}
