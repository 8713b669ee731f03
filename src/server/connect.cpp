// Connecting to the server, telling its faults apart, and the lines a teacher reads about them.
#include <glib.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "server/pg.h"
#include "server/server.h"

namespace {

// Seconds libpq waits for an answer when the address sets none: a dead server is
// noticed quickly, and the sender runs on its own thread anyway.
constexpr const char* defaultConnectTimeout = "5";
// Every statement gives up after this long: a table another session holds locked,
// or a server that cannot keep up, ends a pass or a read with a message rather than
// holding it for ever. Long enough for a school-wide read of a million readings.
// One the address (options=-c statement_timeout=…), the role or the database sets is kept.
constexpr const char* statementTimeout =
    "SELECT set_config('statement_timeout', '30000', false) WHERE current_setting('statement_timeout') = '0'";

std::string firstLine(const char* text) {
  std::string s = text ? text : "";
  size_t end = s.find('\n');
  if (end != std::string::npos) s.resize(end);
  return s;
}

// The value libpq used for a connection option ("" when unset).
std::string optionOf(PGconn* conn, const char* keyword) {
  std::string value;
  PQconninfoOption* options = PQconninfo(conn);
  for (PQconninfoOption* o = options; o && o->keyword; o++)
    if (std::string(o->keyword) == keyword && o->val) value = o->val;
  PQconninfoFree(options);
  return value;
}

std::string homeFile(const char* relative) {
  const char* home = g_get_home_dir();
  return home ? std::string(home) + "/" + relative : std::string();
}

// libpq reads no password from a password file others may read: it only warns on standard error.
bool passfileIgnored(PGconn* conn) {
  std::string file = optionOf(conn, "passfile");
  if (file.empty()) file = g_getenv("PGPASSFILE") ? g_getenv("PGPASSFILE") : homeFile(".pgpass");
  struct stat st;
  return !file.empty() && stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0;
}

// Whether the address asks libpq to check the server's certificate.
bool verifiesServer(PGconn* conn) {
  std::string mode = optionOf(conn, "sslmode");
  return mode == "verify-ca" || mode == "verify-full";
}

// The root certificate that check needs is missing ("system" is the system's store).
bool rootCertificateMissing(PGconn* conn) {
  std::string file = optionOf(conn, "sslrootcert");
  if (file == "system") return false;
  if (file.empty()) file = homeFile(".postgresql/root.crt");
  return !g_file_test(file.c_str(), G_FILE_TEST_IS_REGULAR);
}

// Whether the same address connects once the certificate check is off (no root
// certificate file: libpq then checks nothing under sslmode=require).
bool connectsWithoutCheck(const std::string& uri) {
  const char* keys[] = {"connect_timeout", "dbname", "sslmode", "sslrootcert", nullptr};
  const char* values[] = {defaultConnectTimeout, uri.c_str(), "require", "/nonexistent/pimaflo-no-check", nullptr};
  PGconn* conn = PQconnectdbParams(keys, values, 1);
  bool ok = PQstatus(conn) == CONNECTION_OK;
  PQfinish(conn);
  return ok;
}

// The cause of a failed connection, told apart by what libpq and the files say,
// never by the words of its message (they come in the server's language).
ServerStatus connectFault(PGconn* conn, const std::string& uri, double seconds, int timeoutSeconds) {
  // Asked for a password and none was found; or one was sent and refused.
  if (PQconnectionNeedsPassword(conn)) return passfileIgnored(conn) ? SERVER_PGPASS_MODE : SERVER_NO_PASSWORD;
  if (PQconnectionUsedPassword(conn)) {
    std::string said = PQerrorMessage(conn);
    bool aboutPassword = said.find("password") != std::string::npos || said.find("mot de passe") != std::string::npos;
    return aboutPassword ? SERVER_WRONG_PASSWORD : SERVER_REFUSED;
  }
  if (verifiesServer(conn)) {
    if (rootCertificateMissing(conn)) return SERVER_TLS_NO_ROOT;
    if (connectsWithoutCheck(uri)) return SERVER_TLS_FAILED;
  }
  // Something took the connection and never answered: libpq gave up at its timeout.
  if (timeoutSeconds > 0 && seconds >= timeoutSeconds - 0.5) return SERVER_TIMEOUT;
  const char* keys[] = {"connect_timeout", "dbname", nullptr};
  const char* values[] = {defaultConnectTimeout, uri.c_str(), nullptr};
  return PQpingParams(keys, values, 1) == PQPING_OK ? SERVER_REFUSED : SERVER_UNREACHABLE;
}

}  // namespace

bool PgResult::ok() const {
  ExecStatusType s = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
  return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

std::string PgResult::text(int row, int column) const {
  const char* v = PQgetvalue(res, row, column);
  return std::string(v, PQgetlength(res, row, column));
}

long long PgResult::integer(int row, int column) const { return std::strtoll(PQgetvalue(res, row, column), nullptr, 10); }

PgResult pgExec(ServerLink& link, const char* sql, const PgParams& params) {
  std::vector<const char*> values;
  for (size_t i = 0; i < params.values.size(); i++) values.push_back(params.nulls[i] ? nullptr : params.values[i].c_str());
  return PgResult(PQexecParams(link.conn, sql, (int)values.size(), nullptr, values.data(), nullptr, nullptr, 0));
}

bool pgCheck(ServerLink& link, const PgResult& result) {
  if (result.ok()) return true;
  const char* state = result.res ? PQresultErrorField(result.res, PG_DIAG_SQLSTATE) : nullptr;
  std::string code = state ? state : "";
  if (!link.conn || PQstatus(link.conn) != CONNECTION_OK) link.status = SERVER_LOST;
  else if (code == "42501") link.status = SERVER_NO_RIGHT;               // insufficient privilege
  else if (code == "42P01" || code == "3F000" || code == "42883") link.status = SERVER_NO_SCHEMA;
  else if (code == "57014" || code == "55P03") link.status = SERVER_TIMEOUT;  // statement or lock timeout
  else if (code == "PF001") link.status = SERVER_ERASED;                      // the school erased the learner
  else link.status = SERVER_FAILED;
  link.detail = firstLine(result.res ? PQresultErrorMessage(result.res) : PQerrorMessage(link.conn));
  if (link.detail.empty() && link.conn) link.detail = firstLine(PQerrorMessage(link.conn));
  return false;
}

bool serverConnect(ServerLink& link, const ServerConfig& config) {
  serverDisconnect(link);
  link.detail.clear();
  link.schemaVersion = 0;
  if (config.uri.empty()) {
    link.status = SERVER_NONE;
    return false;
  }
  if (!config.usable) {
    link.status = SERVER_BAD_ADDRESS;
    link.detail = config.problem;
    return false;
  }
  // Our defaults first: what the address says overrides them. Over TCP, a server
  // that stops answering in the middle of a send is given up after about 10 s,
  // so that a pass always ends (and serverSenderStop with it).
  const char* keys[] = {"connect_timeout", "application_name", "tcp_user_timeout", "keepalives_idle",
                        "keepalives_interval", "keepalives_count", "dbname", nullptr};
  const char* values[] = {defaultConnectTimeout, "pimaflo", "10000", "10", "3", "3", config.uri.c_str(), nullptr};
  auto began = std::chrono::steady_clock::now();
  link.conn = PQconnectdbParams(keys, values, 1);
  if (PQstatus(link.conn) != CONNECTION_OK) {
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    int timeout = std::atoi(optionOf(link.conn, "connect_timeout").c_str());
    link.status = connectFault(link.conn, config.uri, seconds, timeout);
    link.detail = firstLine(PQerrorMessage(link.conn));
    serverDisconnect(link);
    return false;
  }
  link.status = SERVER_OK;
  if (!pgCheck(link, pgExec(link, statementTimeout))) {
    serverDisconnect(link);
    return false;
  }
  return true;
}

void serverDisconnect(ServerLink& link) {
  if (link.conn) PQfinish(link.conn);
  link.conn = nullptr;
}

std::string serverMessage(ServerStatus status, const std::string& detail) {
  std::string why = detail.empty() ? "" : " (" + detail + ")";
  switch (status) {
    case SERVER_BAD_ADDRESS: return detail.empty() ? "adresse du serveur de suivi inutilisable" : detail;
    case SERVER_UNREACHABLE: return "serveur injoignable";
    case SERVER_LOST: return "connexion au serveur perdue";
    case SERVER_WRONG_PASSWORD: return "mot de passe refusé par le serveur (voir ~/.pgpass)";
    case SERVER_NO_PASSWORD: return "le serveur demande un mot de passe absent de ~/.pgpass";
    case SERVER_PGPASS_MODE:
      return "~/.pgpass est ignoré parce que d'autres comptes peuvent le lire : chmod 600 ~/.pgpass";
    case SERVER_TLS_NO_ROOT:
      return "le certificat racine qui vérifie le serveur est introuvable (sslrootcert, ou ~/.postgresql/root.crt)";
    case SERVER_TLS_FAILED:
      return "le certificat du serveur ne passe pas la vérification TLS (autre autorité ou autre nom d'hôte)" + why;
    case SERVER_REFUSED: return "le serveur refuse la connexion (rôle, base ou accès inconnus)" + why;
    case SERVER_NO_RIGHT:
      return "le rôle n'a pas les droits sur le suivi de l'école (voir pimaflo-record server-init)" + why;
    case SERVER_NO_SCHOOL:
      return "le rôle n'est rattaché à aucune école : faites exécuter le SQL de pimaflo-record server-init";
    case SERVER_TIMEOUT: return "le serveur n'a pas répondu à temps" + why;
    case SERVER_NO_SCHEMA: return "le serveur n'a pas le schéma du suivi : lancez pimaflo-record server-init";
    case SERVER_NEWER:
      return "le serveur a le schéma d'une version plus récente de Pimaflo : rien n'est envoyé, mettez Pimaflo à jour";
    case SERVER_NO_RECORD: return "le suivi de ce poste ne peut pas être lu : rien n'est envoyé";
    case SERVER_ERASED: return "cet élève a été effacé par l'école";
    case SERVER_FAILED: return "le serveur a refusé la demande" + why;
    case SERVER_NONE:
    case SERVER_OK: return "";
  }
  return "";
}

std::string serverSendMessage(ServerStatus status, const std::string& detail) {
  std::string cause = serverMessage(status, detail);
  if (cause.empty() || status == SERVER_BAD_ADDRESS || status == SERVER_NO_RECORD) return cause;
  if (status == SERVER_FAILED) cause = "le serveur a refusé l'envoi" + (detail.empty() ? "" : " (" + detail + ")");
  return cause + ", séries gardées sur ce poste";
}

std::string serverErasedMessage(int learners) {
  if (learners <= 0) return "";
  if (learners == 1) return "1 élève effacé par l'école a été supprimé de ce poste, avec ses lectures";
  return std::to_string(learners) + " élèves effacés par l'école ont été supprimés de ce poste, avec leurs lectures";
}

std::string serverSourceLine(bool fromServer, int pendingSeries) {
  std::string where = fromServer ? "serveur de l'école" : "ce poste seulement";
  if (pendingSeries <= 0) return where;
  return where + ", " + std::to_string(pendingSeries) +
         (pendingSeries == 1 ? " série locale en attente" : " séries locales en attente");
}
