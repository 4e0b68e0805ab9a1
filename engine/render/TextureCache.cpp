/*
 * Turns texture names into GL textures. Get picks the source by prefix: camera targets, pushed
 * images, or else procedural and file images, which are uploaded on first use and then served from
 * the map. Upload is the shared path to the GPU for all of these and for the white fallback, and
 * Target builds a framebuffer around a texture it fills.
 */
#include "engine/render/TextureCache.h"

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/render/DynamicTextures.h"
#include "engine/render/ProceduralTextures.h"

namespace engine {

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Upload(GlTexture& t, const PixelImage& img, bool repeat, bool mipmaps) {
  if (!t.id) glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  t.width = img.width;
  t.height = img.height;
}

const GlTexture& TextureCache::White() {
  if (!white_.id) {
    PixelImage w(2, 2);
    std::fill(w.rgba.begin(), w.rgba.end(), 255);
    Upload(white_, w, true, false);
  }
  return white_;
}

const GlTexture* TextureCache::Get(const std::string& name) {
  if (name.empty()) return nullptr;
  if (name.rfind("rt:", 0) == 0) {
    // Targets are stored without the prefix, so "rt:map" finds the entry Target made for "map";
    // until then white stands in.
    auto it = targets_.find(name.substr(3));
    return it == targets_.end() ? &White() : &it->second.color;
  }
  if (name.rfind("dyn:", 0) == 0) {
    const auto* e = DynamicTextures::Find(name.substr(4));
    if (!e || e->image.empty()) return &White();
    GlTexture& t = textures_[name];
    // Uploads again only after a version change. The id test covers a new entry, whose version 0
    // could equal the image's.
    if (t.version != e->version || !t.id) {
      Upload(t, e->image, false, false);
      t.version = e->version;
    }
    return &t;
  }
  if (auto it = textures_.find(name); it != textures_.end()) return &it->second;
  // Without this set, each Get of a bad name would try the load and log the warning again.
  if (failed_.count(name)) return &White();
  std::string error;
  PixelImage img = ProceduralTextures::IsProcedural(name) ? ProceduralTextures::Make(name)
                                                          : PixelImage::Load(SceneFile::ContentRoot() / name, &error);
  if (img.empty()) {
    Log::Warning("texture '" + name + "' cannot be loaded" + (error.empty() ? "" : ": " + error));
    failed_.insert(name);
    return &White();
  }
  GlTexture& t = textures_[name];
  Upload(t, img, true, true);
  return &t;
}

RenderTarget* TextureCache::Target(const std::string& name, glm::ivec2 size) {
  RenderTarget& rt = targets_[name];
  if (rt.fbo && rt.color.width == size.x && rt.color.height == size.y) return &rt;
  // A resize keeps the same ids and map node, so pointers handed out earlier stay valid until
  // Clear.
  if (!rt.fbo) {
    glGenFramebuffers(1, &rt.fbo);
    glGenRenderbuffers(1, &rt.depth);
  }
  PixelImage blank(size.x, size.y);
  Upload(rt.color, blank, false, false);
  glBindRenderbuffer(GL_RENDERBUFFER, rt.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, rt.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, rt.color.id, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rt.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("render target '" + name + "' is incomplete");
  // A remake leaves framebuffer 0 bound and the early return leaves bindings alone, so the caller
  // has to bind rt.fbo before drawing.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return &rt;
}

// The destructor ends here too, so the context must still be current when the cache goes.
// Forgetting the failed names lets them be tried again.
void TextureCache::Clear() {
  for (auto& [n, t] : textures_) glDeleteTextures(1, &t.id);
  for (auto& [n, rt] : targets_) {
    glDeleteTextures(1, &rt.color.id);
    glDeleteRenderbuffers(1, &rt.depth);
    glDeleteFramebuffers(1, &rt.fbo);
  }
  if (white_.id) glDeleteTextures(1, &white_.id);
  textures_.clear();
  targets_.clear();
  failed_.clear();
  white_ = {};
}

}  // namespace engine
