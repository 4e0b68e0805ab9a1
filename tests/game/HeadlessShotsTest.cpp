// Screenshots are how page layouts are checked, so a headless run must show what a window shows:
// the same menu walk, run through the real program both ways, gives the same picture.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/PixelImage.h"

namespace fs = std::filesystem;

namespace {

struct HeadlessShotsTest : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() / ("hauler_shots_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the script on a fresh data folder with the offscreen video driver; "{shot}" in the script
  // becomes `png`. Returns the exit status; the program's output goes to `output`.
  int Run(const std::string& script, const std::string& mode, const std::string& start, const fs::path& png,
          std::string& output) {
    fs::path data = dir / ("data-" + mode);
    fs::path file = dir / ("script-" + mode + ".txt");
    std::string text = script;
    for (size_t at; (at = text.find("{shot}")) != std::string::npos;) text.replace(at, 6, png.string());
    std::ofstream(file) << text;
    std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + std::string(HAULER_BINARY) + "' " +
                      (mode == "headless" ? "--headless " : "") + start + " --data-dir '" + data.string() +
                      "' --script '" + file.string() + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) output += buf;
    int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Share of pixels whose colour differs by more than `tolerance` in a channel.
  static double Differing(const engine::PixelImage& a, const engine::PixelImage& b, int tolerance) {
    long differing = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        const auto* p = a.at(x, y);
        const auto* q = b.at(x, y);
        for (int c = 0; c < 3; ++c)
          if (std::abs(int(p[c]) - int(q[c])) > tolerance) {
            ++differing;
            break;
          }
      }
    return double(differing) / (double(a.width) * a.height);
  }

  // Runs the script headless and in a window from the same start, and expects the two screenshots
  // to differ by more than `tolerance` in at most a `share` of their pixels.
  void ExpectSamePicture(const std::string& script, const std::string& start, int tolerance, double share) {
    std::string out;
    fs::path headless = dir / "headless.png", windowed = dir / "windowed.png";
    ASSERT_EQ(Run(script, "headless", start, headless, out), 0) << out;
    ASSERT_EQ(Run(script, "windowed", start, windowed, out), 0) << out;
    std::string error;
    engine::PixelImage a = engine::PixelImage::Load(headless, &error);
    ASSERT_FALSE(a.empty()) << error;
    engine::PixelImage b = engine::PixelImage::Load(windowed, &error);
    ASSERT_FALSE(b.empty()) << error;
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    EXPECT_LT(Differing(a, b, tolerance), share) << "compare " << headless << " with " << windowed;
  }
};

TEST_F(HeadlessShotsTest, TheTruckPageAfterNextTappedMidEntryLooksTheSameHeadlessAndInAWindow) {
  // The page's state arrives while its last side buttons are still sliding in; Next is tapped at
  // that moment, on the menu's first visit to the page.
  const std::string script =
      "net offline\n"
      "clock set 2026-03-02T10:00:00\n"
      "set-pref CheckDailyBonus string 2026-03-02T00:00:00\n"
      "set-pref IsDailyBonusClaimed int 1\n"
      "wait-until state == Menu timeout 8\n"
      "click Play\n"
      "wait-until state == LevelSelection timeout 4\n"
      "click Play\n"
      "wait-until state == VehicleSelection timeout 4\n"
      "click Next\n"
      "wait 1\n"
      "screenshot {shot}\n"
      "expect field TruckSelectionHandler.iSelectedTruck == 2\n";
  ExpectSamePicture(script, "--scene MenuScene", 24, 0.002);
}

// Undrawn frames leave the wheel meshes, the parking arrow and the mini-map alone; a screenshot
// taken between them must still show them where a drawn run has them after the same drive.
TEST_F(HeadlessShotsTest, WheelsArrowAndMapAfterADriveLookTheSameHeadlessAndInAWindow) {
  const std::string script = "net offline\nautopilot on\nwait 3\nscreenshot {shot}\nexpect active Marker == true\n";
  ExpectSamePicture(script, "--scene BrannowTheme --level 3 --truck 2", 8, 0.0005);
}

}  // namespace
