// Learners' names: what is refused, one learner for every spelling of a name, the merge of an older
// record's spellings, close names, and names shown safely on a terminal.
#include <gtest/gtest.h>

#include "fixture.h"
#include "record/exchange.h"
#include "record/schema.h"
#include "record/sql.h"

namespace {

const std::string zoeComposed = "Zo\xC3\xA9";        // é as one character
const std::string zoeDecomposed = "Zoe\xCC\x81";     // e + combining acute
const std::string zoeCapitals = "ZO\xC3\x89";

// Each case says whether two names fold to the same key. Case and Unicode form drop out, but
// accents and a trailing space stay, and ß folds to "ss" so Strauß meets STRAUSS.
TEST(RecordNames, FoldMatchesCaseAndUnicodeFormButKeepsAccents) {
  struct Case {
    std::string a, b;
    bool same;
  };
  const Case cases[] = {
      {zoeComposed, zoeDecomposed, true}, {zoeComposed, zoeCapitals, true}, {zoeDecomposed, "zo\xC3\xA9", true},
      {"Strauß", "STRAUSS", true},        {zoeComposed, "Zoe", false},     {"Léa", "Léa ", false},
      {"\xC4\xB0lker", "i\xCC\x87lker", true},  // a dotted capital I folds to i and a combining dot
  };
  for (const Case& c : cases) EXPECT_EQ(recordFoldName(c.a) == recordFoldName(c.b), c.same) << c.a << " / " << c.b;
  // Learners' names are stored in this composed form, whatever form they were typed in.
  EXPECT_EQ(recordComposedName(zoeDecomposed), zoeComposed);
}

TEST(RecordNames, ControlsBidiInvalidBlankAndReservedNamesAreRefused) {
  struct Case {
    std::string name;
    NameProblem problem;
  };
  // A name with spaces around it is taken. Each refused case must also make recordAddLearner
  // return 0 with RECORD_BAD_NAME, have a refusal text that is not empty, and leave no learner
  // under that name.
  const Case cases[] = {
      {"Léa \"la grande\"", NAME_OK}, {"Tom; Zoé", NAME_OK}, {"Ñandú 🦜", NAME_OK}, {"  Espaces autour  ", NAME_OK},
      {"", NAME_BLANK}, {"   ", NAME_BLANK}, {"\xC2\xA0", NAME_BLANK},
      {"Tom\nB", NAME_CONTROL}, {"Tom\r\nB", NAME_CONTROL}, {"\t", NAME_CONTROL}, {"a\x1B[31mrouge", NAME_CONTROL},
      {"a\x1B]0;titre\x07", NAME_CONTROL}, {std::string("a\0b", 3), NAME_CONTROL}, {"a\x7F", NAME_CONTROL},
      {"a\xC2\x85", NAME_CONTROL}, {"a\xE2\x80\xA8" "b", NAME_CONTROL},
      {"\xE2\x80\xAE" "aéL", NAME_BIDI}, {"a\xE2\x81\xA6" "b", NAME_BIDI}, {"a\xE2\x80\x8F", NAME_BIDI},
      {"L\xC3", NAME_NOT_TEXT}, {"\xFF" "abc", NAME_NOT_TEXT}, {"a\xED\xA0\x80", NAME_NOT_TEXT},
      {"sans nom", NAME_RESERVED}, {"Sans Nom", NAME_RESERVED}, {"SANS NOM", NAME_RESERVED},
  };
  TempFolder dir;
  Record r;
  recordOpen(r, dir.file("suivi.sqlite"));
  for (const Case& c : cases) {
    // The name goes through terminalText, so a failing case prints its control and direction
    // characters as escapes instead of acting on the terminal.
    SCOPED_TRACE(terminalText(c.name));
    EXPECT_EQ(recordNameProblem(c.name), c.problem);
    RecordStatus status;
    long long id = recordAddLearner(r, c.name, &status);
    EXPECT_EQ(id != 0, c.problem == NAME_OK);
    if (c.problem != NAME_OK) {
      EXPECT_EQ(status, RECORD_BAD_NAME);
      EXPECT_STRNE(recordNameRefusal(c.problem), "");
      EXPECT_EQ(recordLearnerNamed(r, c.name), 0);
    }
  }
  // The names taken are kept exactly as typed (all are composed already).
  std::vector<std::string> kept;
  for (const Learner& l : recordLearners(r)) kept.push_back(l.name);
  // This is not the order they were added in: the name with the leading spaces, added last, comes
  // first. No "sans nom" learner is listed yet.
  EXPECT_EQ(kept, (std::vector<std::string>{"  Espaces autour  ", "Léa \"la grande\"", "Tom; Zoé", "Ñandú 🦜"}));
  long long tom = recordFindLearner(r, "Tom; Zoé");
  // Renaming keeps the same rules as adding: a control character or the reserved name is refused,
  // and an unknown learner is RECORD_NO_SUCH.
  EXPECT_EQ(recordRenameLearner(r, tom, "Tom\nZoé"), RECORD_BAD_NAME);
  EXPECT_EQ(recordRenameLearner(r, 9999, "Personne"), RECORD_NO_SUCH);
  EXPECT_EQ(recordRenameLearner(r, tom, "sans nom"), RECORD_BAD_NAME);
  // The series of no learner still go to "sans nom".
  long long unnamed = recordUnnamedLearner(r);
  ASSERT_NE(unnamed, 0);
  // The reserved name is found in any case as the unnamed learner.
  EXPECT_EQ(recordFindLearner(r, "Sans Nom"), unnamed);
  recordClose(r);
}

TEST(RecordNames, TheComposedDecomposedAndCapitalSpellingsAreOneLearner) {
  TempFolder dir;
  Record r;
  recordOpen(r, dir.file("suivi.sqlite"));
  // The decomposed spelling makes the learner. The composed and capital spellings are then refused
  // as taken, yet they find that learner and each add a series to it.
  long long zoe = recordAddLearner(r, zoeDecomposed);
  ASSERT_NE(zoe, 0);
  RecordStatus status;
  for (const std::string& spelling : {zoeComposed, zoeCapitals}) {
    EXPECT_EQ(recordAddLearner(r, spelling, &status), 0);
    EXPECT_EQ(status, RECORD_NAME_TAKEN);
    EXPECT_EQ(recordFindLearner(r, spelling), zoe);
    EXPECT_EQ(recordLearnerNamed(r, spelling), zoe);
    addSeries(r, recordLearnerNamed(r, spelling), 1, "logatomes", "pato:1000:1");
  }
  // Without the accent the name folds to another key.
  EXPECT_EQ(recordFindLearner(r, "zoe"), 0);  // accents are part of the name
  std::vector<Learner> learners = recordLearners(r);
  ASSERT_EQ(learners.size(), 1u);
  // The name was added decomposed but is stored composed.
  EXPECT_EQ(learners[0].name, zoeComposed);  // stored composed
  // There are two series, one from each later spelling.
  EXPECT_EQ(learners[0].seriesCount, 2);
  // Renaming to another spelling of the same name is a rename; to another's name is not.
  EXPECT_EQ(recordRenameLearner(r, zoe, zoeCapitals), RECORD_OK);
  long long tom = recordAddLearner(r, "Tom");
  // A lowercase spelling of Zoé folds to Zoé's key, so Tom cannot take it.
  EXPECT_EQ(recordRenameLearner(r, tom, "zo\xC3\xA9"), RECORD_NAME_TAKEN);
  recordClose(r);
}

// A record as an older version left it: no folded names, spellings of one name as several learners.
void makeOlderRecord(const std::string& path, const std::vector<std::string>& names) {
  Record r;
  // RECORD_CREATED is required, so the path must not exist yet.
  ASSERT_EQ(recordOpen(r, path), RECORD_CREATED);
  // Written at this version with no fold yet, then given version 4's shape.
  for (const std::string& name : names) {
    // A raw INSERT skips recordAddLearner, so spellings the rule would merge or refuse go in as
    // separate learners. The test below relies on their ids following the list's order from 1.
    Query add(r.db, "INSERT INTO learners(name, created) VALUES (?1, '2026-01-05T10:00:00')");
    add.bind(1, name);
    ASSERT_EQ(add.step(), SQLITE_DONE);
    // Each learner gets one series whose second item has the learner's own name as its text.
    addSeries(r, sqlite3_last_insert_rowid(r.db), 1, "logatomes", "pato:1000:1|" + name + ":900:0");
  }
  // The older schema and version number make the next recordOpen treat the file as older and merge
  // its spellings.
  ASSERT_TRUE(markAsVersion4(r));
  recordClose(r);
}

TEST(RecordNames, AnOlderRecordsSpellingsMergeAtTheNextStartKeepingEveryReading) {
  TempFolder dir;
  std::string path = dir.file("suivi.sqlite");
  // The ids are: Zoé spellings 1, 3 and 5; Tom spellings 2 and 7; sans nom spellings 4 and 6; and
  // 8, a name with a newline that today's rule refuses.
  makeOlderRecord(path, {zoeDecomposed, "Tom", zoeComposed, "Sans Nom", zoeCapitals, "sans nom", "TOM", "Tom\nB"});
  sqlite3* db;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_TRUE(execConstant(db, "INSERT INTO state VALUES ('current learner', 5)"));  // "ZOÉ"
  sqlite3_close(db);
  Record old;
  // The file is opened only to read it, so no merge runs, yet a folded lookup already finds the
  // first Zoé.
  ASSERT_TRUE(recordOpenForReading(old, path));
  EXPECT_EQ(recordFindLearner(old, "zoé"), 1);  // an older file, only read, matches too
  recordClose(old);
  Record r;
  ASSERT_EQ(recordOpen(r, path), RECORD_OPENED);
  std::vector<Learner> learners = recordLearners(r);
  // Eight learners become four: the three Zoé spellings become 1, the two Tom spellings 1, the two
  // sans nom spellings 1, and the newline name stays alone.
  ASSERT_EQ(learners.size(), 4u);  // sans nom, Tom, Tom\nB, Zoé
  long long zoe = recordFindLearner(r, zoeCapitals);
  // The merged learner keeps the lowest id, and the current learner, set to id 5 above, moves to
  // it.
  EXPECT_EQ(zoe, 1);  // the first made stays
  EXPECT_EQ(recordCurrentLearner(r), zoe);
  // Each merged learner holds one series per spelling it absorbed, and all eight series survive.
  EXPECT_EQ(recordSeriesCount(r, zoe), 3);
  EXPECT_EQ(recordSeriesCount(r, recordFindLearner(r, "tom")), 2);
  EXPECT_EQ(recordSeriesCount(r, recordUnnamedLearner(r)), 2);
  EXPECT_EQ(recordSeriesOf(r, 0).size(), 8u);
  for (const Learner& l : learners) {
    // Every kept name ends up composed, including Zoé's, though learner 1 was written decomposed.
    EXPECT_EQ(l.name, recordComposedName(l.name));
    if (l.id == zoe) {
      EXPECT_EQ(l.name, zoeComposed);
    }
  }
  EXPECT_EQ(recordFindLearner(r, "Tom\nB"), 8);  // an old name the rule refuses stays as it was
  // The open message lists each merged name with the number of spellings it joined.
  std::string line = recordOpenMessage(RECORD_OPENED, r);
  EXPECT_NE(line.find("Noms réunis"), std::string::npos) << line;
  EXPECT_NE(line.find("« Zoé » (3 écritures)"), std::string::npos) << line;
  EXPECT_NE(line.find("« Tom » (2 écritures)"), std::string::npos) << line;
  EXPECT_NE(line.find("« sans nom » (2 écritures)"), std::string::npos) << line;
  recordClose(r);
  // Merged once: the next start says nothing.
  ASSERT_EQ(recordOpen(r, path), RECORD_OPENED);
  // Nothing is left to merge, so the message is empty.
  EXPECT_EQ(recordOpenMessage(RECORD_OPENED, r), "");
  recordClose(r);
}

TEST(RecordNames, ImportedRowsFollowTheRuleAndSansNomJoinsTheAnonymousReadings) {
  TempFolder dir;
  Record r;
  recordOpen(r, dir.file("suivi.sqlite"));
  long long unnamed = recordUnnamedLearner(r);
  std::string csv = std::string("\xEF\xBB\xBF") + csvHeader + "\r\n";
  int line = 1;
  auto row = [&](const std::string& learner, const std::string& series) {
    csv += learner + ";" + series + ";2026-10-05T09:00:00;lecture flash;1500;2;logatomes;" + std::to_string(++line) +
           ";pato;900;1;;0;0;andika;;\r\n";
  };
  row(zoeComposed, "a");
  row(zoeDecomposed, "b");
  row(zoeCapitals, "c");
  row("sans nom", "d");
  row("\"Tom\nB\"", "e");
  row("\xE2\x80\xAE" "moT", "f");
  row("Zo\xC3", "g");
  ImportReport report = recordImportCsv(r, csv);
  // The four series are the three Zoé spellings, joined in one learner, and "sans nom", which goes
  // to the unnamed learner.
  EXPECT_EQ(report.seriesAdded, 4);
  ASSERT_EQ(report.refused.size(), 3u);
  EXPECT_EQ(report.refused[0], std::string("ligne 6 : ") + recordNameRefusal(NAME_CONTROL));
  EXPECT_EQ(report.refused[1], std::string("ligne 8 : ") + recordNameRefusal(NAME_BIDI));
  EXPECT_EQ(report.refused[2], std::string("ligne 9 : ") + recordNameRefusal(NAME_NOT_TEXT));
  ASSERT_EQ(recordLearners(r).size(), 2u);
  EXPECT_EQ(recordSeriesCount(r, recordFindLearner(r, "zoé")), 3);
  EXPECT_EQ(recordSeriesCount(r, unnamed), 1);
  recordClose(r);
}

TEST(RecordNames, CloseNamesAreTheSameLettersOrOneOrTwoApart) {
  TempFolder dir;
  Record r;
  recordOpen(r, dir.file("suivi.sqlite"));
  for (const char* name : {"Zoé", "Zoë Martin", "Noé", "Chloé", "Maximilien", "Léo"}) recordAddLearner(r, name);
  // Noé and Zoé both count as close to "zoe", in that order; Chloé and Léo do not.
  EXPECT_EQ(recordCloseNames(r, "zoe"), (std::vector<std::string>{"Noé", "Zoé"}));
  EXPECT_EQ(recordCloseNames(r, "ZOE MARTIN"), (std::vector<std::string>{"Zoë Martin"}));
  // One extra letter still counts as close.
  EXPECT_EQ(recordCloseNames(r, "Maximillien"), (std::vector<std::string>{"Maximilien"}));
  EXPECT_TRUE(recordCloseNames(r, "Arthur").empty());
  recordClose(r);
}

TEST(RecordNames, TerminalTextShowsWhatCannotBePrintedAsEscapes) {
  const std::pair<std::string, std::string> cases[] = {
      {"Zoé 🦜", "Zoé 🦜"},
      {"a\x1B[2Jb", "a\\u{001B}[2Jb"},
      {"a\x1B]0;x\x07", "a\\u{001B}]0;x\\u{0007}"},
      {"Tom\r\nB\t", "Tom\\r\\nB\\t"},
      {"\xE2\x80\xAE" "abc", "\\u{202E}abc"},
      {"a\xC2\x9B" "31m", "a\\u{009B}31m"},
      {"Zo\xC3", "Zo\\xC3"},
      {"\xFF\xFE", "\\xFF\\xFE"},
      {"a\\nb", "a\\\\nb"},
      {std::string("a\0b", 3), "a\\u{0000}b"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(terminalText(text), shown) << shown;
}

}  // namespace
