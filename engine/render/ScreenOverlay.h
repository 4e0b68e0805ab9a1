#pragma once
#include <string>

#include "engine/render/RenderStats.h"

namespace engine {

class TextureCache;

// What the renderer draws over every camera's picture (the UI), implemented by the layer that
// owns it, so that rendering needs to know nothing of what it draws. One per renderer: its GL
// objects belong to that renderer's context.
class ScreenOverlay {
 public:
  virtual ~ScreenOverlay() = default;
  // Makes its GL objects in the current context; false with a reason on failure.
  virtual bool Init(std::string& error) = 0;
  // Draws into the bound framebuffer of this pixel size.
  virtual void Draw(int width, int height, TextureCache& textures, RenderStats& stats) = 0;
};

}  // namespace engine
