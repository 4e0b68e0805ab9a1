/*
 * Converts between calendar dates and one signed count of seconds. Make and ParseIso build the
 * count through DaysFromCivil, and the calendar getters take it apart again through CivilFromDays.
 * Times before 1970 are negative, so divisions are arranged to round down rather than towards
 * zero.
 */
#include "engine/platform/DateTime.h"

#include <algorithm>
#include <cstdio>

namespace engine {

// Howard Hinnant's civil-calendar algorithms (proleptic Gregorian).
int64_t DateTime::DaysFromCivil(int y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day at the end: January and February belong
  // to the year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year, from 0. The 153 is the length of five months from March on, which
  // yields the 31 and 30 day pattern without a table.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01 the era is 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468
  // gives 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void DateTime::CivilFromDays(int64_t z, int& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400) + (m <= 2);
}

// Ranges are not checked here; ParseIso does that before it calls.
DateTime DateTime::Make(int year, int month, int day, int hour, int minute, int second) {
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return FromSeconds(days * 86400 + hour * 3600 + minute * 60 + second);
}

int DateTime::year() const {
  int y; unsigned m, d;
  // Taking off the time of day first makes the division exact. Second -1 gives -86400 / 86400 =
  // -1, which is 1969-12-31, where plain division would give day 0.
  CivilFromDays((seconds_ - Mod(seconds_, 86400)) / 86400, y, m, d);
  return y;
}

int DateTime::month() const {
  int y; unsigned m, d;
  CivilFromDays((seconds_ - Mod(seconds_, 86400)) / 86400, y, m, d);
  return static_cast<int>(m);
}

int DateTime::day() const {
  int y; unsigned m, d;
  CivilFromDays((seconds_ - Mod(seconds_, 86400)) / 86400, y, m, d);
  return static_cast<int>(d);
}

int DateTime::dayOfWeek() const {
  int64_t days = (seconds_ - Mod(seconds_, 86400)) / 86400;
  return static_cast<int>(Mod(days + 4, 7));  // 1970-01-01 was a Thursday
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
  int y, mo, d, h = 0, mi = 0, s = 0;
  char sep = 'T';
  // sscanf's %d takes a sign and leading blanks: the year must be four plain digits.
  if (text.size() < 5 || text[4] != '-' ||
      !std::all_of(text.begin(), text.begin() + 4, [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  std::string t(text);
  int n = std::sscanf(t.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &y, &mo, &d, &sep, &h, &mi, &s);
  // A date alone fills 3 fields, a time without seconds 6 and a full one 7. "2024-05-01T12" stops
  // at 5 and is refused.
  if (n != 3 && n < 6) return std::nullopt;
  if (n > 3 && sep != 'T' && sep != ' ') return std::nullopt;
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // The table allows 29 days in February, so that day needs the leap test as well: 2000 passes,
  // 1900 does not. The month was checked above, before it is used as an index.
  if (d > kDays[mo - 1] || (mo == 2 && d == 29 && !leap)) return std::nullopt;
  return Make(y, mo, d, h, mi, s);
}

std::string DateTime::ToIso() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year(), month(), day(), hour(), minute(), second());
  return buf;
}

}  // namespace engine
