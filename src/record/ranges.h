// The values a series and its items may hold: one rule for the CSV import, for
// another record's import and for the set-up a learner gets back.
#pragma once
#include <initializer_list>
#include <string>

struct Query;
struct SeriesSetup;

// A whole-number column and the values it may hold.
struct ValueRange {
  const char* column;       // its name in the record and in the CSV's first line
  long long low;
  long long high;
  bool zeroUnknown = false; // 0 also stands, for "not recorded" (series from a CSV)
};

// The most items a series has, as the options column allows.
constexpr long long recordMaxItems = 500;
// No reading, exposure or time on screen lasts longer than a day.
constexpr long long recordDayMs = 24LL * 3600 * 1000;

// The series' set-up, as the options column can hold it.
constexpr ValueRange lookRange{"look", 0, 1};
constexpr ValueRange modeRange{"mode", 0, 7};
constexpr ValueRange exposureRange{"exposure_ms", 0, 30000};
constexpr ValueRange syllablesRange{"syllables", 1, 8, true};
constexpr ValueRange itemCountRange{"item_count", 1, recordMaxItems, true};
constexpr ValueRange fontSizeRange{"font_size", 12, 80, true};
constexpr ValueRange letterCaseRange{"letter_case", 0, 2};
constexpr ValueRange fromListRange{"from_list", 0, 1};
constexpr ValueRange letterSpacingRange{"letter_spacing", 0, 2};
constexpr ValueRange syllableColoursRange{"syllable_colours", 0, 1};
// The results screen's figures (NULL while a series runs).
constexpr ValueRange itemsReadRange{"items_read", 0, 1000000};
constexpr ValueRange correctCountRange{"correct_count", 0, 1000000};
constexpr ValueRange totalReadingRange{"total_reading_ms", 0, 2147483647};
constexpr ValueRange scoreRange{"score", 0, 1000000};
// An item's reading.
constexpr ValueRange itemNumberRange{"item", 1, recordMaxItems};
constexpr ValueRange readingRange{"reading_ms", 0, recordDayMs};
constexpr ValueRange correctRange{"correct", 0, 1};
constexpr ValueRange goBacksRange{"go_backs", 0, 1000000};
constexpr ValueRange replaysRange{"replays", 0, 1000000};
constexpr ValueRange shownRange{"shown_ms", 0, recordDayMs};
constexpr ValueRange errorTypeRange{"error_type", 0, 7};

bool inRange(const ValueRange& range, long long value);
// The value and what was expected, for a refusal: "mode 999 (attendu de 0 à 7)".
std::string rangeProblem(const ValueRange& range, const std::string& value);
// A CSV field holding a whole number within the range. False with `why` set otherwise.
bool wholeFieldInRange(const std::string& field, const ValueRange& range, long long& value, std::string& why);
// Column `column` of the row holding a whole number (not text, not NULL) within
// the range. False with `why` set otherwise.
bool wholeColumnInRange(const Query& q, int column, const ValueRange& range, long long& value, std::string& why);
// An item font's name the boards know.
bool knownItemFont(const std::string& name);

// A whole-number column to read into an int, in a table of them.
struct WholeColumn {
  int column;
  const ValueRange& range;
  int& into;
};
// Reads each column into its int; false with `why` at the first out of its range.
bool readWholeColumns(const Query& q, std::initializer_list<WholeColumn> columns, std::string& why);

// The set-up columns of a series `s`, in readSetupColumns' order, for a record of
// `version`: a column that an older version lacked reads as that version meant it.
std::string setupColumns(long long version);
constexpr int setupColumnCount = 15;
// Reads them from column `first` on; the reason when one holds what the options
// column cannot (a record from elsewhere may hold anything).
std::string readSetupColumns(const Query& q, int first, SeriesSetup& setup);
