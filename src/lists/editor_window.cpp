// The word-list editor window: a list typed as text, taken over as the series' list or saved.
#include "frame/preferences.h"
#include "lists/textfile.h"
#include "lists/windows.h"
#include "lists/wordlist.h"
#include "platform/platform.h"

namespace {

bool useInGame(const Text& text) {
  useEditorText(text);
  return true;
}

// The dialog proposes the list's own file name. "Annuler" there leaves the editor
// open and the series' list as it was.
bool saveToFile(const Text& text) {
  std::string folder = documentsFolder() + "/Pimaflo/listes";
  if (fileType(folder) != FILE_DIRECTORY) folder.clear();
  std::string answer = saveFileDialog("Sauver le fichier texte sous", folder, wordListName);
  if (answer.empty()) return false;
  takeOverEditorText(text);
  std::string path = listFilePath(answer);
  if (writeTextFile(path, editorFileText(text))) wordListName = path.substr(path.rfind('/') + 1);
  return true;
}

const WindowButton editorButtons[] = {
    {"Enregistrer dans un fichier", 160, 160, saveToFile},
    {"Utiliser dans le jeu", 320, 160, useInGame},
    {"Annuler les modifications", 480, 160, nullptr},
};

}  // namespace

void editWordList(bool create) {
  runTextWindow("Créer / modifier une liste de mots / phrases... : ", 800, windowHeight,
                create ? Text() : wordListEditorText(), editorButtons, 3);
  // Keys typed in the editor were for the editor, not for the graphics window.
  flushKeys();
  flushMouse();
}
