/*
 * Checks the daily bonus from the stored date up to the popup. CheckAvailability compares a given
 * day with the date, day count and claimed flag kept in the preferences, updates them and decides
 * whether a bonus is on offer; a claim through the popup handler then pays the coins. Most tests
 * play a series of days in that order, check first and claim second, and look at the streak, the
 * coins or the stored values. Others write the preferences directly to imitate an earlier run. The
 * popup tests add a small object tree with six day tiles and a countdown text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTestEnv.h"
#include "game/menu/DailyBonusScript.h"
#include "game/menu/DailyBonusUIHandler.h"
#include "game/menu/DateText.h"

using engine::DateTime;

namespace {

struct DailyBonusTest : GameTest {
  engine::Preferences& prefs() { return engine::Preferences::Instance(); }
  // One menu start on `day` (of March 2026, at 10:00), then optionally the claim.
  void Visit(int day, bool claim) {
    // The check sets the flag that the next line reads, so it has to come first; a claim is made
    // just when the day is offered.
    DailyBonusScript::CheckAvailability(DateTime::Make(2026, 3, day, 10, 0, 0));
    if (claim && DailyBonusScript::isDailyBonusAvaliable) Claim();
  }
  void Claim() {
    // A bare handler with no tiles and no timer is enough to claim. It claims without looking at
    // the offer first, which the double-tap test relies on.
    DailyBonusUIHandler ui;
    ui.CheckDailyBonus();
  }
};

TEST_F(DailyBonusTest, StreaksGrowOnlyOverClaimedConsecutiveDays) {
  // The offer and the streak day are compared after the availability check and before the claim;
  // the coins are compared after it.
  struct Step {
    int day;
    bool claim;
    bool offered;
    int streakDay;
    // The total, not the gain. A case starts at 100 coins, so claiming days 1 and 2 gives 100 +
    // 500 = 600 and then 600 + 1000 = 1600; a restarted streak adds 500 again, for 2100.
    int coinsAfter;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"first launch offers day 1 for 500", {{1, true, true, 1, 600}}},
      {"claimed yesterday: day 2 for 1000", {{1, true, true, 1, 600}, {2, true, true, 2, 1600}}},
      {"a skipped day restarts the streak", {{1, true, true, 1, 600}, {2, true, true, 2, 1600}, {4, true, true, 1, 2100}}},
      {"shown but not claimed does not extend it", {{1, false, true, 1, 100}, {2, true, true, 1, 600}}},
      {"claimed today: no second offer today", {{1, true, true, 1, 600}, {1, true, false, 1, 600}}},
      {"unclaimed today stays offered today", {{1, false, true, 1, 100}, {1, true, true, 1, 600}}},
      // The stored day stays the latest one seen, so a clock set back and forward again meets
      // the claimed day, not a new one.
      {"the clock going back and forward pays the day once",
       {{10, true, true, 1, 600}, {9, true, false, 1, 600}, {10, true, false, 1, 600}, {9, true, false, 1, 600},
        {10, true, false, 1, 600}, {11, true, true, 2, 1600}}},
      {"a day left unclaimed before the clock went back pays once",
       {{10, false, true, 1, 100}, {8, true, true, 1, 600}, {9, true, false, 1, 600}, {10, true, false, 1, 600}}},
  };
  for (const auto& c : cases) {
    // Takes the coins back to their starting 100 along with the streak, so no case depends on the
    // one before it.
    prefs().DeleteAll();
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      DailyBonusScript::CheckAvailability(DateTime::Make(2026, 3, s.day, 10, 0, 0));
      EXPECT_EQ(DailyBonusScript::isDailyBonusAvaliable, s.offered) << c.what << " step " << i;
      EXPECT_EQ(DailyBonusScript::StreakDay(), s.streakDay) << c.what << " step " << i;
      // In the case that starts unclaimed on day 10, the claim made on day 8 settles the stored
      // day 10, so days 9 and 10 offer nothing afterwards.
      if (s.claim && DailyBonusScript::isDailyBonusAvaliable) Claim();
      EXPECT_EQ(StaticVariables::iTotalCoins, s.coinsAfter) << c.what << " step " << i;
    }
  }
}

TEST_F(DailyBonusTest, AClockSetBackKeepsTheLaterStoredDay) {
  Visit(10, true);
  // Day 9 is earlier than the stored day 10, so the stored date must not move back. If it did, day
  // 10 would look new again and pay a second time.
  Visit(9, false);
  EXPECT_EQ(prefs().GetString(DailyBonusScript::_dailyBonusStrin, ""), "2026-03-10T00:00:00");
  Visit(12, false);
  EXPECT_EQ(prefs().GetString(DailyBonusScript::_dailyBonusStrin, ""), "2026-03-12T00:00:00") << "forward still moves it";
}

TEST_F(DailyBonusTest, AmountsByStreakDayStopGrowingAtDaySix) {
  // Zero and negative days pay nothing, and from day 6 on the amount stays at 7500.
  const std::pair<int, int> table[] = {{-1, 0}, {0, 0}, {1, 500}, {2, 1000}, {3, 1500}, {4, 3000}, {5, 5000}, {6, 7500}, {9, 7500}};
  for (auto [day, coins] : table) EXPECT_EQ(DailyBonusScript::BonusAmount(day), coins) << day;
  // A nine-day streak pays the day-six amount.
  for (int day = 1; day <= 9; ++day) Visit(day, day < 9);
  // Days 1 to 8 have been claimed and day 9 is still open, so the difference measured below is the
  // ninth day's payment alone.
  int before = StaticVariables::iTotalCoins;
  EXPECT_EQ(DailyBonusScript::StreakDay(), 9);
  Claim();
  EXPECT_EQ(StaticVariables::iTotalCoins - before, 7500);
}

TEST_F(DailyBonusTest, ASecondClaimTapBeforeThePopupClosesPaysNothing) {
  Visit(1, false);
  Claim();
  // Nothing checks availability between the two claims, so the handler itself has to refuse the
  // second one: 100 + 500 stays 600.
  Claim();
  EXPECT_EQ(StaticVariables::iTotalCoins, 600);
  EXPECT_EQ(DailyBonusScript::i_DailyBonusClaimedState(), 1);
}

TEST_F(DailyBonusTest, TheStoredDateIsTheLocalDayAtMidnight) {
  Visit(7, false);
  EXPECT_EQ(prefs().GetString(DailyBonusScript::_dailyBonusStrin, ""), "2026-03-07T00:00:00");
  // The fallback of -1 is a value the game does not store here, so a key that was never written
  // can't pass for a count of 1 or a flag of 0.
  EXPECT_EQ(prefs().GetInt(DailyBonusScript::_dailyBonusDaysCount, -1), 1);
  EXPECT_EQ(prefs().GetInt(DailyBonusScript::_dailyBonusClaimed, -1), 0);
}

TEST_F(DailyBonusTest, OlderAndForeignDateFormsStillCountAsTheirDay) {
  // Yesterday, claimed, written by other builds: today continues the streak.
  for (const char* stored : {"2026-03-09T00:00:00", "2026-03-09", "2026-03-09 00:00", "3/9/2026 12:00:00 AM", "03/09/2026",
                             "09.03.2026 00:00:00", "09-03-2026#00:00:00", "3/9/2026 0:00:00", "  2026-03-09T00:00:00 "}) {
    prefs().DeleteAll();
    // Each form means 9 March 2026. With slashes the month comes first, with dots or dashes in
    // this order the day does; reading 3/9 as 3 September would break the streak. The stored count
    // of 3, claimed, then becomes 4 on 10 March.
    prefs().SetString(DailyBonusScript::_dailyBonusStrin, stored);
    prefs().SetInt(DailyBonusScript::_dailyBonusDaysCount, 3);
    prefs().SetInt(DailyBonusScript::_dailyBonusClaimed, 1);
    DailyBonusScript::CheckAvailability(DateTime::Make(2026, 3, 10, 8, 0, 0));
    EXPECT_TRUE(DailyBonusScript::isDailyBonusAvaliable) << stored;
    EXPECT_EQ(DailyBonusScript::StreakDay(), 4) << stored;
  }
}

TEST_F(DailyBonusTest, AnUnreadableStoredDateIsAFirstRun) {
  // Besides plain garbage these are dates that look right but can't exist, such as month 13 or 30
  // February. The last one names yesterday, but its hour 25 makes the whole text unreadable.
  for (const char* stored : {"", "garbage", "2026-13-01", "31/31/2026", "2026-02-30T00:00:00", "2026-03-09T25:00:00"}) {
    prefs().DeleteAll();
    prefs().SetString(DailyBonusScript::_dailyBonusStrin, stored);
    // A stored count of 5 with the claimed flag set would continue to 6 if the date were accepted,
    // so a streak of 1 proves the restart.
    prefs().SetInt(DailyBonusScript::_dailyBonusDaysCount, 5);
    prefs().SetInt(DailyBonusScript::_dailyBonusClaimed, 1);
    DailyBonusScript::CheckAvailability(DateTime::Make(2026, 3, 10, 8, 0, 0));
    EXPECT_TRUE(DailyBonusScript::isDailyBonusAvaliable) << stored;
    EXPECT_EQ(DailyBonusScript::StreakDay(), 1) << stored;
    EXPECT_EQ(prefs().GetString(DailyBonusScript::_dailyBonusStrin, ""), "2026-03-10T00:00:00") << stored;
  }
}

TEST_F(DailyBonusTest, DateTextReadsWhatItWritesAndAmbiguousSlashesMonthFirst) {
  // A leap day with nonzero seconds shows that formatting and parsing lose no part of the value.
  DateTime t = DateTime::Make(2024, 2, 29, 23, 59, 58);
  EXPECT_EQ(DateText::Parse(DateText::Format(t)), t);
  EXPECT_EQ(DateText::Parse("4/5/2026"), DateTime::Make(2026, 4, 5));
  // 25 can't be a month, so the first number is taken as the day; 4/5 above could be either and is
  // read as 5 April. 6:30 PM becomes 18:30, while 12:15 PM below stays 12:15.
  EXPECT_EQ(DateText::Parse("25/12/2026 6:30 PM"), DateTime::Make(2026, 12, 25, 18, 30));
  EXPECT_EQ(DateText::Parse("12/25/2026 12:15:00 PM"), DateTime::Make(2026, 12, 25, 12, 15));
  EXPECT_EQ(DateText::Parse("2026-03-10T19:08:09 PM"), std::nullopt) << "AM/PM only with a 12-hour clock";
  EXPECT_EQ(DateText::Parse("2026-03-10T07:08:09junk"), std::nullopt);
  EXPECT_EQ(DateText::Parse("13/13/2026"), std::nullopt);
}

// Builds the part of the popup that the handler works on: tile i stands for day i + 1.
struct DailyBonusPopupTest : DailyBonusTest {
  void SetUp() override {
    DailyBonusTest::SetUp();
    popup_ = engine().CreateObject("DailyBonus");
    // Stays inactive while the tiles and the timer are being attached; the countdown test switches
    // it on itself.
    popup_->SetActive(false);
    ui_ = popup_->AddComponent<DailyBonusUIHandler>();
    for (int i = 0; i < 6; ++i) {
      engine::GameObject* tile = engine().CreateObject("Day" + std::to_string(i + 1), popup_);
      ui_->_TodayButton.emplace_back(tile->AddComponent<engine::Image>());
      // Has to be the tile's first child, since Lit reads child 0.
      engine().CreateObject("Highlight", tile);
    }
    timer_ = engine().CreateObject("Countdown", popup_)->AddComponent<engine::Text>();
    ui_->_ClaimBonusTimer = timer_;
  }
  // Which tiles show their image and their highlight.
  std::vector<bool> Lit() {
    std::vector<bool> out;
    // A tile counts as lit when its image is enabled and its highlight is active; one without the
    // other reads as unlit.
    for (auto& t : ui_->_TodayButton) out.push_back(t->enabled() && t->transform().GetChild(0)->gameObject()->activeSelf());
    return out;
  }
  engine::GameObject* popup_ = nullptr;
  DailyBonusUIHandler* ui_ = nullptr;
  engine::Text* timer_ = nullptr;
};

TEST_F(DailyBonusPopupTest, OnlyTheStreakDaysTileIsLitAndLaterDaysUseTheSixth) {
  // The tile index is the streak day minus one, held at 5: day 4 lights index 3, and day 9 lights
  // index 5 like day 6.
  for (auto [streak, tile] : {std::pair{1, 0}, {4, 3}, {6, 5}, {9, 5}}) {
    prefs().SetInt(DailyBonusScript::_dailyBonusDaysCount, streak);
    ui_->setDataBasedOnSelected();
    std::vector<bool> expected(6, false);
    expected[static_cast<size_t>(tile)] = true;
    EXPECT_EQ(Lit(), expected) << streak;
  }
}

TEST_F(DailyBonusPopupTest, CountdownRunsToMidnightWhileTheBonusWaitsAndIsEmptyOnceClaimed) {
  engine::Clock::Set(DateTime::Make(2026, 3, 10, 18, 30, 15));
  // Comes before the popup is switched on, so the bonus is already waiting when the first frame
  // writes the countdown.
  DailyBonusScript::CheckAvailability(engine::Clock::Now());
  popup_->SetActive(true);
  Frames(1);
  // From 18:30:15 to midnight is 5 hours, 29 minutes and 45 seconds. Two seconds of frames then
  // take it to 05:29:43, so the set clock keeps running with the engine.
  EXPECT_EQ(timer_->text, "Bonus Ends in\n05:29:45");
  Seconds(2.0);
  EXPECT_EQ(timer_->text, "Bonus Ends in\n05:29:43");
  // Five seconds into the next day the text stays at zero and does not start again towards the
  // following midnight.
  EXPECT_EQ(ui_->CountdownText(DateTime::Make(2026, 3, 11, 0, 0, 5)), "Bonus Ends in\n00:00:00") << "past midnight it stops at zero";
  ui_->CheckDailyBonus();
  Frames(1);
  EXPECT_EQ(timer_->text, "");
}

}  // namespace
