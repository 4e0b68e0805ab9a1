#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace fs = std::filesystem;
using engine::Log;

namespace {

std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Seven starts keep the last five runs' logs, newest in the plain name, each file only its own run.
TEST(LogFile, EveryStartBeginsAFreshFileAndKeepsTheLastFive) {
  fs::path dir = fs::temp_directory_path() / "hauler_log_rotation";
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path log = dir / "hauler.log";
  for (int run = 1; run <= 7; ++run) {
    Log::StartRotatedFile(log, 5);
    Log::Info("run " + std::to_string(run));
  }
  Log::SetFile({});
  EXPECT_EQ(Read(log), "run 7\n");
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(Read(dir / ("hauler.log." + std::to_string(n))), "run " + std::to_string(7 - n) + "\n");
  EXPECT_FALSE(fs::exists(dir / "hauler.log.5"));
  fs::remove_all(dir);
}

}  // namespace
