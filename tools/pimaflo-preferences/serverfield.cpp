// The school server's address beside the preferences: read, checked as the program checks it, saved.
#include "serverfield.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <cerrno>

#include "platform/platform.h"
#include "server/server.h"

// Takes the folder of the preferences path and appends serverConfigFileName, so "/a/b/prefs" gives
// "/a/b/" plus that name; a bare file name gives "." as the folder.
std::string serverAddressPath(const std::string& preferencesPath) {
  gchar* folder = g_path_get_dirname(preferencesPath.c_str());
  std::string path = std::string(folder) + "/" + serverConfigFileName;
  g_free(folder);
  return path;
}

std::string loadServerAddress(const std::string& file) {
  std::string contents;
  // An unreadable or missing file, or one over 4096 bytes as readSmallFile judges it, reads as no
  // address.
  if (!readSmallFile(file, 4096, &contents)) return "";
  // Only the text before the first CR or LF is kept; without one, the whole contents.
  return contents.substr(0, contents.find_first_of("\r\n"));
}

std::string serverAddressProblem(const std::string& address) {
  ServerConfig config = serverConfigOf(address, "champ « Serveur de suivi »");
  // An empty URI means no address at all, which is allowed.
  if (config.uri.empty() || config.usable) return "";
  return config.problem;
}

bool saveServerAddress(const std::string& file, const std::string& address, std::string& error) {
  std::string line = serverConfigOf(address, "").uri;
  if (line.empty()) {
    // A file already missing counts as removed.
    if (g_remove(file.c_str()) == 0 || errno == ENOENT) return true;
    error = g_strerror(errno);
    return false;
  }
  line += "\n";
  GError* failure = nullptr;
  // GLib writes a temporary file, syncs it and renames it over the old one, so a crash leaves
  // either the old line or the new.
  auto flags = GFileSetContentsFlags(G_FILE_SET_CONTENTS_CONSISTENT | G_FILE_SET_CONTENTS_DURABLE);
  if (g_file_set_contents_full(file.c_str(), line.data(), (gssize)line.size(), flags, 0644, &failure)) return true;
  error = failure ? failure->message : "erreur inconnue";
  g_clear_error(&failure);
  return false;
}
