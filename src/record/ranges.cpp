// The values a series and its items may hold, checked the same way whatever brings them.
#include "record/ranges.h"

#include <algorithm>
#include <iterator>

#include "record/record.h"
#include "record/sql.h"

// A value passes within low..high, both ends included, or as 0 when the range lets 0 mean not
// recorded: syllablesRange (1 to 8) takes 0 but not 9.
bool inRange(const ValueRange& range, long long value) {
  return (value >= range.low && value <= range.high) || (range.zeroUnknown && value == 0);
}

std::string rangeProblem(const ValueRange& range, const std::string& value) {
  std::string low = std::to_string(range.zeroUnknown ? 0 : range.low);
  // When 0 stands apart from the range, the message shows the gap: fontSizeRange gives "0 ou de 12
  // à 80", while syllablesRange, whose low is 1, gives "de 0 à 8".
  std::string expected = range.zeroUnknown && range.low > 1
                             ? "0 ou de " + std::to_string(range.low) + " à " + std::to_string(range.high)
                             : "de " + low + " à " + std::to_string(range.high);
  return std::string(range.column) + " « " + value + " » (attendu : un nombre entier " + expected + ")";
}

bool wholeFieldInRange(const std::string& field, const ValueRange& range, long long& value, std::string& why) {
  // Digits only, with an optional minus: no spaces, signs or exponents that a
  // spreadsheet might have left, and never more than a long long holds.
  size_t first = !field.empty() && field[0] == '-' ? 1 : 0;
  // Eighteen characters at most keep the digits under what a long long holds, so the loop cannot
  // overflow; an empty field or a lone "-" fails here.
  bool digits = field.size() > first && field.size() <= 18;
  long long v = 0;
  for (size_t i = first; digits && i < field.size(); i++) {
    digits = field[i] >= '0' && field[i] <= '9';
    v = v * 10 + (field[i] - '0');
  }
  // The sign is applied after the digits: "-5" reads 5, then -5.
  if (first) v = -v;
  if (!digits || !inRange(range, v)) {
    why = rangeProblem(range, field);
    return false;
  }
  value = v;
  return true;
}

bool wholeColumnInRange(const Query& q, int column, const ValueRange& range, long long& value, std::string& why) {
  // A column's declared type does not bind what SQLite stores: text or a real
  // number in an INTEGER column would read as some whole number.
  if (sqlite3_column_type(q.stmt, column) != SQLITE_INTEGER) {
    why = rangeProblem(range, q.isNull(column) ? "NULL" : q.text(column));
    return false;
  }
  long long v = q.integer(column);
  if (!inRange(range, v)) {
    why = rangeProblem(range, std::to_string(v));
    return false;
  }
  value = v;
  return true;
}

bool knownItemFont(const std::string& name) {
  return std::find(std::begin(itemFontNames), std::end(itemFontNames), name) != std::end(itemFontNames);
}

bool readWholeColumns(const Query& q, std::initializer_list<WholeColumn> columns, std::string& why) {
  long long value;
  for (const WholeColumn& c : columns) {
    if (!wholeColumnInRange(q, c.column, c.range, value, why)) return false;
    // The int is written through the reference the entry holds, so the caller's field fills even
    // though the loop's entries are const.
    c.into = (int)value;
  }
  return true;
}

// Fifteen columns (setupColumnCount) in readSetupColumns' order: 0–6 look to toggles, 7–11 the
// version 2 additions, 12–14 the reading aids.
std::string setupColumns(long long version) {
  std::string sql = "s.look, s.mode, s.exposure_ms, s.syllables, s.source, s.selection, s.toggles";
  sql += version >= 2 ? ", s.from_list, s.item_count, s.font_size, s.letter_case, s.list_path"
                      : ", s.source <> 'logatomes', COALESCE(s.items_read, 0), 0, 0, ''";
  sql += version >= 4 ? ", s.letter_spacing, s.syllable_colours, s.item_font" : ", 0, 0, 'andika'";
  return sql;
}

std::string readSetupColumns(const Query& q, int first, SeriesSetup& u) {
  std::string why, source;
  int fromList = 0, colours = 0;
  auto text = [&](int column, const char* name, std::string& value) {
    if (sqlite3_column_type(q.stmt, first + column) == SQLITE_TEXT) {
      value = q.text(first + column);
      return true;
    }
    why = std::string(name) + " n'est pas un texte";
    return false;
  };
  // Whole numbers are checked first, then texts; the chain stops at the first failure, whose
  // reason is left in why. A text column must hold SQLite text, so NULL or a number is refused.
  if (!readWholeColumns(q,
                        {{first, lookRange, u.look},
                         {first + 1, modeRange, u.mode},
                         {first + 2, exposureRange, u.exposureMs},
                         {first + 3, syllablesRange, u.syllables},
                         {first + 7, fromListRange, fromList},
                         {first + 8, itemCountRange, u.itemCount},
                         {first + 9, fontSizeRange, u.fontSize},
                         {first + 10, letterCaseRange, u.letterCase},
                         {first + 12, letterSpacingRange, u.letterSpacing},
                         {first + 13, syllableColoursRange, colours}},
                        why) ||
      !text(4, "source", source) || !text(5, "selection", u.selection) || !text(6, "toggles", u.toggles) ||
      !text(11, "list_path", u.listPath) || !text(14, "item_font", u.itemFont))
    return why;
  if (source.empty()) return "source vide";
  if (!knownItemFont(u.itemFont)) return "police « " + u.itemFont + " » inconnue";
  u.fromList = fromList != 0;
  u.syllableColours = colours != 0;
  // Both names come from source: a list series names its list there, and any other series counts
  // as practice only when source is reviewSource or errorsSource.
  u.listName = u.fromList ? source : std::string();
  u.practice = !u.fromList && (source == reviewSource || source == errorsSource) ? source : std::string();
  return "";
}
