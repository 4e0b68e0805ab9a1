// The result screens' numbers: rewards, the time text and which achievements hold; and where the
// parking guide's arrow goes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "game/level/AchievementsHandler.h"
#include "game/level/LevelRewards.h"
#include "game/level/ParkingGuide.h"

namespace {

// One row of the reward table: the input time and level, then the reward for a cleared level, the
// reward for a failed one and the text shown for the time.
struct RewardCase {
  float seconds;
  int level;
  int complete, fail;
  const char* time;
};

TEST(LevelRewardsTest, RewardsAndTimeTextFollowTheDrivingTimeAndTheLevel) {
  // The rows pin both formulas: 5 per second plus 150 per level when complete, 2 per second plus
  // 50 per level when failed, capped at 2000 and 750. The time part drops its fraction before the
  // sum. For 59.2 s at level 2 that is 296 + 300 = 596, and 118 + 100 = 218. The time text rounds
  // up to a whole second instead.
  const RewardCase cases[] = {
      {40.2f, 3, 651, 230, "00:41"},      // 201 + 450; fail 80 + 150
      {100.0f, 14, 2000, 750, "01:40"},   // 500 + 2100 capped; fail 200 + 700 capped
      {10.7f, 1, 203, 71, "00:11"},       // 53 + 150; fail 21 + 50
      {50.0f, 15, 2000, 750, "00:50"},    // fail 100 + 750 capped
      {0.0f, 1, 150, 50, "00:00"},
      {59.2f, 2, 596, 218, "01:00"},      // rounded up to a whole minute
      {60.0f, 1, 450, 170, "01:00"},
      {3599.5f, 1, 2000, 750, "60:00"},
      {0.19f, 5, 750, 250, "00:01"},      // 0.95 and 0.38 truncate to 0
  };
  for (const RewardCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.seconds) + " s, level " + std::to_string(c.level));
    EXPECT_EQ(LevelRewards::Complete(c.seconds, c.level), c.complete);
    EXPECT_EQ(LevelRewards::Fail(c.seconds, c.level), c.fail);
    EXPECT_EQ(LevelRewards::TimeText(c.seconds), c.time);
  }
}

TEST(LevelRewardsTest, NoDrivingTimeCanWrapTheRewardPastItsCap) {
  // Five times 1.0e9 no longer fits a 32-bit int and five times 3.0e38 overflows a float, so the
  // cap has to act before the conversion to a whole number. Level 15 reaches both caps by itself
  // (2250 and 750), so a result below them means the time part went negative.
  for (float t : {1.0e9f, 3.0e38f, INFINITY}) {
    EXPECT_EQ(LevelRewards::Complete(t, 15), LevelRewards::kCompleteCap) << t;
    EXPECT_EQ(LevelRewards::Fail(t, 15), LevelRewards::kFailCap) << t;
  }
  // NaN fails every ordered comparison, so a plain upper limit would let it through. It must count
  // as zero time, leaving the level part: 2 * 150 = 300.
  EXPECT_EQ(LevelRewards::Complete(NAN, 2), 300);
  EXPECT_EQ(LevelRewards::TimeText(-3.0f), "00:00");
}

// `vehicles` has one character per vehicle, '1' for unlocked. `held` lists rule indices in
// ascending order, and the comparison of the vectors depends on that order.
struct RuleCase {
  int unlockedLevels;
  const char* vehicles;
  std::vector<int> held;
};

TEST(AchievementsHandlerTest, EachRuleHoldsFromItsThreshold) {
  // Rules 0 to 5 depend on the unlocked level count: rule 1, for example, is absent at 6 and held
  // at 7. Rules 6 to 9 depend on the vehicle string: its second character gives 6, its fourth 8,
  // its third and fifth together 7 and 9. The first character alone gives nothing.
  const RuleCase cases[] = {
      {1, "10000000", {}},
      {2, "10000000", {0}},
      {7, "10000000", {0, 1}},
      {9, "10000000", {0, 1, 2}},
      {11, "10000000", {0, 1, 2, 3}},
      {14, "10000000", {0, 1, 2, 3, 4}},
      {15, "10000000", {0, 1, 2, 3, 4, 5}},
      {6, "11000000", {0, 6}},
      {1, "10101000", {7, 9}},
      {1, "10010000", {8}},
      {1, "11111111", {6, 7, 8, 9}},
      {1, "1000", {}},  // a short string unlocks nothing beyond its end
      {1, "", {}},
  };
  for (const RuleCase& c : cases)
    EXPECT_EQ(AchievementsHandler::HeldRules(c.unlockedLevels, c.vehicles), c.held) << c.unlockedLevels << " " << c.vehicles;
}

TEST(AchievementsHandlerTest, MalformedAchievementIdsStopWithOneClearMessage) {
  engine::Engine engine;
  // Ten non-empty strings are expected, one for each rule. The values break this in turn: too few
  // entries, no array at all, a number in last place, an empty string in last place.
  for (const char* bad : {R"(["a", "b"])", R"("CgkI")", R"(["1","2","3","4","5","6","7","8","9",10])",
                          R"(["1","2","3","4","5","6","7","8","9",""])"}) {
    engine::Settings::Set(AchievementsHandler::kIdsSetting, nlohmann::json::parse(bad));
    engine::GameObject* o = engine.CreateObject("Achievements");
    try {
      // The ids are checked while the component is being added, so the setting has to be in place
      // before this call.
      o->AddComponent<AchievementsHandler>();
      ADD_FAILURE() << "accepted " << bad;
    } catch (const engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("AchievementsHandler.achievementIds"), std::string::npos) << e.what();
    }
  }
}

TEST(ParkingGuideTest, TheArrowSitsOverAGoalInViewAndAtTheEdgeTowardsOneOutOfIt) {
  const glm::vec2 size(1280, 720);
  const float margin = 70;
  // The goal comes as viewport fractions plus a depth, the placement as pixels from the screen's
  // centre: (0.75 - 0.5) * 1280 = 320.
  ParkingGuide::Placement in = ParkingGuide::Place({0.75f, 0.5f, 40.0f}, size, margin);
  EXPECT_TRUE(in.inView);
  EXPECT_FLOAT_EQ(in.position.x, 320.0f);
  EXPECT_GT(in.position.y, 0.0f) << "above the goal";
  EXPECT_FLOAT_EQ(in.degrees, 180.0f) << "pointing down at it";

  // Unlimited, x would be (1.6 - 0.5) * 1280 = 1408; the margin holds it at 640 - 70 = 570. Angles
  // run counter-clockwise from up, so right is -90 and left is 90.
  ParkingGuide::Placement right = ParkingGuide::Place({1.6f, 0.5f, 40.0f}, size, margin);
  EXPECT_FALSE(right.inView);
  EXPECT_FLOAT_EQ(right.position.x, 640.0f - margin);
  EXPECT_NEAR(right.position.y, 0.0f, 1e-3f);
  EXPECT_NEAR(right.degrees, -90.0f, 1e-3f);
  EXPECT_LT(right.labelOffset.x, 0.0f) << "the label sits towards the centre";

  ParkingGuide::Placement high = ParkingGuide::Place({0.5f, 3.0f, 40.0f}, size, margin);
  EXPECT_FLOAT_EQ(high.position.y, 360.0f - margin);
  EXPECT_NEAR(high.degrees, 0.0f, 1e-3f);

  // Behind the camera the projection is mirrored: a goal behind and to the left projects to the
  // right, and the arrow must point left, at the screen's edge.
  ParkingGuide::Placement behind = ParkingGuide::Place({0.8f, 0.5f, -20.0f}, size, margin);
  // 0.8 lies inside the 0 to 1 range, so only the negative depth tells that this goal is out of
  // view.
  EXPECT_FALSE(behind.inView);
  EXPECT_FLOAT_EQ(behind.position.x, -(640.0f - margin));
  EXPECT_NEAR(behind.degrees, 90.0f, 1e-3f);

  // A corner: the arrow stays inside both edges.
  ParkingGuide::Placement corner = ParkingGuide::Place({5.0f, -5.0f, 40.0f}, size, margin);
  EXPECT_LE(std::fabs(corner.position.x), 640.0f - margin + 1e-3f);
  EXPECT_LE(std::fabs(corner.position.y), 360.0f - margin + 1e-3f);
  // The goal is 5760 to the side and 3960 down. Against the limits of 570 and 290 that is about
  // 10.1 and 13.7 times too far, so the vertical edge is the one that must be met exactly.
  EXPECT_NEAR(std::fabs(corner.position.y), 360.0f - margin, 1e-3f);
}

}  // namespace
