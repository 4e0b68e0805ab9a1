/*
 * Runs a complete level without a window on show in the test: each test gets its own engine, and
 * Start writes the level file, assembles a scene description around it, loads that scene and steps
 * two frames. Tests then move the truck with PlaceTruck, advance time in fixed steps and read the
 * outcome through the accessors. These look their object up again on each call, through the active
 * scene or a handler's static Instance, so Start has to run before them. The level and truck
 * selection is static too, and SetUp puts it back before each test.
 */
#pragma once
// A game scene with one small level (two end points in a straight line, a reset point, water and
// hills off to the sides) and truck 1, built by the real builders from a level file written for
// the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/vehicle/VehicleComponents.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/GameTimerHandler.h"
#include "game/level/InGameUIHandler.h"
#include "game/level/LevelComponents.h"
#include "game/level/LevelDataHandler.h"
#include "game/level/LevelManager.h"
#include "game/level/TruckController.h"
#include "game/state/StaticVariables.h"

namespace level_test {

// Positions are x and z, so the ground spans x -120 to 120 and z -70 to 190. i_TotalEndPoints
// matches the two endPoints entries, and the allowances 30 and 40 add up to TimeToComplete. Each
// call returns a new value, which a test may alter before passing it to Start.
inline nlohmann::json TestLevel() {
  return nlohmann::json::parse(R"({
    "level": 1, "truckReq": 1, "truckReqString": "1st", "TimeToComplete": 70,
    "ground": {"center": [0, 60], "size": [240, 260]},
    "start": {"position": [0, 0], "heading": 0},
    "roadWidth": 10,
    "i_TotalEndPoints": 2,
    "i_TimeArrarForLevels": [30, 40],
    "endPoints": [
      {"position": [0, 60], "heading": 0, "resetter": {"position": [0, 63], "heading": 0}, "route": [[0, 60]]},
      {"position": [0, 140], "heading": 0, "resetter": {"position": [0, 143], "heading": 0}, "route": [[0, 140]]}
    ],
    "resetPoints": [{"position": [0, 30], "heading": 0}],
    "water": [{"position": [40, 20], "size": [12, 12]}],
    "hills": [{"position": [-40, 20], "size": [12, 4, 12]}]
  })");
}

class LevelScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<engine::Engine>();
    engine::RegisterRenderComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterVehicleComponents();
    RegisterLevelComponents();
    // Statics outlive a test, so both are set again here. A test that wants another selection
    // changes it between SetUp and Start.
    StaticVariables::iSelectedLevel = 1;
    StaticVariables::iSelectedVehicle = 1;
    // The process id and test name keep tests running in parallel out of each other's level.json.
    // A parameterized test's name contains a slash, which makes this a nested path;
    // create_directories creates the levels in between.
    dir_ = std::filesystem::temp_directory_path() / ("hauler_level_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    engine::SceneFile::SetContentRoot(std::filesystem::path(HAULER_SOURCE_DIR) / "content");
  }
  void TearDown() override {
    // The engine goes first, so no scene object is left when its level file is deleted.
    engine_.reset();
    std::filesystem::remove_all(dir_);
  }

  // Loads the game scene; `withTimer` false leaves the level without a countdown.
  void Start(const nlohmann::json& level = TestLevel(), bool withTimer = true) {
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before the scene load reads it.
    std::ofstream(dir_ / "level.json") << level.dump();
    // In these brace lists, a list made only of pairs that start with a string becomes a JSON
    // object. The extra brace layer around it makes the array that "children" and "components"
    // hold.
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back({{"name", "Screens"},
                       {"children",
                        {{{"name", "LevelClearPopup"}, {"active", false}},
                         {{"name", "LevelFail"}, {"active", false}},
                         {{"name", "ResumePage"}, {"active", false}}}}});
    // The handler refers to its screens by scene path, so these strings must follow the names
    // above. {0} takes the number of seconds, as in "Get extra 30secs".
    objects.push_back({{"name", "InGameUIHandler"},
                       {"components",
                        {{{"type", "InGameUIHandler"},
                          {"obj_LevelFail", "Screens/LevelFail"},
                          {"obj_Resume", "Screens/ResumePage"},
                          {"Obj_LevelClearPopup", "Screens/LevelClearPopup"},
                          {"timerResumeText", "Get extra {0}secs"}}}}});
    // Without this object GameTimerHandler::Instance stays null, and so does timer().
    if (withTimer) objects.push_back({{"name", "GameTimerHandler"}, {"components", {{{"type", "GameTimerHandler"}}}}});
    objects.push_back({{"name", "VehicleCamera"}, {"components", {{{"type", "FollowCamera"}}}}});
    objects.push_back({{"name", "MapCanvas"}});
    objects.push_back({{"name", "LevelManager"},
                       {"components",
                        {{{"type", "LevelManager"},
                          {"obj_Levels", {"Levels/Level1"}},
                          {"obj_Trucks", {"Trucks/Truck1"}},
                          {"scr_Camera", "VehicleCamera"}}}}});
    // The level and the truck both start inactive; the LevelManager switches on the selected ones.
    objects.push_back({{"name", "Levels"},
                       {"children",
                        {{{"name", "Level1"},
                          {"active", false},
                          {"components", {{{"type", "LevelBuilder"}, {"file", (dir_ / "level.json").string()}}}}}}}});
    objects.push_back({{"name", "Trucks"},
                       {"children",
                        {{{"name", "Truck1"}, {"tag", "Player"}, {"active", false},
                          {"components", {{{"type", "TruckBuilder"}, {"truck", 1}}}}}}}});
    nlohmann::json doc = {{"objects", objects}};
    // The loader keeps its own copy of the document, since it may be called after this function's
    // local is gone.
    engine_->scenes().Register("BrannowTheme", [doc](engine::Scene& s) {
      engine::SceneFile::FromJson(doc, "test scene").Instantiate(s);
    });
    engine_->scenes().LoadSceneNow("BrannowTheme");
    // Lets start-up finish before the test looks. At most 2/60 s, about 0.03 s, has passed, so a
    // 30 s allowance still reads above 29.9.
    Frames(2);
  }

  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine_->Frame(dt);
  }
  // Adding a half rounds to the nearest frame, so a product just under a whole number loses none:
  // 0.9 s gives 54 frames and 0.15 s gives 9, together 1.05 s.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  engine::GameObject* Object(const std::string& path) {
    return engine_->scenes().activeScene()->FindByPath(path);
  }
  engine::GameObject* truck() { return Object("Trucks/Truck1"); }
  engine::GameObject* trailer() { return truck()->transform().Find("Trailer")->gameObject(); }
  TruckController* controller() { return truck()->GetComponent<TruckController>(); }
  engine::VehicleController* vehicle() { return truck()->GetComponent<engine::VehicleController>(); }
  LevelDataHandler* data() { return LevelManager::Instance->scr_LevelData.get(); }
  GameTimerHandler* timer() { return GameTimerHandler::Instance.get(); }
  InGameUIHandler* screens() { return InGameUIHandler::Instance.get(); }
  // Not the opposite of NoneKinematic: with some bodies held and others free, both return false.
  bool AllKinematic() {
    for (auto* b : truck()->GetComponentsInChildren<engine::Rigidbody>(true))
      if (!b->isKinematic()) return false;
    return true;
  }
  bool NoneKinematic() {
    for (auto* b : truck()->GetComponentsInChildren<engine::Rigidbody>(true))
      if (b->isKinematic()) return false;
    return true;
  }
  // Puts the truck (and its trailer) at a ground point facing `heading`; physics takes it from there.
  void PlaceTruck(float x, float z, float heading = 0.0f) {
    // The trailer is a child of the truck and moves along with it. Heading 0 faces +z and 90 faces
    // +x; pitch and roll are cleared, so a tilted truck lands level.
    truck()->transform().SetPosition({x, 0.0f, z});
    truck()->transform().SetEulerAngles({0.0f, heading, 0.0f});
  }

  std::unique_ptr<engine::Engine> engine_;
  std::filesystem::path dir_;
};

}  // namespace level_test
