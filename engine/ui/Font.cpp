/*
 * Opens TrueType faces through SDL_ttf and shares them, one Font for each combination of face,
 * size and outline. The cache lives in the engine's state, so Get and CloseAll need a live engine.
 * The cache owns the fonts and callers hold plain pointers. Each Font also keeps the glyph metrics
 * it has measured.
 */
#include "engine/ui/Font.h"

#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace engine {
namespace {

// The live engine's open faces by "face@size/outline", and the faces that could not be opened.
struct FontCache : EngineState {
  std::map<std::string, std::unique_ptr<Font>> faces;
  std::set<std::string> failed;
};
FontCache& Cache() { return Engine::Get().State<FontCache>(); }
std::map<std::string, std::unique_ptr<Font>>& Faces() { return Cache().faces; }

bool EnsureTtf() {
  if (TTF_WasInit()) return true;
  if (TTF_Init() != 0) {
    Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    return false;
  }
  return true;
}

}  // namespace

std::string Font::Directory() {
  std::string dir = Settings::GetString("UI.fontDir", "");
  return dir.empty() ? "/usr/share/fonts/truetype/dejavu" : dir;
}

Font* Font::Get(const std::string& face, int pixelSize, int outline) {
  // Clamped before the key is built, so sizes 0 and 1 share the entry ending in "@1/0" when there
  // is no outline.
  if (pixelSize < 1) pixelSize = 1;
  if (pixelSize > 512) pixelSize = 512;
  std::string key = face + "@" + std::to_string(pixelSize) + "/" + std::to_string(outline);
  auto& faces = Faces();
  if (auto it = faces.find(key); it != faces.end()) return it->second.get();
  std::set<std::string>& failed = Cache().failed;
  // Failures are kept by face name alone: after one size fails to open, a new size returns null
  // without another attempt or log line.
  if (failed.count(face) || !EnsureTtf()) return nullptr;
  std::filesystem::path file = std::filesystem::path(Directory()) / (face + ".ttf");
  TTF_Font* f = TTF_OpenFont(file.string().c_str(), pixelSize);
  if (!f) {
    Log::Error("font " + file.string() + " cannot be opened: " + TTF_GetError());
    failed.insert(face);
    return nullptr;
  }
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  TTF_SetFontKerning(f, 1);
  if (outline > 0) TTF_SetFontOutline(f, outline);
  auto font = std::unique_ptr<Font>(new Font(f, key, pixelSize, outline));
  Font* raw = font.get();
  faces[key] = std::move(font);
  return raw;
}

// Destroys the fonts, so pointers from earlier Get calls must not be used afterwards.
void Font::CloseAll() { Faces().clear(); }

Font::~Font() {
  // Once SDL_ttf has shut down, its close function must not be called.
  if (font_ && TTF_WasInit()) TTF_CloseFont(font_);
}

int Font::ascent() const { return TTF_FontAscent(font_); }
int Font::descent() const { return TTF_FontDescent(font_); }
int Font::lineSkip() const { return TTF_FontLineSkip(font_); }

// A missing glyph is stored too, with present false, so it is not looked up again. The reference
// stays valid as more glyphs are added, because map entries do not move.
const Font::Metrics& Font::Glyph(char32_t code) {
  auto it = metrics_.find(code);
  if (it != metrics_.end()) return it->second;
  Metrics m;
  if (TTF_GlyphIsProvided32(font_, code) && TTF_GlyphMetrics32(font_, code, &m.minX, &m.maxX, &m.minY, &m.maxY, &m.advance) == 0)
    m.present = true;
  return metrics_[code] = m;
}

int Font::Kerning(char32_t left, char32_t right) { return TTF_GetFontKerningSizeGlyphs32(font_, left, right); }

}  // namespace engine
