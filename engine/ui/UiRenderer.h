#pragma once
#include <string>

#include "engine/render/GlProgram.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class TextureCache;

// Draws the laid-out canvases over the frame with OpenGL: one pass over the UI list, merged into
// as few calls as textures and clip rectangles allow.
class UiRenderer : public ScreenOverlay {
 public:
  UiRenderer() = default;
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;
  ~UiRenderer() override;

  // Compiles the UI shader and makes its buffers; false with a reason on failure.
  bool Init(std::string& error) override;
  // Lays out and draws every canvas into the bound framebuffer of this pixel size.
  void Draw(int width, int height, TextureCache& textures, RenderStats& stats) override;
  // Builds the triangles without drawing (tests and counting).
  static void Build(UiMeshBuilder& out);

 private:
  void UploadAtlas();
  // Gives the atlas texture storage for at least `rows` of the atlas's top rows.
  void HoldAtlasRows(int rows);
  static constexpr int kFewestAtlasRows = 256;
  GlProgram program_;
  unsigned vao_ = 0, vbo_ = 0, atlas_ = 0;
  int atlasRows_ = 0;  // rows of the atlas texture's storage (0 before the first upload)
  size_t capacity_ = 0;
  UiMeshBuilder mesh_;
};

}  // namespace engine
