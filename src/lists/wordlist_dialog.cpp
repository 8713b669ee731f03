// "charger liste mots": the open dialog, then the load of the chosen list.
#include "lists/samplelists.h"
#include "lists/windows.h"
#include "lists/wordlist.h"
#include "platform/platform.h"

void loadWordList() {
  flushMouse();
  // Lists live by convention in Documents/Pimaflo/listes; any file may be chosen.
  // The first time, that folder is made with sample lists, so the dialog offers
  // something at once.
  std::string folder = documentsFolder() + "/Pimaflo/listes";
  installSampleLists(folder);
  if (fileType(folder) != FILE_DIRECTORY) folder.clear();
  loadWordListFromFile(openFileDialog("Sélectionner un fichier texte à ouvrir", folder));
}
