// The sample lists of a new lists folder: written in the list format, never over what exists.
#include <gtest/gtest.h>

#include "listfiles.h"
#include "lists/samplelists.h"
#include "lists/textfile.h"

namespace {

TEST(SampleLists, ANewFolderGetsListsThatReadBackAsWritten) {
  ScratchFolder home;
  std::string folder = home / "Documents/Pimaflo/listes";
  ASSERT_TRUE(installSampleLists(folder));
  EXPECT_EQ(home.listing("Documents/Pimaflo/listes"),
            "1-sons-simples.txt;2-ch-ou-on.txt;3-an-en-in-oi.txt;4-au-eau-ai-ei.txt;"
            "5-gn-ill-ph-qu-gu.txt;6-phrases-courtes.txt;7-oe-et-apostrophes.txt;");
  for (auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string bytes = readBytes(entry.path());
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    ASSERT_GE(bytes.size(), 5u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_EQ(bytes.find("\n\r\n"), std::string::npos) << "no empty line";
    std::vector<Text> items = splitTextFile(bytes);
    EXPECT_GE(items.size(), 15u);
    for (const Text& item : items) {
      EXPECT_FALSE(item.empty());
      EXPECT_NE(item.front(), U' ');
      EXPECT_NE(item.back(), U' ');
    }
  }
  std::vector<Text> oe = splitTextFile(readBytes(folder + "/7-oe-et-apostrophes.txt"));
  EXPECT_EQ(oe[0], T("cœur"));
  EXPECT_EQ(oe[7], T("l’école"));
  EXPECT_EQ(oe.back(), T("C’est l’heure de l’école."));
  EXPECT_EQ(splitTextFile(readBytes(folder + "/6-phrases-courtes.txt"))[0], T("Le chat dort."));
}

TEST(SampleLists, WhatExistsAtThePathIsLeftAlone) {
  ScratchFolder home;
  // a folder with the teacher's own list, one of the same name as a sample
  std::string folder = home / "listes";
  ASSERT_TRUE(std::filesystem::create_directories(folder));
  writeBytes(folder + "/1-sons-simples.txt", "mes mots\r\n");
  EXPECT_FALSE(installSampleLists(folder));
  EXPECT_EQ(home.listing("listes"), "1-sons-simples.txt;");
  EXPECT_EQ(readBytes(folder + "/1-sons-simples.txt"), "mes mots\r\n");

  // an empty folder stays empty
  ASSERT_TRUE(std::filesystem::create_directories(home / "vide"));
  EXPECT_FALSE(installSampleLists(home / "vide"));
  EXPECT_EQ(home.listing("vide"), "");

  // a file where the folder would be
  writeBytes(home / "fichier", "x");
  EXPECT_FALSE(installSampleLists(home / "fichier"));
  EXPECT_EQ(readBytes(home / "fichier"), "x");
}

}  // namespace
