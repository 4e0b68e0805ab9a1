#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Draws a procedural mesh with a material at its object's transform. Meshes are unit sized and
// centred (box 1x1x1, cylinder of diameter 1 and height 1 along Y, plane 1x1 in XZ, sphere of
// diameter 1, arrow pointing +Z, wheel = cylinder along X); the transform's scale sizes them.
class MeshRenderer : public Component {
 public:
  void Load(FieldReader& r) override;

  std::string mesh = "box";  // box | cylinder | plane | sphere | arrow | wheel | cone
  Material material;
  bool castShadows = true;
  bool visible = true;
  // Optional per-object mesh subdivision for planes (roads with a texture that tiles).
  glm::vec2 tiling{1.0f};
};

}  // namespace engine
