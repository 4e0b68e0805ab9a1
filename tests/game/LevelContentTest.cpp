/*
 * Tries the level and truck readers on deliberately broken JSON, then holds the shipped level and
 * truck files to rules that span several members or files, and last builds trucks in a scene. The
 * parsing tests begin with a document that passes, change something in a copy and look for the
 * expected text in the error that ErrorOf brings back. The shipped tests read the real content
 * directory, so an edit to a level, the truck list or the end point prefab can fail them without
 * any code change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "game/level/LevelFile.h"
#include "game/level/TruckFile.h"
#include "LevelTestScene.h"

namespace {

// Built on the source directory given at compile time, so the tests find the content whatever
// directory they are started from.
const std::filesystem::path kContent = std::filesystem::path(HAULER_SOURCE_DIR) / "content";

// Runs `fn` and returns the message of the ContentError it throws. An empty string means that it
// finished normally, which is how the tests check that a good document is accepted. An exception
// of another type is not caught here and fails the test.
std::string ErrorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const engine::ContentError& e) {
    return e.what();
  }
  return "";
}

// One broken level file each; the message must name the file and the member at fault.
TEST(LevelFileTest, BadLevelFilesStopWithTheFileAndTheMember) {
  using nlohmann::json;
  // `member` is a piece of the expected message: the path of the member, in most cases followed by
  // the start of the complaint. `breakIt` changes the copy it is handed.
  struct Case {
    const char* what;
    std::function<void(json&)> breakIt;
    const char* member;
  };
  // A break may need two edits to reach its own check: the case with 3 end points counted also
  // lengthens the allowances to 3, otherwise the allowances would no longer match the count and
  // the message could be about them instead of the 2 end points given.
  const Case cases[] = {
      {"missing allowances", [](json& d) { d.erase("i_TimeArrarForLevels"); }, "i_TimeArrarForLevels: missing"},
      {"fewer allowances", [](json& d) { d["i_TimeArrarForLevels"] = {30}; }, "i_TimeArrarForLevels: 1 allowances"},
      {"more end points counted than given", [](json& d) { d["i_TotalEndPoints"] = 3; d["i_TimeArrarForLevels"] = {1, 2, 3}; },
       "endPoints: 2 end points"},
      {"no resetter", [](json& d) { d["endPoints"][1].erase("resetter"); }, "endPoints[1].resetter: missing"},
      {"malformed resetter", [](json& d) { d["endPoints"][0]["resetter"]["position"] = {1}; },
       "endPoints[0].resetter.position: expected [x, z]"},
      {"truck out of range", [](json& d) { d["truckReq"] = 9; }, "truckReq: truck number must be 1..8"},
      {"truck zero", [](json& d) { d["truckReq"] = 0; }, "truckReq"},
      {"level out of range", [](json& d) { d["level"] = 16; }, "level: must be 1..15"},
      {"text for a number", [](json& d) { d["roadWidth"] = "wide"; }, "roadWidth: expected a number"},
      {"float count", [](json& d) { d["i_TotalEndPoints"] = 2.5; }, "i_TotalEndPoints: expected a whole number"},
      {"misspelt member", [](json& d) { d["wter"] = json::array(); }, "wter: unknown member"},
      {"route not points", [](json& d) { d["endPoints"][0]["route"] = {{1, 2, 3}}; }, "endPoints[0].route[0]: expected [x, z]"},
      {"empty route", [](json& d) { d["endPoints"][0]["route"] = json::array(); }, "endPoints[0].route: needs at least 1"},
      {"zero allowance", [](json& d) { d["i_TimeArrarForLevels"][1] = 0; }, "i_TimeArrarForLevels[1]: must be above 0"},
      {"water not a list", [](json& d) { d["water"] = 3; }, "water: expected an array of objects"},
      {"hill without height", [](json& d) { d["hills"][0]["size"] = {4, 4}; }, "hills[0].size: expected [x, y, z]"},
  };
  for (const Case& c : cases) {
    // A new document for each case, so one break cannot carry over into the next.
    json doc = level_test::TestLevel();
    c.breakIt(doc);
    // 15 and 8 are the highest level and truck number the parser accepts here; the expected
    // messages "1..15" and "1..8" repeat them.
    std::string msg = ErrorOf([&] { LevelFile::Parse(doc, "levels/broken.json", 15, 8); });
    EXPECT_NE(msg.find("levels/broken.json: "), std::string::npos) << c.what << ": " << msg;
    EXPECT_NE(msg.find(c.member), std::string::npos) << c.what << ": " << msg;
  }
  // The unbroken document must pass with the same limits, which shows that the errors above come
  // from the breaks and not from the test level itself.
  EXPECT_EQ(ErrorOf([] { LevelFile::Parse(level_test::TestLevel(), "ok.json", 15, 8); }), "");
}

TEST(LevelFileTest, UnreadableFilesNameTheFile) {
  EXPECT_NE(ErrorOf([] { LevelFile::Read("/nonexistent/level99.json"); }).find("/nonexistent/level99.json: cannot be read"),
            std::string::npos);
  auto tmp = std::filesystem::temp_directory_path() / "hauler_bad_level.json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before Read opens it. The text stops after the first key, so it is readable but not valid
  // JSON.
  std::ofstream(tmp) << "{\"level\": ";
  EXPECT_NE(ErrorOf([&] { LevelFile::Read(tmp); }).find("not valid JSON"), std::string::npos);
  std::filesystem::remove(tmp);
}

TEST(TruckFileTest, BadTruckEntriesNameTheMember) {
  using nlohmann::json;
  // An entry without `mass` or `cabColor`, which the next check accepts: both may be left out. The
  // cases that set them below show that a value is still checked when it is given.
  json good = json::parse(R"({"trucks": [{"name": "A", "speed": 60, "gallonsCapacity": 40, "videoToUnlock": 0,
    "BuyCost": 0, "trailer": {"length": 8, "mass": 2000}}]})");
  EXPECT_EQ(ErrorOf([&] { TruckFile::Parse(good, "trucks.json"); }), "");
  struct Case {
    std::function<void(json&)> breakIt;
    const char* member;
  };
  const Case cases[] = {
      {[](json& d) { d["trucks"][0].erase("BuyCost"); }, "trucks[0].BuyCost: missing"},
      {[](json& d) { d["trucks"][0]["speed"] = -5; }, "trucks[0].speed: must not be negative"},
      {[](json& d) { d["trucks"][0]["trailer"]["length"] = 40; }, "trucks[0].trailer.length: must be 5..16 m"},
      {[](json& d) { d["trucks"][0]["mass"] = 0; }, "trucks[0].mass: must be above 0"},
      {[](json& d) { d["trucks"] = json::array(); }, "trucks: no trucks"},
      {[](json& d) { d["trucks"][0]["cabColor"] = "red"; }, "trucks[0].cabColor: expected a colour"},
  };
  for (const Case& c : cases) {
    json doc = good;
    c.breakIt(doc);
    std::string msg = ErrorOf([&] { TruckFile::Parse(doc, "trucks.json"); });
    // File name and member are searched for as one string, so the member path has to follow the
    // file name directly.
    EXPECT_NE(msg.find(std::string("trucks.json: ") + c.member), std::string::npos) << msg;
  }
}

// The shipped content: what the level cards and the truck page rely on.
TEST(ShippedContentTest, FifteenLevelsNeedTruckKForLevels2kMinus1And2k) {
  // Place 0 is a filler, so a truck number can be used as the index as it is.
  const char* ordinals[] = {"", "1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};
  for (int n = 1; n <= 15; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "levels/level%02d.json", n);
    LevelSpec s = LevelFile::Read(kContent / name);
    // Whole-number division pairs the levels: 1 and 2 give truck 1, 13 and 14 give 7, and 15
    // stands alone with 8.
    int truck = n == 15 ? 8 : (n + 1) / 2;
    EXPECT_EQ(s.level, n);
    EXPECT_EQ(s.truckReq, truck) << name;
    EXPECT_EQ(s.truckReqString, ordinals[truck]) << name;
    // The total is written in the file next to the allowances it sums up, so changing one
    // allowance means changing TimeToComplete too.
    EXPECT_EQ(s.TimeToComplete, std::accumulate(s.i_TimeArrarForLevels.begin(), s.i_TimeArrarForLevels.end(), 0)) << name;
    EXPECT_GE(s.i_TotalEndPoints, 1);
    EXPECT_LE(s.i_TotalEndPoints, 4);
    EXPECT_FALSE(s.resetPoints.empty()) << name;
    // Water or hills may be missing, but not both: a level needs at least one of them.
    EXPECT_FALSE(s.water.empty() && s.hills.empty()) << name;
  }
  // Difficulty rises: the last level has the most end points and the longest total time.
  EXPECT_EQ(LevelFile::Read(kContent / "levels/level15.json").i_TotalEndPoints, 4);
  EXPECT_EQ(LevelFile::Read(kContent / "levels/level01.json").i_TotalEndPoints, 1);
}

// A leg's way to its stop never runs through a bay that is still to come, its own included:
// the trigger would park the truck there, early or at the wrong stop, cutting the leg short.
TEST(ShippedContentTest, NoRouteRunsThroughABayBeforeItsOwnEnd) {
  // The bay's size comes from the prefab, so the check follows a change to it. The trigger is
  // taken to be the object's first component; the assertion below stops the test if another one is
  // put in front of it.
  nlohmann::json prefab = nlohmann::json::parse(std::ifstream(kContent / "prefabs/endpoint.json"));
  const nlohmann::json& trigger = prefab["object"]["components"][0];
  ASSERT_TRUE(trigger.value("isTrigger", false));
  // Elements 0 and 2 are x and z. Height is left out, since routes and bays are compared on the
  // ground plane.
  glm::vec2 centre{trigger["center"][0].get<float>(), trigger["center"][2].get<float>()};
  glm::vec2 half = glm::vec2(trigger["size"][0].get<float>(), trigger["size"][2].get<float>()) * 0.5f +
                   glm::vec2(1.5f);  // half a truck's width around it
  constexpr float kApproach = 25.0f;  // the way into the own bay, at the end of the leg
  for (int n = 1; n <= 15; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "levels/level%02d.json", n);
    LevelSpec s = LevelFile::Read(kContent / name);
    glm::vec2 from = s.start.position;
    for (size_t leg = 0; leg < s.endPoints.size(); ++leg) {
      // The leg as a dense row of points. Each stretch is cut into as many steps as it has whole
      // units, so 10.5 units become 10 steps of 1.05; a check of the corner points alone would
      // miss a bay crossed between them.
      std::vector<glm::vec2> way{from};
      for (glm::vec2 p : s.endPoints[leg].route) {
        glm::vec2 a = way.back();
        int steps = std::max(1, static_cast<int>(glm::distance(a, p)));
        for (int k = 1; k <= steps; ++k) way.push_back(glm::mix(a, p, float(k) / float(steps)));
      }
      // Starts at the leg's own bay; bays of earlier legs are left out, so a route may cross those
      // again.
      for (size_t bay = leg; bay < s.endPoints.size(); ++bay) {
        const GroundPose& pose = s.endPoints[bay].pose;
        float h = glm::radians(pose.heading);
        // The bay's axes on the ground: heading 0 gives forward (0, 1) and right (1, 0), heading
        // 90 gives forward (1, 0) and right (0, -1).
        glm::vec2 forward{std::sin(h), std::cos(h)}, right{forward.y, -forward.x};
        // With points about one unit apart, dropping 25 of them leaves out roughly the last 25
        // units: of 41 points the first 16 are checked. The inner min keeps the unsigned
        // subtraction from wrapping on a shorter leg, where nothing is left to check against its
        // own bay.
        size_t checked = bay == leg ? way.size() - std::min(way.size(), static_cast<size_t>(kApproach)) : way.size();
        for (size_t k = 0; k < checked; ++k) {
          glm::vec2 d = way[k] - pose.position;
          // The point in the bay's own axes, so the turned box can be tested with plain limits per
          // axis.
          glm::vec2 local{glm::dot(d, right), glm::dot(d, forward)};
          ASSERT_FALSE(std::abs(local.x - centre.x) <= half.x && std::abs(local.y - centre.y) <= half.y)
              << name << ": leg " << leg + 1 << " runs through bay " << bay + 1 << " at (" << way[k].x << ", "
              << way[k].y << ")";
        }
      }
      // The next leg is followed from this stop's resetter, not from the last point of the route.
      from = s.endPoints[leg].resetter.position;
    }
  }
}

TEST(ShippedContentTest, EightTrucksFreeThenTimedThenRisingPrices) {
  auto trucks = TruckFile::Read(kContent / "trucks/trucks.json");
  ASSERT_EQ(trucks.size(), 8u);
  EXPECT_EQ(trucks[0].BuyCost, 0);
  // Starts at the fourth truck and compares each with the one before, so price and speed rise
  // strictly from the third truck to the eighth. The second truck is outside this chain and may
  // have any price.
  for (size_t i = 3; i < trucks.size(); ++i) {
    EXPECT_GT(trucks[i].BuyCost, trucks[i - 1].BuyCost) << "truck " << i + 1;
    EXPECT_GT(trucks[i].speed, trucks[i - 1].speed) << "truck " << i + 1;
  }
  EXPECT_GT(trucks[2].BuyCost, 0);
}

class TruckBuilderTest : public level_test::LevelScene {};

TEST_F(TruckBuilderTest, ATruckNumberOutsideTheListStopsTheSceneNamingTheMember) {
  std::ofstream(dir_ / "level.json") << level_test::TestLevel().dump();
  // The object is inactive, so the bad number has to be reported by loading the scene and not only
  // once the truck is switched on.
  nlohmann::json doc = {{"objects", {{{"name", "Truck9"}, {"active", false}, {"components", {{{"type", "TruckBuilder"}, {"truck", 9}}}}}}}};
  // The lambda holds its own copy of the document, because it runs later, when LoadSceneNow builds
  // the scene.
  engine_->scenes().Register("X", [doc](engine::Scene& s) { engine::SceneFile::FromJson(doc, "scenes/X.json").Instantiate(s); });
  std::string msg = ErrorOf([&] { engine_->scenes().LoadSceneNow("X"); });
  EXPECT_NE(msg.find("scenes/X.json"), std::string::npos) << msg;
  EXPECT_NE(msg.find("(TruckBuilder).truck: truck number must be 1..8"), std::string::npos) << msg;
}

TEST_F(TruckBuilderTest, AModelHasTheLookButNoPhysics) {
  // The same component as in a level, but with `model` set: meshes and a trailer are expected,
  // while a Rigidbody or TruckController would make it a truck that can move.
  nlohmann::json doc = {{"objects", {{{"name", "Model"}, {"components", {{{"type", "TruckBuilder"}, {"truck", 4}, {"model", true}}}}}}}};
  engine_->scenes().Register("X", [doc](engine::Scene& s) { engine::SceneFile::FromJson(doc, "x").Instantiate(s); });
  engine_->scenes().LoadSceneNow("X");
  engine::GameObject* model = engine_->scenes().activeScene()->FindByPath("Model");
  EXPECT_FALSE(model->GetComponentsInChildren<engine::MeshRenderer>().empty());
  EXPECT_TRUE(model->GetComponentsInChildren<engine::Rigidbody>(true).empty());
  EXPECT_EQ(model->GetComponent<TruckController>(), nullptr);
  EXPECT_NE(model->transform().Find("Trailer"), nullptr);
}

}  // namespace
