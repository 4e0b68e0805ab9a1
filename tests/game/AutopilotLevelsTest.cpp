#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/level/LevelFile.h"

namespace {

int RequiredTruck(int level) { return level == 15 ? 8 : (level + 1) / 2; }

LevelSpec Spec(int level) {
  char file[32];
  std::snprintf(file, sizeof file, "levels/level%02d.json", level);
  return LevelFile::Read(std::filesystem::path(HAULER_SOURCE_DIR) / "content" / file);
}

// The program's own output for one headless run of a level; `script`, when not empty, is run as
// a scenario.
std::string RunLevel(int level, int truck, const std::string& args, const std::string& script = "") {
  auto dir = std::filesystem::temp_directory_path() /
             ("hauler_autopilot_" + std::to_string(::getpid()) + "_" + std::to_string(level));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string extra = args;
  if (!script.empty()) {
    std::ofstream(dir / "script.txt") << script;
    extra += " --script " + (dir / "script.txt").string();
  }
  std::string cmd = std::string(HAULER_BINARY) + " --headless --data-dir " + (dir / "data").string() +
                    " --scene BrannowTheme --level " + std::to_string(level) + " --truck " + std::to_string(truck) +
                    " " + extra + " 2>/dev/null";
  std::string out;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    std::array<char, 4096> buf;
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), p)) out += buf.data();
    ::pclose(p);
  }
  std::filesystem::remove_all(dir);
  return out;
}

class AutopilotLevels : public ::testing::TestWithParam<int> {};

// Every level with the least truck it allows is driven to its last end point, with at least a
// fifth of every leg's allowance left.
TEST_P(AutopilotLevels, FinishesWithAFifthOfEveryAllowanceLeft) {
  int level = GetParam();
  int truck = RequiredTruck(level);
  LevelSpec spec = Spec(level);
  std::string out = RunLevel(level, truck, "--autopilot");
  size_t brace = out.rfind("{\"level\"");
  ASSERT_NE(brace, std::string::npos) << out;
  auto run = nlohmann::json::parse(out.substr(brace));
  EXPECT_EQ(run["level"], level);
  EXPECT_EQ(run["truck"], truck);
  EXPECT_EQ(run["result"], "complete") << run.dump();
  ASSERT_EQ(run["legs"].size(), static_cast<size_t>(spec.i_TotalEndPoints));
  for (size_t i = 0; i < run["legs"].size(); ++i) {
    const auto& leg = run["legs"][i];
    EXPECT_EQ(leg["allowance"], spec.i_TimeArrarForLevels[i]);
    EXPECT_GE(leg["left"].get<double>(), 0.20 * leg["allowance"].get<double>()) << "leg " << i + 1 << ": " << run.dump();
  }
  EXPECT_GT(run["sim_seconds"].get<double>(), 0.0);
}

// From level 8 on the requirement is more than a menu gate: the slowest truck, driven as well,
// runs out of time on the long straight of the last leg.
class LaterLevels : public ::testing::TestWithParam<int> {};

TEST_P(LaterLevels, TheFirstTruckRunsOutOfTime) {
  int level = GetParam();
  std::string out = RunLevel(level, 1, "--autopilot");
  size_t brace = out.rfind("{\"level\"");
  ASSERT_NE(brace, std::string::npos) << out;
  auto run = nlohmann::json::parse(out.substr(brace));
  EXPECT_EQ(run["result"], "failed") << run.dump();
}

// The allowances leave room for a player: level 8 driven by the keys alone (the script brakes,
// steers and taps as a player would, reading where the truck is) leaves more of every leg than
// the autopilot does with the same truck.
TEST(KeyboardRun, BeatsTheAutopilotOnEveryLegOfLevelEight) {
  constexpr int kLevel = 8;
  int truck = RequiredTruck(kLevel);
  std::string out = RunLevel(kLevel, truck, "--autopilot");
  size_t brace = out.rfind("{\"level\"");
  ASSERT_NE(brace, std::string::npos) << out;
  auto autopilot = nlohmann::json::parse(out.substr(brace))["legs"];
  std::ifstream file(std::filesystem::path(HAULER_SOURCE_DIR) / "tests/fixtures/keyboard_level08.txt");
  std::string script((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(script.empty());
  std::string keys = RunLevel(kLevel, truck, "", script);
  EXPECT_EQ(keys.find("\"ok\":false"), std::string::npos) << keys;
  std::vector<double> left;
  std::istringstream lines(keys);
  for (std::string line; std::getline(lines, line);)
    if (line.find("GameTimerHandler.mf_LevelCompleteTimer") != std::string::npos)
      left.push_back(std::stod(nlohmann::json::parse(line)["actual"].get<std::string>()));
  ASSERT_EQ(left.size(), autopilot.size()) << keys;
  for (size_t i = 0; i < left.size(); ++i)
    EXPECT_GT(left[i], autopilot[i]["left"].get<double>()) << "leg " << i + 1 << "\n" << keys;
}

// A parked truck is one piece: at every end point, after the snap into the bay and while it waits
// there, each drawn wheel (truck and trailer) and the trailer's hitch stay at their places on
// the truck.
TEST_P(AutopilotLevels, TheParkedTruckStaysInOnePiece) {
  int level = GetParam();
  LevelSpec spec = Spec(level);
  std::string script = "autopilot on\n";
  for (int left = spec.i_TotalEndPoints - 1; left >= 0; --left) {
    script += "wait-until field LevelDataHandler.i_TotalEndPoints == " + std::to_string(left) + " timeout 200\n";
    script += "expect field TruckController.wheelGap < 0.5\nwait 0.8\nexpect field TruckController.wheelGap < 0.5\n";
  }
  std::string out = RunLevel(level, RequiredTruck(level), "", script);
  EXPECT_EQ(out.find("\"ok\":false"), std::string::npos) << out;
  size_t expects = 0;
  for (size_t at = 0; (at = out.find("\"ok\":true", at)) != std::string::npos; ++at) ++expects;
  EXPECT_EQ(expects, 2u * static_cast<size_t>(spec.i_TotalEndPoints)) << out;
}

INSTANTIATE_TEST_SUITE_P(AllLevels, AutopilotLevels, ::testing::Range(1, 16));
INSTANTIATE_TEST_SUITE_P(FromLevelEight, LaterLevels, ::testing::Range(8, 16));

}  // namespace
