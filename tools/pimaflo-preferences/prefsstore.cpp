// Reading the preferences file from disk and saving it without ever losing the old one.
#include "prefsstore.h"

#include <glib.h>

#include <cerrno>

#include "prefs/prefsfile.h"
#include "platform/platform.h"

PreferenceValues loadPreferenceFile(const std::string& path) {
  std::string contents;
  if (!readSmallFile(path, MAX_PREFERENCES_BYTES, &contents)) return readPreferenceValues("", false);
  return readPreferenceValues(contents, true);
}

// Takes the message out of a GLib error and frees it.
static std::string errorText(GError* failure) {
  std::string text = failure ? failure->message : "erreur inconnue";
  g_clear_error(&failure);
  return text;
}

bool savePreferenceFile(const std::string& path, const PreferenceValues& values, std::string& error) {
  gchar* folder = g_path_get_dirname(path.c_str());
  // The program's folder holds the learner record too: when made here, it is
  // private to this account as the program makes it (the folders above as usual).
  gchar* above = g_path_get_dirname(folder);
  g_mkdir_with_parents(above, 0755);
  g_free(above);
  bool madeFolder = g_mkdir_with_parents(folder, 0700) == 0;
  if (!madeFolder) error = std::string("impossible de créer le dossier ") + folder + " : " + g_strerror(errno);
  g_free(folder);
  if (!madeFolder) return false;

  std::string text = preferencesText(values);
  GError* failure = nullptr;
  // CONSISTENT writes a temporary file beside the old one, syncs it and renames
  // it over the old one; DURABLE also syncs the folder after the rename.
  auto flags = GFileSetContentsFlags(G_FILE_SET_CONTENTS_CONSISTENT | G_FILE_SET_CONTENTS_DURABLE);
  if (!g_file_set_contents_full(path.c_str(), text.data(), (gssize)text.size(), flags, 0666, &failure)) {
    error = errorText(failure);
    return false;
  }
  return true;
}
