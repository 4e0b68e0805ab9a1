#include "engine/ui/UiAtlas.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiSprites.h"

namespace engine {
namespace {

// The smallest box (x0, y0, x1, y1) within [x0, x1) x [y0, y1) of `img` that holds every texel
// with some alpha, grown by one texel on each side, since bilinear filtering reaches a texel
// from a pixel half a texel beyond it, and kept inside the region; x0 >= x1 when all are clear.
glm::ivec4 InkBox(const PixelImage& img, int x0, int y0, int x1, int y1) {
  int lx = x1, ly = y1, hx = x0, hy = y0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (img.at(x, y)[3] != 0) lx = std::min(lx, x), hx = std::max(hx, x + 1), ly = std::min(ly, y), hy = std::max(hy, y + 1);
  if (lx >= hx) return {x0, y0, x0, y0};
  return {std::max(x0, lx - 1), std::max(y0, ly - 1), std::min(x1, hx + 1), std::min(y1, hy + 1)};
}

}  // namespace

UiAtlas& UiAtlas::Get() { return Engine::Get().State<UiAtlas>(); }

namespace {
// Rows the CPU copy grows by (2 MB).
constexpr int kRowStep = 256;
}  // namespace

UiAtlas::UiAtlas() : image_(kSize, 0) {
  // Room for every row, so growing never copies; the pages are touched only as rows are held.
  image_.rgba.reserve(size_t(kSize) * kSize * 4);
  PlaceNewSets();
}

bool UiAtlas::PlaceNewSets() {
  const std::vector<UiSprites::Set>& sets = UiSprites::Get().sets();
  if (setsPlaced_ == sets.size()) return false;
  for (; setsPlaced_ < sets.size(); ++setsPlaced_)
    for (const UiSprites::Painted& p : sets[setsPlaced_]()) PlaceSprite(p);
  // Glyphs start below the sprites; when a set came late, text finds its glyphs gone and
  // rasterises them again below it.
  spriteBottom_ = spriteY_ + spriteRowH_ + 2;
  ResetGlyphs();
  MarkAllDirty();
  return true;
}

void UiAtlas::PlaceSprite(const UiSprites::Painted& p) {
  // Sprites in rows from the top, 2 px apart: each fills one of the two with its own edge.
  const int w = p.image.width, h = p.image.height;
  if (spriteX_ + w + 2 > kSize) spriteX_ = 0, spriteY_ += spriteRowH_ + 2, spriteRowH_ = 0;
  const int x = spriteX_, y = spriteY_;
  Blit(p.image, x, y);
  Extrude(x, y, w, h);
  float s = float(kSize);
  Sprite& sprite = sprites_[p.name];
  sprite = {{x / s, y / s, (x + w) / s, (y + h) / s}, {float(w), float(h)}, p.border, {}, {}};
  FindInk(sprite, x, y, w, h);
  spriteX_ += w + 2;
  spriteRowH_ = std::max(spriteRowH_, h);
}

glm::vec4 UiAtlas::InkUv(int x0, int y0, int x1, int y1) const {
  glm::ivec4 b = InkBox(image_, x0, y0, x1, y1);
  if (b.x >= b.z || b.y >= b.w) return glm::vec4(0.0f);
  return glm::vec4(b) / float(kSize);
}

glm::vec4 UiAtlas::CornerCuts(int x0, int y0, int x1, int y1) const {
  // A pixel samples the texels whose centres lie less than one texel away on both axes, so
  // the cut at a corner stays one texel (on each axis) short of every visible texel: with dx, dy
  // a texel's steps in from the corner, the cut's legs are at most dx + dy - 1. Cuts stop at
  // half the shorter side, so two never meet.
  const int most = std::min(x1 - x0, y1 - y0) / 2;
  glm::ivec4 cut(most);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      if (image_.at(x, y)[3] == 0) continue;
      const int left = x - x0, right = x1 - 1 - x, top = y - y0, bottom = y1 - 1 - y;
      cut = glm::min(cut, glm::ivec4(left + bottom, right + bottom, right + top, left + top) - 1);
    }
  return glm::vec4(glm::max(cut, glm::ivec4(0)));
}

void UiAtlas::FindInk(Sprite& sprite, int x, int y, int w, int h) const {
  sprite.ink = InkUv(x, y, x + w, y + h);
  if (sprite.ink.x < sprite.ink.z) {
    glm::ivec4 b = glm::ivec4(glm::round(sprite.ink * float(kSize)));
    sprite.corners = CornerCuts(b.x, b.y, b.z, b.w) / float(kSize);
  }
  int left = int(std::lround(sprite.border.x)), bottom = int(std::lround(sprite.border.y));
  int right = int(std::lround(sprite.border.z)), top = int(std::lround(sprite.border.w));
  const int xs[4] = {x, x + left, x + w - right, x + w};
  const int ys[4] = {y + h, y + h - bottom, y + top, y};  // rows, from the bottom up
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) sprite.cellInk[size_t(j * 3 + i)] = InkUv(xs[i], ys[j + 1], xs[i + 1], ys[j]);
}

const UiAtlas::Sprite* UiAtlas::FindSprite(const std::string& name) {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return &it->second;
  // A set registered after the atlas was made is placed when a sprite is first missed.
  return PlaceNewSets() ? FindSprite(name) : nullptr;
}

glm::vec2 UiAtlas::whiteUv() {
  const Sprite* w = FindSprite("ui:white");
  return {(w->uv.x + w->uv.z) * 0.5f, (w->uv.y + w->uv.w) * 0.5f};
}

void UiAtlas::HoldRows(int rows) {
  if (rows <= image_.height) return;
  image_.height = std::min(kSize, (rows + kRowStep - 1) / kRowStep * kRowStep);
  image_.rgba.resize(size_t(kSize) * image_.height * 4, 0);
}

void UiAtlas::Blit(const PixelImage& src, int x, int y) {
  // The picture, the extruded row below it and the gap under that.
  HoldRows(y + src.height + 2);
  for (int row = 0; row < src.height; ++row)
    std::memcpy(image_.at(x, y + row), src.at(0, row), size_t(src.width) * 4);
  dirtyBegin_ = std::min(dirtyBegin_, y);
  dirtyEnd_ = std::max(dirtyEnd_, y + src.height);
}

void UiAtlas::ResetGlyphs() {
  glyphs_.clear();
  shelfX_ = 0, shelfY_ = spriteBottom_, shelfH_ = 0;
  HoldRows(rowsInUse());
  ++generation_;
}

void UiAtlas::Extrude(int x, int y, int w, int h) {
  auto copy = [this](int fx, int fy, int tx, int ty) {
    if (tx >= 0 && ty >= 0 && tx < kSize && ty < image_.height) std::memcpy(image_.at(tx, ty), image_.at(fx, fy), 4);
  };
  for (int row = y; row < y + h; ++row) copy(x, row, x - 1, row), copy(x + w - 1, row, x + w, row);
  // Rows after columns, so the corners take the extruded columns' texels.
  for (int col = x - 1; col <= x + w; ++col) {
    int c = std::clamp(col, 0, kSize - 1);
    copy(c, y, c, y - 1), copy(c, y + h - 1, c, y + h);
  }
}

bool UiAtlas::Reserve(int w, int h, int& x, int& y) {
  if (w + 2 > kSize || h + 2 > kSize - spriteBottom_) return false;
  if (shelfX_ + w + 2 > kSize) shelfX_ = 0, shelfY_ += shelfH_ + 2, shelfH_ = 0;
  if (shelfY_ + h + 2 > kSize) return false;
  x = shelfX_, y = shelfY_;
  shelfX_ += w + 2;
  shelfH_ = std::max(shelfH_, h);
  HoldRows(rowsInUse());
  return true;
}

const UiAtlas::Glyph& UiAtlas::GetGlyph(Font& font, char32_t code) {
  auto key = std::make_tuple(font.key(), code);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  Glyph g;
  SDL_Surface* raw = TTF_RenderGlyph32_Blended(font.handle(), code, SDL_Color{255, 255, 255, 255});
  SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
  if (raw) SDL_FreeSurface(raw);
  if (s && s->w > 0 && s->h > 0) {
    PixelImage cell(s->w, s->h);
    for (int row = 0; row < s->h; ++row)
      std::memcpy(cell.at(0, row), static_cast<const std::uint8_t*>(s->pixels) + size_t(row) * s->pitch, size_t(s->w) * 4);
    for (size_t i = 0; i < cell.rgba.size(); i += 4) cell.rgba[i] = cell.rgba[i + 1] = cell.rgba[i + 2] = 255;
    // Most of the line-high box is clear: only the ink (and its filtering margin) is kept, so
    // text draws a fraction of the pixels for the same picture. A blank glyph keeps no box.
    glm::ivec4 ink = InkBox(cell, 0, 0, cell.width, cell.height);
    const Font::Metrics& m = font.Glyph(code);
    // SDL_ttf draws a glyph into a line-high box whose left edge is the pen (or the ink, when it
    // reaches left of the pen); an outline grows the box by its width on every side, and an
    // outlined face's ascent already counts the outline twice, so its baseline sits at
    // ascent - outline from the box's top.
    g.offset = {float(std::min(0, m.minX) - font.outline() + ink.x), float(-font.ascent() + font.outline() + ink.y)};
    g.ok = true;
    int w = ink.z - ink.x, h = ink.w - ink.y;
    if (w > 0 && h > 0) {
      PixelImage img(w, h);
      for (int row = 0; row < h; ++row) std::memcpy(img.at(0, row), cell.at(ink.x, ink.y + row), size_t(w) * 4);
      int x = 0, y = 0;
      if (!Reserve(w, h, x, y)) {
        // Full: start the glyph area over; text re-rasterises what it needs.
        ResetGlyphs();
        Reserve(w, h, x, y);
      }
      Blit(img, x, y);
      float sz = float(kSize);
      g.uv = {x / sz, y / sz, (x + w) / sz, (y + h) / sz};
      g.size = {float(w), float(h)};
    }
  }
  if (s) SDL_FreeSurface(s);
  return glyphs_[key] = g;
}

}  // namespace engine
