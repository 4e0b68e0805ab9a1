#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "game/level/LevelFile.h"

namespace {

// The program's own output for one headless autopilot run.
std::string RunAutopilot(int level, int truck) {
  auto dir = std::filesystem::temp_directory_path() /
             ("hauler_autopilot_" + std::to_string(::getpid()) + "_" + std::to_string(level));
  std::filesystem::remove_all(dir);
  std::string cmd = std::string(HAULER_BINARY) + " --headless --data-dir " + dir.string() +
                    " --scene BrannowTheme --autopilot --level " + std::to_string(level) + " --truck " +
                    std::to_string(truck) + " 2>/dev/null";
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
// quarter of every leg's allowance left.
TEST_P(AutopilotLevels, FinishesWithAQuarterOfEveryAllowanceLeft) {
  int level = GetParam();
  int truck = level == 15 ? 8 : (level + 1) / 2;
  char file[32];
  std::snprintf(file, sizeof file, "levels/level%02d.json", level);
  LevelSpec spec = LevelFile::Read(std::filesystem::path(HAULER_SOURCE_DIR) / "content" / file);
  std::string out = RunAutopilot(level, truck);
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
    EXPECT_GE(leg["left"].get<double>(), 0.25 * leg["allowance"].get<double>()) << "leg " << i + 1 << ": " << run.dump();
  }
  EXPECT_GT(run["sim_seconds"].get<double>(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, AutopilotLevels, ::testing::Range(1, 16));

}  // namespace
