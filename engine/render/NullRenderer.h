#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// What headless runs use: no pixels, nothing touched.
class NullRenderer : public Renderer {
 public:
  void RenderFrame() override { stats_.Reset(); }
  bool ReadPixels(PixelImage&, std::string& error) override {
    error = "nothing is drawn without a window";
    return false;
  }
  bool drawsPixels() const override { return false; }
};

}  // namespace engine
