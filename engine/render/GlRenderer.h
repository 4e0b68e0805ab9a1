#pragma once
#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

class Camera;

// The OpenGL 3.3 renderer: cameras by depth (render-texture cameras first, so the UI can show
// them), each into its viewport with its sky colour, then the canvases on top.
class GlRenderer : public Renderer {
 public:
  // Needs the window's context current; false with the reason when shaders fail.
  bool Init(std::string& error);
  void RenderFrame() override;
  bool ReadPixels(PixelImage& out, std::string& error) override;
  bool drawsPixels() const override { return true; }
  TextureCache& textures() { return textures_; }

 private:
  void DrawCamera(Camera& camera, int width, int height);
  TextureCache textures_;
  SceneRenderer scene_;
  UiRenderer ui_;
};

}  // namespace engine
