// The server's address and names: passwords refused and masked everywhere, names folded as the server compares them.
#include <gtest/gtest.h>

#include <glib.h>
#include <glib/gstdio.h>

#include "server/server.h"

namespace {

struct AddressCase {
  const char* address;
  bool usable;
  const char* masked;   // what messages show
};

TEST(ServerConfig, AddressesWithAPasswordAreRefusedAndNeverShown) {
  const AddressCase cases[] = {
      {"postgresql://pimaflo@serveur.ecole/pimaflo", true, "postgresql://pimaflo@serveur.ecole/pimaflo"},
      {"postgresql://pimaflo@serveur.ecole/pimaflo?sslmode=verify-full", true,
       "postgresql://pimaflo@serveur.ecole/pimaflo?sslmode=verify-full"},
      {"postgresql://pimaflo:s3cr%40t@serveur.ecole/pimaflo", false, "postgresql://pimaflo:***@serveur.ecole/pimaflo"},
      {"postgresql://pimaflo@serveur.ecole/pimaflo?password=s3cr%40t&sslmode=require", false,
       "postgresql://pimaflo@serveur.ecole/pimaflo?password=***&sslmode=require"},
      {"host=serveur.ecole dbname=pimaflo password=s3cr@t", false, "host=serveur.ecole dbname=pimaflo password=***"},
      {"  postgresql:///pimaflo?host=/tmp  \n", true, "postgresql:///pimaflo?host=/tmp"},
  };
  for (const AddressCase& c : cases) {
    ServerConfig config = serverConfigOf(c.address, "suivi-serveur.txt");
    EXPECT_EQ(config.usable, c.usable) << c.address;
    EXPECT_EQ(config.masked, c.masked) << c.address;
    for (const std::string& shown : {config.masked, config.problem}) {
      EXPECT_EQ(shown.find("s3cr"), std::string::npos) << shown;
    }
    if (!c.usable) {
      EXPECT_NE(config.problem.find("mot de passe"), std::string::npos) << config.problem;
    }
  }
}

TEST(ServerConfig, NoAddressMeansNoServerAndABadOneSaysWhy) {
  EXPECT_FALSE(serverConfigOf("", "x").usable);
  EXPECT_TRUE(serverConfigOf("", "x").problem.empty());
  ServerConfig bad = serverConfigOf("postgresql://[::1", "suivi-serveur.txt");
  EXPECT_FALSE(bad.usable);
  EXPECT_NE(bad.problem.find("illisible"), std::string::npos);
}

TEST(ServerConfig, TheVariableOverridesTheFileBesideTheRecord) {
  gchar* dir = g_dir_make_tmp("pimaflo-config-XXXXXX", nullptr);
  std::string folder = dir;
  g_free(dir);
  std::string file = folder + "/" + serverConfigFileName;
  ASSERT_TRUE(g_file_set_contents(file.c_str(), "postgresql://pimaflo@fichier/pimaflo\nignored\n", -1, nullptr));
  g_unsetenv(serverConfigVariable);
  EXPECT_EQ(serverConfigFor(folder + "/suivi.sqlite").uri, "postgresql://pimaflo@fichier/pimaflo");
  g_setenv(serverConfigVariable, "postgresql://pimaflo@variable/pimaflo", TRUE);
  ServerConfig config = serverConfigFor(folder + "/suivi.sqlite");
  EXPECT_EQ(config.uri, "postgresql://pimaflo@variable/pimaflo");
  EXPECT_EQ(config.origin, serverConfigVariable);
  g_unsetenv(serverConfigVariable);
  g_remove(file.c_str());
  g_rmdir(folder.c_str());
}

TEST(ServerMessages, SourceLineOfTheProgressWindow) {
  EXPECT_EQ(serverSourceLine(true, 3), "serveur de l'école, 3 séries locales en attente");
  EXPECT_EQ(serverSourceLine(true, 1), "serveur de l'école, 1 série locale en attente");
  EXPECT_EQ(serverSourceLine(true, 0), "serveur de l'école");
  EXPECT_EQ(serverSourceLine(false, 2), "ce poste seulement, 2 séries locales en attente");
  EXPECT_EQ(serverMessage(SERVER_UNREACHABLE), "serveur injoignable");
  EXPECT_EQ(serverSendMessage(SERVER_UNREACHABLE), "serveur injoignable, séries gardées sur ce poste");
  EXPECT_EQ(serverMessage(SERVER_OK), "");
}

}  // namespace
