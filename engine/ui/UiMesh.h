#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/ui/UiRect.h"

namespace engine {

// A UI vertex in window pixels (bottom-left origin).
struct UiVertex {
  glm::vec2 position;
  glm::vec2 uv;
  glm::vec4 color;
};

// A run of triangles sharing a texture and a clip rectangle: one draw call.
struct UiBatch {
  std::string texture;  // empty: the UI atlas
  bool clipped = false;
  UiRect clip;
  size_t first = 0;  // vertex index
  size_t count = 0;  // vertices (3 per triangle)
};

// Collects the UI's triangles for one frame, merging consecutive ones that can be drawn together.
class UiMeshBuilder {
 public:
  // Forgets the previous frame's triangles.
  void Clear();
  // State for the triangles that follow.
  void SetTexture(const std::string& texture);
  void SetClip(bool clipped, const UiRect& clip);
  void Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
  void Quad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d);
  // A rectangle of an element's own space through its screen matrix, textured with the uv box
  // (u0, vTop, u1, vBottom).
  void RectQuad(const UiMatrix& toScreen, const UiRect& r, glm::vec4 uv, glm::vec4 color);

  // What was collected: vertices and the draw batches over them.
  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<UiBatch>& batches() const { return batches_; }

 private:
  UiBatch& Current();
  std::vector<UiVertex> vertices_;
  std::vector<UiBatch> batches_;
  std::string texture_;
  bool clipped_ = false;
  UiRect clip_;
};

}  // namespace engine
