#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiSprites.h"

namespace {

using namespace engine;

// A renderer made anew uploads the rows in use: every sprite and every glyph placed so far is
// inside them (two shelves of large glyphs here), and the empty rows below are left out.
TEST(UiAtlasTest, ANewTextureGetsEveryRowInUseAndNoMore) {
  Engine engine;
  UiAtlas& atlas = UiAtlas::Get();
  Font* font = Font::Get("DejaVuSans-Bold", 64);
  ASSERT_NE(font, nullptr) << "DejaVu fonts (fonts-dejavu-core) are needed in " << Font::Directory();
  float lowest = 0.0f;  // the bottom row of everything placed, in pixels
  for (const std::string& name : UiSprites::Names()) {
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
}

}  // namespace
