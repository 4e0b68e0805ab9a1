/*
 * Keeps the bonus streak in preferences, so it carries over between runs. Awake compares the
 * stored day with today and settles the availability flag, the streak day and the claim flag
 * together. DailyBonusUIHandler then reads the streak day, pays BonusAmount for it and sets the
 * claim flag to 1; the next day's check needs that 1 to extend the streak.
 */
#include "game/menu/DailyBonusScript.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"
#include "game/menu/DateText.h"

namespace {

engine::Preferences& Prefs() { return engine::Preferences::Instance(); }

}  // namespace

int DailyBonusScript::i_DailyBonusClaimedState() { return Prefs().GetInt(_dailyBonusClaimed, 0); }

void DailyBonusScript::SetDailyBonusClaimedState(int value) { Prefs().SetInt(_dailyBonusClaimed, value); }

int DailyBonusScript::StreakDay() { return Prefs().GetInt(_dailyBonusDaysCount, 0); }

int DailyBonusScript::BonusAmount(int day) {
  static constexpr std::array<int, 6> kCoins = {500, 1000, 1500, 3000, 5000, 7500};
  if (day < 1) return 0;
  // Day 3 reads index 2, 1500 coins; day 9 is capped to 6 and reads index 5, 7500.
  return kCoins[static_cast<size_t>(std::min(day, 6) - 1)];
}

void DailyBonusScript::Awake() { CheckAvailability(engine::Clock::Now()); }

void DailyBonusScript::CheckAvailability(const engine::DateTime& now) {
  engine::DateTime today = now.date();
  std::optional<engine::DateTime> stored;
  if (Prefs().HasKey(_dailyBonusStrin)) {
    stored = DateText::Parse(Prefs().GetString(_dailyBonusStrin, ""));
    if (!stored) engine::Log::Warning("daily bonus: stored date '" + Prefs().GetString(_dailyBonusStrin, "") + "' unreadable; starting afresh");
  }
  if (!stored) {
    isDailyBonusAvaliable = true;
    Prefs().SetString(_dailyBonusStrin, DateText::Format(today));
    Prefs().SetInt(_dailyBonusDaysCount, 1);
    SetDailyBonusClaimedState(0);
    return;
  }
  int64_t gap = (today.seconds() - stored->date().seconds()) / 86400;
  int days = StreakDay();
  bool claimed = i_DailyBonusClaimedState() == 1;
  // With day 3 claimed yesterday the streak becomes 4; left unclaimed, or after a gap of 2, the
  // branch below sets it to 1.
  if (gap == 1 && claimed) {
    isDailyBonusAvaliable = true;
    SetDailyBonusClaimedState(0);
    ++days;
  } else if (gap > 0) {
    isDailyBonusAvaliable = true;
    SetDailyBonusClaimedState(0);
    days = 1;
  } else {
    // Same day, or a clock set back: the offer stands only while unclaimed, and the streak day is
    // kept.
    isDailyBonusAvaliable = !claimed;
  }
  // The stored day never moves backwards: were an earlier clock's day stored, going forward
  // again would look like a new day and pay the same day's bonus once more.
  if (gap >= 0) Prefs().SetString(_dailyBonusStrin, DateText::Format(today));
  Prefs().SetInt(_dailyBonusDaysCount, days);
}
