#include "engine/render/MeshRenderer.h"

#include <set>

#include "engine/core/FieldReader.h"

namespace engine {

void MeshRenderer::Load(FieldReader& r) {
  static const std::set<std::string> kMeshes = {"box", "cylinder", "plane", "sphere", "arrow", "wheel", "cone"};
  mesh = r.String("mesh", mesh);
  if (!kMeshes.count(mesh)) r.Fail("mesh", "unknown mesh '" + mesh + "'");
  material.color = r.Color("color", material.color);
  material.texture = r.String("texture", material.texture);
  material.transparent = r.Bool("transparent", material.color.a < 1.0f);
  material.unlit = r.Bool("unlit", false);
  castShadows = r.Bool("castShadows", castShadows);
  visible = r.Bool("visible", visible);
  tiling = r.Vec2("tiling", tiling);
}

}  // namespace engine
