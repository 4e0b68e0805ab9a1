#pragma once
#include <string>

#include "engine/render/PixelImage.h"
#include "engine/render/RenderStats.h"

namespace engine {

// Draws one frame of every camera and canvas into the window's back buffer.
class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws every enabled camera, then the canvases over them.
  virtual void RenderFrame() = 0;
  // The back buffer as an image (top row first); false with a reason when nothing is drawn.
  virtual bool ReadPixels(PixelImage& out, std::string& error) = 0;
  // Called once the frame went to the window: bounds how far drawing may run ahead.
  virtual void FrameShown() {}
  // False for the null renderer of headless runs.
  virtual bool drawsPixels() const = 0;
  const RenderStats& stats() const { return stats_; }

 protected:
  RenderStats stats_;
};

}  // namespace engine
