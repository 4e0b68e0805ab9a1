#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/platform/Settings.h"
#include "engine/render/DynamicTextures.h"
#include "sdk/ads/AdCreatives.h"

namespace {

// Index entries come from a server: names become file names and targets open the browser.
TEST(AdCreatives, AnIndexWithAnUnsafeEntryIsRefusedWhole) {
  sdk::AdCreatives creatives;
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {R"({"creatives":[{"name":"a","picture":"a.png","target":"https://x.example/a"}]})", true},
      {R"({"creatives":[{"name":"a","picture":"../a.png"}]})", false},
      {R"({"creatives":[{"name":"a/b","picture":"a.png"}]})", false},
      {R"({"creatives":[{"name":".hidden","picture":"a.png"}]})", false},
      {R"({"creatives":[]})", false},
      {R"({"creatives":[{"name":"a"}]})", false},
      {R"({"creatives":[{"name":"a","picture":7}]})", false},
      {R"({"creatives":[{"name":"a","clip":"a.mp4","target":"https://x.example/a"}]})", true},
      {R"({"creatives":[{"name":"a","clip":"../a.mp4"}]})", false},
      {R"({"creatives":[{"name":"a","picture":"a.png","clip":"a.mp4"}]})", false},
      {"<html>502</html>", false},
  };
  for (const auto& c : cases) {
    std::vector<sdk::AdCreative> list;
    std::vector<std::string> pictures;
    std::string error;
    EXPECT_EQ(creatives.ReadIndex(c.text, "server", &list, &pictures, &error), c.ok) << c.text;
    EXPECT_EQ(list.size(), c.ok ? 1u : 0u) << c.text;
  }
  std::vector<sdk::AdCreative> list;
  std::vector<std::string> pictures;
  ASSERT_TRUE(creatives.ReadIndex(R"({"creatives":[{"name":"a","picture":"a.png","target":"file:///etc/passwd"}]})",
                                  "server", &list, &pictures, nullptr));
  EXPECT_EQ(list[0].target, "");  // only web addresses are opened
}

TEST(AdCreatives, PicturesThatDoNotDecodeOrClaimTooManyPixelsAreRefused) {
  engine::Engine engine;
  auto dir = std::filesystem::temp_directory_path() / ("hauler-adcreatives-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "garbage.png", std::ios::binary) << "not a picture at all";
  // A PNG header that claims 4000 x 4000 pixels: refused before anything is decoded.
  const unsigned char huge[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                0, 0, 0x0f, 0xa0, 0, 0, 0x0f, 0xa0, 8, 2, 0, 0, 0, 0, 0, 0, 0};
  std::ofstream(dir / "huge.png", std::ios::binary).write(reinterpret_cast<const char*>(huge), sizeof huge);
  std::string error;
  EXPECT_FALSE(sdk::AdCreatives::DecodeInto(dir / "garbage.png", "t1", &error));
  EXPECT_FALSE(sdk::AdCreatives::DecodeInto(dir / "huge.png", "t2", &error));
  EXPECT_EQ(error, "picture has too many pixels");
  EXPECT_FALSE(sdk::AdCreatives::DecodeInto(dir / "missing.png", "t3", &error));
  EXPECT_TRUE(sdk::AdCreatives::DecodeInto(std::filesystem::path(HAULER_SOURCE_DIR) / "content/ads/cargo.png", "t4", &error));
  EXPECT_NE(engine::DynamicTextures::Find("t4"), nullptr);
  std::filesystem::remove_all(dir);
}

// A packaged set in a folder of its own: index.json plus the listed files.
class AdCreativesSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedCap_ = engine::Settings::Get("Downloads.maxVideoBytes");
    dir_ = std::filesystem::temp_directory_path() / ("hauler-adset-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    const std::filesystem::path src = HAULER_SOURCE_DIR;
    std::filesystem::copy_file(src / "content/ads/cargo.png", dir_ / "pic.png");
    std::filesystem::copy_file(src / "content/ads/busclip.mp4", dir_ / "good.mp4");
    std::ofstream(dir_ / "garbage.mp4", std::ios::binary) << std::string(4096, 'x');
    // The first half of a good clip: its header promises frames that are not there.
    std::string clip = Read(dir_ / "good.mp4");
    std::ofstream(dir_ / "cut.mp4", std::ios::binary) << clip.substr(0, clip.size() / 8);
  }
  void TearDown() override {
    engine::Settings::Set("Downloads.maxVideoBytes", savedCap_);
    std::filesystem::remove_all(dir_);
  }
  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A set of one picture and one clip.
  sdk::AdCreatives Load(const std::string& clipFile) {
    std::ofstream(dir_ / "index.json") << R"({"creatives":[{"name":"p","picture":"pic.png"},{"name":"v","clip":")" + clipFile +
                                              R"("}]})";
    sdk::AdCreatives set;
    set.LoadPackaged(dir_);
    return set;
  }
  engine::Engine engine_;
  std::filesystem::path dir_;
  nlohmann::json savedCap_;
};

// Rewarded ads play the clip; a clip that does not decode, or is over the byte cap, makes every
// rewarded load a no-fill while the other kinds still show the picture.
TEST_F(AdCreativesSetTest, RewardedAdsPlayTheClipAndAnUnusableClipIsANoFill) {
  struct Case {
    const char* clip;
    long long maxVideoBytes;
    bool rewardedFills;
  };
  const Case cases[] = {
      {"good.mp4", 33554432, true},
      {"garbage.mp4", 33554432, false},
      {"cut.mp4", 33554432, false},
      {"missing.mp4", 33554432, false},
      {"good.mp4", 1000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.clip) + " cap " + std::to_string(c.maxVideoBytes));
    engine::Settings::Set("Downloads.maxVideoBytes", c.maxVideoBytes);
    sdk::AdCreatives set = Load(c.clip);
    // The other kinds first: the first of them picks while the clip may still be checked.
    for (int n = 0; n < 3; ++n) {
      for (auto kind : {sdk::AdKind::Interstitial, sdk::AdKind::Banner, sdk::AdKind::AppOpen}) {
        auto other = set.Pick(kind, n);
        ASSERT_TRUE(other.has_value());
        EXPECT_EQ(other->name, "p");
        EXPECT_TRUE(other->clip.empty());
      }
      auto rewarded = set.Pick(sdk::AdKind::Rewarded, n);
      ASSERT_EQ(rewarded.has_value(), c.rewardedFills);
      if (rewarded) EXPECT_EQ(rewarded->clip, (dir_ / c.clip).string());
    }
  }
}

}  // namespace
