// Times of the record: kept in UTC with their offset, read in any ISO 8601 form the record has used, shown in local time.
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "record/record.h"

namespace {

// Reads `count` ASCII digits from `at` as one decimal number; for example "2026" at 0 gives 2026.
// The caller has already checked that the text is long enough.
bool digitsAt(const std::string& text, size_t at, size_t count, int& value) {
  value = 0;
  for (size_t i = at; i < at + count; i++) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

int daysInMonth(int year, int month) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian leap rule: 2024 and 2000 are leap years, 1900 is not. `month` must be 1 to 12.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

// "+01:00", "-03:30" or "Z" as minutes east of UTC; false for anything else.
bool offsetMinutes(const std::string& text, size_t at, int& minutes) {
  // "Z" counts only as the text's last character, as does a full offset below, so nothing may
  // follow the zone.
  if (text.size() == at + 1 && text[at] == 'Z') {
    minutes = 0;
    return true;
  }
  int hours = 0, mins = 0;
  if (text.size() != at + 6 || (text[at] != '+' && text[at] != '-') || text[at + 3] != ':' ||
      !digitsAt(text, at + 1, 2, hours) || !digitsAt(text, at + 4, 2, mins) || hours > 14 || mins > 59)
    return false;
  // For example, "-03:30" gives -(3 × 60 + 30) = -210 minutes.
  minutes = (text[at] == '-' ? -1 : 1) * (hours * 60 + mins);
  return true;
}

std::string format(const struct tm& t, const char* shape) {
  char text[40];
  strftime(text, sizeof text, shape, &t);
  return text;
}

}  // namespace

// Checks run in order: fixed separators, then digit fields, then ranges, then the zone. A day past
// its month's end, such as 2025-02-29, is refused.
bool recordParseTime(const std::string& text, time_t& when) {
  // 2026-12-13T14:05:09, then nothing (local time), Z or an offset.
  if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
    return false;
  int year, month, day, hour, minute, second;
  if (!digitsAt(text, 0, 4, year) || !digitsAt(text, 5, 2, month) || !digitsAt(text, 8, 2, day) ||
      !digitsAt(text, 11, 2, hour) || !digitsAt(text, 14, 2, minute) || !digitsAt(text, 17, 2, second))
    return false;
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 ||
      minute > 59 || second > 59)
    return false;
  struct tm t = {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  if (text.size() == 19) {
    // Older records and exports wrote the machine's local time without saying so.
    t.tm_isdst = -1;
    when = mktime(&t);
    return true;
  }
  int minutes = 0;
  if (!offsetMinutes(text, 19, minutes)) return false;
  // timegm reads the fields as UTC, then the offset is taken away. For example, 14:05:09+01:00
  // becomes 13:05:09 UTC.
  when = timegm(&t) - (time_t)minutes * 60;
  return true;
}

std::string recordKeptTime(time_t when) {
  struct tm utc;
  gmtime_r(&when, &utc);
  // The explicit "+00:00" makes recordParseTime read the kept text through its offset path, never
  // as local time.
  return format(utc, "%Y-%m-%dT%H:%M:%S+00:00");
}

std::string recordNow() { return recordKeptTime(time(nullptr)); }

std::string recordLocalTime(time_t when, bool withOffset) {
  struct tm local;
  localtime_r(&when, &local);
  std::string text = format(local, "%Y-%m-%dT%H:%M:%S");
  if (!withOffset) return text;
  // tm_gmtoff is in seconds east of UTC. For example, 7200 gives 120 minutes and "+02:00"; -12600
  // gives -210 and "-03:30".
  int minutes = (int)(local.tm_gmtoff / 60);
  char offset[16];
  snprintf(offset, sizeof offset, "%c%02d:%02d", minutes < 0 ? '-' : '+', abs(minutes) / 60, abs(minutes) % 60);
  return text + offset;
}

std::string recordShownTime(const std::string& kept) {
  time_t when;
  // A kept text that does not parse is shown as it stands rather than dropped.
  return recordParseTime(kept, when) ? recordLocalTime(when, false) : kept;
}

bool recordFilterBounds(const SeriesFilter& filter, std::string& from, std::string& to) {
  from.clear();
  to.clear();
  // A day's bound is its local midnight; the last day's end is the next one's.
  auto midnight = [](const std::string& day, int addDays, std::string& kept) {
    time_t when;
    if (day.size() != 10 || !recordParseTime(day + "T00:00:00", when)) return false;
    struct tm local;
    localtime_r(&when, &local);
    // mktime normalizes an overflowing day: 31 January plus one becomes 1 February. Clearing the
    // time and setting isdst to -1 puts the bound at that day's own local midnight, even across a
    // daylight saving change.
    local.tm_mday += addDays;
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    kept = recordKeptTime(mktime(&local));
    return true;
  };
  // An empty filter day leaves its bound empty. The result is false only when a given day is not a
  // ten-character date that parses.
  return (filter.from.empty() || midnight(filter.from, 0, from)) && (filter.to.empty() || midnight(filter.to, 1, to));
}
