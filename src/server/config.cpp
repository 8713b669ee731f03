// The server's address: from the environment or suivi-serveur.txt, never with a password in it.
#include <glib.h>
#include <libpq-fe.h>

#include <fstream>
#include <vector>

#include "server/pg.h"
#include "server/server.h"

namespace {

std::string trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

// Replaces every copy of `secret` in `text` by ***.
void hide(std::string& text, const std::string& secret) {
  if (secret.empty()) return;
  for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
    text.replace(at, secret.size(), "***");
}

// The password a URI's user part holds ("postgresql://user:secret@host"), raw as written.
std::string uriUserPassword(const std::string& uri) {
  size_t scheme = uri.find("://");
  if (scheme == std::string::npos) return "";
  size_t start = scheme + 3;
  size_t end = uri.find_first_of("/?", start);
  std::string authority = uri.substr(start, end == std::string::npos ? std::string::npos : end - start);
  size_t at = authority.rfind('@');
  if (at == std::string::npos) return "";
  size_t colon = authority.find(':');
  if (colon == std::string::npos || colon > at) return "";
  return authority.substr(colon + 1, at - colon - 1);
}

// The value of every password=… parameter, raw as written (URI query or key=value form).
void parameterPasswords(const std::string& uri, std::vector<std::string>& out) {
  for (size_t at = uri.find("password="); at != std::string::npos; at = uri.find("password=", at + 9)) {
    size_t start = at + 9;
    size_t end = uri.find_first_of("& ", start);
    out.push_back(uri.substr(start, end == std::string::npos ? std::string::npos : end - start));
  }
}

}  // namespace

std::string serverMaskAddress(const std::string& uri) {
  // Nothing to hide when no server is set.
  if (uri.empty()) return uri;
  std::string out = uri;
  std::vector<std::string> secrets;
  std::string user = uriUserPassword(uri);
  if (!user.empty()) secrets.push_back(user);
  parameterPasswords(uri, secrets);
  // The decoded form too, as libpq may quote it back.
  char* err = nullptr;
  PQconninfoOption* options = PQconninfoParse(uri.c_str(), &err);
  PQfreemem(err);
  for (PQconninfoOption* o = options; o && o->keyword; o++)
    if (std::string(o->keyword) == "password" && o->val && *o->val) secrets.push_back(o->val);
  PQconninfoFree(options);
  for (const std::string& s : secrets) hide(out, s);
  return out;
}

ServerConfig serverConfigOf(const std::string& text, const std::string& origin) {
  ServerConfig config;
  config.uri = trimmed(text);
  config.origin = origin;
  config.masked = serverMaskAddress(config.uri);
  if (config.uri.empty()) return config;
  char* err = nullptr;
  PQconninfoOption* options = PQconninfoParse(config.uri.c_str(), &err);
  if (!options) {
    std::string why = err ? trimmed(err) : "illisible";
    PQfreemem(err);
    config.problem = "adresse du serveur de suivi illisible (" + origin + ") : " + serverMaskAddress(why);
    return config;
  }
  bool password = false;
  for (PQconninfoOption* o = options; o->keyword; o++)
    if (std::string(o->keyword) == "password" && o->val && *o->val) password = true;
  PQconninfoFree(options);
  if (password) {
    config.problem = "l'adresse du serveur de suivi (" + origin +
                     ") contient un mot de passe : retirez-le, il va dans ~/.pgpass";
    return config;
  }
  config.usable = true;
  return config;
}

ServerConfig serverConfigFor(const std::string& recordPath) {
  const char* variable = g_getenv(serverConfigVariable);
  if (variable) return serverConfigOf(variable, serverConfigVariable);
  std::string file = recordPath.substr(0, recordPath.rfind('/') + 1) + serverConfigFileName;
  std::ifstream in(file);
  std::string line;
  if (!in || !std::getline(in, line)) return serverConfigOf("", file);
  return serverConfigOf(line, file);
}
