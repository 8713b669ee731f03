// "export logatomes": a batch of fresh pseudo-words written to a file and opened in the user's editor.
#include "lists/export.h"

#include <cerrno>
#include <random>
#include <vector>

#include "analysis/pseudoword.h"
#include "exercise/series.h"
#include "frame/preferences.h"
#include "frame/settings.h"
#include "lists/editorcommand.h"
#include "lists/textfile.h"
#include "lists/report_window.h"
#include "lists/savedialog.h"
#include "platform/platform.h"

namespace {

// `itemCount` pseudo-words, each kept apart from the earlier ones of the batch. The
// batch has a generator of its own, drawing from a copy of the random state, so that
// a series in progress, or the next one, goes on exactly as without the export.
std::vector<Text> generateBatch() {
  PseudoWordGenerator batch = settings.pseudoWords;
  std::mt19937 random = *batch.random;
  batch.random = &random;
  clearLogatomeRecord(batch, settings.itemCount + 1);
  std::vector<Text> words;
  for (int k = 1; k <= settings.itemCount; k++) {
    words.push_back(generatePseudoWord(batch));
    recordLogatome(batch, words.back());
  }
  // "ill" alone brings "b" into the grid while drawing, in a batch as in a series.
  settings.pseudoWords.selection = batch.selection;
  return words;
}

std::string exportedFolder;  // the folder the message's button opens

bool openExportFolder(const Text&) {
  startEditor("xdg-open", exportedFolder);
  return true;
}

const WindowButton exportMessageButtons[] = {
    {"Ouvrir le dossier", 90, 180, openExportFolder},
    {"Fermer", 290, 180, nullptr},
};

// When no editor opened the file, the user is told where it was written.
void showWhereExported(const std::string& path) {
  exportedFolder = path.substr(0, path.rfind('/'));
  if (exportedFolder.empty()) exportedFolder.assign(1, '/');  // not = "/": a false -Wrestrict of g++ 12
  Text text = U"Aucun éditeur de texte n'a pu ouvrir le fichier des logatomes.\r\n"
              U"Il est enregistré ici :\r\n" + fromUtf8(path) + U"\r\n";
  runTextWindow("Export des logatomes", 560, 220, text, exportMessageButtons, 2);
}

}  // namespace

void exportLogatomes() {
  std::string folder = documentsFolder() + "/Pimaflo/utilisateur";
  makeFolders(folder);
  std::string path = askSavePath("Sauver le fichier texte sous", folder, "logatomes.txt");
  if (!path.empty()) {
    diagnostic("foc u");
    bool written = writeTextFile(path, linesText(generateBatch()));
    if (!written)
      showMessage("Le fichier « " + path + " » n'a pas pu être enregistré : " + fileFailureText(errno) + ".");
    // Started even when the file could not be written: the editor then says so.
    if (!startEditor(preferences.editorCommand, path) && written) showWhereExported(path);
  }
  // Keys typed in the dialog were for the dialog, not for the graphics window.
  flushKeys();
  flushMouse();
  clearStartRequest();
}
