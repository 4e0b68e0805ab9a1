#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/render/ProceduralTextures.h"

namespace {

using namespace engine;

void Red(float, float, float, float out[4]) { out[0] = 1.0f, out[1] = 0.0f, out[2] = 0.0f, out[3] = 1.0f; }

// A registered texture is made from its shader, also in place of an engine texture of the same
// name; the registration belongs to that engine, and an unknown name still makes no image.
TEST(ProceduralTexturesTest, RegisteredTexturesLiveWithTheirEngine) {
  {
    Engine engine;
    EXPECT_TRUE(ProceduralTextures::Make("builtin:test-red").empty());
    ProceduralTextures::Register("builtin:test-red", Red);
    ProceduralTextures::Register("builtin:road", Red);
    for (const char* name : {"builtin:test-red", "builtin:road"}) {
      const PixelImage image = ProceduralTextures::Make(name);
      ASSERT_EQ(image.width, 128) << name;
      ASSERT_EQ(image.height, 128) << name;
      const std::uint8_t* texel = image.at(37, 90);
      EXPECT_EQ((std::array<int, 4>{texel[0], texel[1], texel[2], texel[3]}), (std::array<int, 4>{255, 0, 0, 255})) << name;
    }
  }
  Engine engine;
  EXPECT_TRUE(ProceduralTextures::Make("builtin:test-red").empty()) << "a fresh engine knows only its own";
  const PixelImage road = ProceduralTextures::Make("builtin:road");
  ASSERT_FALSE(road.empty());
  EXPECT_GT(road.at(37, 90)[1], 0) << "the engine's asphalt is grey again";
}

}  // namespace
