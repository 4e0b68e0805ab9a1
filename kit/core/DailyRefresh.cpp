/*
 * Decides whether something is due again, at most once per calendar day for the same package.
 * Record stores the day and the package in the preferences, and Due compares them with the current
 * ones. Parse must keep reading what Format writes, and it also accepts AM/PM times and ISO dates.
 */
#include "kit/core/DailyRefresh.h"

#include <cstdio>
#include <utility>

#include "engine/platform/Preferences.h"

DailyRefresh::DailyRefresh(std::string dateKey, std::string packageKey)
    : dateKey_(std::move(dateKey)), packageKey_(std::move(packageKey)) {}

bool DailyRefresh::Due(const std::string& package, engine::DateTime now) const {
  const engine::Preferences& prefs = engine::Preferences::Instance();
  if (!prefs.HasKey(packageKey_) || prefs.GetString(packageKey_, "") != package) return true;
  const std::optional<engine::DateTime> stored = Parse(prefs.GetString(dateKey_, ""));
  // An empty or unreadable date counts as due, so bad stored text cannot block the refresh.
  if (!stored) return true;
  // Record stores midnight, so a refresh at 23:50 is due again at 00:00, when the two midnights
  // are 86400 seconds apart.
  return now.date().seconds() - stored->seconds() >= 86400;
}

void DailyRefresh::Record(const std::string& package, engine::DateTime now) const {
  engine::Preferences& prefs = engine::Preferences::Instance();
  prefs.SetString(dateKey_, Format(now.date()));
  prefs.SetString(packageKey_, package);
}

std::string DailyRefresh::Format(engine::DateTime when) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", when.month(), when.day(), when.year(),
                when.hour(), when.minute(), when.second());
  return text;
}

std::optional<engine::DateTime> DailyRefresh::Parse(const std::string& text) {
  if (text.find('/') != std::string::npos) {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0, used = 0;
    // %n stores how many characters were read and is not counted in the result, hence 6 for seven
    // targets.
    if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%n", &month, &day, &year, &hour, &minute, &second, &used) != 6) {
      return std::nullopt;
    }
    std::string rest = text.substr(used);
    while (!rest.empty() && rest.front() == ' ') rest.erase(rest.begin());
    if (rest == "AM" || rest == "PM") {
      if (hour < 1 || hour > 12) return std::nullopt;
      // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
      hour = hour % 12 + (rest == "PM" ? 12 : 0);
    } else if (!rest.empty()) {
      return std::nullopt;
    }
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1 || hour > 23 || minute > 59 || second > 59 ||
        hour < 0 || minute < 0 || second < 0) {
      return std::nullopt;
    }
    engine::DateTime made = engine::DateTime::Make(year, month, day, hour, minute, second);
    if (made.day() != day) return std::nullopt;  // 02/30 and the like
    return made;
  }
  if (text.find('-') != std::string::npos) return engine::DateTime::ParseIso(text);
  return std::nullopt;
}
