#pragma once
// The level scene as the player meets it: the real BrannowTheme scene file with its screens,
// HUD, level and truck, on the game test environment (recording kit, fresh preferences).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/Presentation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleComponents.h"
#include "engine/vehicle/VehicleController.h"
#include "game/GameComponents.h"
#include "game/GameTestEnv.h"
#include "game/level/EndTriggerScript.h"
#include "game/level/GameTimerHandler.h"
#include "game/level/InGameScreenComponents.h"
#include "game/level/InGameUIHandler.h"
#include "game/level/LevelComponents.h"
#include "game/level/TruckController.h"

namespace screens_test {

// Small frames, so waits add up to within a few hundredths of a second of their sum; checks
// straddle a computed moment by more than that.
constexpr float kDt = 1.0f / 240.0f;
constexpr double kEarly = 0.03, kLate = 0.06;

class InGameScreensTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Presentation::RegisterComponents();
    RegisterGameComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterVehicleComponents();
    RegisterLevelComponents();
    RegisterInGameScreenComponents();
    engine().scenes().Register("BrannowTheme", std::filesystem::path(HAULER_SOURCE_DIR) / "content/scenes/BrannowTheme.json");
  }
  void TearDown() override {
    GameTest::TearDown();
  }

  // Starts a level; `instructionsSeen` stores "INS_SHOW" first so no overlays come.
  void Open(int level = 1, bool instructionsSeen = true) {
    if (instructionsSeen) engine::Preferences::Instance().SetInt(InGameUIHandler::kInstructionsKey, 1);
    StaticVariables::iSelectedLevel = level;
    StaticVariables::iSelectedVehicle = 1;
    engine().scenes().LoadSceneNow("BrannowTheme");
    Frames(2);
  }
  // Picks the call-state interface before anything makes it.
  static void UseFallbackInterface() { engine::Settings::Set("ExternalInterfaceHandler.implementation", "fallback"); }

  bool Click(const std::string& name) {
    std::string error;
    bool ok = engine::EventSystem::ClickByName(name, error);
    if (!ok) ADD_FAILURE() << error;
    return ok;
  }
  void Run(double seconds) { Seconds(seconds, kDt); }
  // Advances until the state is `s`; false after `timeout` seconds.
  bool WaitFor(eGAMESTATE s, double timeout = 8.0) {
    double until = engine::Time::time() + timeout;
    while (engine::Time::time() < until && StaticVariables::mGameState != s) Frames(1, kDt);
    return StaticVariables::mGameState == s;
  }
  // Runs until a step sequence set `s`, and reports how long that took.
  double SecondsUntil(eGAMESTATE s, double timeout = 8.0) {
    double start = engine::Time::time();
    EXPECT_TRUE(WaitFor(s, timeout)) << "state never became " << ToString(s);
    return engine::Time::time() - start;
  }

  // Inactive objects too.
  engine::GameObject* Object(const std::string& path) { return engine().scenes().activeScene()->FindByPath(path); }
  bool Active(const std::string& path) {
    engine::GameObject* o = Object(path);
    return o && o->activeInHierarchy();
  }
  std::string TextOf(const std::string& path) {
    engine::GameObject* o = Object(path);
    engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
  }
  InGameUIHandler* ui() { return InGameUIHandler::Instance.get(); }
  TruckController* truck() { return TruckController::Instance.get(); }
  GameTimerHandler* timer() { return GameTimerHandler::Instance.get(); }
  bool TruckHeld() {
    auto* v = truck()->gameObject()->GetComponent<engine::VehicleController>();
    for (auto* b : truck()->gameObject()->GetComponentsInChildren<engine::Rigidbody>(true))
      if (!b->isKinematic()) return false;
    return v && !v->controlEnabled();
  }
  // The truck has stopped at the last end point and opened the level-clear popup, after driving
  // `drivingSeconds` in all.
  void FinishLevel(float drivingSeconds) {
    StaticVariables::mGameState = eGAMESTATE::None;
    timer()->iLevelTime = drivingSeconds;
    ui()->Obj_LevelClearPopup->SetActive(true);
    Frames(1, kDt);
  }
  // Parks the truck at the current (last) end point of a one-stop level, as its trigger would;
  // the level-clear popup opens a second later.
  void ParkAtTheLastEndPoint() {
    engine::GameObject* end = ui()->_edPt.get();
    truck()->objToDisable = end;
    truck()->scr_EndPoint = end->GetComponent<EndTriggerScript>();
    truck()->OnReachTrigger();
    Run(1.0 + kLate);
  }
  // Everything the kit was asked for since the last call.
  std::vector<std::string> TakeCalls() {
    std::vector<std::string> out;
    out.swap(kit.calls);
    return out;
  }
};

}  // namespace screens_test
