// libpq, opened the first time a school server is used rather than at start-up:
// it brings OpenSSL, GnuTLS, Kerberos and LDAP, twenty-odd libraries that every
// start of the program would otherwise map and relocate, server or not. The
// functions below stand for libpq's own and forward to it once it is open.
// Where it cannot be opened, they answer as libpq does for a missing connection
// or result, and the error message says why.
#include <dlfcn.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "server/pg.h"

namespace {

// The functions the program calls, found in the library; all or none.
struct LibPq {
  bool open = false;   // every function below was found
  std::string why;     // when not open: what dlopen or dlsym said
  decltype(&PQclear) clear;
  decltype(&PQconnectdbParams) connectdbParams;
  decltype(&PQconnectionNeedsPassword) connectionNeedsPassword;
  decltype(&PQconnectionUsedPassword) connectionUsedPassword;
  decltype(&PQconninfoFree) conninfoFree;
  decltype(&PQconninfoParse) conninfoParse;
  decltype(&PQerrorMessage) errorMessage;
  decltype(&PQexec) exec;
  decltype(&PQexecParams) execParams;
  decltype(&PQfinish) finish;
  decltype(&PQfreemem) freemem;
  decltype(&PQgetisnull) getisnull;
  decltype(&PQgetlength) getlength;
  decltype(&PQgetvalue) getvalue;
  decltype(&PQntuples) ntuples;
  decltype(&PQpingParams) pingParams;
  decltype(&PQresultErrorField) resultErrorField;
  decltype(&PQresultErrorMessage) resultErrorMessage;
  decltype(&PQresultStatus) resultStatus;
  decltype(&PQstatus) status;
};

template <typename F>
bool findSymbol(void* library, const char* name, F& into, std::string& why) {
  into = reinterpret_cast<F>(dlsym(library, name));
  if (!into && why.empty()) why = std::string("fonction ") + name + " absente";
  return into != nullptr;
}

LibPq openLibPq() {
  LibPq pq;
  void* library = dlopen("libpq.so.5", RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* error = dlerror();
    pq.why = error ? error : "libpq.so.5 introuvable";
    return pq;
  }
  bool all = true;
  all &= findSymbol(library, "PQclear", pq.clear, pq.why);
  all &= findSymbol(library, "PQconnectdbParams", pq.connectdbParams, pq.why);
  all &= findSymbol(library, "PQconnectionNeedsPassword", pq.connectionNeedsPassword, pq.why);
  all &= findSymbol(library, "PQconnectionUsedPassword", pq.connectionUsedPassword, pq.why);
  all &= findSymbol(library, "PQconninfoFree", pq.conninfoFree, pq.why);
  all &= findSymbol(library, "PQconninfoParse", pq.conninfoParse, pq.why);
  all &= findSymbol(library, "PQerrorMessage", pq.errorMessage, pq.why);
  all &= findSymbol(library, "PQexec", pq.exec, pq.why);
  all &= findSymbol(library, "PQexecParams", pq.execParams, pq.why);
  all &= findSymbol(library, "PQfinish", pq.finish, pq.why);
  all &= findSymbol(library, "PQfreemem", pq.freemem, pq.why);
  all &= findSymbol(library, "PQgetisnull", pq.getisnull, pq.why);
  all &= findSymbol(library, "PQgetlength", pq.getlength, pq.why);
  all &= findSymbol(library, "PQgetvalue", pq.getvalue, pq.why);
  all &= findSymbol(library, "PQntuples", pq.ntuples, pq.why);
  all &= findSymbol(library, "PQpingParams", pq.pingParams, pq.why);
  all &= findSymbol(library, "PQresultErrorField", pq.resultErrorField, pq.why);
  all &= findSymbol(library, "PQresultErrorMessage", pq.resultErrorMessage, pq.why);
  all &= findSymbol(library, "PQresultStatus", pq.resultStatus, pq.why);
  all &= findSymbol(library, "PQstatus", pq.status, pq.why);
  pq.open = all;
  return pq;
}

// Opened once, by whichever thread asks first (the sender runs on its own).
const LibPq& libpq() {
  static const LibPq pq = openLibPq();
  return pq;
}

}  // namespace

bool pgAvailable(std::string& why) {
  why = libpq().why;
  return libpq().open;
}

// Without libpq no connection or result can exist: only the calls that make one
// can be reached, and those fail with the reason.
extern "C" {

PGconn* PQconnectdbParams(const char* const* keywords, const char* const* values, int expandDbname) {
  return libpq().open ? libpq().connectdbParams(keywords, values, expandDbname) : nullptr;
}

PGPing PQpingParams(const char* const* keywords, const char* const* values, int expandDbname) {
  return libpq().open ? libpq().pingParams(keywords, values, expandDbname) : PQPING_NO_ATTEMPT;
}

PQconninfoOption* PQconninfoParse(const char* conninfo, char** errmsg) {
  if (libpq().open) return libpq().conninfoParse(conninfo, errmsg);
  if (errmsg) *errmsg = strdup(libpq().why.c_str());
  return nullptr;
}

void PQconninfoFree(PQconninfoOption* options) {
  if (libpq().open) libpq().conninfoFree(options);
}

void PQfreemem(void* memory) {
  if (libpq().open) libpq().freemem(memory);
  else std::free(memory);  // what PQconninfoParse above gave
}

ConnStatusType PQstatus(const PGconn* conn) { return libpq().open ? libpq().status(conn) : CONNECTION_BAD; }

char* PQerrorMessage(const PGconn* conn) {
  return libpq().open ? libpq().errorMessage(conn) : const_cast<char*>(libpq().why.c_str());
}

int PQconnectionNeedsPassword(const PGconn* conn) { return libpq().open ? libpq().connectionNeedsPassword(conn) : 0; }
int PQconnectionUsedPassword(const PGconn* conn) { return libpq().open ? libpq().connectionUsedPassword(conn) : 0; }

void PQfinish(PGconn* conn) {
  if (libpq().open) libpq().finish(conn);
}

PGresult* PQexec(PGconn* conn, const char* query) { return libpq().open ? libpq().exec(conn, query) : nullptr; }

PGresult* PQexecParams(PGconn* conn, const char* command, int nParams, const Oid* paramTypes,
                       const char* const* paramValues, const int* paramLengths, const int* paramFormats,
                       int resultFormat) {
  if (!libpq().open) return nullptr;
  return libpq().execParams(conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats, resultFormat);
}

void PQclear(PGresult* res) {
  if (libpq().open) libpq().clear(res);
}

ExecStatusType PQresultStatus(const PGresult* res) { return libpq().open ? libpq().resultStatus(res) : PGRES_FATAL_ERROR; }

char* PQresultErrorMessage(const PGresult* res) {
  return libpq().open ? libpq().resultErrorMessage(res) : const_cast<char*>(libpq().why.c_str());
}

char* PQresultErrorField(const PGresult* res, int fieldcode) {
  return libpq().open ? libpq().resultErrorField(res, fieldcode) : nullptr;
}

int PQntuples(const PGresult* res) { return libpq().open ? libpq().ntuples(res) : 0; }
int PQgetisnull(const PGresult* res, int row, int column) { return libpq().open ? libpq().getisnull(res, row, column) : 1; }
int PQgetlength(const PGresult* res, int row, int column) { return libpq().open ? libpq().getlength(res, row, column) : 0; }

char* PQgetvalue(const PGresult* res, int row, int column) {
  return libpq().open ? libpq().getvalue(res, row, column) : nullptr;
}

}  // extern "C"
