// Imports read a row at a time: what is not a regular file, rows over 64 KiB,
// series spread over several batches, and another record checked as a CSV is.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "fixture.h"
#include "frame/settings.h"
#include "learner/learner.h"
#include "record/exchange.h"
#include "record/schema.h"
#include "record/sql.h"

namespace {

const std::string header = std::string("\xEF\xBB\xBF") + csvHeader + "\r\n";

std::string csvRow(const std::string& learner, const std::string& series, int number, const std::string& text,
                   int readingMs, bool correct) {
  return learner + ";" + series + ";2026-12-01T09:00:00+01:00;lecture flash;1500;2;logatomes;" +
         std::to_string(number) + ";" + text + ";" + std::to_string(readingMs) + (correct ? ";1" : ";0") +
         ";;0;0;andika;;\r\n";
}

TEST(RecordImport, OnlyRegularFilesAreRead) {
  TempFolder dir;
  Record r;
  recordOpen(r, dir.file("suivi.sqlite"));
  // A pipe with no writer: opening it must not wait for one.
  ASSERT_EQ(mkfifo(dir.file("tube").c_str(), 0600), 0);
  for (const std::string& path : {std::string("/dev/zero"), dir.file("tube"), dir.path}) {
    ImportReport report = recordImportFile(r, path);
    EXPECT_FALSE(report.readable) << path;
    EXPECT_EQ(report.problem, path + " n'est pas un fichier ordinaire : seuls un export CSV ou un suivi se lisent");
  }
  EXPECT_FALSE(recordImportFile(r, dir.file("absent.csv")).readable);
  writeBytes(dir.file("vide.csv"), "");
  EXPECT_FALSE(recordImportFile(r, dir.file("vide.csv")).readable);
  recordClose(r);
}

TEST(RecordImport, ARowOver64KiBIsRefusedAndTheRowsAroundItKept) {
  TempFolder dir;
  Record r;
  recordOpen(r, dir.file("suivi.sqlite"));
  // The long row is quoted and spans two lines: the line count after it stays right.
  std::string longText = "\"" + std::string(csvMaxRowBytes, 'a') + "\nb\"";
  writeBytes(dir.file("long.csv"), header + csvRow("Léa", "s", 1, "pato", 900, true) +
                                       csvRow("Léa", "s", 2, longText, 900, true) +
                                       csvRow("Léa", "s", 3, "rami", 900, false) + "Léa;s;pas assez\r\n");
  ImportReport report = recordImportFile(r, dir.file("long.csv"));
  ASSERT_TRUE(report.readable) << report.problem;
  EXPECT_EQ(report.rowsRead, 4);
  EXPECT_EQ(report.itemsAdded, 2);
  EXPECT_EQ(report.refused, (std::vector<std::string>{"ligne 3 : ligne de plus de 64 Kio",
                                                      "ligne 6 : 3 colonnes au lieu de 17"}));
  recordClose(r);
}

// More rows than one batch holds, a series cut by batches and one whose rows come
// in two runs: every item comes in once, and each series' figures count them all.
TEST(RecordImport, SeriesSpreadOverBatchesGetFiguresFromAllTheirItems) {
  TempFolder dir;
  Record r;
  recordOpen(r, dir.file("suivi.sqlite"));
  std::string csv = header;
  for (int n = 1; n <= 300; n++) csv += csvRow("Léa", "long", n, "pato", 1000, n % 3 != 0);
  for (int n = 1; n <= 400; n++) csv += csvRow("Tom", "t" + std::to_string(n % 4), n / 4 + 1, "rami", 500, true);
  for (int n = 301; n <= 500; n++) csv += csvRow("Léa", "long", n, "lune", 2000, false);
  ImportReport report;
  std::vector<std::string> heard;
  report.onRefusal = [&](const std::string& why) { heard.push_back(why); };
  recordImportCsv(r, csv, report);
  ASSERT_TRUE(report.readable) << report.problem;
  EXPECT_EQ(report.rowsRead, 900);
  EXPECT_EQ(report.seriesAdded, 5);
  EXPECT_EQ(report.itemsAdded, 900);
  EXPECT_EQ(report.refusedCount, 0);
  EXPECT_TRUE(heard.empty());
  std::vector<RecordSeries> lea = recordSeriesOf(r, recordFindLearner(r, "Léa"));
  ASSERT_EQ(lea.size(), 1u);
  EXPECT_EQ(lea[0].itemRows, 500);
  EXPECT_EQ(lea[0].results.itemsRead, 500);
  EXPECT_EQ(lea[0].setup.itemCount, 500);
  EXPECT_EQ(lea[0].results.correctCount, 200);
  EXPECT_EQ(lea[0].results.totalReadingMs, 300 * 1000 + 200 * 2000);
  for (const RecordSeries& s : recordSeriesOf(r, recordFindLearner(r, "Tom"))) {
    EXPECT_EQ(s.itemRows, 100) << s.uuid;
    EXPECT_EQ(s.results.totalReadingMs, s.itemRows * 500) << s.uuid;
  }
  // Again: nothing new, and each refusal is heard as it comes, not only kept.
  std::string bad = header;
  for (int n = 1; n <= 3; n++) bad += csvRow("Léa", "long", n, "pato", -1, true);
  ImportReport again;
  again.onRefusal = [&](const std::string& why) { heard.push_back(why); };
  recordImportCsv(r, csv + bad.substr(header.size()), again);
  EXPECT_EQ(again.itemsAdded, 0);
  EXPECT_EQ(again.refusedCount, 3);
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0], "ligne 902 : reading_ms « -1 » (attendu : un nombre entier de 0 à 86400000)");
  EXPECT_EQ(again.refused, heard);
  recordClose(r);
}

// A record whose values no program of ours wrote.
void makeHostileRecord(const std::string& path) {
  Record a;
  recordOpen(a, path);
  long long lea = recordAddLearner(a, "Léa");
  for (int i = 0; i < 8; i++) addSeries(a, lea, 1, "logatomes", "pato:900:1|rami:1000:0");
  ASSERT_TRUE(execConstant(a.db,
                           "UPDATE series SET uuid = 'u' || id;"
                           "UPDATE series SET mode = 999 WHERE id = 2;"
                           "UPDATE series SET item_count = -9 WHERE id = 3;"
                           "UPDATE series SET syllables = -7 WHERE id = 4;"
                           "UPDATE series SET font_size = 9999999 WHERE id = 5;"
                           "UPDATE series SET started = '2099-01-01T00:00:00+00:00' WHERE id = 6;"
                           "UPDATE series SET started = '2026-99-99T99:99:99' WHERE id = 7;"
                           "UPDATE items SET reading_ms = 'vite' WHERE series_id = 8 AND number = 2;"));
  recordClose(a);
}

TEST(RecordImport, AnotherRecordIsCheckedAsACsvIsAndEachRefusalNamesItsTableAndKey) {
  TempFolder dir;
  makeHostileRecord(dir.file("a.sqlite"));
  Record b;
  recordOpen(b, dir.file("b.sqlite"));
  ImportReport report = recordImportFile(b, dir.file("a.sqlite"));
  ASSERT_TRUE(report.readable) << report.problem;
  EXPECT_EQ(report.refused,
            (std::vector<std::string>{
                "table series, série u2 : mode « 999 » (attendu : un nombre entier de 0 à 7)",
                "table series, série u3 : item_count « -9 » (attendu : un nombre entier de 0 à 500)",
                "table series, série u4 : syllables « -7 » (attendu : un nombre entier de 0 à 8)",
                "table series, série u5 : font_size « 9999999 » (attendu : un nombre entier 0 ou de 12 à 80)",
                "table series, série u6 : date « 2099-01-01T00:00:00+00:00 » à plus d'un jour dans le futur "
                "(l'horloge de la machine qui l'a écrite était fausse ?)",
                "table series, série u7 : date « 2026-99-99T99:99:99 » impossible ou illisible (attendu par "
                "exemple 2026-12-13T14:05:09+01:00)",
                "table items, série u8, item 2 : reading_ms « vite » (attendu : un nombre entier de 0 à 86400000)",
            }));
  EXPECT_EQ(report.seriesAdded, 2);
  EXPECT_EQ(report.itemsAdded, 3);
  for (const RecordSeries& s : recordSeriesOf(b, 0)) {
    EXPECT_EQ(s.setup.mode, 1) << s.uuid;
    EXPECT_EQ(s.setup.syllables, 0) << s.uuid;
  }
  EXPECT_TRUE(recordCheck(b).empty());
  recordClose(b);
}

// Such a record opened as the program's own: choosing the learner leaves the
// options column as it was, never holding what it cannot hold.
TEST(RecordImport, ChoosingALearnerNeverBringsBackValuesTheOptionsColumnCannotHold) {
  TempFolder dir;
  std::string path = dir.file("suivi.sqlite");
  makeHostileRecord(path);
  Record& r = learner.record;
  ASSERT_EQ(recordOpen(r, path), RECORD_OPENED);
  long long lea = recordFindLearner(r, "Léa");
  resetSettings();
  const Settings before = settings;
  for (int hostile = 5; hostile >= 2; hostile--) {
    Query last(r.db, "DELETE FROM series WHERE id > ?1");  // the hostile one is now written last
    last.bind(1, hostile);
    ASSERT_EQ(last.step(), SQLITE_DONE);
    SeriesSetup setup;
    EXPECT_FALSE(recordLastSetup(r, lea, setup)) << hostile;
    learnerChoose(lea);
    EXPECT_EQ(settings.displayMode, before.displayMode) << hostile;
    EXPECT_EQ(settings.itemCount, before.itemCount) << hostile;
    EXPECT_EQ(settings.wordFontSize, before.wordFontSize) << hostile;
    EXPECT_EQ(settings.pseudoWords.shape.syllableCount, before.pseudoWords.shape.syllableCount) << hostile;
  }
  // A learner known from a CSV only: what the CSV says comes back, what it cannot say stays.
  std::string csv = header + "Tom;t;2026-12-01T09:00:00+01:00;syllabe par syllabe;2500;3;logatomes;1;pato;900;1;;0;0;andika;;\r\n";
  ASSERT_EQ(recordImportCsv(r, csv).itemsAdded, 1);
  learnerChoose(recordFindLearner(r, "Tom"));
  EXPECT_EQ(settings.displayMode, 2);
  EXPECT_FLOAT_EQ(settings.itemTimeSeconds, 2.5f);
  EXPECT_EQ(settings.pseudoWords.shape.syllableCount, 3);
  EXPECT_EQ(settings.itemCount, 1);
  EXPECT_EQ(settings.wordFontSize, before.wordFontSize);
  recordClose(r);
  resetSettings();
}

// Records of every older version merge too, their missing columns read as that version meant them.
TEST(RecordImport, AVersion1RecordMerges) {
  TempFolder dir;
  std::string path = dir.file("ancien.sqlite");
  writeVersion1Record(path);
  Record r;
  recordOpen(r, dir.file("suivi.sqlite"));
  ImportReport report = recordImportFile(r, path);
  ASSERT_TRUE(report.readable) << report.problem;
  EXPECT_TRUE(report.refused.empty());
  EXPECT_EQ(report.seriesAdded, 2);
  EXPECT_EQ(report.itemsAdded, 3);
  std::vector<RecordSeries> series = recordSeriesOf(r, recordFindLearner(r, "Léa"));
  ASSERT_EQ(series.size(), 2u);
  EXPECT_EQ(series[0].results.totalReadingMs, 3000);
  EXPECT_EQ(series[0].setup.itemCount, 2);
  EXPECT_EQ(series[1].setup.listName, "animaux.txt");
  EXPECT_EQ(series[1].results.totalReadingMs, 900);
  EXPECT_EQ(recordItemsOf(r, series[0].id)[1].graphemes, "ch o r i");
  recordClose(r);
}

}  // namespace
