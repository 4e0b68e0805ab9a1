#include "engine/ui/UiAtlas.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiSprites.h"

namespace engine {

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
  sprites_[p.name] = {{x / s, y / s, (x + w) / s, (y + h) / s}, {float(w), float(h)}, p.border};
  spriteX_ += w + 2;
  spriteRowH_ = std::max(spriteRowH_, h);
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
    int x = 0, y = 0;
    if (!Reserve(s->w, s->h, x, y)) {
      // Full: start the glyph area over; text re-rasterises what it needs.
      ResetGlyphs();
      Reserve(s->w, s->h, x, y);
    }
    PixelImage img(s->w, s->h);
    for (int row = 0; row < s->h; ++row)
      std::memcpy(img.at(0, row), static_cast<const std::uint8_t*>(s->pixels) + size_t(row) * s->pitch, size_t(s->w) * 4);
    for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 255;
    Blit(img, x, y);
    const Font::Metrics& m = font.Glyph(code);
    float sz = float(kSize);
    g.uv = {x / sz, y / sz, (x + s->w) / sz, (y + s->h) / sz};
    g.size = {float(s->w), float(s->h)};
    // SDL_ttf draws a glyph into a line-high box whose left edge is the pen (or the ink, when it
    // reaches left of the pen); an outline grows the box by its width on every side, and an
    // outlined face's ascent already counts the outline twice, so its baseline sits at
    // ascent - outline from the box's top.
    g.offset = {float(std::min(0, m.minX) - font.outline()), float(-font.ascent() + font.outline())};
    g.ok = true;
  }
  if (s) SDL_FreeSurface(s);
  return glyphs_[key] = g;
}

}  // namespace engine
