#include <gtest/gtest.h>

#include "game/level/AutopilotDriver.h"

namespace {

// An L: 100 m north, then 60 m east.
AutopilotDriver LDriver() {
  AutopilotDriver d;
  AutopilotDriver::Params p;
  p.rearAxle = 0.0f;
  d.SetParams(p);
  d.SetPath({{0, 0}, {0, 100}, {60, 100}});
  return d;
}

TEST(AutopilotDriverTest, PathGeometry) {
  AutopilotDriver d = LDriver();
  EXPECT_FLOAT_EQ(d.length(), 160.0f);
  EXPECT_EQ(d.PointAt(50), glm::vec2(0, 50));
  EXPECT_EQ(d.PointAt(130), glm::vec2(30, 100));
  EXPECT_EQ(d.PointAt(170), glm::vec2(70, 100));  // straight on past the end
  EXPECT_NEAR(d.Progress({3, 40}), 40.0f, 1e-3f);
  EXPECT_NEAR(d.Progress({20, 104}), 120.0f, 1e-3f);
  // Progress never jumps back to an earlier segment.
  EXPECT_NEAR(d.Progress({0, 60}), 100.0f, 1e-3f);
}

TEST(AutopilotDriverTest, SpeedPlanSlowsForCornersAndTheEnd) {
  AutopilotDriver d = LDriver();
  float corner = d.CornerSpeed(1.5708f);
  EXPECT_LT(corner, d.CornerSpeed(0.5f));
  EXPECT_LT(d.CornerSpeed(0.5f), 20.0f);
  EXPECT_FLOAT_EQ(d.CornerSpeed(0.0f), 20.0f);
  EXPECT_GT(d.TargetSpeed(0), d.TargetSpeed(80));     // braking for the corner
  EXPECT_NEAR(d.TargetSpeed(100), corner, 0.5f);      // at the corner
  EXPECT_GT(d.TargetSpeed(125), d.TargetSpeed(158));  // and for the end
  EXPECT_NEAR(d.TargetSpeed(160), 6.0f, 0.01f);
}

TEST(AutopilotDriverTest, SteersTowardsThePathAndHoldsSpeed) {
  AutopilotDriver d = LDriver();
  AutopilotDriver::State s;
  s.position = {0, 20};
  s.heading = {0, 1};
  s.speed = 5.0f;
  engine::DriverInput straight = d.Drive(s, 30.0f, 1.0f / 60.0f);
  EXPECT_NEAR(straight.steer, 0.0f, 1e-3f);
  EXPECT_GT(straight.throttle, 0.0f);
  s.position = {-3, 40};  // left of the line: steer right
  EXPECT_GT(d.Drive(s, 30.0f, 1.0f / 60.0f).steer, 0.1f);
  s.position = {3, 60};  // right of it: steer left
  EXPECT_LT(d.Drive(s, 30.0f, 1.0f / 60.0f).steer, -0.1f);
  s.position = {0, 95};  // at the corner it turns right, towards +X
  EXPECT_GT(d.Drive(s, 30.0f, 1.0f / 60.0f).steer, 0.3f);
  s.position = {0, 80};
  s.speed = 19.0f;  // far too fast for the corner ahead
  engine::DriverInput slow = d.Drive(s, 30.0f, 1.0f / 60.0f);
  EXPECT_GT(slow.brake, 0.0f);
  EXPECT_EQ(slow.throttle, 0.0f);
}

TEST(AutopilotDriverTest, BacksOffWhenPushingWithoutMoving) {
  AutopilotDriver d = LDriver();
  AutopilotDriver::State s;
  s.position = {0, 20};
  s.speed = 0.0f;
  const float dt = 1.0f / 60.0f;
  for (int i = 0; i < 115; ++i) EXPECT_GT(d.Drive(s, 30.0f, dt).throttle, 0.0f);
  int reversing = 0;
  for (int i = 0; i < 200; ++i) {
    engine::DriverInput in = d.Drive(s, 30.0f, dt);
    if (in.brake == 1.0f && in.throttle == 0.0f) ++reversing;
  }
  EXPECT_GE(reversing, 85);  // about 1.5 s at a standstill with the brake held: reverse
  EXPECT_LE(reversing, 95);
}

}  // namespace
