/*
 * Turns stored date text into a DateTime and back. Parse trims the text and tries one layout after
 * another; their separators differ, so at most one can match. The layout readers pull the numbers
 * out with sscanf, leave a free-form time to TimeOfDay, and hand the fields to Checked, which
 * tests the ranges before a DateTime is made.
 */
#include "game/menu/DateText.h"

#include <cctype>
#include <cstdio>

using engine::DateTime;

namespace {

std::string Trimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// Reads " h:mm[:ss][ AM|PM]" starting at `rest`; an empty rest is midnight. False on anything else.
bool TimeOfDay(const char* rest, int& h, int& mi, int& s) {
  h = mi = s = 0;
  while (*rest == ' ') ++rest;
  if (!*rest) return true;
  int used = 0;
  // "7:05 PM" has no second colon, so this scan stops at two fields and the shorter one below
  // takes over.
  if (std::sscanf(rest, "%2d:%2d:%2d%n", &h, &mi, &s, &used) != 3) {
    s = 0;
    if (std::sscanf(rest, "%2d:%2d%n", &h, &mi, &used) != 2) return false;
  }
  rest += used;
  while (*rest == ' ') ++rest;
  if (!*rest) return true;
  std::string mark(rest);
  for (char& c : mark) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // A 24-hour time has already returned, having no mark. With one, 12 AM becomes 0, 12 PM stays 12
  // and 7 PM becomes 19.
  if ((mark != "AM" && mark != "PM") || h < 1 || h > 12) return false;
  if (mark == "AM" && h == 12) h = 0;
  if (mark == "PM" && h != 12) h += 12;
  return true;
}

}  // namespace

std::string DateText::Format(const DateTime& when) { return when.ToIso(); }

std::optional<DateTime> DateText::Checked(int y, int mo, int d, int h, int mi, int s) {
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is tested before it indexes kDays. February's 29 lets leap days reach the next test,
  // where 2000 passes and 2100 fails.
  if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1]) return std::nullopt;
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (mo == 2 && d == 29 && !leap) return std::nullopt;
  if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
  return DateTime::Make(y, mo, d, h, mi, s);
}

std::optional<DateTime> DateText::Parse(const std::string& raw) {
  std::string text = Trimmed(raw);
  if (text.empty()) return std::nullopt;
  if (auto v = Slashed(text)) return v;
  if (auto v = Dotted(text)) return v;
  if (auto v = Dashed(text)) return v;
  int y, mo, d, used = 0;
  // All ten characters must be consumed: "2024-03-05" is read, while "2024-3-5" uses only eight
  // and is refused.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &used) != 3 || used != 10) return std::nullopt;
  int h = 0, mi = 0, s = 0;
  const char* rest = text.c_str() + used;
  if (*rest == 'T') ++rest;
  if (!TimeOfDay(rest, h, mi, s)) return std::nullopt;
  return Checked(y, mo, d, h, mi, s);
}

// "4/13/2021" and "13/4/2021" both give April 13, since 13 is no month. A two-digit year such as
// 24 is below 1000 and refused.
std::optional<DateTime> DateText::Slashed(const std::string& text) {
  int a, b, y, used = 0;
  if (std::sscanf(text.c_str(), "%2d/%2d/%4d%n", &a, &b, &y, &used) != 3 || y < 1000) return std::nullopt;
  int h, mi, s;
  if (!TimeOfDay(text.c_str() + used, h, mi, s)) return std::nullopt;
  // Month first, as the invariant and US forms write it, unless the first number is no month.
  if (a > 12) return Checked(y, b, a, h, mi, s);
  return Checked(y, a, b, h, mi, s);
}

std::optional<DateTime> DateText::Dotted(const std::string& text) {
  int d, mo, y, used = 0;
  if (std::sscanf(text.c_str(), "%2d.%2d.%4d%n", &d, &mo, &y, &used) != 3 || y < 1000) return std::nullopt;
  int h, mi, s;
  if (!TimeOfDay(text.c_str() + used, h, mi, s)) return std::nullopt;
  return Checked(y, mo, d, h, mi, s);
}

std::optional<DateTime> DateText::Dashed(const std::string& text) {
  int d, mo, y, h, mi, s, used = 0;
  // Text left over after the seconds makes `used` fall short of the length, which refuses the
  // whole string.
  if (std::sscanf(text.c_str(), "%2d-%2d-%4d#%2d:%2d:%2d%n", &d, &mo, &y, &h, &mi, &s, &used) != 6 ||
      used != static_cast<int>(text.size()))
    return std::nullopt;
  return Checked(y, mo, d, h, mi, s);
}
