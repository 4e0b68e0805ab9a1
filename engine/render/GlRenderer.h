#pragma once
#include <memory>
#include <string>

#include "engine/render/MultisampleBuffer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/TextureCache.h"

namespace engine {

class Camera;

// The OpenGL 3.3 renderer: cameras by depth (render-texture cameras first, so the UI can show
// them), each into its viewport with its sky colour, then the overlay (the UI) on top.
class GlRenderer : public Renderer {
 public:
  // Needs the window's context current; false with the reason when shaders fail. `samples`:
  // multisample anti-aliasing per pixel (0 = off; capped at what the driver offers; on a
  // software rasteriser only when `samplesOnSoftware`). The overlay, when set before, is made
  // ready here too.
  bool Init(std::string& error, int samples = 0, bool samplesOnSoftware = false);
  ~GlRenderer() override;
  // What is drawn over the cameras each frame (nothing when unset); set it before Init.
  void SetOverlay(std::unique_ptr<ScreenOverlay> overlay) { overlay_ = std::move(overlay); }
  void RenderFrame() override;
  // Waits until the frame before this one is drawn. Without a swap that waits (no vsync, the
  // offscreen driver) a software rasteriser would queue dozens of frames, each with its own
  // command memory, and show them long after the input that made them.
  void FrameShown() override;
  bool ReadPixels(PixelImage& out, std::string& error) override;
  bool drawsPixels() const override { return true; }
  TextureCache& textures() { return textures_; }
  // Anti-aliasing samples per pixel in use (0 when off).
  int samples() const { return msaa_.samples(); }

 private:
  void DrawCamera(Camera& camera, int width, int height, unsigned screen);
  TextureCache textures_;
  MultisampleBuffer msaa_;
  SceneRenderer scene_;
  std::unique_ptr<ScreenOverlay> overlay_;
  void* lastFrame_ = nullptr;  // fence after the last shown frame (a GLsync)
};

}  // namespace engine
