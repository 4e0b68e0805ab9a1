#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"

namespace engine {

// Draws a procedural mesh with a material at its object's transform. Meshes are unit sized and
// centred (box 1x1x1, cylinder of diameter 1 and height 1 along Y, plane 1x1 in XZ, sphere of
// diameter 1, arrow pointing +Z, wheel = cylinder along X); the transform's scale sizes them.
// A name registered in MeshLibrary (or a mesh set from code) draws generated geometry instead.
class MeshRenderer : public Component {
 public:
  void Load(FieldReader& r) override;
  void OnEnable() override;
  void OnDisable() override;

  std::string mesh = "box";  // box | cylinder | plane | sphere | arrow | wheel | cone | a registered name
  Material material;  // colour, texture and offsets
  bool castShadows = true;  // a flattened dark copy on the ground under the sun (SceneRenderer)
  bool visible = true;  // false skips drawing, keeps everything else
  // Texture repeats across the mesh (roads with a texture that tiles).
  glm::vec2 tiling{1.0f};
  // Geometry made by code; wins over `mesh` when set.
  std::shared_ptr<const MeshData> customMesh;

  // Every enabled renderer on an active object, for the renderer's pass.
  static const std::vector<MeshRenderer*>& all();
};

}  // namespace engine
