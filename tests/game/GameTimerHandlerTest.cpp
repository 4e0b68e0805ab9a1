/*
 * Drives the level countdown with frames of chosen length and checks the time left, the text, the
 * colour, the total driving time and the stopping of the truck. UpdateTime loads an allowance,
 * SetTimerUpdateValues(true) starts the count, and each engine frame in the GamePlay state then
 * takes its length off the time left and adds it to the total. The fixture builds a bare engine
 * with one timer and one truck, so no kit, settings or level content take part.
 */
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneFile.h"
#include "engine/render/RenderComponents.h"
#include "game/level/GameTimerHandler.h"
#include "game/level/LevelComponents.h"
#include "game/level/TruckController.h"
#include "game/state/StaticVariables.h"

namespace {

const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kRed{1, 0, 0, 1};

// A countdown and a truck to fail, nothing else.
class TimerScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<engine::Engine>();
    // Comes before the spawns, which name their components by type and need those names
    // registered.
    RegisterLevelComponents();
    engine_->scenes().Register("T", [](engine::Scene&) {});
    engine_->scenes().LoadSceneNow("T");
    engine::Scene& s = *engine_->scenes().activeScene();
    timerObject_ = engine::SceneFile::Spawn(nlohmann::json{{"name", "Timer"}, {"components", {{{"type", "GameTimerHandler"}}}}},
                                            "test", s, nullptr);
    timerObject_->RunAwakeAndEnable();
    truck_ = engine::SceneFile::Spawn(nlohmann::json{{"name", "Truck"}, {"components", {{{"type", "TruckController"}}}}},
                                      "test", s, nullptr);
    truck_->RunAwakeAndEnable();
    // A frame of zero length lets both components start without using up any countdown time.
    engine_->Frame(0.0f);  // both start
    timer = GameTimerHandler::Instance.get();
    ASSERT_NE(timer, nullptr);
  }
  void Run(float seconds, float dt) {
    // The allowance keeps float rounding from adding a frame: Run(1.0f, 0.1f) gives ten frames,
    // not eleven.
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt) engine_->Frame(dt);
  }
  // Failure is read from the truck, not from the timer, so it proves that the time-out reached the
  // component that has to stop.
  bool failed() const { return truck_->GetComponent<TruckController>()->stopped(); }

  std::unique_ptr<engine::Engine> engine_;
  engine::GameObject* timerObject_ = nullptr;
  engine::GameObject* truck_ = nullptr;
  GameTimerHandler* timer = nullptr;
};

TEST(GameTimerFormatTest, MinutesAndSecondsWithTwoDigitsEach) {
  struct Case {
    int m, s;
    const char* text;
  };
  // Minutes are not carried into hours, so 120 minutes print as "120:00" with three digits.
  for (const Case& c : {Case{1, 30, "01:30"}, Case{0, 5, "00:05"}, Case{0, 0, "00:00"}, Case{59, 59, "59:59"},
                        Case{120, 0, "120:00"}})
    EXPECT_EQ(GameTimerHandler::Format(c.m, c.s), c.text);
}

TEST_F(TimerScene, AnAllowanceShowsAtOnceAndTheCountdownRoundsUp) {
  timer->UpdateTime(90);
  EXPECT_EQ(timer->shownText(), "01:30");
  EXPECT_EQ(timer->shownColor(), kWhite);
  EXPECT_EQ(timer->min, 1);
  EXPECT_EQ(timer->sec, 30);
  EXPECT_FALSE(timer->isTimerUpdate);
  Run(1.0f, 0.1f);  // loaded but not started: nothing moves
  EXPECT_FLOAT_EQ(timer->mf_LevelCompleteTimer, 90.0f);

  struct Case {
    int allowance;
    float run;
    const char* shown;
  };
  // Part seconds round up: 60 - 0.8 = 59.2 shows "01:00", 1 - 0.7 = 0.3 shows "00:01", and 125 -
  // 5.5 = 119.5 counts as 120 and shows "02:00". The display thus does not reach zero while time
  // is left.
  for (const Case& c : {Case{60, 0.8f, "01:00"}, Case{1, 0.7f, "00:01"}, Case{125, 5.5f, "02:00"}}) {
    timer->UpdateTime(c.allowance);
    timer->SetTimerUpdateValues(true);
    Run(c.run, 0.1f);
    EXPECT_EQ(timer->shownText(), c.shown) << c.allowance << " - " << c.run;
    EXPECT_FALSE(failed());
  }
}

TEST_F(TimerScene, TheFrameThatRunsOutFailsOnceAndShowsZero) {
  timer->UpdateTime(1);
  timer->SetTimerUpdateValues(true);
  Run(0.9f, 0.1f);
  EXPECT_FALSE(failed());
  engine_->Frame(0.2f);  // 0.1 s left, then below zero
  EXPECT_TRUE(failed());
  EXPECT_FALSE(timer->isTimerUpdate);
  EXPECT_EQ(timer->shownText(), "00:00");
  // Both values are noted after the time-out and must stay put for another second of frames, which
  // shows that counting has really ended.
  float after = timer->mf_LevelCompleteTimer;
  float total = timer->iLevelTime;
  Run(1.0f, 0.1f);
  EXPECT_FLOAT_EQ(timer->mf_LevelCompleteTimer, after);
  EXPECT_FLOAT_EQ(timer->iLevelTime, total);
}

TEST_F(TimerScene, OutsideGamePlayNothingCounts) {
  timer->UpdateTime(20);
  timer->SetTimerUpdateValues(true);
  Run(2.0f, 0.1f);
  float left = timer->mf_LevelCompleteTimer;
  float total = timer->iLevelTime;
  std::string shown = timer->shownText();
  // Each of these states holds the time left, the total and the text. The timer stays switched on
  // throughout, so going back to GamePlay resumes the count without another start call.
  for (eGAMESTATE held : {eGAMESTATE::Pause, eGAMESTATE::None, eGAMESTATE::RetriveLevel, eGAMESTATE::LevelComplete}) {
    StaticVariables::mGameState = held;
    Run(3.0f, 0.1f);
    EXPECT_FLOAT_EQ(timer->mf_LevelCompleteTimer, left);
    EXPECT_FLOAT_EQ(timer->iLevelTime, total);
    EXPECT_EQ(timer->shownText(), shown);
  }
  StaticVariables::mGameState = eGAMESTATE::GamePlay;
  Run(1.0f, 0.1f);
  EXPECT_NEAR(timer->mf_LevelCompleteTimer, left - 1.0f, 1e-3f);
}

TEST_F(TimerScene, TheLastFiveSecondsBlinkRedFirstThenEverySecond) {
  timer->UpdateTime(7);
  timer->SetTimerUpdateValues(true);
  // Steps of 0.5 s: time left after each frame, and the colour it shows.
  struct Step {
    float left;
    glm::vec4 color;
    bool blinking;
  };
  // The blink begins at exactly 5.0 with red and flips at 4.0, 3.0 and 2.0, so each colour lasts
  // two frames. Steps of 0.5 are exact in binary, which lets the table sit right on those limits.
  const Step steps[] = {{6.5f, kWhite, false}, {6.0f, kWhite, false}, {5.5f, kWhite, false},
                        {5.0f, kRed, true},    {4.5f, kRed, true},    {4.0f, kWhite, true},
                        {3.5f, kWhite, true},  {3.0f, kRed, true},    {2.5f, kRed, true},
                        {2.0f, kWhite, true}};
  for (const Step& s : steps) {
    engine_->Frame(0.5f);
    EXPECT_FLOAT_EQ(timer->mf_LevelCompleteTimer, s.left);
    EXPECT_EQ(timer->shownColor(), s.color) << "at " << s.left;
    EXPECT_EQ(timer->isColorChange, s.blinking) << "at " << s.left;
  }
}

TEST_F(TimerScene, ThirtyMoreSecondsAfterATimeOutEndTheBlink) {
  timer->UpdateTime(3);
  timer->SetTimerUpdateValues(true);
  // Eight frames of 0.4 s take 3 s down to about -0.2 s.
  Run(3.2f, 0.4f);  // ran out while blinking, last shown red
  ASSERT_TRUE(failed());
  ASSERT_TRUE(timer->isColorChange);
  ASSERT_EQ(timer->shownColor(), kRed);
  int phase = timer->colorVal;
  timer->UpdateTime(30);
  EXPECT_EQ(timer->shownText(), "00:30");
  EXPECT_EQ(timer->shownColor(), kWhite);  // at once
  EXPECT_TRUE(timer->isColorChange);       // switched off by the next counting frame
  // The time-out switched the count off, so it has to be started again. The next frame leaves 29.9
  // s, well above the blinking range.
  timer->SetTimerUpdateValues(true);
  engine_->Frame(0.1f);
  EXPECT_FALSE(timer->isColorChange);
  EXPECT_EQ(timer->shownColor(), kWhite);
  EXPECT_EQ(timer->colorVal, phase);  // the phase carries over
}

TEST_F(TimerScene, TotalDrivingTimeAddsUpOverLegs) {
  timer->UpdateTime(10);
  timer->SetTimerUpdateValues(true);
  Run(4.0f, 0.25f);
  StaticVariables::mGameState = eGAMESTATE::None;  // parked between end points
  Run(1.0f, 0.25f);
  StaticVariables::mGameState = eGAMESTATE::GamePlay;
  // The new allowance replaces the 6 s still left instead of adding to them, and the running count
  // goes on without a new start. After 3 s more, 17 s are left and the total is 4 + 3 = 7 s; the
  // parked second is in neither.
  timer->UpdateTime(20);
  Run(3.0f, 0.25f);
  EXPECT_NEAR(timer->iLevelTime, 7.0f, 1e-4f);
  EXPECT_NEAR(timer->mf_LevelCompleteTimer, 17.0f, 1e-4f);
}

TEST_F(TimerScene, InstanceIsFoundLazilyAndForgottenWithItsObject) {
  EXPECT_EQ(GameTimerHandler::Instance.get(), timer);
  engine_->Destroy(timerObject_);
  // An empty frame carries out the destruction; Instance must then give null and not the address
  // of the old component.
  engine_->Frame(0.0f);
  EXPECT_EQ(GameTimerHandler::Instance.get(), nullptr);
  engine::GameObject* again = engine::SceneFile::Spawn(
      nlohmann::json{{"name", "Timer2"}, {"components", {{{"type", "GameTimerHandler"}}}}}, "test",
      *engine_->scenes().activeScene(), nullptr);
  again->RunAwakeAndEnable();
  // The replacement is found straight after it wakes, before a frame has run.
  EXPECT_EQ(GameTimerHandler::Instance.get(), again->GetComponent<GameTimerHandler>());
}

}  // namespace
