#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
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

}  // namespace
