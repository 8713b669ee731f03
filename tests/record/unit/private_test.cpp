// Who can read what the record writes: its folder and files, exports and charts
// under the usual umask 022, and an older, open set tightened at the next start.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "fixture.h"
#include "record/chart.h"
#include "record/exchange.h"
#include "record/privatefiles.h"

namespace {

// The permission bits of a file or folder; -1 when it is not there.
int modeOf(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? (int)(st.st_mode & 07777) : -1;
}

// The umask most desktops run with, for the life of the value.
struct UsualUmask {
  mode_t previous = umask(022);
  ~UsualUmask() { umask(previous); }
};

std::string octal(int mode) {
  char text[16];
  std::snprintf(text, sizeof text, "%04o", mode);
  return text;
}

#define EXPECT_MODE(path, mode) EXPECT_EQ(octal(modeOf(path)), octal(mode)) << (path)

TEST(RecordPrivate, ANewRecordItsFolderAndItsCompanionsAreTheAccountsOnly) {
  UsualUmask usual;
  struct Case {
    const char* name;
    const char* before;  // bytes of a file already in the record's place, or null
  };
  for (Case c : {Case{"a first record", nullptr}, Case{"after garbage was set aside", "not a record at all"}}) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    std::string folder = dir.file("Documents/Pimaflo"), path = folder + "/suivi.sqlite";
    if (c.before) {
      ASSERT_TRUE(makePrivateFolder(folder));
      writeBytes(path, std::string(4096, 'x') + c.before);
    }
    Record r;
    RecordOpenResult opened = recordOpen(r, path);
    ASSERT_EQ(opened, c.before ? RECORD_MOVED_ASIDE : RECORD_CREATED) << r.error;
    // A write makes the WAL and the shared memory; both exist while the record is open.
    ASSERT_GT(recordAddLearner(r, "Léa"), 0);
    EXPECT_MODE(folder, 0700);
    EXPECT_MODE(dir.file("Documents"), 0755);  // made as a desktop makes it, not tightened
    for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_MODE(path + suffix, 0600);
    recordClose(r);
  }
}

TEST(RecordPrivate, ExportsAndChartsAreTheAccountsOnlyEvenOverAnOpenFile) {
  UsualUmask usual;
  TempFolder dir;
  Record r;
  ASSERT_EQ(recordOpen(r, dir.file("suivi.sqlite")), RECORD_CREATED);
  long long lea = recordAddLearner(r, "Léa");
  ASSERT_GT(lea, 0);
  addSeries(r, lea, 0, pseudoWordSource, "pato:900:1|rami:1200:0");
  std::vector<SeriesPoint> points = recordSeriesFigures(r, lea, SeriesFilter{});
  ASSERT_EQ(points.size(), 1u);
  auto csv = [&r, lea](const std::string& path) {
    FILE* out = openPrivateFile(path);
    bool ok = out && recordExportCsv(r, lea, out) == 2;
    return out && std::fclose(out) == 0 && ok;
  };
  auto chart = [&points](const std::string& path) { return writeLearnerChart(points, "Léa", path, 320, 240); };
  for (const char* name : {"lea.csv", "lea.png", "lea.svg"}) {
    for (bool overwrite : {false, true}) {
      std::string path = dir.file(std::string(overwrite ? "old-" : "") + name);
      SCOPED_TRACE(path);
      if (overwrite) {
        writeBytes(path, "an older export");
        ASSERT_EQ(chmod(path.c_str(), 0644), 0);
      }
      bool written = std::string(name).ends_with(".csv") ? csv(path) : chart(path);
      ASSERT_TRUE(written);
      EXPECT_MODE(path, 0600);
      EXPECT_NE(readBytes(path), "an older export");
    }
  }
  recordClose(r);
}

TEST(RecordPrivate, AnOlderOpenRecordIsTightenedAndNothingElse) {
  TempFolder dir;
  std::string documents = dir.file("Documents"), folder = documents + "/Pimaflo";
  std::string outside = dir.file("elsewhere.sqlite");
  ASSERT_EQ(mkdir(documents.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  ASSERT_EQ(mkdir((folder + "/listes").c_str(), 0755), 0);
  struct Case {
    const char* name;  // in the program's folder
    int before, after;
  };
  const Case cases[] = {
      {"suivi.sqlite", 0644, 0600},
      {"suivi.sqlite-wal", 0644, 0600},
      {"suivi.sqlite-shm", 0664, 0600},
      {"suivi.sqlite-journal", 0666, 0600},
      {"suivi.sqlite-attente", 0640, 0600},
      {"suivi-illisible-2026-12-13-221700.sqlite", 0444, 0400},  // read-only stays read-only
      {"suivi-illisible-2026-12-13-221700.sqlite-wal", 0604, 0600},
      {"suivi-serveur.txt", 0644, 0644},           // the server's address, written by the editor
      {"preferences.txt", 0644, 0644},
      {"listes/animaux.txt", 0644, 0644},          // a word list is not about a child
  };
  for (const Case& c : cases) {
    std::string path = folder + "/" + c.name;
    writeBytes(path, "x");
    ASSERT_EQ(chmod(path.c_str(), c.before), 0) << path;
  }
  // A link in the folder names a file outside it, which stays as it is.
  writeBytes(outside, "x");
  ASSERT_EQ(chmod(outside.c_str(), 0644), 0);
  ASSERT_EQ(symlink(outside.c_str(), (folder + "/suivi.sqlite-lien").c_str()), 0);

  EXPECT_TRUE(tightenRecordFiles(folder + "/suivi.sqlite"));
  EXPECT_MODE(folder, 0700);
  EXPECT_MODE(documents, 0755);
  EXPECT_MODE(folder + "/listes", 0755);
  EXPECT_MODE(outside, 0644);
  for (const Case& c : cases) EXPECT_MODE(folder + "/" + c.name, c.after);
  // Said once: a second start finds nothing to change.
  EXPECT_FALSE(tightenRecordFiles(folder + "/suivi.sqlite"));
}

}  // namespace
