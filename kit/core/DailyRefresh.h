#pragma once
#include <optional>
#include <string>

#include "engine/platform/DateTime.h"

// The once-a-day refresh of a house-ad file: a download is due when no file of the promoted
// package was stored yet, when the package changed, or when the stored download date lies a day
// or more before today's midnight. Dates are stored as "MM/dd/yyyy HH:mm:ss" (today at midnight);
// a date that cannot be read counts as no date, so a damaged key never stops the refresh for good.
class DailyRefresh {
 public:
  // dateKey and packageKey are the preference keys of the download date and the stored package.
  DailyRefresh(std::string dateKey, std::string packageKey);

  // True when package's file should be fetched again today.
  bool Due(const std::string& package, engine::DateTime now) const;
  // Records a successful download of package's file on now's day.
  void Record(const std::string& package, engine::DateTime now) const;

  // "12/18/2026 00:00:00" for that moment.
  static std::string Format(engine::DateTime when);
  // Reads "M/d/yyyy H:mm:ss" (24-hour, or 12-hour with AM/PM) or, when the text holds a "-",
  // "yyyy-MM-dd[ T]HH:mm[:ss]"; nullopt for anything else.
  static std::optional<engine::DateTime> Parse(const std::string& text);

 private:
  std::string dateKey_;
  std::string packageKey_;
};
