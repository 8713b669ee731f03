// pimaflo-record: reads, exports, merges and checks the learner record from the command line.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <clocale>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "counted.h"
#include "platform/platform.h"
#include "record/bilan.h"
#include "record/chart.h"
#include "record/exchange.h"
#include "record/privatefiles.h"
#include "record/record.h"
#include "server.h"

namespace {

// Exit statuses.
constexpr int exitOk = 0;
constexpr int exitFailure = 1;   // no record, a file not written, check found problems
constexpr int exitUsage = 2;     // unknown command or option
constexpr int exitRefused = 3;   // import: some rows were refused or not read, the others kept

// The command line after the record's path is taken out.
struct Arguments {
  std::string recordPath;        // --record FILE, else Documents/Pimaflo/suivi.sqlite
  std::string command;
  std::string learner;           // --learner NAME
  std::string output;            // --output FILE
  std::string mode;              // --mode NAME (chart, series)
  std::string source;            // --source NAME (chart, series)
  std::string from;              // --from DATE (chart, series, bilan): first day taken
  std::string to;                // --to DATE (chart, series, bilan): last day taken
  std::string count;             // --count N (practice)
  std::string seed;              // --seed S (practice)
  std::string syllables;         // --syllables K (practice)
  bool errors = false;           // --errors (practice)
  bool repair = false;           // --repair (check)
  std::vector<std::string> rest; // positional arguments
};

void usage(FILE* out) {
  std::fprintf(out,
               "Utilisation : pimaflo-record [--record FICHIER] COMMANDE [OPTION...]\n\n"
               "Commandes :\n"
               "  learners                  les élèves, leurs séries, la date de la dernière\n"
               "  series [--learner NOM]    les séries, de la plus ancienne à la plus récente\n"
               "  export [--learner NOM] [--output FICHIER]\n"
               "                            les lectures en CSV (sortie standard sans --output)\n"
               "  import FICHIER            ajoute un CSV ou le suivi.sqlite d'un autre poste\n"
               "  chart --learner NOM --output FICHIER.png|FICHIER.svg [--by-mode]\n"
               "                            les courbes de progrès de l'élève en image,\n"
               "                            une ligne par mode ; le titre dit les filtres\n"
               "  bilan --learner NOM [--from DATE] [--to DATE] --output FICHIER.pdf\n"
               "                            le bilan de l'élève, une ou deux pages A4\n"
               "  check [--repair]          vérifie le fichier et les règles du suivi ;\n"
               "                            --repair répare ce qu'il trouve, sans perte\n"
               "  delete-learner NOM        efface un élève et toutes ses lectures, pour de bon\n"
               "  practice --learner NOM --count N [--seed S] [--syllables K]\n"
               "                            N logatomes de révision, tirés selon ses erreurs\n"
               "  practice --learner NOM --errors\n"
               "                            les items manqués à la dernière série de l'élève\n\n"
               "series et chart prennent aussi --mode NOM et --source NOM (« logatomes » ou\n"
               "le nom de fichier d'une liste), et comme bilan --from et --to (2026-09-01).\n"
               "Le suivi est %s,\n"
               "sauf si --record nomme un autre fichier.\n",
               recordPathIn(documentsFolder()).c_str());
}

bool parse(int argc, char** argv, Arguments& a) {
  for (int i = 1; i < argc; i++) {
    std::string arg = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    bool ok = true;
    if (arg == "--record") ok = value(a.recordPath);
    else if (arg == "--learner") ok = value(a.learner);
    else if (arg == "--output" || arg == "-o") ok = value(a.output);
    else if (arg == "--mode") ok = value(a.mode);
    else if (arg == "--source") ok = value(a.source);
    else if (arg == "--from") ok = value(a.from);
    else if (arg == "--to") ok = value(a.to);
    else if (arg == "--by-mode") continue;  // the charts are by mode: said for scripts that ask
    else if (arg == "--count") ok = value(a.count);
    else if (arg == "--seed") ok = value(a.seed);
    else if (arg == "--syllables") ok = value(a.syllables);
    else if (arg == "--errors") a.errors = true;
    else if (arg == "--repair") a.repair = true;
    else if (arg == "--follow") a.rest.push_back(arg);  // sync --follow: the program's sender
    else if (arg == "--school" || arg == "--role" || arg == "--admin") {
      // server-init's: kept in order with their values, for it to read.
      std::string v;
      ok = value(v);
      a.rest.push_back(arg);
      a.rest.push_back(v);
    }
    else if (arg.size() > 1 && arg[0] == '-' && arg != "-") ok = false;
    else if (a.command.empty()) a.command = arg;
    else a.rest.push_back(arg);
    if (!ok) {
      std::fprintf(stderr, "pimaflo-record : option « %s » inconnue ou sans sa valeur\n", arg.c_str());
      return false;
    }
  }
  if (a.recordPath.empty()) a.recordPath = recordPathIn(documentsFolder());
  return true;
}

// `check` reads a damaged record to say what is wrong; the other commands stop
// there rather than show part of it as if it were all.
bool openToRead(Record& r, const Arguments& a) {
  if (recordOpenForReading(r, a.recordPath, a.command == "check")) return true;
  if (r.damaged) {
    std::fprintf(stderr,
                 "pimaflo-record : le suivi %s est abîmé ; « pimaflo-record check --repair » le met de côté et "
                 "sauve ses lectures dans un nouveau suivi\n",
                 a.recordPath.c_str());
    return false;
  }
  std::fprintf(stderr, "pimaflo-record : aucun suivi lisible à %s\n", a.recordPath.c_str());
  return false;
}

bool openToWrite(Record& r, const Arguments& a) {
  RecordOpenResult result = recordOpen(r, a.recordPath);
  std::string message = recordOpenMessage(result, r);
  if (!message.empty()) std::fprintf(stderr, "pimaflo-record : %s\n", message.c_str());
  if (recordWritable(r)) return true;
  std::fprintf(stderr, "pimaflo-record : %s ne peut pas être modifié%s%s\n", a.recordPath.c_str(),
               r.error.empty() ? "" : " : ", r.error.c_str());
  return false;
}

// The learner of that name, as names match everywhere (case and the way accents
// were typed aside, the accents themselves kept); 0 with a message when there is
// none, naming the learners the person may have meant.
long long learnerNamed(Record& r, const std::string& name) {
  long long id = recordFindLearner(r, name);
  if (id) return id;
  std::string line = "pimaflo-record : aucun élève ne s'appelle « " + terminalText(name) + " »";
  std::vector<std::string> close = recordCloseNames(r, name);
  for (size_t i = 0; i < close.size(); i++)
    line += (i ? ", « " : close.size() > 1 ? " ; noms proches : « " : " ; nom proche : « ") + terminalText(close[i]) + " »";
  if (close.empty()) line += " (la liste : pimaflo-record learners)";
  std::fprintf(stderr, "%s\n", line.c_str());
  return 0;
}

// The learner named by --learner.
long long learnerOf(Record& r, const Arguments& a) { return learnerNamed(r, a.learner); }

// The learner's name as the record keeps it.
std::string storedName(Record& r, long long learnerId) {
  for (const Learner& l : recordLearners(r))
    if (l.id == learnerId) return l.name;
  return "";
}

// The modes' names as --mode takes them, for the line that refuses another.
std::string modeNames() {
  std::string names;
  for (int m = 0; *recordModeName(m); m++) names += std::string(m ? ", « " : "« ") + recordModeName(m) + " »";
  return names;
}

bool filterOf(const Arguments& a, SeriesFilter& filter) {
  filter.source = a.source;
  filter.from = a.from;
  filter.to = a.to;
  std::string from, to;
  if (!recordFilterBounds(filter, from, to)) {
    std::fprintf(stderr, "pimaflo-record : --from et --to demandent une date qui existe, par exemple 2026-09-01\n");
    return false;
  }
  if (a.mode.empty()) return true;
  filter.mode = recordModeOfName(a.mode);
  if (filter.mode >= 0) return true;
  std::fprintf(stderr, "pimaflo-record : mode « %s » inconnu ; les modes : %s\n", terminalText(a.mode).c_str(),
               modeNames().c_str());
  return false;
}

int runLearners(Record& r, const Arguments&) {
  std::printf("élève\tséries\tdernière série\n");
  for (const Learner& l : recordLearners(r))
    std::printf("%s\t%d\t%s\n", terminalText(l.name).c_str(), l.seriesCount,
                recordShownTime(l.lastSeries).c_str());
  return exitOk;
}

int runSeries(Record& r, const Arguments& a) {
  long long learner = 0;
  if (!a.learner.empty() && !(learner = learnerOf(r, a))) return exitFailure;
  SeriesFilter filter;
  if (!filterOf(a, filter)) return exitUsage;
  std::printf("début\télève\tmode\tsource\titems\tcorrects\ttemps total (ms)\tidentifiant\n");
  for (const RecordSeries& s : recordSeriesOf(r, learner, filter))
    std::printf("%s\t%s\t%s\t%s\t%d\t%d\t%d\t%s\n", recordShownTime(s.started).c_str(), terminalText(s.learnerName).c_str(),
                recordModeName(s.setup.mode), terminalText(recordSourceName(s.setup)).c_str(), s.itemRows,
                s.results.correctCount, s.results.totalReadingMs, s.uuid.c_str());
  return exitOk;
}

int runExport(Record& r, const Arguments& a) {
  long long learner = 0;
  if (!a.learner.empty() && !(learner = learnerOf(r, a))) return exitFailure;
  FILE* out = a.output.empty() || a.output == "-" ? stdout : openPrivateFile(a.output);
  if (!out) {
    std::fprintf(stderr, "pimaflo-record : impossible d'écrire %s : %s\n", a.output.c_str(), std::strerror(errno));
    return exitFailure;
  }
  long long rows = recordExportCsv(r, learner, out);
  bool closed = out == stdout || std::fclose(out) == 0;
  if (rows < 0 || !closed) {
    std::fprintf(stderr, "pimaflo-record : l'écriture %s%s a échoué\n", a.output.empty() ? "du CSV" : "de ", a.output.c_str());
    return exitFailure;
  }
  if (out != stdout) std::fprintf(stderr, "%s dans %s\n", counted(rows, "ligne écrite", "lignes écrites").c_str(), a.output.c_str());
  return exitOk;
}

int runImport(Record& r, const Arguments& a) {
  const std::string& path = a.rest[0];
  ImportReport report;
  // Each refusal is said as it comes: a file of many bad rows is never held.
  report.onRefusal = [&](const std::string& why) { std::fprintf(stderr, "%s : %s\n", path.c_str(), terminalText(why).c_str()); };
  recordImportFile(r, path, report);
  if (!report.readable) {
    std::fprintf(stderr, "pimaflo-record : %s : %s\n", path.c_str(), terminalText(report.problem).c_str());
    return exitFailure;
  }
  if (!report.problem.empty()) std::fprintf(stderr, "pimaflo-record : %s : %s\n", path.c_str(), terminalText(report.problem).c_str());
  std::printf("%s, %s et %s, %s\n", counted(report.rowsRead, "ligne lue", "lignes lues").c_str(),
              counted(report.seriesAdded, "série", "séries").c_str(),
              counted(report.itemsAdded, "item ajouté", "items ajoutés").c_str(),
              counted(report.refusedCount, "ligne refusée", "lignes refusées").c_str());
  return report.refusedCount == 0 && report.problem.empty() ? exitOk : exitRefused;
}

int runChart(Record& r, const Arguments& a) {
  if (a.learner.empty() || a.output.empty()) {
    std::fprintf(stderr, "pimaflo-record : chart demande --learner NOM et --output FICHIER.png ou FICHIER.svg\n");
    return exitUsage;
  }
  bool svg = a.output.ends_with(".svg"), png = a.output.ends_with(".png");
  if (!svg && !png) {
    std::fprintf(stderr, "pimaflo-record : le fichier des courbes doit finir par .png ou .svg\n");
    return exitUsage;
  }
  long long learner = learnerOf(r, a);
  if (!learner) return exitFailure;
  SeriesFilter filter;
  if (!filterOf(a, filter)) return exitUsage;
  std::string title = chartTitleOf(storedName(r, learner), filter);
  if (!writeLearnerChart(recordSeriesFigures(r, learner, filter), title, a.output, 960, 680, recordBandsOf(r, learner))) {
    std::fprintf(stderr, "pimaflo-record : impossible d'écrire %s\n", a.output.c_str());
    return exitFailure;
  }
  std::printf("%s\n", terminalText(title).c_str());
  return exitOk;
}

int runBilan(Record& r, const Arguments& a) {
  if (a.learner.empty() || !a.output.ends_with(".pdf") || !a.mode.empty() || !a.source.empty()) {
    std::fprintf(stderr, "pimaflo-record : bilan demande --learner NOM et --output FICHIER.pdf (et peut-être --from, --to)\n");
    return exitUsage;
  }
  SeriesFilter period;
  if (!filterOf(a, period)) return exitUsage;
  long long learner = learnerOf(r, a);
  if (!learner) return exitFailure;
  std::string error;
  if (!writeBilan(r, learner, period, a.output, error)) {
    std::fprintf(stderr, "pimaflo-record : %s\n", error.c_str());
    return exitFailure;
  }
  return exitOk;
}

// Readings the program could not write yet join the record before it is checked.
// Done before the check opens the record: an opening that finds the file damaged
// sets it aside, and the check must then read the new record, not the old one.
void mergeWaitingJournal(const Arguments& a) {
  if (!recordJournalWaiting(a.recordPath)) return;
  Record merging;
  RecordOpenResult opened = recordOpen(merging, a.recordPath);
  if (recordJournalWaiting(a.recordPath))
    std::fprintf(stderr, "pimaflo-record : %s n'a pas pu être ajouté au suivi : %s\n",
                 recordJournalPath(a.recordPath).c_str(), recordFaultLine(merging.fault, a.recordPath, true).c_str());
  else if (merging.journalMerged > 0 || opened == RECORD_RECOVERED)
    std::printf("%s\n", recordOpenMessage(opened, merging).c_str());
  recordClose(merging);
}

int runCheck(Record& r, const Arguments& a) {
  std::vector<std::string> problems = recordCheck(r);
  for (const std::string& p : problems) std::printf("%s\n", p.c_str());
  if (problems.empty()) std::printf("%s : aucun problème\n", a.recordPath.c_str());
  if (problems.empty() || !a.repair) return problems.empty() ? exitOk : exitFailure;
  // Damage the quick look at opening missed: the same way out as at opening.
  if (r.damaged) {
    if (!recordRecover(r)) {
      std::fprintf(stderr, "pimaflo-record : réparation impossible : %s\n", r.error.c_str());
      return exitFailure;
    }
    std::printf("%s\n", recordOpenMessage(RECORD_RECOVERED, r).c_str());
  }
  std::string error;
  if (!recordRepairRules(r, error)) {
    std::fprintf(stderr, "pimaflo-record : réparation impossible : %s\n", error.c_str());
    return exitFailure;
  }
  problems = recordCheck(r);
  std::printf("après réparation : %s\n", problems.empty() ? "aucun problème" : "il reste :");
  for (const std::string& p : problems) std::printf("%s\n", p.c_str());
  return problems.empty() ? exitOk : exitFailure;
}

int runDeleteLearner(Record& r, const Arguments& a) {
  long long id = learnerNamed(r, a.rest[0]);
  if (!id) return exitFailure;
  int series = recordSeriesCount(r, id);
  std::string name = storedName(r, id);
  if (recordDeleteLearner(r, id) != RECORD_OK) {
    std::fprintf(stderr, "pimaflo-record : la suppression a échoué : %s\n", r.error.c_str());
    return exitFailure;
  }
  std::printf("élève « %s » supprimé avec %s\n", terminalText(name).c_str(), counted(series, "série", "séries").c_str());
  return exitOk;
}

// A whole decimal number in [lo, hi]; anything else is a usage error, said once.
bool wholeNumber(const char* option, const std::string& text, long long lo, long long hi, long long& out) {
  char* end = nullptr;
  errno = 0;
  long long value = std::strtoll(text.c_str(), &end, 10);
  if (!text.empty() && *end == '\0' && errno == 0 && value >= lo && value <= hi) {
    out = value;
    return true;
  }
  std::fprintf(stderr, "pimaflo-record : %s demande un nombre entier de %lld à %lld, pas « %s »\n", option, lo,
               hi, terminalText(text).c_str());
  return false;
}

// Printed practice sheets: the misread items of the last series, or review pseudo-words.
int runPractice(Record& r, const Arguments& a) {
  if (a.learner.empty() || a.errors == !a.count.empty()) {
    std::fprintf(stderr, "pimaflo-record : practice demande --learner NOM et soit --errors, soit --count N\n");
    return exitUsage;
  }
  long long count = 0, seed = 0, syllables = 0;
  if (!a.errors && (!wholeNumber("--count", a.count, 1, 10000, count) ||
                    (!a.seed.empty() && !wholeNumber("--seed", a.seed, 0, UINT32_MAX, seed)) ||
                    (!a.syllables.empty() && !wholeNumber("--syllables", a.syllables, 1, 8, syllables))))
    return exitUsage;
  long long learner = learnerOf(r, a);
  if (!learner) return exitFailure;
  if (a.errors) {
    std::vector<std::string> items = recordLastSeriesErrors(r, learner);
    // An empty sheet needs a word: nothing misread, or nothing read yet.
    if (items.empty())
      std::fprintf(stderr, "%s\n", recordSeriesCount(r, learner) ? "aucune erreur dans la dernière série"
                                                               : "aucune série pour cet élève");
    for (const std::string& item : items) std::printf("%s\n", terminalText(item).c_str());
    return exitOk;
  }
  // Without a seed, each sheet differs.
  if (a.seed.empty()) seed = std::random_device{}();
  for (const std::string& word : recordReviewWords(r, learner, (int)count, (uint32_t)seed, (int)syllables))
    std::printf("%s\n", word.c_str());
  return exitOk;
}

struct Command {
  const char* name;
  int (*run)(Record&, const Arguments&);
  bool writes;       // opened for writing (else only read)
  size_t arguments;  // positional arguments after the command
};

const Command commands[] = {
    {"learners", runLearners, false, 0}, {"series", runSeries, false, 0}, {"export", runExport, false, 0},
    {"import", runImport, true, 1},      {"chart", runChart, false, 0},   {"check", runCheck, false, 0},
    {"delete-learner", runDeleteLearner, true, 1}, {"practice", runPractice, false, 0},
    {"bilan", runBilan, false, 0},
};

}  // namespace

int main(int argc, char** argv) {
  // The system's own details (a file that cannot be written, say) in the
  // user's language, like the tool's lines; numbers and dates keep the C form.
  std::setlocale(LC_MESSAGES, "");
  for (int i = 1; i < argc; i++)
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      usage(stdout);
      serverUsage(stdout);
      return exitOk;
    }
  Arguments a;
  if (!parse(argc, argv, a)) return exitUsage;
  if (int status; runServerCommand(a.command, a.rest, a.recordPath, status)) return status;
  for (const Command& c : commands) {
    if (a.command != c.name) continue;
    if (a.rest.size() != c.arguments) {
      std::fprintf(stderr, "pimaflo-record : %s %s (voir pimaflo-record --help)\n", c.name,
                   c.arguments == 0 ? "ne prend pas d'argument" : "prend un argument");
      return exitUsage;
    }
    if (c.run == runCheck) mergeWaitingJournal(a);
    Record r;
    bool writes = c.writes || (c.run == runCheck && a.repair);
    bool schoolWide = !writes && openSchoolRecord(r, c.name, a.recordPath);
    if (!schoolWide && !(writes ? openToWrite(r, a) : openToRead(r, a))) return exitFailure;
    int status = c.run(r, a);
    recordClose(r);
    // Font caches that cairo and fontconfig keep until exit: let go of them, so
    // that a leak checker sees only real leaks.
    cairo_debug_reset_static_data();
    FcFini();
    return status;
  }
  std::fprintf(stderr, "pimaflo-record : %s (voir pimaflo-record --help)\n",
               a.command.empty() ? "commande manquante" : ("commande « " + terminalText(a.command) + " » inconnue").c_str());
  return exitUsage;
}
