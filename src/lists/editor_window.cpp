// The word-list editor window: a list typed as text, taken over as the series' list or saved.
#include "lists/editor_window.h"

#include <cerrno>
#include <string>
#include <vector>

#include "frame/preferences.h"
#include "lists/textfile.h"
#include "lists/wordlist_dialog.h"
#include "lists/report_window.h"
#include "lists/savedialog.h"
#include "lists/wordlist.h"
#include "platform/platform.h"

namespace {

bool useInGame(const Text& text) {
  useEditorText(text);
  return true;
}

// The dialog proposes the list's own file name. "Annuler" there leaves the editor
// open and the series' list as it was. A failed save says why and keeps the
// editor open with its text.
bool saveToFile(const Text& text) {
  std::string folder = documentsFolder() + "/Pimaflo/listes";
  if (fileType(folder) != FILE_DIRECTORY) folder.clear();
  std::string path = askSavePath("Sauver le fichier texte sous", folder, wordListName);
  if (path.empty()) return false;
  takeOverEditorText(text);
  if (writeTextFile(path, editorFileText(text))) {
    wordListName = path.substr(path.rfind('/') + 1);
    wordListPath = path;
    return true;
  }
  showMessage("La liste n'a pas pu être enregistrée dans « " + path + " » : " + fileFailureText(errno) + ".");
  return false;
}

const WindowButton editorButtons[] = {
    {"Enregistrer dans un fichier", 160, 160, saveToFile},
    {"Utiliser dans le jeu", 320, 160, useInGame},
    {"Annuler les modifications", 480, 160, nullptr},
};

// GTK lays out a line as one paragraph: a line of megabytes froze the editor
// for many seconds. A list with a longer line is not opened in it.
constexpr size_t MAX_EDITOR_LINE = 10000;

bool hasLineLongerThan(const std::vector<Text>& items, size_t length) {
  for (const Text& item : items)
    if (item.size() > length) return true;
  return false;
}

}  // namespace

void editWordList(bool create) {
  if (!create && hasLineLongerThan(wordListTexts(), MAX_EDITOR_LINE)) {
    showMessage("Cette liste a une ligne de plus de " + std::to_string(MAX_EDITOR_LINE) +
                " caractères : l'éditeur ne peut pas l'afficher. Elle reste utilisable dans le jeu.");
    return;
  }
  runTextWindow("Créer / modifier une liste de mots / phrases... : ", 800, preferences.windowHeight,
                create ? Text() : wordListEditorText(), editorButtons, 3);
  // Keys typed in the editor were for the editor, not for the graphics window.
  flushKeys();
  flushMouse();
}
