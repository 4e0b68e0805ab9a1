#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiSprites.h"

namespace {

using namespace engine;

// Sets standing in for a game's pictures. A disc with a nine-slice border:
const std::vector<UiSprites::Painted>& DotSet() {
  static const auto painted = UiSprites::Paint({{"test-dot", 64, 5, [](glm::vec2 p) {
                                                   return SpriteShapes::Circle(p, {0.5f, 0.5f}, 0.4f);
                                                 }}});
  return painted;
}
// More bars than a row of the atlas holds, so that they reach the rows the glyphs had used:
const std::vector<UiSprites::Painted>& BarSet() {
  static const auto painted = [] {
    std::vector<UiSprites::Shape> bars;
    for (int i = 0; i < 15; ++i)
      bars.push_back({"test-bar-" + std::to_string(i), 128, 0,
                      [](glm::vec2 p) { return SpriteShapes::Box(p, {0.5f, 0.5f}, {0.45f, 0.1f}); }});
    return UiSprites::Paint(bars);
  }();
  return painted;
}

// The alpha of the atlas at a point of a sprite, in 0..1 of its rectangle.
int AlphaAt(UiAtlas& atlas, const UiAtlas::Sprite& s, glm::vec2 at) {
  int x = int((s.uv.x + (s.uv.z - s.uv.x) * at.x) * UiAtlas::kSize);
  int y = int((s.uv.y + (s.uv.w - s.uv.y) * at.y) * UiAtlas::kSize);
  return atlas.image().at(x, y)[3];
}

// A renderer made anew uploads the rows in use: every sprite and every glyph placed so far is
// inside them (two shelves of large glyphs here), and the empty rows below are left out, of the
// upload and of the CPU copy.
TEST(UiAtlasTest, ANewTextureGetsEveryRowInUseAndNoMore) {
  Engine engine;
  UiAtlas& atlas = UiAtlas::Get();
  Font* font = Font::Get("DejaVuSans-Bold", 64);
  ASSERT_NE(font, nullptr) << "DejaVu fonts (fonts-dejavu-core) are needed in " << Font::Directory();
  float lowest = 0.0f;  // the bottom row of everything placed, in pixels
  for (const std::string& name : UiSprites::Get().Names()) {
    const UiAtlas::Sprite* s = atlas.FindSprite(name);
    ASSERT_NE(s, nullptr) << name;
    lowest = std::max(lowest, s->uv.w * UiAtlas::kSize);
  }
  float spritesEnd = lowest;
  for (char32_t c = U'A'; c <= U'z'; ++c) {
    const UiAtlas::Glyph& g = atlas.GetGlyph(*font, c);
    if (g.ok) lowest = std::max(lowest, g.uv.w * UiAtlas::kSize);
  }
  ASSERT_GT(lowest, spritesEnd + 64.0f) << "the glyphs should fill more than one shelf";
  atlas.MarkUploaded();
  atlas.MarkAllDirty();
  EXPECT_EQ(atlas.dirtyBegin(), 0);
  EXPECT_GE(atlas.dirtyEnd(), int(std::ceil(lowest)));
  EXPECT_LT(atlas.dirtyEnd(), UiAtlas::kSize / 2);
  // The CPU copy holds those rows for the upload, and not the empty bottom half.
  EXPECT_EQ(atlas.image().width, UiAtlas::kSize);
  EXPECT_GE(atlas.image().height, atlas.dirtyEnd());
  EXPECT_LE(atlas.image().height, UiAtlas::kSize / 2);
  EXPECT_EQ(atlas.image().rgba.size(), size_t(atlas.image().width) * atlas.image().height * 4);
}

// A set registered before the atlas is built sits after the engine's panels with its own pixels and
// border; one registered late (glyphs already placed) is placed on the first look for it, apart
// from every sprite before, and the glyphs move below it; registering a set twice places it once.
TEST(UiAtlasTest, RegisteredSetsArePlacedBeforeOrAfterTheAtlasIsBuilt) {
  Engine engine;
  UiSprites::Get().Register(&DotSet);
  UiSprites::Get().Register(&DotSet);
  UiAtlas& atlas = UiAtlas::Get();
  const UiAtlas::Sprite* dot = atlas.FindSprite("ui:test-dot");
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->size, glm::vec2(64.0f));
  EXPECT_EQ(dot->border, glm::vec4(5.0f));
  EXPECT_EQ(AlphaAt(atlas, *dot, {0.5f, 0.5f}), 255);
  EXPECT_EQ(AlphaAt(atlas, *dot, {0.02f, 0.02f}), 0);
  std::vector<std::string> names = UiSprites::Get().Names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "ui:test-dot"), 1);
  EXPECT_EQ(names.front(), "ui:white") << "the engine's panels come first";

  Font* font = Font::Get("DejaVuSans-Bold", 32);
  ASSERT_NE(font, nullptr) << "DejaVu fonts (fonts-dejavu-core) are needed in " << Font::Directory();
  const float glyphTop = atlas.GetGlyph(*font, U'A').uv.y;
  const unsigned generation = atlas.generation();
  EXPECT_EQ(atlas.FindSprite("ui:test-bar-0"), nullptr) << "not registered yet";
  EXPECT_EQ(atlas.generation(), generation) << "a name nobody paints leaves the glyphs where they are";
  UiSprites::Get().Register(&BarSet);
  atlas.MarkUploaded();
  ASSERT_NE(atlas.FindSprite("ui:test-bar-0"), nullptr);
  float barsBottom = 0.0f;
  for (const UiSprites::Painted& p : BarSet()) {
    const UiAtlas::Sprite* bar = atlas.FindSprite(p.name);
    ASSERT_NE(bar, nullptr) << p.name;
    EXPECT_EQ(AlphaAt(atlas, *bar, {0.5f, 0.5f}), 255) << p.name;
    barsBottom = std::max(barsBottom, bar->uv.w);
    for (const std::string& name : names) {
      const UiAtlas::Sprite* s = atlas.FindSprite(name);
      bool apart = s->uv.z <= bar->uv.x || bar->uv.z <= s->uv.x || s->uv.w <= bar->uv.y || bar->uv.w <= s->uv.y;
      EXPECT_TRUE(apart) << name << " and " << p.name << " overlap";
    }
  }
  ASSERT_GT(barsBottom, glyphTop) << "the late set should reach the rows the glyphs had";
  EXPECT_EQ(AlphaAt(atlas, *dot, {0.5f, 0.5f}), 255) << "the sprites before keep their pixels";
  EXPECT_NE(atlas.generation(), generation) << "text must lay out its glyphs again";
  const UiAtlas::Glyph& a = atlas.GetGlyph(*font, U'A');
  ASSERT_TRUE(a.ok);
  EXPECT_GE(a.uv.y, barsBottom) << "glyphs go below the sprites";
  EXPECT_EQ(atlas.dirtyBegin(), 0);
  EXPECT_GE(atlas.dirtyEnd(), int(a.uv.w * UiAtlas::kSize)) << "the texture gets the moved rows";
}

}  // namespace
