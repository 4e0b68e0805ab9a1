#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local calendar date and time to the second, as the player's wall clock shows it.
// Stored as seconds since 1970-01-01 00:00:00 of the same local calendar (no time zone maths).
class DateTime {
 public:
  DateTime() = default;
  // The moment `s` seconds after 1970-01-01 00:00:00.
  static DateTime FromSeconds(int64_t s) { DateTime d; d.seconds_ = s; return d; }
  // A calendar date (month 1..12) and time of day.
  static DateTime Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // "YYYY-MM-DDTHH:MM:SS" (a space also separates date and time; seconds may be omitted).
  static std::optional<DateTime> ParseIso(std::string_view text);

  // Seconds since 1970-01-01 00:00:00.
  int64_t seconds() const { return seconds_; }
  // Calendar parts of the date and time.
  int year() const;
  int month() const;
  int day() const;
  int hour() const { return static_cast<int>(Mod(seconds_, 86400) / 3600); }
  int minute() const { return static_cast<int>(Mod(seconds_, 3600) / 60); }
  int second() const { return static_cast<int>(Mod(seconds_, 60)); }
  // 0 = Sunday.
  int dayOfWeek() const;
  // Midnight at the start of the same day.
  DateTime date() const { return FromSeconds(seconds_ - Mod(seconds_, 86400)); }
  // Later (or, with a negative count, earlier) by that many seconds.
  DateTime AddSeconds(int64_t s) const { return FromSeconds(seconds_ + s); }
  // Later by whole days of 86,400 seconds.
  DateTime AddDays(int64_t d) const { return FromSeconds(seconds_ + d * 86400); }
  // "YYYY-MM-DDTHH:MM:SS".
  std::string ToIso() const;

  auto operator<=>(const DateTime&) const = default;

  // Days since 1970-01-01 of a calendar date, and back (proleptic Gregorian).
  static int64_t DaysFromCivil(int y, unsigned m, unsigned d);
  static void CivilFromDays(int64_t z, int& y, unsigned& m, unsigned& d);

 private:
  static int64_t Mod(int64_t a, int64_t b) { return ((a % b) + b) % b; }
  int64_t seconds_ = 0;
};

}  // namespace engine
