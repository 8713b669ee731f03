// The save dialog of the list editor and the export, and the file-name rules after it.
#include "lists/savedialog.h"
#include "lists/textfile.h"
#include "lists/wordlist_dialog.h"
#include "lists/report_window.h"
#include "platform/platform.h"

std::string askSavePath(const char* title, const std::string& folder, const std::string& fileName) {
  std::string chosen = saveFileDialog(title, folder, fileName);
  std::string path = listFilePath(chosen);
  // The dialog asked before replacing the name typed; the file written is another one.
  if (path == chosen || fileType(path) == FILE_NONE) return path;
  std::string name = path.substr(path.rfind('/') + 1);
  bool replace = confirmDialog("Un fichier nommé « " + name + " » existe déjà. Voulez-vous le remplacer ?",
                               "_Remplacer");
  return replace ? path : "";
}
