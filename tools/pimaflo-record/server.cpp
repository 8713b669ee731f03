// pimaflo-record and the school server: server-init, sync, delete-learner there, and reading the school-wide record.
#include "server.h"

#include <libpq-fe.h>

#include <cstdlib>

#include "counted.h"
#include "schoolclient/copies.h"
#include "server/server.h"

namespace {

constexpr int exitOk = 0;
constexpr int exitFailure = 1;
constexpr int exitUsage = 2;

// The copy a reading command opened, beside the record, removed when the tool ends
// (and, should it be killed, by the next program or tool that starts).
std::string snapshotPath;

// The atexit handler set up by openSchoolRecord; it reads snapshotPath when the process ends, so
// whichever copy path was stored last is the one removed.
void removeSnapshotAtExit() { schoolRemoveCopy(snapshotPath); }

// The configured server, or a line saying why there is none.
bool configured(const std::string& recordPath, ServerConfig& config) {
  // Two different refusals: an empty uri means no server is set at all, and the message names both
  // the variable and config.origin; a uri that is set but not usable prints config.problem
  // instead.
  config = serverConfigFor(recordPath);
  if (config.uri.empty()) {
    std::fprintf(stderr, "pimaflo-record : aucun serveur de suivi (%s ou %s)\n", serverConfigVariable,
                 config.origin.c_str());
    return false;
  }
  if (!config.usable) {
    std::fprintf(stderr, "pimaflo-record : %s\n", config.problem.c_str());
    return false;
  }
  return true;
}

// Prints config.masked, not config.uri, with the server's message built from link.status and
// link.detail when the connection fails.
bool connected(ServerLink& link, const ServerConfig& config) {
  if (serverConnect(link, config)) return true;
  std::fprintf(stderr, "pimaflo-record : %s : %s\n", config.masked.c_str(), serverMessage(link.status, link.detail).c_str());
  return false;
}

// The database the address names, for the role's SQL.
std::string databaseOf(const ServerConfig& config) {
  std::string db;
  char* err = nullptr;
  // libpq splits the address into keyword/value entries. On a parse failure, options is null and
  // err holds a message, which is freed unread; the loop's null test then yields an empty name.
  // The array ends at the entry whose keyword is null, and an address with no dbname also gives
  // "".
  PQconninfoOption* options = PQconninfoParse(config.uri.c_str(), &err);
  PQfreemem(err);
  for (PQconninfoOption* o = options; o && o->keyword; o++)
    if (std::string(o->keyword) == "dbname" && o->val) db = o->val;
  PQconninfoFree(options);
  return db;
}

// server-init's options: --school NAME, --role ROLE (again for each machine), --admin ROLE.
bool initOptions(const std::vector<std::string>& rest, SchoolRoles& roles) {
  std::vector<std::string> machines;
  // Options come in pairs, and an odd count, an empty value or an unknown flag rejects the whole
  // line. For example, {"--role","a","--school","x","--role","b"} gives school x and machines {a,
  // b}, and a repeated --school or --admin keeps the last value.
  for (size_t i = 0; i < rest.size(); i += 2) {
    if (i + 1 >= rest.size() || rest[i + 1].empty()) return false;
    const std::string& value = rest[i + 1];
    if (rest[i] == "--school") roles.school = value;
    else if (rest[i] == "--role") machines.push_back(value);
    else if (rest[i] == "--admin") roles.admin = value;
    else return false;
  }
  // Machines are replaced only when at least one --role came, so otherwise roles keeps whatever
  // list SchoolRoles started with.
  if (!machines.empty()) roles.machines = machines;
  return true;
}

int runInit(const std::string& recordPath, const SchoolRoles& roles) {
  ServerConfig config;
  ServerLink link;
  // The connection is tried only once the configuration has passed, thanks to the short-circuit.
  if (!configured(recordPath, config) || !connected(link, config)) return exitFailure;
  bool changed = false;
  ServerStatus status = serverInitSchema(link, changed);
  // The link is closed before the status is looked at, so both paths disconnect. link.detail is
  // still read afterwards for the message.
  serverDisconnect(link);
  if (status != SERVER_OK) {
    std::fprintf(stderr, "pimaflo-record : %s\n", serverMessage(status, link.detail).c_str());
    return exitFailure;
  }
  // The summary goes to standard error and only the role SQL goes to standard output at 185, so
  // standard output can be redirected and holds nothing but that SQL.
  std::fprintf(stderr, "%s : schéma du suivi %s (version %d)\n", config.masked.c_str(),
               changed ? "créé ou mis à jour" : "déjà à jour", serverSchemaVersion);
  std::printf("%s", serverRoleSql(roles, databaseOf(config)).c_str());
  return exitOk;
}

int runSync(const std::string& recordPath) {
  ServerConfig config;
  if (!configured(recordPath, config)) return exitFailure;
  Record local;
  // The opening message is printed as a notice only. What stops the sync is a record that cannot
  // be written, at 196.
  RecordOpenResult opened = recordOpen(local, recordPath);
  std::string message = recordOpenMessage(opened, local);
  if (!message.empty()) std::fprintf(stderr, "pimaflo-record : %s\n", message.c_str());
  if (!recordWritable(local)) {
    std::fprintf(stderr, "pimaflo-record : %s\n", serverMessage(SERVER_NO_RECORD).c_str());
    return exitFailure;
  }
  ServerLink link;
  // serverConnect's result is not tested here. The exit status rests only on report.status at 209.
  serverConnect(link, config);
  SendReport report = serverSendUnsent(link, local);
  serverDisconnect(link);
  recordClose(local);
  std::string erased = serverErasedMessage(report.learnersErased);
  if (!erased.empty()) std::printf("%s\n", erased.c_str());
  // The counts are printed before the status is checked, so a sync that fails midway still tells
  // what was sent and how many series remain pending.
  std::printf("%s (%s), %d en attente\n", counted(report.seriesSent, "série envoyée", "séries envoyées").c_str(),
              counted(report.itemsSent, "item", "items").c_str(), report.pending);
  if (report.status == SERVER_OK) return exitOk;
  std::fprintf(stderr, "pimaflo-record : %s\n", serverSendMessage(report.status, link.detail).c_str());
  return exitFailure;
}

// Deleting a learner removes them from the server and from this machine.
int runDelete(const std::string& name, const std::string& recordPath, const ServerConfig& config) {
  Record local;
  // A record that is not kept or cannot be written is closed before the delete and still passed
  // on, then closed again at 219.
  if (recordOpen(local, recordPath) == RECORD_NOT_KEPT || !recordWritable(local)) recordClose(local);
  DeleteReport report = serverDeleteEverywhere(config, local, name);
  recordClose(local);
  // The rights refusal is told apart from other server failures. Both end without success, and
  // both say that nothing was deleted.
  if (report.status == SERVER_NO_RIGHT) {
    // Erasing is the school administrator role's alone: the server said so.
    std::fprintf(stderr,
                 "pimaflo-record : le rôle n'a pas les droits d'effacer un élève : seul le rôle d'administration de "
                 "l'école le peut (pimaflo-record server-init --admin)\n");
    std::fprintf(stderr, "pimaflo-record : rien n'est supprimé tant que le serveur ne peut pas l'être\n");
    return exitFailure;
  }
  if (report.status != SERVER_OK) {
    std::fprintf(stderr, "pimaflo-record : %s : %s\n", config.masked.c_str(),
                 serverMessage(report.status, report.detail).c_str());
    std::fprintf(stderr, "pimaflo-record : rien n'est supprimé tant que le serveur ne peut pas l'être\n");
    return exitFailure;
  }
  if (!report.onServer && !report.here) {
    std::fprintf(stderr, "pimaflo-record : aucun élève de ce nom sur le serveur ni sur ce poste\n");
    return exitFailure;
  }
  // The two flags build the line: with both true it prints "élève supprimé du serveur de l'école
  // et de ce poste", and with only here true it prints "élève supprimé de ce poste".
  std::printf("élève supprimé%s%s\n", report.onServer ? " du serveur de l'école" : "",
              report.here ? (report.onServer ? " et de ce poste" : " de ce poste") : "");
  return exitOk;
}

}  // namespace

// Exact shapes are matched first, and each sets status with the comma operator before returning
// true. "sync --follow" goes to runFollow, while "sync" with any other argument falls through to
// 262 and exits 2. A delete-learner with no server configured returns false, leaving status
// untouched, but an unusable configuration fails at once.
bool runServerCommand(const std::string& command, const std::vector<std::string>& rest, const std::string& recordPath,
                      int& status) {
  if (command == "sync" && rest.size() == 1 && rest[0] == "--follow") return status = runFollow(recordPath), true;
  if (command == "school-learners" && rest.empty()) return status = runSchoolLearners(recordPath), true;
  if (command == "school-copy" && rest.size() == 1) return status = runSchoolCopy(recordPath, rest[0]), true;
  bool init = command == "server-init", sync = command == "sync";
  if (init) {
    SchoolRoles roles;
    if (!initOptions(rest, roles)) {
      std::fprintf(stderr, "pimaflo-record : server-init [--school NOM] [--role RÔLE]... [--admin RÔLE]\n");
      status = exitUsage;
    } else {
      status = runInit(recordPath, roles);
    }
    return true;
  }
  if (sync) {
    if (!rest.empty()) {
      std::fprintf(stderr, "pimaflo-record : %s ne prend pas d'argument\n", command.c_str());
      status = exitUsage;
    } else {
      status = runSync(recordPath);
    }
    return true;
  }
  if (command != "delete-learner" || rest.size() != 1) return false;
  ServerConfig config = serverConfigFor(recordPath);
  if (config.uri.empty()) return false;
  if (!config.usable) {
    std::fprintf(stderr, "pimaflo-record : %s\n", config.problem.c_str());
    status = exitFailure;
    return true;
  }
  status = runDelete(rest[0], recordPath, config);
  return true;
}

// Only the five listed reading commands try the school-wide record. Every other command returns
// false before the configuration is even looked at.
bool openSchoolRecord(Record& r, const std::string& command, const std::string& recordPath) {
  // `check` and the writing commands keep to this machine's file.
  const char* const showing[] = {"learners", "series", "export", "chart", "practice"};
  bool shows = false;
  for (const char* name : showing) shows = shows || command == name;
  if (!shows) return false;
  ServerConfig config = serverConfigFor(recordPath);
  if (config.uri.empty()) return false;
  if (!config.usable) {
    std::fprintf(stderr, "pimaflo-record : %s ; lecture du suivi de ce poste seulement\n", config.problem.c_str());
    return false;
  }
  int pending = 0;
  std::string detail;
  // Leftover copies are cleared before a new copy path is chosen.
  schoolRemoveStaleCopies(recordPath);
  std::string copyPath = schoolCopyPath(recordPath);
  std::vector<std::string> skipped;
  ServerStatus status = serverOpenSnapshot(config, recordPath, copyPath, r, pending, detail, &skipped);
  // The skipped lines are printed whether or not the snapshot opened.
  for (const std::string& line : skipped) std::fprintf(stderr, "pimaflo-record : %s\n", line.c_str());
  // On failure, the pending count comes from this machine's record, opened only for reading, so
  // the source line still tells how many series wait. Returning false leaves the caller on the
  // local record.
  if (status != SERVER_OK) {
    std::fprintf(stderr, "pimaflo-record : %s\n", serverMessage(status, detail).c_str());
    Record local;
    if (recordOpenForReading(local, recordPath)) pending = serverPendingSeries(local);
    recordClose(local);
    std::fprintf(stderr, "%s\n", serverSourceLine(false, pending).c_str());
    return false;
  }
  // The handler is registered only while snapshotPath is still empty. Later successes overwrite
  // the path, so the exit removes the latest copy.
  if (snapshotPath.empty()) std::atexit(removeSnapshotAtExit);
  snapshotPath = r.path;
  std::fprintf(stderr, "%s\n", serverSourceLine(true, pending).c_str());
  return true;
}

void serverUsage(FILE* out) {
  // Fills in the variable's name and the configuration file's name, and writes to whichever stream
  // the caller passes.
  std::fprintf(out,
               "\nServeur de l'école (son adresse, jamais avec un mot de passe, dans la variable\n"
               "%s ou dans Documents/Pimaflo/%s) :\n"
               "  server-init [--school NOM] [--role RÔLE]... [--admin RÔLE]\n"
               "                            crée ou met à jour les tables du serveur, puis\n"
               "                            écrit le SQL des rôles de l'école (par défaut :\n"
               "                            école « école », rôles pimaflo et pimaflo_direction)\n"
               "  sync                      envoie ce que le serveur n'a pas encore reçu\n"
               "  sync --follow             l'envoi de Pimaflo : envoie au départ, à chaque ligne\n"
               "                            lue sur l'entrée, toutes les 30 s après un échec ;\n"
               "                            s'arrête quand l'entrée se ferme\n"
               "  school-learners           les élèves de l'école, une ligne chacun (pour Pimaflo)\n"
               "  school-copy FICHIER       copie le suivi de l'école dans FICHIER, à côté du\n"
               "                            suivi (pour Pimaflo)\n"
               "Avec un serveur, learners, series, export, chart et practice lisent le suivi\n"
               "de toute l'école (les séries de ce poste pas encore envoyées comprises), et\n"
               "delete-learner y efface aussi l'élève.\n",
               serverConfigVariable, serverConfigFileName);
}
