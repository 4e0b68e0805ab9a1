/*
 * Turns a string into textured quads, one per visible glyph. Populate asks LayoutFor for pen
 * positions at a pixel size that suits the canvas scale, fetches the font face of that same size,
 * and maps each glyph's atlas box back to canvas units and through the rectangle's matrix. Layout
 * runs in window pixels, the rectangle in canvas units, so lengths are multiplied by the scale
 * going in and divided by it coming out.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiMesh.h"

namespace engine {

void Text::Load(FieldReader& r) {
  Graphic::Load(r);
  text = r.String("text", text);
  font = r.String("font", font);
  fontSize = r.Int("fontSize", fontSize);
  if (fontSize < 1) r.Fail("fontSize", "must be at least 1");
  std::string a = r.String("alignment", "MiddleCenter");
  if (!ParseTextAnchor(a, alignment)) r.Fail("alignment", "expected UpperLeft ... LowerRight, got '" + a + "'");
  wrap = r.Bool("wrap", wrap);
  lineSpacing = r.Float("lineSpacing", lineSpacing);
  outlineColor = r.Color("outlineColor", outlineColor);
  outlineWidth = r.Float("outlineWidth", outlineWidth);
  bestFit = r.Bool("bestFit", bestFit);
  minSize = r.Int("minSize", minSize);
  fitGroup = r.String("fitGroup", fitGroup);
}

TextLayout::Result Text::LayoutFor(float scale, int* pixelSizeOut, bool ownFit) const {
  glm::vec2 box = rectTransform() ? rectTransform()->rect().size * scale : glm::vec2(0.0f);
  int size = std::max(1, int(std::lround(fontSize * scale)));
  // The group's size only ever lowers this one; ownFit skips it, so a text can be measured by its
  // own need.
  if (!ownFit && groupPixelSize > 0) size = std::min(size, groupPixelSize);
  // A minSize above fontSize does not raise the text: the smaller of the two is the floor.
  int smallest = std::max(1, int(std::lround(std::min(minSize, fontSize) * scale)));
  TextLayout::Result result;
  for (;;) {
    Font* f = Font::Get(font, size);
    if (!f) return {};
    result = TextLayout::Layout(*f, text, box, alignment, wrap, lineSpacing);
    // A word broken in two reads as two words: shrinking is tried first.
    if (!bestFit || (result.fits && !result.splitWord) || size <= smallest) break;
    // Steps are a sixteenth of the size and at least one pixel: 64 goes to 60, then 57, and below
    // 32 it drops by one. The outer max lands on the floor exactly, where the loop ends even if
    // the text still does not fit.
    size = std::max(smallest, size - std::max(1, size / 16));
  }
  if (pixelSizeOut) *pixelSizeOut = size;
  return result;
}

void Text::Populate(UiMeshBuilder& out, const UiNode& node) {
  if (text.empty() || !node.canvas) return;
  glm::vec4 fill = shownColor(), edge = outlineColor;
  edge.a *= tint.a;
  fill.a *= node.alpha;
  edge.a *= node.alpha;
  if (fill.a <= 0.0f) return;
  float scale = node.canvas->scaleFactor();
  int pixelSize = 0;
  TextLayout::Result layout = LayoutFor(scale, &pixelSize);
  Font* face = Font::Get(font, pixelSize);
  if (!face) return;
  int outlinePx = outlineWidth > 0.0f ? std::max(1, int(std::lround(outlineWidth * scale))) : 0;
  Font* outlineFace = outlinePx > 0 && edge.a > 0.0f ? Font::Get(font, pixelSize, outlinePx) : nullptr;

  const UiRect& r = node.rect->rect();
  const UiMatrix& m = node.rect->toScreen();
  glm::vec2 topLeft{r.min.x, r.max().y};
  UiAtlas& atlas = UiAtlas::Get();
  out.SetTexture("");
  auto emit = [&](Font& f, glm::vec4 c) {
    for (const auto& g : layout.glyphs) {
      const UiAtlas::Glyph& a = atlas.GetGlyph(f, g.code);
      if (!a.ok || a.size.x <= 0.0f) continue;
      // Pixel box (y down from the rectangle's top) to local units (y up).
      glm::vec2 p0{g.x + a.offset.x, g.baseline + a.offset.y};
      // With scale 2, a glyph box 20 pixels high that starts 10 pixels down spans 5 to 15 units
      // below the top edge.
      glm::vec2 lo = topLeft + glm::vec2(p0.x, -(p0.y + a.size.y)) / scale;
      glm::vec2 hi = topLeft + glm::vec2(p0.x + a.size.x, -p0.y) / scale;
      out.Quad({Apply(m, lo), {a.uv.x, a.uv.w}, c}, {Apply(m, {lo.x, hi.y}), {a.uv.x, a.uv.y}, c},
               {Apply(m, hi), {a.uv.z, a.uv.y}, c}, {Apply(m, {hi.x, lo.y}), {a.uv.z, a.uv.w}, c});
    }
  };
  // The outline goes first so that the fill covers its inner part.
  if (outlineFace) emit(*outlineFace, edge);
  emit(*face, fill);
}

}  // namespace engine
