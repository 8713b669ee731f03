// Error types and notes after a series, and reference bands: kept, refused, exported, imported, migrated.
#include <gtest/gtest.h>

#include "fixture.h"
#include "record/exchange.h"
#include "record/schema.h"
#include "record/sql.h"

namespace {

// An empty field or "aucune" means no error. A type may be given by name or by number, and "name :
// note" has its note trimmed. Numbers out of range, names in another case, and a note with no type
// are refused.
TEST(RecordNotes, TheCsvFieldOfAnErrorTypeReadsBack) {
  struct Case {
    const char* field;
    bool ok;
    int type;
    const char* note;
  };
  const Case cases[] = {
      {"", true, ERROR_NONE, ""},
      {"aucune", true, ERROR_NONE, ""},
      {"omission", true, ERROR_OMISSION, ""},
      {"3", true, ERROR_OMISSION, ""},
      {"confusion de graphème : b pour d", true, ERROR_GRAPHEME, "b pour d"},
      {"autre :  a lu « lapin » : deux fois ", true, ERROR_OTHER, "a lu « lapin » : deux fois"},
      {"  devinette", true, ERROR_GUESS, ""},
      {"8", false, 0, ""},
      {"Omission", false, 0, ""},
      {" : une note sans type", false, 0, ""},
  };
  for (const Case& c : cases) {
    // The type starts at -5, so an accepted field that does not set it shows in the checks below.
    int type = -5;
    std::string note;
    EXPECT_EQ(readErrorTypeField(c.field, type, note), c.ok) << c.field;
    if (!c.ok) continue;
    EXPECT_EQ(type, c.type) << c.field;
    EXPECT_EQ(note, c.note) << c.field;
    // What reads back is written the same way.
    std::string again;
    // Each accepted field is written again with errorTypeField and must read back to the same
    // note.
    EXPECT_TRUE(readErrorTypeField(errorTypeField(type, note), type, again));
    EXPECT_EQ(again, c.note);
  }
  // Every type from 1 up to errorTypeCount - 1 maps to its name and back.
  for (int t = 1; t < errorTypeCount; t++) EXPECT_EQ(errorTypeOfName(errorTypeName(t)), t);
}

TEST(RecordNotes, OnlyAMisreadItemTakesATypeAndBothCrossTheCsvBothWays) {
  TempFolder dir;
  Record a, b;
  recordOpen(a, dir.file("a.sqlite"));
  recordOpen(b, dir.file("b.sqlite"));
  long long lea = recordAddLearner(a, "Léa");
  // The items' last flag is 0 for misread, so items 1 and 3 are misread and item 2 was read well.
  long long s = addSeries(a, lea, 1, "animaux.txt", "chat:900:0|loup:800:1|le chat dort:2000:0");
  EXPECT_EQ(recordSetErrorType(a, s, 1, ERROR_GRAPHEME, "ch lu c"), RECORD_OK);
  EXPECT_EQ(recordSetErrorType(a, s, 2, ERROR_OMISSION, ""), RECORD_BAD_VALUE);  // read well
  EXPECT_EQ(recordSetErrorType(a, s, 3, ERROR_OTHER, "1 mot ; « dort » lu « dors »"), RECORD_OK);
  EXPECT_EQ(recordSetErrorType(a, s, 9, ERROR_OTHER, ""), RECORD_NO_SUCH);
  // Type 8 is out of range here, as the field "8" is above.
  EXPECT_EQ(recordSetErrorType(a, s, 1, 8, ""), RECORD_BAD_VALUE);
  // A note needs a type other than ERROR_NONE.
  EXPECT_EQ(recordSetErrorType(a, s, 1, ERROR_NONE, "une note sans type"), RECORD_BAD_VALUE);
  // The note holds a semicolon, quotes and a newline, all of which the CSV must quote.
  EXPECT_EQ(recordSetSeriesNote(a, s, "fatigué; \"bonne\" attention\n2e ligne"), RECORD_OK);
  EXPECT_EQ(recordSetSeriesNote(a, 9999, "x"), RECORD_NO_SUCH);

  std::string csv = exportedCsv(a);
  // The exported note is quoted, its quotes are doubled, its newline stays inside the quotes, and
  // the row ends in CRLF.
  EXPECT_NE(csv.find(";confusion de graphème : ch lu c;\"fatigué; \"\"bonne\"\" attention\n2e ligne\"\r\n"),
            std::string::npos)
      << csv;
  ImportReport report = recordImportCsv(b, csv);
  ASSERT_TRUE(report.readable) << report.problem;
  EXPECT_EQ(report.refusedCount, 0);
  // Exporting b again gives a's CSV byte for byte, so the import kept every type and note.
  EXPECT_EQ(exportedCsv(b), csv);
  std::vector<RecordSeries> series = recordSeriesOf(b, recordFindLearner(b, "Léa"));
  ASSERT_EQ(series.size(), 1u);
  EXPECT_EQ(series[0].note, "fatigué; \"bonne\" attention\n2e ligne");
  std::vector<RecordItem> items = recordItemsOf(b, series[0].id);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].errorType, ERROR_GRAPHEME);
  EXPECT_EQ(items[0].errorNote, "ch lu c");
  EXPECT_EQ(items[1].errorType, ERROR_NONE);
  EXPECT_EQ(items[2].errorNote, "1 mot ; « dort » lu « dors »");
  recordClose(a);

  // Another machine's record brings them as well.
  Record c;
  recordOpen(c, dir.file("c.sqlite"));
  EXPECT_EQ(recordImportFile(c, dir.file("a.sqlite")).refusedCount, 0);
  EXPECT_EQ(exportedCsv(c), csv);
  recordClose(c);

  // An unknown type, and a type on an item read well, are refused with their line.
  const std::string row = "Tom;t1;2026-10-02T10:00:00;lecture flash;1500;2;logatomes;";
  // Of the three rows, only the third is added. The first has an unknown type name, and the second
  // puts a type on an item read correctly.
  ImportReport bad = recordImportCsv(b, std::string("\xEF\xBB\xBF") + csvHeader + "\r\n" +
                                            row + "1;pato;900;0;;0;0;andika;étourderie;\r\n" +
                                            row + "2;pato;900;1;;0;0;andika;omission;\r\n" +
                                            row + "3;pato;900;0;;0;0;andika;ajout : un s;\r\n");
  ASSERT_TRUE(bad.readable) << bad.problem;
  ASSERT_EQ(bad.refused.size(), 2u);
  EXPECT_NE(bad.refused[0].find("ligne 2 : type d'erreur « étourderie » inconnu"), std::string::npos);
  EXPECT_NE(bad.refused[1].find("ligne 3 : type d'erreur pour un item lu correctement"), std::string::npos);
  EXPECT_EQ(bad.itemsAdded, 1);
  recordClose(b);
}

TEST(RecordNotes, AnOlderRecordGainsTheColumnsAndTheServerHearsOfAChangedType) {
  TempFolder dir;
  writeVersion1Record(dir.file("old.sqlite"));
  Record r;
  recordOpen(r, dir.file("old.sqlite"));
  // Opening a version 1 record raises its user_version to the current schema version.
  EXPECT_EQ(queryInteger(r.db, "PRAGMA user_version", 0), recordSchemaVersion);
  std::vector<RecordItem> items = recordItemsOf(r, 1);
  ASSERT_EQ(items.size(), 2u);
  // The added columns read as no error and an empty note.
  EXPECT_EQ(items[1].errorType, ERROR_NONE);
  EXPECT_EQ(recordSeriesById(r, 1).note, "");
  // Both unsent flags are cleared first, so that only the two changes below can set them.
  ASSERT_TRUE(execConstant(r.db, "UPDATE items SET unsent = 0; UPDATE series SET unsent = 0"));
  EXPECT_EQ(recordSetErrorType(r, 1, 2, ERROR_LEXICALISATION, "chori lu « chorale »"), RECORD_OK);
  EXPECT_EQ(recordSetSeriesNote(r, 1, "début difficile"), RECORD_OK);
  // Both the changed item and its series have unsent set back to 1.
  EXPECT_EQ(queryInteger(r.db, "SELECT unsent FROM items WHERE series_id = 1 AND number = 2", -1), 1);
  EXPECT_EQ(queryInteger(r.db, "SELECT unsent FROM series WHERE id = 1", -1), 1);
  EXPECT_TRUE(recordCheck(r).empty());
  recordClose(r);
}

TEST(RecordNotes, BandsAreTheLearnersOwnAndGoWithThem) {
  TempFolder dir;
  Record r;
  recordOpen(r, dir.file("suivi.sqlite"));
  long long lea = recordAddLearner(r, "Léa"), tom = recordAddLearner(r, "Tom");
  // The bands are given high band first. recordBandsOf returns them by their low bound, so the CP
  // band (30) comes before the CE1 band (70).
  std::vector<ReferenceBand> bands = {{70, 90, "CE1, fin d'année"}, {30, 50, "CP, fin d'année"}};
  ASSERT_EQ(recordSetBands(r, lea, bands), RECORD_OK);
  std::vector<ReferenceBand> back = recordBandsOf(r, lea);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].label, "CP, fin d'année");
  EXPECT_EQ(back[1].high, 90);
  EXPECT_TRUE(recordBandsOf(r, tom).empty());
  // Refused whole: nothing of the learner's bands changes.
  EXPECT_EQ(recordSetBands(r, lea, {{10, 20, "a"}, {60, 40, "à l'envers"}}), RECORD_BAD_VALUE);
  EXPECT_EQ(recordSetBands(r, lea, {{-1, 20, "négatif"}}), RECORD_BAD_VALUE);
  EXPECT_EQ(recordSetBands(r, 9999, {{1, 2, "x"}}), RECORD_NO_SUCH);
  EXPECT_EQ(recordBandsOf(r, lea).size(), 2u);
  // Setting bands replaces the learner's list rather than adding to it.
  ASSERT_EQ(recordSetBands(r, lea, {{45, 60, "CE1, milieu d'année"}}), RECORD_OK);
  EXPECT_EQ(recordBandsOf(r, lea).size(), 1u);
  // Erasing the learner erases their bands.
  ASSERT_EQ(recordDeleteLearner(r, lea), RECORD_OK);
  // Only Léa had bands, so deleting her must empty the table.
  EXPECT_EQ(queryInteger(r.db, "SELECT count(*) FROM bands", -1), 0);
  recordClose(r);
}

TEST(RecordNotes, BandsReadFromTheLineAPersonTypes) {
  struct Case {
    const char* text;
    bool ok;
    size_t bands;
  };
  // The text is "low-high label" with parts split by ";", commas as decimal points, and empty
  // parts skipped. A reversed or negative band, words as numbers, and a missing dash refuse the
  // whole text.
  const Case cases[] = {
      {"", true, 0},
      {"40-60 CE1, fin d'année", true, 1},
      {" 30-50 CP ; 70-90 CE1-CE2 ; ", true, 2},
      {"42,5-60,5 mi-parcours", true, 1},
      {"60-40 à l'envers", false, 0},
      {"-5-10 négatif", false, 0},
      {"quarante-soixante", false, 0},
      {"40 60 sans tiret", false, 0},
  };
  for (const Case& c : cases) {
    std::vector<ReferenceBand> bands;
    EXPECT_EQ(recordParseBands(c.text, bands), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(bands.size(), c.bands) << c.text;
    }
  }
  std::vector<ReferenceBand> bands;
  ASSERT_TRUE(recordParseBands(" 30-50 CP ; 70-90 CE1-CE2 ; 42,5-60 mi-parcours", bands));
  // Only the first dash splits the bounds, so a label may hold dashes.
  EXPECT_EQ(bands[1].label, "CE1-CE2");
  EXPECT_EQ(bands[2].low, 42.5);
  // The bands are written back trimmed, joined by " ; ", with decimal commas and no trailing
  // separator.
  EXPECT_EQ(recordBandsText(bands), "30-50 CP ; 70-90 CE1-CE2 ; 42,5-60 mi-parcours");
}

}  // namespace
