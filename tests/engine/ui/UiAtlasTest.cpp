#include <SDL2/SDL_ttf.h>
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

// Whether any texel of the atlas in [x0, x1) x [y0, y1) shows.
bool AnyInk(const UiAtlas& atlas, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (atlas.image().at(x, y)[3] != 0) return true;
  return false;
}

// Every visible texel of a sprite, and of each of its nine-slice cells, lies inside the ink box
// that the UI draws, and that box is the ink grown by at most the one texel filtering needs.
TEST(UiAtlasTest, InkBoxesHoldEveryVisibleTexelAndLittleElse) {
  Engine engine;
  UiAtlas& atlas = UiAtlas::Get();
  const float k = float(UiAtlas::kSize);
  auto check = [&](const std::string& what, glm::ivec4 region, glm::vec4 inkUv) {
    glm::ivec4 ink = glm::ivec4(glm::round(inkUv * k));
    if (ink.x >= ink.z) {
      EXPECT_FALSE(AnyInk(atlas, region.x, region.y, region.z, region.w)) << what << " has ink but no box";
      return;
    }
    EXPECT_TRUE(ink.x >= region.x && ink.y >= region.y && ink.z <= region.z && ink.w <= region.w) << what << " box leaves its region";
    EXPECT_FALSE(AnyInk(atlas, region.x, region.y, ink.x, region.w)) << what << " ink left of its box";
    EXPECT_FALSE(AnyInk(atlas, ink.z, region.y, region.z, region.w)) << what << " ink right of its box";
    EXPECT_FALSE(AnyInk(atlas, region.x, region.y, region.z, ink.y)) << what << " ink above its box";
    EXPECT_FALSE(AnyInk(atlas, region.x, ink.w, region.z, region.w)) << what << " ink below its box";
    // Filtering reads a texel from half a texel away: the box keeps a clear texel on every
    // side, unless the region ends there.
    if (ink.x > region.x) {
      EXPECT_FALSE(AnyInk(atlas, ink.x, ink.y, ink.x + 1, ink.w)) << what << " no margin on the left";
    }
    if (ink.z < region.z) {
      EXPECT_FALSE(AnyInk(atlas, ink.z - 1, ink.y, ink.z, ink.w)) << what << " no margin on the right";
    }
    if (ink.y > region.y) {
      EXPECT_FALSE(AnyInk(atlas, ink.x, ink.y, ink.z, ink.y + 1)) << what << " no margin at the top";
    }
    if (ink.w < region.w) {
      EXPECT_FALSE(AnyInk(atlas, ink.x, ink.w - 1, ink.z, ink.w)) << what << " no margin at the bottom";
    }
    EXPECT_TRUE(AnyInk(atlas, ink.x, ink.y, std::min(ink.z, ink.x + 2), ink.w)) << what << " box too wide on the left";
    EXPECT_TRUE(AnyInk(atlas, std::max(ink.x, ink.z - 2), ink.y, ink.z, ink.w)) << what << " box too wide on the right";
    EXPECT_TRUE(AnyInk(atlas, ink.x, ink.y, ink.z, std::min(ink.w, ink.y + 2))) << what << " box too tall at the top";
    EXPECT_TRUE(AnyInk(atlas, ink.x, std::max(ink.y, ink.w - 2), ink.z, ink.w)) << what << " box too tall at the bottom";
  };
  for (const std::string& name : UiSprites::Get().Names()) {
    const UiAtlas::Sprite* s = atlas.FindSprite(name);
    ASSERT_NE(s, nullptr) << name;
    glm::ivec4 box = glm::ivec4(glm::round(s->uv * k));
    check(name, box, s->ink);
    glm::ivec4 b = glm::ivec4(glm::round(s->border));
    const int xs[4] = {box.x, box.x + b.x, box.z - b.z, box.z};
    const int ys[4] = {box.w, box.w - b.y, box.y + b.w, box.y};  // bottom up
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        check(name + " cell " + std::to_string(i) + "," + std::to_string(j), {xs[i], ys[j + 1], xs[i + 1], ys[j]},
              s->cellInk[size_t(j * 3 + i)]);
  }
  // A corner cut leaves out only texels that no pixel beside it reads: every visible texel is at
  // least its steps in from the corner, on both axes together, plus one.
  for (const std::string& name : UiSprites::Get().Names()) {
    const UiAtlas::Sprite* s = atlas.FindSprite(name);
    glm::ivec4 b = glm::ivec4(glm::round(s->ink * k));
    glm::ivec4 cut = glm::ivec4(glm::round(s->corners * k));
    for (int y = b.y; y < b.w; ++y)
      for (int x = b.x; x < b.z; ++x) {
        if (atlas.image().at(x, y)[3] == 0) continue;
        int left = x - b.x, right = b.z - 1 - x, top = y - b.y, bottom = b.w - 1 - y;
        ASSERT_GE(std::max(0, left + bottom - 1), cut.x) << name << " bottom-left cut reaches " << x << "," << y;
        ASSERT_GE(std::max(0, right + bottom - 1), cut.y) << name << " bottom-right cut reaches " << x << "," << y;
        ASSERT_GE(std::max(0, right + top - 1), cut.z) << name << " top-right cut reaches " << x << "," << y;
        ASSERT_GE(std::max(0, left + top - 1), cut.w) << name << " top-left cut reaches " << x << "," << y;
      }
  }
  const UiAtlas::Sprite* circle = atlas.FindSprite("ui:circle");
  ASSERT_NE(circle, nullptr);
  EXPECT_GT(circle->corners.x * k, 25.0f) << "a circle's square loses its corners";
  const UiAtlas::Sprite* frame = atlas.FindSprite("ui:frame");
  ASSERT_NE(frame, nullptr);
  EXPECT_GE(frame->cellInk[4].x, frame->cellInk[4].z) << "the frame's middle is hollow: nothing of it is drawn";
}

// A glyph keeps only the ink of SDL_ttf's line-high box, placed so that every texel lands where
// the whole box would have put it; a blank glyph keeps nothing.
TEST(UiAtlasTest, GlyphsKeepTheirInkWhereTheLineHighBoxPutIt) {
  Engine engine;
  UiAtlas& atlas = UiAtlas::Get();
  for (int outline : {0, 2}) {
    Font* font = Font::Get("DejaVuSans-Bold", 32, outline);
    ASSERT_NE(font, nullptr) << "DejaVu fonts (fonts-dejavu-core) are needed in " << Font::Directory();
    for (char32_t c : {U'A', U'g', U'j', U'.', U'\u00c5'}) {
      const UiAtlas::Glyph& g = atlas.GetGlyph(*font, c);
      ASSERT_TRUE(g.ok);
      SDL_Surface* raw = TTF_RenderGlyph32_Blended(font->handle(), c, SDL_Color{255, 255, 255, 255});
      ASSERT_NE(raw, nullptr);
      SDL_Surface* box = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
      SDL_FreeSurface(raw);
      // Where the box's top-left corner stands from pen and baseline (see UiAtlas::GetGlyph).
      glm::vec2 boxOrigin{float(std::min(0, font->Glyph(c).minX) - outline), float(-font->ascent() + outline)};
      glm::ivec2 cut = glm::ivec2(g.offset - boxOrigin);
      glm::ivec2 at = glm::ivec2(glm::round(glm::vec2(g.uv.x, g.uv.y) * float(UiAtlas::kSize)));
      ASSERT_GT(g.size.x, 0.0f);
      EXPECT_TRUE(g.size.x <= float(box->w) && g.size.y <= float(box->h)) << "glyph " << int(c);
      if (c == U'.') {
        EXPECT_LT(g.size.x * g.size.y, float(box->w * box->h) * 0.5f) << "a full stop keeps a corner of its box";
      }
      for (int y = 0; y < box->h; ++y)
        for (int x = 0; x < box->w; ++x) {
          std::uint8_t alpha = static_cast<const std::uint8_t*>(box->pixels)[size_t(y) * box->pitch + size_t(x) * 4 + 3];
          glm::ivec2 p = glm::ivec2(x, y) - cut;
          bool kept = p.x >= 0 && p.y >= 0 && p.x < int(g.size.x) && p.y < int(g.size.y);
          if (kept) ASSERT_EQ(atlas.image().at(at.x + p.x, at.y + p.y)[3], alpha) << "glyph " << int(c) << " at " << x << "," << y;
          else ASSERT_EQ(alpha, 0) << "glyph " << int(c) << " loses ink at " << x << "," << y;
        }
      SDL_FreeSurface(box);
    }
    const UiAtlas::Glyph& space = atlas.GetGlyph(*font, U' ');
    EXPECT_TRUE(space.ok);
    EXPECT_EQ(space.size, glm::vec2(0.0f)) << "a space draws nothing";
  }
}

}  // namespace
