#pragma once
#include <map>
#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// One TrueType face at one pixel size (and outline width), through SDL_ttf. Faces are the
// DejaVu family by file name without extension ("DejaVuSans", "DejaVuSans-Bold"), looked up in
// the setting UI.fontDir. Works without a window, so text can be measured in headless runs.
class Font {
 public:
  // One glyph's box and advance in pixels; `present` is false when the face lacks it.
  struct Metrics {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    bool present = false;
  };

  // A shared face, or nullptr (logged once) when the file cannot be opened.
  static Font* Get(const std::string& face, int pixelSize, int outline = 0);
  // Closes every face (before SDL_ttf shuts down, and between tests).
  static void CloseAll();
  static std::string Directory();

  ~Font();
  // The size the face was opened at.
  int pixelSize() const { return size_; }
  // Outline width in pixels (0 for the plain face).
  int outline() const { return outline_; }
  // Pixels above the baseline, below it (negative) and from line to line.
  int ascent() const;
  int descent() const;
  int lineSkip() const;
  // A glyph's metrics, measured once and kept.
  const Metrics& Glyph(char32_t code);
  // Extra advance between a pair of glyphs, in pixels.
  int Kerning(char32_t left, char32_t right);
  // SDL_ttf's face, for rasterising.
  TTF_Font* handle() const { return font_; }
  // "face@size/outline", what the atlas keys its glyphs by.
  const std::string& key() const { return key_; }

 private:
  Font(TTF_Font* f, std::string key, int size, int outline) : font_(f), key_(std::move(key)), size_(size), outline_(outline) {}
  TTF_Font* font_;
  std::string key_;
  int size_;
  int outline_;
  std::map<char32_t, Metrics> metrics_;
};

}  // namespace engine
