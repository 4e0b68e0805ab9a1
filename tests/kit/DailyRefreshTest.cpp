/*
 * Checks a once-a-day rule whose last run is kept as text in the preferences. The first test
 * covers the text alone, parsing and formatting without a store. The second runs over a fresh
 * engine, where Record writes the date and package that Due then compares, so its steps build on
 * each other and their order matters.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "kit/core/DailyRefresh.h"

namespace {

using engine::DateTime;

TEST(DailyRefreshTest, ReadsBothStoredFormsAndRefusesTheRest) {
  struct Case {
    const char* text;
    std::optional<DateTime> expected;
  };
  const Case cases[] = {
      {"12/18/2026 00:00:00", DateTime::Make(2026, 12, 18)},
      {"12/18/2026 12:00:00 AM", DateTime::Make(2026, 12, 18)},
      {"12/18/2026 1:30:05 PM", DateTime::Make(2026, 12, 18, 13, 30, 5)},
      {"1/2/2027 23:59:59", DateTime::Make(2027, 1, 2, 23, 59, 59)},
      {"2026-12-18 00:00:00", DateTime::Make(2026, 12, 18)},
      {"2026-12-18T08:15", DateTime::Make(2026, 12, 18, 8, 15)},
      {"", std::nullopt},
      {"yesterday", std::nullopt},
      {"13/18/2026 00:00:00", std::nullopt},
      {"02/30/2026 00:00:00", std::nullopt},
      {"12/18/2026 24:00:00", std::nullopt},
      {"12/18/2026 00:00:00 XM", std::nullopt},
      {"12/18/2026", std::nullopt},
      // Years that the stored form could not write back.
      {"-3-1-1", std::nullopt},
      {"0000-01-01", std::nullopt},
      {" 2026-12-18", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DailyRefresh::Parse(c.text), c.expected);
  }
  // Several forms are read but one is written, so a formatted date has to parse back to the same
  // day.
  EXPECT_EQ(DailyRefresh::Format(DateTime::Make(2026, 12, 18)), "12/18/2026 00:00:00");
  EXPECT_EQ(DailyRefresh::Parse(DailyRefresh::Format(DateTime::Make(2027, 3, 4))), DateTime::Make(2027, 3, 4));
}

TEST(DailyRefreshTest, DueOncePerDayAndAtOnceForAnotherPackageOrAnUnreadableDate) {
  engine::Engine engine;  // its store starts empty
  engine::Preferences& prefs = engine::Preferences::Instance();
  const DailyRefresh refresh("test_date", "test_pkg");
  // An afternoon time, so that storing midnight can be told from storing the moment itself.
  const DateTime day = DateTime::Make(2026, 12, 18, 15, 40);
  EXPECT_TRUE(refresh.Due("com.a", day)) << "first run";

  refresh.Record("com.a", day);
  EXPECT_EQ(prefs.GetString("test_date", ""), "12/18/2026 00:00:00") << "midnight is stored, not the time";
  // 15:40 plus eight hours less a second is 23:39:59, still the recorded day.
  EXPECT_FALSE(refresh.Due("com.a", day.AddSeconds(8 * 3600 - 1))) << "late the same day";
  EXPECT_TRUE(refresh.Due("com.a", DateTime::Make(2026, 12, 19, 0, 0, 1))) << "just after midnight";
  // The date is still today's here, so the package alone makes the refresh due.
  EXPECT_TRUE(refresh.Due("com.b", day)) << "another promoted game";

  prefs.SetString("test_date", "garbled");
  EXPECT_TRUE(refresh.Due("com.a", day)) << "an unreadable date never stops refreshing";
  prefs.DeleteKey("test_date");
  EXPECT_TRUE(refresh.Due("com.a", day));
  prefs.DeleteAll();
}

}  // namespace
