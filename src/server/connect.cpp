// Connecting to the server, telling its faults apart, and the lines a teacher reads about them.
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
constexpr const char* statementTimeout = "SET statement_timeout = 30000";

std::string firstLine(const char* text) {
  std::string s = text ? text : "";
  size_t end = s.find('\n');
  if (end != std::string::npos) s.resize(end);
  return s;
}

// The cause of a failed connection: nothing answers, or the server said no.
ServerStatus connectFault(PGconn* conn, const std::string& uri) {
  // Asked for a password and none was found; or one was sent and refused, unless
  // the server said no for another reason after it (an unknown database). Its
  // text is in the server's language.
  if (PQconnectionNeedsPassword(conn)) return SERVER_NO_PASSWORD;
  if (PQconnectionUsedPassword(conn)) {
    std::string said = PQerrorMessage(conn);
    bool aboutPassword = said.find("password") != std::string::npos || said.find("mot de passe") != std::string::npos;
    return aboutPassword ? SERVER_WRONG_PASSWORD : SERVER_REFUSED;
  }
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
  link.conn = PQconnectdbParams(keys, values, 1);
  if (PQstatus(link.conn) != CONNECTION_OK) {
    link.status = connectFault(link.conn, config.uri);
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
    case SERVER_UNREACHABLE: return "serveur injoignable, séries gardées sur ce poste";
    case SERVER_LOST: return "connexion au serveur perdue pendant l'envoi, séries gardées sur ce poste";
    case SERVER_WRONG_PASSWORD:
      return "mot de passe refusé par le serveur (voir ~/.pgpass) ; séries gardées sur ce poste";
    case SERVER_NO_PASSWORD:
      return "le serveur demande un mot de passe absent de ~/.pgpass ; séries gardées sur ce poste";
    case SERVER_REFUSED:
      return "le serveur refuse la connexion (rôle, base ou accès inconnus) ; séries gardées sur ce poste" + why;
    case SERVER_NO_RIGHT:
      return "le rôle n'a pas les droits sur le suivi de l'école (voir pimaflo-record server-init) ; séries gardées sur ce poste" + why;
    case SERVER_NO_SCHEMA:
      return "le serveur n'a pas le schéma du suivi : lancez pimaflo-record server-init ; séries gardées sur ce poste";
    case SERVER_NEWER:
      return "le serveur a le schéma d'une version plus récente de Pimaflo : rien n'est envoyé, mettez Pimaflo à jour ; séries gardées sur ce poste";
    case SERVER_NO_RECORD: return "le suivi de ce poste ne peut pas être lu : rien n'est envoyé";
    case SERVER_FAILED: return "le serveur a refusé l'envoi, séries gardées sur ce poste" + why;
    case SERVER_NONE:
    case SERVER_OK: return "";
  }
  return "";
}

std::string serverSourceLine(bool fromServer, int pendingSeries) {
  std::string where = fromServer ? "serveur de l'école" : "ce poste seulement";
  if (pendingSeries <= 0) return where;
  return where + ", " + std::to_string(pendingSeries) +
         (pendingSeries == 1 ? " série locale en attente" : " séries locales en attente");
}
