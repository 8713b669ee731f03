// Time as time: what a date may be, UTC kept and local time shown and exported,
// older records moved to UTC, and the last series being the one written or received last.
#include <gtest/gtest.h>

#include "fixture.h"
#include "record/exchange.h"
#include "record/sql.h"

namespace {

// Parses the text and, when that succeeds, rewrites the instant in the kept form (UTC with
// +00:00). A failed parse yields "refusé", so valid and refused inputs can share one table of
// expected strings.
std::string keptOf(const std::string& text) {
  time_t when;
  return recordParseTime(text, when) ? recordKeptTime(when) : "refusé";
}

// Offsets are removed to reach UTC; for example, 14:05:09-03:30 plus 3 h 30 gives 17:35:09. Texts
// without an offset take the zone set below. Impossible calendar dates (29 February 2026 or 1900,
// 31 April), hours, minutes or seconds out of range, an offset of +15:00 or with 60 minutes, a
// compact offset, a trailing space, a space separator and an empty text are all refused.
TEST(RecordTime, EveryFormTheRecordHasWrittenReadsAndDatesThatDoNotExistAreRefused) {
  // Every expected value in this test depends on this zone: +02:00 in July and +01:00 in December.
  // So 10:00 without an offset is kept as 08:00 UTC in summer and 09:00 UTC in winter.
  LocalZone zone(parisZone);
  const struct {
    const char* text;
    const char* kept;
  } cases[] = {
      {"2026-12-13T14:05:09+01:00", "2026-12-13T13:05:09+00:00"},
      {"2026-12-13T13:05:09Z", "2026-12-13T13:05:09+00:00"},
      {"2026-12-13T14:05:09-03:30", "2026-12-13T17:35:09+00:00"},
      {"2026-12-13T13:05:09+00:00", "2026-12-13T13:05:09+00:00"},
      // Without an offset: this machine's local time, summer and winter.
      {"2026-07-01T10:00:00", "2026-07-01T08:00:00+00:00"},
      {"2026-01-05T10:00:00", "2026-01-05T09:00:00+00:00"},
      {"2024-02-29T23:59:59Z", "2024-02-29T23:59:59+00:00"},
      {"2000-02-29T00:00:00Z", "2000-02-29T00:00:00+00:00"},
      {"2026-02-29T10:00:00Z", "refusé"},
      {"1900-02-29T10:00:00Z", "refusé"},
      {"2026-04-31T10:00:00Z", "refusé"},
      {"2026-13-01T10:00:00Z", "refusé"},
      {"2026-00-10T10:00:00Z", "refusé"},
      {"2026-99-99T99:99:99", "refusé"},
      {"2026-12-13T24:00:00", "refusé"},
      {"2026-12-13T23:60:00", "refusé"},
      {"2026-12-13T23:59:60", "refusé"},
      {"0000-01-01T00:00:00Z", "refusé"},
      {"2026-12-13T14:05:09+15:00", "refusé"},
      {"2026-12-13T14:05:09+01:60", "refusé"},
      {"2026-12-13T14:05:09+0100", "refusé"},
      {"2026-12-13T14:05:09Z ", "refusé"},
      {"2026-12-13 14:05:09", "refusé"},
      {"2026-1a-13T14:05:09", "refusé"},
      {"13/12/2026", "refusé"},
      {"", "refusé"},
  };
  for (const auto& c : cases) EXPECT_EQ(keptOf(c.text), c.kept) << c.text;

  // Both instants come from kept UTC texts, so they do not depend on the zone; only the renderings
  // below do.
  time_t summer, winter;
  ASSERT_TRUE(recordParseTime("2026-07-01T08:00:00+00:00", summer));
  ASSERT_TRUE(recordParseTime("2026-12-13T13:05:09+00:00", winter));
  // With the flag set, the local rendering carries the zone's offset for that instant, so the same
  // zone gives +02:00 in summer and +01:00 in winter.
  EXPECT_EQ(recordLocalTime(summer, true), "2026-07-01T10:00:00+02:00");
  EXPECT_EQ(recordLocalTime(winter, true), "2026-12-13T14:05:09+01:00");
  // The shown form drops the offset. A text that cannot be parsed, such as "hier soir", comes back
  // unchanged instead of being refused.
  EXPECT_EQ(recordShownTime("2026-07-01T08:00:00+00:00"), "2026-07-01T10:00:00");
  EXPECT_EQ(recordShownTime("hier soir"), "hier soir");
  // A second zone takes over while the first is still in scope. The same winter instant, 13:05:09
  // UTC, then renders as 09:35:09-03:30.
  LocalZone west("<-0330>3:30");
  EXPECT_EQ(recordLocalTime(winter, true), "2026-12-13T09:35:09-03:30");
}

// A new series stores its start in UTC, close to the current clock and not after its end. After a
// known start is forced in, the CSV export writes it in local time with its offset. Importing that
// CSV into a second record under another zone gives back the same UTC text.
TEST(RecordTime, SeriesAreKeptInUtcAndTheCsvSaysItsOffset) {
  LocalZone zone(parisZone);
  TempFolder dir;
  Record a, b;
  recordOpen(a, dir.file("a.sqlite"));
  recordOpen(b, dir.file("b.sqlite"));
  long long lea = recordAddLearner(a, "Léa");
  long long s = addSeries(a, lea, 1, "logatomes", "pato:900:1");
  RecordSeries series = recordSeriesById(a, s);
  time_t started, ended;
  ASSERT_TRUE(recordParseTime(series.started, started));
  ASSERT_TRUE(recordParseTime(series.ended, ended));
  EXPECT_TRUE(series.started.ends_with("+00:00")) << series.started;
  // Five seconds of slack covers the time between writing the series and reading the clock.
  EXPECT_LE(std::abs(started - time(nullptr)), 5);
  EXPECT_LE(started, ended);

  // A fixed start makes the exported text predictable: 08:00 UTC in July is 10:00+02:00 in this
  // zone.
  Query set(a.db, "UPDATE series SET started = '2026-07-01T08:00:00+00:00' WHERE id = ?1");
  set.bind(1, s);
  ASSERT_EQ(set.step(), SQLITE_DONE);
  char* data = nullptr;
  size_t size = 0;
  // open_memstream collects the export in memory. The buffer may only be read after fclose and is
  // then released with free.
  FILE* out = open_memstream(&data, &size);
  recordExportCsv(a, 0, out);
  fclose(out);
  std::string csv(data, size);
  free(data);
  EXPECT_NE(csv.find(";2026-07-01T10:00:00+02:00;lecture flash;"), std::string::npos) << csv;

  // Read back anywhere: the same instant, whatever zone the importer is in.
  LocalZone elsewhere("<+0530>-5:30");
  // The importer runs under +05:30, yet the stored start must equal the original UTC text. So the
  // offset written in the CSV decides the instant, not the importer's zone.
  ImportReport report = recordImportCsv(b, csv);
  ASSERT_TRUE(report.readable) << report.problem;
  std::vector<RecordSeries> back = recordSeriesOf(b, recordFindLearner(b, "Léa"));
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].started, "2026-07-01T08:00:00+00:00");
  recordClose(a);
  recordClose(b);
}

// Rows rewritten without offsets are converted on the next opening as local times in this zone. A
// July series start at 10:00 becomes 08:00 UTC, and a learner created at 09:00 in January becomes
// 08:00 UTC. An unreadable start such as "hier" is left as it is.
TEST(RecordTime, AnOlderRecordMovesToUtcInThisMachinesZoneWithoutResendingAnything) {
  LocalZone zone(parisZone);
  TempFolder dir;
  std::string path = dir.file("suivi.sqlite");
  Record r;
  recordOpen(r, path);
  long long lea = recordAddLearner(r, "Léa");
  addSeries(r, lea, 1, "logatomes", "pato:900:1");
  addSeries(r, lea, 1, "logatomes", "chori:900:1");
  // As version 4 wrote them: local time without an offset; one the program cannot read.
  ASSERT_TRUE(execConstant(r.db,
                           "UPDATE series SET started = '2026-07-01T10:00:00', ended = '2026-07-01T10:05:00' WHERE id = 1;"
                           "UPDATE series SET started = 'hier', ended = NULL WHERE id = 2;"
                           "UPDATE series SET unsent = 0;"
                           "UPDATE learners SET created = '2026-01-15T09:00:00';"));
  ASSERT_TRUE(markAsVersion4(r));
  recordClose(r);

  // This reopening runs the migration: user_version reaches recordSchemaVersion and the offsetless
  // times are converted.
  ASSERT_EQ(recordOpen(r, path), RECORD_OPENED);
  EXPECT_EQ(queryInteger(r.db, "PRAGMA user_version", 0), recordSchemaVersion);
  RecordSeries first = recordSeriesById(r, 1);
  EXPECT_EQ(first.started, "2026-07-01T08:00:00+00:00");
  EXPECT_EQ(first.ended, "2026-07-01T08:05:00+00:00");
  EXPECT_EQ(recordSeriesById(r, 2).started, "hier");
  Query created(r.db, "SELECT created FROM learners");
  ASSERT_EQ(created.step(), SQLITE_ROW);
  EXPECT_EQ(created.text(0), "2026-01-15T08:00:00+00:00");
  // The server had these rows already: nothing to send again, and the next change still counts.
  EXPECT_EQ(queryInteger(r.db, "SELECT sum(unsent) FROM series", -1), 0);
  EXPECT_TRUE(recordFinishSeries(r, 2, SeriesResults{1, 1, 900, 1}));
  EXPECT_EQ(queryInteger(r.db, "SELECT unsent FROM series WHERE id = 2", -1), 1);
  recordClose(r);
}

// A clock set to 2099 once, or an import, must not decide for good which series
// is "the last": it is the one written on this machine, or received, last.
TEST(RecordTime, TheLastSeriesIsTheOneWrittenOrReceivedLast) {
  TempFolder dir;
  Record r;
  recordOpen(r, dir.file("suivi.sqlite"));
  long long lea = recordAddLearner(r, "Léa");
  // This series' start is pushed to 2099 right after it is written. The series added next must
  // still be taken as the last, so the choice cannot rest on the started column.
  long long skewed = addSeries(r, lea, 3, "logatomes", "pato:900:0|rami:900:1");
  Query future(r.db, "UPDATE series SET started = '2099-01-01T00:00:00+00:00' WHERE id = ?1");
  future.bind(1, skewed);
  ASSERT_EQ(future.step(), SQLITE_DONE);
  addSeries(r, lea, 5, "logatomes", "chori:900:0|lune:900:1");
  SeriesSetup setup;
  ASSERT_TRUE(recordLastSetup(r, lea, setup));
  EXPECT_EQ(setup.mode, 5);
  // Items flagged :0 are the misread ones. In the series written last only "chori" carries that
  // flag; "pato" belongs to the series with the 2099 start.
  EXPECT_EQ(recordLastSeriesErrors(r, lea), std::vector<std::string>{"chori"});

  // Received now, though read weeks ago: it is the last one.
  std::string csv = std::string("\xEF\xBB\xBF") + csvHeader +
                    "\r\nLéa;recu-1;2026-10-01T09:00:00+02:00;lecture flash;1500;2;logatomes;1;moto;800;0;;0;0;andika;;\r\n";
  // The imported row started on 1 October, before the 2099 series. After the import it is the last
  // one, so its mode 1 and its misread "moto" replace the earlier answers.
  ASSERT_EQ(recordImportCsv(r, csv).itemsAdded, 1);
  ASSERT_TRUE(recordLastSetup(r, lea, setup));
  EXPECT_EQ(setup.mode, 1);
  EXPECT_EQ(recordLastSeriesErrors(r, lea), std::vector<std::string>{"moto"});
  std::vector<Learner> learners = recordLearners(r);
  ASSERT_EQ(learners.size(), 1u);
  // The learner's last series shows the imported start in UTC: 09:00+02:00 becomes 07:00+00:00.
  EXPECT_EQ(learners[0].lastSeries, "2026-10-01T07:00:00+00:00");
  recordClose(r);
}

TEST(RecordTime, ImportRefusesDatesThatDoNotExistOrLieAheadOfTheClock) {
  TempFolder dir;
  Record r;
  recordOpen(r, dir.file("suivi.sqlite"));
  time_t now = time(nullptr);
  std::string soon = recordKeptTime(now + 12 * 3600), tooLate = recordKeptTime(now + 25 * 3600);
  const std::string row = ";lecture flash;1500;2;logatomes;1;pato;900;1;;0;0;andika;;\r\n";
  std::string csv = std::string("\xEF\xBB\xBF") + csvHeader + "\r\n" +
                    "Léa;a;" + soon + row +                  // line 2: another clock a little ahead
                    "Léa;b;" + tooLate + row +               // 3: more than a day ahead
                    "Léa;c;2026-99-99T99:99:99" + row +      // 4
                    "Léa;d;2026-02-30T10:00:00" + row;       // 5
  ImportReport report = recordImportCsv(r, csv);
  ASSERT_TRUE(report.readable) << report.problem;
  EXPECT_EQ(report.itemsAdded, 1);
  ASSERT_EQ(report.refused.size(), 3u);
  EXPECT_EQ(report.refused[0], "ligne 3 : date « " + tooLate +
                                   " » à plus d'un jour dans le futur (l'horloge de la machine qui l'a écrite "
                                   "était fausse ?)");
  EXPECT_EQ(report.refused[1], "ligne 4 : date « 2026-99-99T99:99:99 » impossible ou illisible (attendu par "
                               "exemple 2026-12-13T14:05:09+01:00)");
  // For 30 February only the line prefix is checked; the wording of the reason is not pinned here.
  EXPECT_EQ(report.refused[2].substr(0, 10), "ligne 5 : ");
  recordClose(r);
}

}  // namespace
