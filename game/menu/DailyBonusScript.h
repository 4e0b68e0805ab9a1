#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/StateField.h"
#include "engine/platform/DateTime.h"

// Decides, each time the menu scene is loaded, whether today's coin bonus may be offered and
// which day of the streak it is. A streak grows by one day only when yesterday's bonus was
// claimed; any other gap starts it again at day 1. Dates are local calendar days.
class DailyBonusScript : public engine::Component {
 public:
  // Key names: the last checked date, the streak day, today's claim flag.
  static inline const std::string _dailyBonusStrin = "CheckDailyBonus";
  static inline const std::string _dailyBonusDaysCount = "CheckDailyBonusDays";
  static inline const std::string _dailyBonusClaimed = "IsDailyBonusClaimed";

  // The values behind the static fields below: the live engine's (a new engine starts from these).
  struct Shared : engine::EngineState {
    bool isDailyBonusAvaliable = false;
  };
  // A bonus may be offered in this run (set by the check).
  static inline engine::StateField<Shared, bool> isDailyBonusAvaliable{&Shared::isDailyBonusAvaliable};

  // 1 once today's bonus is paid ("IsDailyBonusClaimed").
  static int i_DailyBonusClaimedState();
  static void SetDailyBonusClaimedState(int value);
  // The streak day ("CheckDailyBonusDays").
  static int StreakDay();

  // Coins for a streak day: 500, 1000, 1500, 3000, 5000, then 7500 from day 6 on; none for 0 or less.
  static int BonusAmount(int day);
  // The availability check against `today` (a local date; the time of day is ignored). A stored
  // date that cannot be read counts as no date at all (a first run); one later than today (the
  // clock went back) is kept, and today counts as that day.
  static void CheckAvailability(const engine::DateTime& today);

  void Awake() override;
};
