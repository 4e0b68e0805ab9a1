#pragma once
#include <array>
#include <glm/glm.hpp>
#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "engine/core/EngineSystem.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/UiSprites.h"

namespace engine {

class Font;

// One texture for all of the UI's own pixels: the painted sprites at the top and glyphs below,
// packed in shelves as text needs them. Sharing one texture lets a whole page draw in one call.
// This is the CPU copy; the UI renderer uploads the rows that changed. Coordinates are those of
// the full kSize x kSize atlas, but only the rows in use are held: the copy grows downwards as
// shelves are added, so a start does not clear 16 MB that mostly stays empty.
class UiAtlas : public EngineState {
 public:
  // Width and height of the atlas in pixels.
  static constexpr int kSize = 2048;

  // Where a painted sprite sits, and its nine-slice border.
  struct Sprite {
    glm::vec4 uv;      // u0, v0 (top), u1, v1 (bottom) in 0..1, image rows top to bottom
    glm::vec2 size;    // pixels
    glm::vec4 border;  // left, bottom, right, top pixels
    // The uv box (as `uv`) of the texels that can show, for the whole sprite and for each
    // nine-slice cell (columns left to right, then rows bottom to top). Texels around it are
    // clear, so drawing only this part of a quad gives the same pixels; u0 >= u1 when nothing shows.
    glm::vec4 ink;
    std::array<glm::vec4, 9> cellInk;
    // How far (in uv, along each side) the corners of the `ink` box can be cut off diagonally
    // without losing a visible texel: bottom-left, bottom-right, top-right, top-left. A round
    // sprite then draws as an octagon instead of its whole square.
    glm::vec4 corners{0.0f};
  };
  // Where a rasterised glyph sits and how it stands on the baseline; ok is false when it could not be drawn.
  struct Glyph {
    glm::vec4 uv{0.0f};
    glm::vec2 offset{0.0f};  // top-left of the bitmap relative to pen and baseline (y down)
    glm::vec2 size{0.0f};    // zero for a glyph with no ink (a space)
    bool ok = false;
  };

  // The live engine's atlas, painted on first use.
  static UiAtlas& Get();
  UiAtlas();

  // A sprite by name ("ui:rounded"), or nullptr.
  const Sprite* FindSprite(const std::string& name);
  // A pixel that is plain white, for untextured shapes.
  glm::vec2 whiteUv();
  // Rasterises the glyph on first use (needs SDL_ttf, not a window).
  const Glyph& GetGlyph(Font& font, char32_t code);

  // The atlas pixels, for upload: kSize wide, as many rows as are held (at least rowsInUse()).
  const PixelImage& image() const { return image_; }
  // Rows changed since the last upload ([begin, end); empty when begin >= end).
  int dirtyBegin() const { return dirtyBegin_; }
  int dirtyEnd() const { return dirtyEnd_; }
  void MarkUploaded() { dirtyBegin_ = kSize, dirtyEnd_ = 0; }
  // A new texture (a renderer made again) needs every row in use: the sprites and the glyph
  // shelves so far. Rows below hold nothing yet and are sent when glyphs land there, so a start
  // uploads a few hundred rows instead of all 16 MB.
  void MarkAllDirty() { dirtyBegin_ = 0, dirtyEnd_ = rowsInUse(); }
  // Rows from the top that hold sprites or glyphs, with the gap below the last.
  int rowsInUse() const { return std::min(kSize, shelfY_ + shelfH_ + 2); }
  // Bumps when glyphs were thrown away to make room (cached geometry must be rebuilt).
  unsigned generation() const { return generation_; }

 private:
  // Places the sprites of the sets registered since the last call (false when there are none).
  bool PlaceNewSets();
  void PlaceSprite(const UiSprites::Painted& p);
  void Blit(const PixelImage& src, int x, int y);
  // Holds at least `rows` rows (new rows empty), growing in steps so few glyphs copy the image.
  void HoldRows(int rows);
  // Copies a sprite's outermost texels one texel out into the gap around it, so filtering at
  // its edges samples its own colour and not the empty atlas (a stretched opaque sprite would
  // otherwise fade out along its edges).
  void Extrude(int x, int y, int w, int h);
  bool Reserve(int w, int h, int& x, int& y);
  // The uv box of the visible texels within the atlas pixels [x0, x1) x [y0, y1).
  glm::vec4 InkUv(int x0, int y0, int x1, int y1) const;
  // Fills the sprite's ink boxes from its pixels at (x, y), w by h.
  void FindInk(Sprite& sprite, int x, int y, int w, int h) const;
  // The diagonal cuts (texels) at the four corners of the atlas box [x0, x1) x [y0, y1).
  glm::vec4 CornerCuts(int x0, int y0, int x1, int y1) const;
  void ResetGlyphs();

  PixelImage image_;
  std::map<std::string, Sprite> sprites_;
  std::map<std::tuple<std::string, char32_t>, Glyph> glyphs_;
  size_t setsPlaced_ = 0;
  int spriteX_ = 0, spriteY_ = 0, spriteRowH_ = 0;  // where the next sprite goes
  int spriteBottom_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  int dirtyBegin_ = 0, dirtyEnd_ = 0;
  unsigned generation_ = 0;
};

}  // namespace engine
