// The school server: a PostgreSQL copy of every machine's record, fed from the local record as its outbox.
#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "record/record.h"

typedef struct pg_conn PGconn;

// The server schema this build writes; a newer one on the server is left alone.
constexpr int serverSchemaVersion = 3;
// The file beside the record that holds the server's address, one line.
constexpr const char* serverConfigFileName = "suivi-serveur.txt";
// The environment variable that overrides that file.
constexpr const char* serverConfigVariable = "PIMAFLO_RECORD_SERVER";

// Where the address came from, and whether it can be used.
struct ServerConfig {
  std::string uri;           // libpq connection URI or key=value string; empty: no server
  std::string origin;        // the file's path or the variable's name, for messages
  bool usable = false;       // set, parsed by libpq, and free of any password
  std::string problem;       // why not usable, in French, password masked
  std::string masked;        // the address as messages show it (password replaced by ***)
};

enum ServerStatus {
  SERVER_NONE,         // no server configured: the local record only
  SERVER_OK,           // everything acknowledged
  SERVER_BAD_ADDRESS,  // unparsable address, or one that holds a password
  SERVER_UNREACHABLE,  // nothing answers at the address
  SERVER_LOST,         // the connection broke during a send
  SERVER_WRONG_PASSWORD,  // the password from ~/.pgpass was refused
  SERVER_NO_PASSWORD,  // the server asks for a password and ~/.pgpass has none
  SERVER_REFUSED,      // unknown role or database, or pg_hba.conf says no
  SERVER_NO_RIGHT,     // the role may not read or write the record's tables
  SERVER_NO_SCHEMA,    // server-init was never run on that database
  SERVER_NEWER,        // the server's schema comes from a newer program: nothing sent
  SERVER_NO_RECORD,    // the local record cannot be read or written
  SERVER_FAILED,       // anything else the server refused
  SERVER_PGPASS_MODE,  // ~/.pgpass exists but others may read it, so libpq ignores it
  SERVER_TLS_NO_ROOT,  // the address asks to verify the server, and the root certificate is missing
  SERVER_TLS_FAILED,   // the server's certificate does not pass that check
  SERVER_TIMEOUT,      // the server did not answer in time (connection or statement)
  SERVER_NO_SCHOOL,    // the role belongs to no school (server-init's SQL was not run for it)
  SERVER_ERASED,       // the school erased the learner of the series sent
};

// One connection to the server with what went wrong last.
struct ServerLink {
  PGconn* conn = nullptr;
  ServerStatus status = SERVER_NONE;
  std::string detail;        // the server's or libpq's own words, password masked
  int schemaVersion = 0;     // what the server holds, once checked
};

// What a send did.
struct SendReport {
  ServerStatus status = SERVER_NONE;
  int seriesSent = 0;        // series with anything acknowledged in this pass
  long long itemsSent = 0;   // item rows acknowledged
  int pending = 0;           // series still unsent locally after the pass
  int learnersErased = 0;    // learners the school erased, deleted here in this pass
};

// --- configuration (config.cpp) ---
// The configured server: PIMAFLO_RECORD_SERVER, else suivi-serveur.txt beside the
// record (Documents/Pimaflo). An address holding a password is refused.
ServerConfig serverConfigFor(const std::string& recordPath);
// The same for an address given as it is (the preferences editor's field).
ServerConfig serverConfigOf(const std::string& uri, const std::string& origin);
// The address with any password replaced by ***.
std::string serverMaskAddress(const std::string& uri);

// --- connection and messages (connect.cpp) ---
bool serverConnect(ServerLink& link, const ServerConfig& config);
void serverDisconnect(ServerLink& link);
// The one French line a teacher reads about a status: its cause, one sentence per
// cause ("" for SERVER_OK and SERVER_NONE).
std::string serverMessage(ServerStatus status, const std::string& detail = "");
// The same after a send, saying that the series stay on this machine.
std::string serverSendMessage(ServerStatus status, const std::string& detail = "");
// The line said once when a pass deleted here the learners the school erased ("" for none).
std::string serverErasedMessage(int learners);
// The source line of the progress window: "serveur de l'école, 3 séries locales en attente",
// or "ce poste seulement" when the figures could not come from the server.
std::string serverSourceLine(bool fromServer, int pendingSeries);

// --- server schema (schema.cpp) ---
// Creates or migrates the server schema in one transaction; nothing if it is current.
// Refuses a newer schema. Needs a role that may create in the database.
ServerStatus serverInitSchema(ServerLink& link, bool& changed);
// Reads the server's schema version into link.schemaVersion; SERVER_OK when usable.
ServerStatus serverCheckSchema(ServerLink& link);
// The roles server-init prints the SQL of.
struct SchoolRoles {
  std::string school = "école";                      // the school they belong to, made if missing
  std::vector<std::string> machines = {"pimaflo"};   // roles that send and read: one for the school, or one per machine
  std::string admin = "pimaflo_direction";           // the role that renames and erases; "" for none
};
// The SQL a superuser runs as printed: each role made if missing, with its rights, joined to its school.
std::string serverRoleSql(const SchoolRoles& roles, const std::string& database);

// --- the outbox (send.cpp) ---
// Series with anything the server has not acknowledged.
int serverPendingSeries(Record& local);
// Sends everything unsent, one transaction per series; what the server acknowledged
// is marked sent, the rest stays unsent. Keyed on series UUID and item number.
SendReport serverSendUnsent(ServerLink& link, Record& local);
// Opens the record file for the sender on its own connection; false if there is none to send.
bool serverOpenOutbox(Record& outbox, const std::string& recordPath);
// Removes a learner (name compared folded) and all their series from the server.
ServerStatus serverDeleteLearner(ServerLink& link, const std::string& name);

// --- learners across machines (learners.cpp) ---
// The learners the server knows, in the order they were made.
ServerStatus serverLearnerNames(const ServerConfig& config, std::vector<std::string>& names, std::string& detail);
// What deleting a learner everywhere did.
struct DeleteReport {
  ServerStatus status = SERVER_NONE;  // SERVER_OK when done; else why nothing was deleted
  bool onServer = false;              // the server held the learner and removed them
  bool here = false;                  // the local record held them and removed them
  std::string detail;                 // the server's words, password masked
};
// Removes the learner from the server, then every local learner of the same folded
// name; nothing is removed locally when the server cannot remove them.
DeleteReport serverDeleteEverywhere(const ServerConfig& config, Record& local, const std::string& name);

// --- the background sender (sender.cpp) ---
// What the caller and the sender's thread share. The thread holds it too, so that
// a stop that does not wait for a slow pass leaves it nothing freed to touch.
struct SenderShared {
  std::string recordPath;              // the record it reads its outbox from
  ServerConfig config;                 // the server
  std::mutex lock;                     // guards the fields below
  std::condition_variable wake;        // nudges and stop
  std::condition_variable idle;        // a pass has ended, or the thread has
  bool running = false;                // the thread has not ended yet
  bool nudged = false;                 // something new to send
  bool stopping = false;               // serverSenderStop was called
  bool busy = false;                   // a pass is under way
  long long passes = 0;                // passes ended, for serverSenderWaitIdle
  SendReport last;                     // the last pass
  ServerStatus told = SERVER_OK;       // the last fault already handed out as a message
  std::string message;                 // a fault line not yet taken by the caller
};

// Sends on its own thread and its own SQLite connection: nudging it never waits for the network.
struct ServerSender {
  std::shared_ptr<SenderShared> shared;  // null before start
};
constexpr int senderRetrySeconds = 30;  // a failed pass is tried again this often, and at each nudge
constexpr int senderStopWaitMs = 300;   // how long a stop waits for a pass under way before leaving it

// Starts the thread, which sends what is unsent at once. Does nothing without a usable server.
void serverSenderStart(ServerSender& sender, const std::string& recordPath, const ServerConfig& config);
// Something new is in the record (an item, a finished series): send it soon. Never blocks.
void serverSenderNudge(ServerSender& sender);
// A fault line for the home screen, once per new fault; "" otherwise. Never blocks.
std::string serverSenderTakeMessage(ServerSender& sender);
// The last pass's status: SERVER_OK before the first pass ends, SERVER_NONE without a sender,
// SERVER_BAD_ADDRESS for an address refused at start. Never blocks.
ServerStatus serverSenderStatus(ServerSender& sender);
// Waits until a pass has run after the last nudge, up to `timeoutMs`; the last pass's report (tests, benchmarks).
SendReport serverSenderWaitIdle(ServerSender& sender, int timeoutMs);
// Ends the thread after its current pass, waiting for that pass at most senderStopWaitMs
// (a silent server can hold one for seconds; the thread then ends by itself, and the
// server rolls back whatever it had not committed). What is unsent stays for the next start.
void serverSenderStop(ServerSender& sender);

// --- the school-wide record (snapshot.cpp) ---
// Copies the server's record, with this machine's unsent series on top, into a new
// record at `snapshotPath` (private, 0600; whatever was there is replaced) opened
// into `snapshot` (the record readers then work on it). `pendingSeries` counts
// those unsent series. On failure `snapshot` stays closed and nothing is left.
// A server row the program cannot show is left out, with one line naming it in `skipped`.
ServerStatus serverOpenSnapshot(const ServerConfig& config, const std::string& recordPath, const std::string& snapshotPath,
                                Record& snapshot, int& pendingSeries, std::string& detail,
                                std::vector<std::string>* skipped = nullptr);
// Closes the snapshot and removes its files.
void serverCloseSnapshot(Record& snapshot);
