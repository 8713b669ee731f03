// "charger liste mots": the open dialog, then the load of the chosen list.
#include "lists/wordlist_dialog.h"
#include "lists/report_window.h"
#include "lists/wordlist.h"
#include "platform/platform.h"

void loadWordList() {
  flushMouse();
  // Lists live by convention in Documents/Pimaflo/listes; any file may be chosen.
  std::string folder = documentsFolder() + "/Pimaflo/listes";
  if (fileType(folder) != FILE_DIRECTORY) folder.clear();
  loadWordListFromFile(openFileDialog("Sélectionner un fichier texte à ouvrir", folder));
  // Keys typed in the dialog were for the dialog, not for the graphics window.
  flushKeys();
  flushMouse();
}
