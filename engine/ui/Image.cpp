#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "engine/core/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiMesh.h"

namespace engine {
namespace {

// Maps a local point to texture coordinates across the rectangle `r` of a sprite whose uv box
// is (u0, vTop, u1, vBottom).
struct UvMap {
  UiRect r;
  glm::vec4 uv;
  glm::vec2 operator()(glm::vec2 p) const {
    glm::vec2 f = (p - r.min) / glm::max(r.size, glm::vec2(1e-6f));
    return {uv.x + (uv.z - uv.x) * f.x, uv.w + (uv.y - uv.w) * f.y};
  }
};

void LocalQuad(UiMeshBuilder& out, const UiMatrix& m, glm::vec2 lo, glm::vec2 hi, const UvMap& map, glm::vec4 c) {
  auto v = [&](glm::vec2 p) { return UiVertex{Apply(m, p), map(p), c}; };
  out.Quad(v(lo), v({lo.x, hi.y}), v(hi), v({hi.x, lo.y}));
}

// A quad whose texture coordinates come from a separate box (nine-slice cells).
void CellQuad(UiMeshBuilder& out, const UiMatrix& m, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi, glm::vec4 c) {
  out.Quad({Apply(m, lo), uvLo, c}, {Apply(m, {lo.x, hi.y}), {uvLo.x, uvHi.y}, c}, {Apply(m, hi), uvHi, c},
           {Apply(m, {hi.x, lo.y}), {uvHi.x, uvLo.y}, c});
}

// Narrows a quad (screen box lo..hi showing the uv box uvLo..uvHi, v growing downwards) to the
// part that shows the uv box `ink` inside it; false when nothing of it shows. The kept part maps
// texels to pixels as the whole did, and the rest would only have blended clear texels.
bool Trim(glm::vec2& lo, glm::vec2& hi, glm::vec2& uvLo, glm::vec2& uvHi, const glm::vec4& ink) {
  if (ink.x >= ink.z) return false;
  const glm::vec2 inkLo{ink.x, ink.w}, inkHi{ink.z, ink.y};  // at the quad's lo and hi corners
  for (int a = 0; a < 2; ++a) {
    float span = uvHi[a] - uvLo[a];
    if (span == 0.0f) continue;  // a cell no texel wide shows its seam stretched: kept whole
    float f0 = std::clamp((inkLo[a] - uvLo[a]) / span, 0.0f, 1.0f), f1 = std::clamp((inkHi[a] - uvLo[a]) / span, 0.0f, 1.0f);
    float p = hi[a] - lo[a], u = uvHi[a] - uvLo[a];
    hi[a] = lo[a] + p * f1, uvHi[a] = uvLo[a] + u * f1;
    lo[a] += p * f0, uvLo[a] += u * f0;
  }
  return true;
}

// The quad lo..hi with its corners cut off diagonally (bottom-left, bottom-right, top-right,
// top-left), each cut given as shares of the quad's width (`cx`) and height (`cy`): a convex
// octagon, drawn as a fan, whose texture coordinates follow the quad's.
void CutQuad(UiMeshBuilder& out, const UiMatrix& m, glm::vec2 lo, glm::vec2 hi, glm::vec4 cx, glm::vec4 cy, const UvMap& map,
             glm::vec4 c) {
  const glm::vec2 size = hi - lo;
  auto at = [&](float fx, float fy) {
    glm::vec2 p = lo + size * glm::vec2(fx, fy);
    return UiVertex{Apply(m, p), map(p), c};
  };
  const UiVertex ring[8] = {at(cx.x, 0), at(1 - cx.y, 0), at(1, cy.y), at(1, 1 - cy.z),
                            at(1 - cx.z, 1), at(cx.w, 1), at(0, 1 - cy.w), at(0, cy.x)};
  for (int i = 1; i + 1 < 8; ++i) out.Triangle(ring[0], ring[i], ring[i + 1]);
}

UiRect FitAspect(const UiRect& r, glm::vec2 spriteSize) {
  if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.size.x <= 0 || r.size.y <= 0) return r;
  float s = std::min(r.size.x / spriteSize.x, r.size.y / spriteSize.y);
  glm::vec2 size = spriteSize * s;
  return {r.center() - size * 0.5f, size};
}

void Sliced(UiMeshBuilder& out, const UiMatrix& m, const UiRect& r, const UiAtlas::Sprite& sprite, glm::vec4 c) {
  const glm::vec4 uv = sprite.uv, border = sprite.border;
  const glm::vec2 spriteSize = sprite.size;
  // Borders shrink together when the rectangle is smaller than both of them.
  float sx = std::min(1.0f, r.size.x / std::max(1e-6f, border.x + border.z));
  float sy = std::min(1.0f, r.size.y / std::max(1e-6f, border.y + border.w));
  float s = std::min(sx, sy);
  float xs[4] = {r.min.x, r.min.x + border.x * s, r.max().x - border.z * s, r.max().x};
  float ys[4] = {r.min.y, r.min.y + border.y * s, r.max().y - border.w * s, r.max().y};
  glm::vec2 px = {(uv.z - uv.x) / spriteSize.x, (uv.w - uv.y) / spriteSize.y};  // uv per sprite pixel
  float us[4] = {uv.x, uv.x + border.x * px.x, uv.z - border.z * px.x, uv.z};
  float vs[4] = {uv.w, uv.w - border.y * px.y, uv.y + border.w * px.y, uv.y};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      glm::vec2 lo{xs[i], ys[j]}, hi{xs[i + 1], ys[j + 1]}, uvLo{us[i], vs[j]}, uvHi{us[i + 1], vs[j + 1]};
      if (!Trim(lo, hi, uvLo, uvHi, sprite.cellInk[size_t(j * 3 + i)])) continue;
      CellQuad(out, m, lo, hi, uvLo, uvHi, c);
    }
}

void Radial(UiMeshBuilder& out, const UiMatrix& m, const UiRect& r, const UvMap& map, int origin, float amount, bool clockwise, glm::vec4 c) {
  glm::vec2 centre = r.center(), half = r.size * 0.5f;
  if (half.x <= 0 || half.y <= 0) return;
  const float tau = glm::two_pi<float>();
  float start = (std::array<float, 4>{-0.25f, 0.0f, 0.25f, 0.5f})[std::clamp(origin, 0, 3)] * tau;
  float sweep = amount * tau * (clockwise ? -1.0f : 1.0f);
  // The fan's corners: start, every rectangle corner passed, end; edges then lie on the sides.
  std::vector<float> angles = {start};
  float cornerAngles[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x), std::atan2(-half.y, -half.x), std::atan2(-half.y, half.x)};
  std::vector<float> passed;
  for (float a : cornerAngles)
    for (int k = -2; k <= 2; ++k) {
      float t = a + k * tau;
      float rel = (t - start) / sweep;
      if (rel > 0.0f && rel < 1.0f) passed.push_back(rel);
    }
  std::sort(passed.begin(), passed.end());
  for (float rel : passed) angles.push_back(start + rel * sweep);
  angles.push_back(start + sweep);
  auto edge = [&](float a) {
    glm::vec2 d{std::cos(a), std::sin(a)};
    float t = std::min(std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e9f, std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e9f);
    return centre + d * t;
  };
  auto v = [&](glm::vec2 p) { return UiVertex{Apply(m, p), map(p), c}; };
  for (size_t i = 0; i + 1 < angles.size(); ++i) out.Triangle(v(centre), v(edge(angles[i])), v(edge(angles[i + 1])));
}

}  // namespace

void Image::Load(FieldReader& r) {
  Graphic::Load(r);
  sprite = r.String("sprite", sprite);
  std::string t = r.String("imageType", "");
  if (t == "simple") type = Type::Simple;
  else if (t == "sliced") type = Type::Sliced;
  else if (t == "filled") type = Type::Filled;
  else if (t.empty()) type = UiAtlas::Get().FindSprite(sprite) && UiAtlas::Get().FindSprite(sprite)->border != glm::vec4(0.0f) ? Type::Sliced : Type::Simple;
  else r.Fail("imageType", "expected simple, sliced or filled");
  std::string f = r.String("fillMethod", "horizontal");
  if (f == "horizontal") fillMethod = FillMethod::Horizontal;
  else if (f == "vertical") fillMethod = FillMethod::Vertical;
  else if (f == "radial") fillMethod = FillMethod::Radial360;
  else r.Fail("fillMethod", "expected horizontal, vertical or radial");
  fillOrigin = r.Int("fillOrigin", fillOrigin);
  fillAmount = std::clamp(r.Float("fillAmount", fillAmount), 0.0f, 1.0f);
  fillClockwise = r.Bool("fillClockwise", fillClockwise);
  preserveAspect = r.Bool("preserveAspect", preserveAspect);
  if (r.Has("border")) {
    auto b = r.FloatArray("border");
    if (b.size() != 4) r.Fail("border", "expected [left, bottom, right, top]");
    border = {b[0], b[1], b[2], b[3]};
  }
}

void Image::Populate(UiMeshBuilder& out, const UiNode& node) {
  RectTransform* rt = node.rect;
  glm::vec4 c = shownColor();
  c.a *= node.alpha;
  if (c.a <= 0.0f) return;
  UiAtlas& atlas = UiAtlas::Get();
  glm::vec4 uv;
  glm::vec2 spriteSize{0.0f};
  const UiAtlas::Sprite* s = sprite.empty() ? nullptr : atlas.FindSprite(sprite);
  if (sprite.empty() || (!s && sprite.rfind("ui:", 0) == 0)) {
    glm::vec2 w = atlas.whiteUv();
    uv = {w.x, w.y, w.x, w.y};
    out.SetTexture("");
  } else if (s) {
    uv = s->uv;
    spriteSize = s->size;
    out.SetTexture("");
  } else {
    uv = {0, 0, 1, 1};
    out.SetTexture(sprite);
  }
  UiRect r = rt->rect();
  if (preserveAspect && spriteSize.x > 0) r = FitAspect(r, spriteSize);
  const UiMatrix& m = rt->toScreen();
  if (type == Type::Sliced && s && s->border != glm::vec4(0.0f)) {
    Sliced(out, m, r, *s, c);
    return;
  }
  UvMap map{r, uv};
  if (type != Type::Filled || fillAmount >= 1.0f) {
    glm::vec2 lo = r.min, hi = r.max(), uvLo = map(lo), uvHi = map(hi);
    if (s && !Trim(lo, hi, uvLo, uvHi, s->ink)) return;
    const glm::vec2 uvSize = glm::abs(uvHi - uvLo);  // the ink box, which the cuts are shares of
    if (s && s->corners != glm::vec4(0.0f) && uvSize.x > 0.0f && uvSize.y > 0.0f) {
      CutQuad(out, m, lo, hi, s->corners / uvSize.x, s->corners / uvSize.y, map, c);
      return;
    }
    LocalQuad(out, m, lo, hi, map, c);
    return;
  }
  if (fillAmount <= 0.0f) return;
  glm::vec2 lo = r.min, hi = r.max();
  switch (fillMethod) {
    case FillMethod::Horizontal:
      if (fillOrigin == 1) lo.x = hi.x - r.size.x * fillAmount;
      else hi.x = lo.x + r.size.x * fillAmount;
      LocalQuad(out, m, lo, hi, map, c);
      break;
    case FillMethod::Vertical:
      if (fillOrigin == 1) lo.y = hi.y - r.size.y * fillAmount;
      else hi.y = lo.y + r.size.y * fillAmount;
      LocalQuad(out, m, lo, hi, map, c);
      break;
    case FillMethod::Radial360: Radial(out, m, r, map, fillOrigin, fillAmount, fillClockwise, c); break;
  }
}

}  // namespace engine
