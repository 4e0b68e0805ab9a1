#pragma once
#include <optional>
#include <string>

#include "engine/platform/DateTime.h"

// The text form of stored local dates (the daily bonus day, truck 2's countdown end). Writes
// "YYYY-MM-DDTHH:MM:SS"; reads that, a date alone, and the forms older builds and other
// platforms wrote: "M/D/YYYY h:mm:ss AM" (or D/M when the first number cannot be a month, with
// or without the time, AM/PM or 24-hour), "DD.MM.YYYY HH:MM:SS" and the time server's
// "DD-MM-YYYY#HH:MM:SS". Anything else, or an impossible date, reads as nothing.
class DateText {
 public:
  DateText() = delete;
  static std::string Format(const engine::DateTime& when);
  static std::optional<engine::DateTime> Parse(const std::string& text);

 private:
  static std::optional<engine::DateTime> Slashed(const std::string& text);
  static std::optional<engine::DateTime> Dotted(const std::string& text);
  static std::optional<engine::DateTime> Dashed(const std::string& text);
  // A checked date and time of day; nothing when a field is out of range.
  static std::optional<engine::DateTime> Checked(int y, int mo, int d, int h, int mi, int s);
};
