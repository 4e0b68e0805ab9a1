#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/render/PixelImage.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Runs the real program on a small content folder: a sky, a red box and the game HUD. Pixels are
// compared against tolerances, never byte for byte.
struct ScreenshotTest : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() / ("hauler_shot_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "content" / "scenes");
    fs::copy(fs::path(HAULER_SOURCE_DIR) / "content" / "prefabs", dir / "content" / "prefabs", fs::copy_options::recursive);
    nlohmann::json settings = nlohmann::json::parse(std::ifstream(fs::path(HAULER_SOURCE_DIR) / "content" / "settings.json"));
    settings["Application.scenes"] = {"ShotTest"};
    std::ofstream(dir / "content" / "settings.json") << settings.dump(1);
    std::ofstream(dir / "content" / "scenes" / "ShotTest.json") << R"({"objects": [
      {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light"}]},
      {"name": "Camera", "tag": "MainCamera", "position": [0, 2, -8], "rotation": [10, 0, 0],
       "components": [{"type": "Camera", "backgroundColor": [0.2, 0.45, 0.85]}]},
      {"name": "Box", "position": [0, 1, 0], "rotation": [0, 30, 0], "scale": [2, 2, 2],
       "components": [{"type": "MeshRenderer", "color": [0.9, 0.15, 0.1]}]},
      {"prefab": "prefabs/ui/GameHUD.json"}]})";
    std::ofstream(dir / "shot.txt") << "frames 2\nscreenshot " + (dir / "scripted.png").string() + "\nexpect scene == ShotTest\n";
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs hauler with the offscreen video driver (no X server needed); returns exit status and output.
  int Run(const std::string& args, std::string& output) {
    std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy HAULER_CONTENT_DIR='" + (dir / "content").string() + "' '" +
                      HAULER_BINARY + "' --data-dir '" + (dir / "data").string() + "' " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) output += buf;
    int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  static void CheckShot(const fs::path& file) {
    std::string error;
    PixelImage img = PixelImage::Load(file, &error);
    ASSERT_FALSE(img.empty()) << file << ": " << error;
    EXPECT_EQ(img.width, 1280);
    EXPECT_EQ(img.height, 720);
    auto px = [&](int x, int y) {
      const auto* p = img.at(x, y);
      return glm::ivec3(p[0], p[1], p[2]);
    };
    // The sky fills the top between the HUD's corners (lightened by nothing: it is the clear colour).
    for (int x : {400, 880})
      for (int y : {120, 160}) {
        glm::ivec3 sky = px(x, y);
        EXPECT_NEAR(sky.r, 51, 4) << x << "," << y;
        EXPECT_NEAR(sky.g, 115, 4) << x << "," << y;
        EXPECT_NEAR(sky.b, 217, 4) << x << "," << y;
      }
    glm::ivec3 box = px(640, 400);
    EXPECT_GT(box.r, 2 * box.g) << "the red box is in the middle";
    // The HUD: the dark timer panel at the top centre (below the in-game banner's strip), and
    // more than a handful of colours overall.
    glm::ivec3 panel = px(560, 100);
    EXPECT_LT(panel.r + panel.g + panel.b, 200) << "timer panel";
    std::set<int> colours;
    for (int y = 0; y < img.height; y += 7)
      for (int x = 0; x < img.width; x += 7) {
        glm::ivec3 c = px(x, y);
        colours.insert((c.r << 16) | (c.g << 8) | c.b);
      }
    EXPECT_GT(colours.size(), 40u) << "not a blank frame";
  }
};

TEST_F(ScreenshotTest, CommandLineScreenshotWithoutAnXServer) {
  std::string out;
  ASSERT_EQ(Run("--scene ShotTest --screenshot '" + (dir / "cli.png").string() + "'", out), 0) << out;
  EXPECT_NE(out.find("video driver offscreen"), std::string::npos) << out;
  CheckShot(dir / "cli.png");
  // A headless run draws its screenshot on a hidden offscreen surface.
  out.clear();
  ASSERT_EQ(Run("--headless --scene ShotTest --screenshot '" + (dir / "headless.png").string() + "'", out), 0) << out;
  CheckShot(dir / "headless.png");
}

TEST_F(ScreenshotTest, ScenarioScreenshotCommand) {
  std::string out;
  ASSERT_EQ(Run("--headless --script '" + (dir / "shot.txt").string() + "'", out), 0) << out;
  CheckShot(dir / "scripted.png");
  // The same script in a window (the offscreen driver's): frames are drawn and presented too.
  fs::remove(dir / "scripted.png");
  out.clear();
  ASSERT_EQ(Run("--script '" + (dir / "shot.txt").string() + "'", out), 0) << out;
  CheckShot(dir / "scripted.png");
  out.clear();
  std::ofstream(dir / "bad.txt") << "screenshot /nonexistent/dir/x.png\n";
  EXPECT_EQ(Run("--headless --script '" + (dir / "bad.txt").string() + "'", out), 1) << "an unwritable file fails the run";
  EXPECT_NE(out.find(R"("cmd":"screenshot","ok":false)"), std::string::npos) << out;
}

}  // namespace
