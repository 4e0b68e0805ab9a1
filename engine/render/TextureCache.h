#pragma once
#include <glm/glm.hpp>
#include <map>
#include <set>
#include <string>

#include "engine/render/PixelImage.h"

namespace engine {

// A texture on the GPU.
struct GlTexture {
  unsigned id = 0;
  int width = 0;
  int height = 0;
  unsigned version = 0;
};

// An off-screen colour+depth target a camera can draw into.
struct RenderTarget {
  unsigned fbo = 0;
  unsigned depth = 0;
  GlTexture color;
};

// GPU textures by name, made on first use: content-relative image files, "builtin:..." textures,
// "dyn:..." images pushed by code and "rt:..." camera targets. A name that cannot be loaded is
// reported once and draws as white. Needs a current OpenGL context.
class TextureCache {
 public:
  TextureCache() = default;
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  // nullptr for an empty name; the white texture for one that failed.
  const GlTexture* Get(const std::string& name);
  // The target for a camera, (re)made at this size.
  RenderTarget* Target(const std::string& name, glm::ivec2 size);
  bool HasTarget(const std::string& name, glm::ivec2 size) const {
    auto it = targets_.find(name);
    return it != targets_.end() && it->second.color.width == size.x && it->second.color.height == size.y;
  }
  const GlTexture& white() { return White(); }
  // Uploads an image into a texture (creating it when id is 0).
  static void Upload(GlTexture& t, const PixelImage& image, bool repeat, bool mipmaps);
  void Clear();

 private:
  const GlTexture& White();
  std::map<std::string, GlTexture> textures_;
  std::map<std::string, RenderTarget> targets_;
  std::set<std::string> failed_;
  GlTexture white_;
};

}  // namespace engine
