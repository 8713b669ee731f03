// Sample word lists written into a new lists folder: words by grapheme family, sentences, œ and apostrophes.
#include "lists/samplelists.h"

#include "lists/textfile.h"
#include "platform/platform.h"

namespace {

struct SampleList {
  const char* fileName;
  const char* items;  // one item a line
};

// Everyday words of the first school years, each list adding a few graphemes
// to the ones before, then sentences, then œ and elided words.
const SampleList sampleLists[] = {
    {"1-sons-simples.txt",
     "ami\nlama\nlune\nmoto\nvélo\npapa\nmidi\nrue\nmur\nlit\nsirop\ntapis\nradis\ntomate\nsalade\n"
     "pirate\ndomino\nfumée\npédale\nnuméro\n"},
    {"2-ch-ou-on.txt",
     "chat\nchaton\ncheval\nchou\nchouette\nmouton\npoule\nroute\nloup\nsoupe\nbouche\ndouche\n"
     "mouche\nbonbon\nballon\ncochon\npont\nsavon\ncitron\nmelon\n"},
    {"3-an-en-in-oi.txt",
     "maman\nenfant\ndent\nvent\ntante\npantalon\nlapin\nsapin\njardin\nmatin\nmoulin\ndindon\n"
     "roi\ntoit\nnoix\npoire\nétoile\nvoiture\nmouchoir\nbonsoir\n"},
    {"4-au-eau-ai-ei.txt",
     "auto\njaune\nchaud\ntaupe\nbateau\ngâteau\nchapeau\noiseau\nseau\nlait\nmaison\nfraise\n"
     "balai\nmai\nneige\nbaleine\npeigne\nreine\ntreize\naile\n"},
    {"5-gn-ill-ph-qu-gu.txt",
     "montagne\nligne\nagneau\ngagner\nfille\nbille\nfamille\ngrenouille\npapillon\nfeuille\n"
     "photo\néléphant\ndauphin\nphare\nquatre\nquille\nrequin\nmasque\nguitare\nbague\n"},
    {"6-phrases-courtes.txt",
     "Le chat dort.\nPapa lit le journal.\nIl fait beau ce matin.\nLa lune brille dans le ciel.\n"
     "Maman range la cuisine.\nLe loup court dans le bois.\nTom a un vélo rouge.\n"
     "Nous allons à la piscine.\nLéa mange une pomme.\nLe petit chien joue avec sa balle.\n"
     "Il pleut sur la ville.\nLes enfants chantent en classe.\nMon frère a six ans.\n"
     "Le bateau glisse sur la mer.\nLa maîtresse ouvre un livre.\n"},
    {"7-oe-et-apostrophes.txt",
     "cœur\nsœur\nœuf\nbœuf\nnœud\nvœu\nœil\nl’école\nl’arbre\nl’œil\nl’oiseau\nj’aime\nc’est\n"
     "d’accord\nqu’il\naujourd’hui\nMa sœur a un cœur d’or.\nL’œuf est dans le nid.\n"
     "J’ai mal à l’œil.\nC’est l’heure de l’école.\n"},
};

// UTF-8 with its mark: the program reads it back as written, and so do text
// editors and pimaflo-text.
std::string sampleFileBytes(const SampleList& list) {
  return "\xEF\xBB\xBF" + toUtf8(linesText(splitItems(fromUtf8(list.items))));
}

}  // namespace

bool installSampleLists(const std::string& folder) {
  if (folder.empty() || fileType(folder) != FILE_NONE) return false;
  if (!makeFolders(folder)) return false;
  bool written = true;
  for (const SampleList& list : sampleLists) {
    std::string path = folder + "/" + list.fileName;
    if (fileType(path) != FILE_NONE) continue;  // never over a file that appeared meanwhile
    written = saveTextFileSafely(path, sampleFileBytes(list)) && written;
  }
  return written;
}
