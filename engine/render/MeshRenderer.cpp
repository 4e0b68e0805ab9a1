#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/render/MeshBuilder.h"

namespace engine {
namespace {
// The enabled mesh renderers of the live engine.
struct MeshRendererRegistry : EngineState {
  std::vector<MeshRenderer*> renderers;
};
std::vector<MeshRenderer*>& Renderers() { return Engine::Get().State<MeshRendererRegistry>().renderers; }
}  // namespace

void MeshRenderer::Load(FieldReader& r) {
  mesh = r.String("mesh", mesh);
  // Generated meshes are registered at run time, so only built-in names can be checked here.
  if (!MeshBuilder::IsBuiltIn(mesh) && mesh.rfind("mesh:", 0) != 0)
    r.Fail("mesh", "unknown mesh '" + mesh + "' (generated meshes are named \"mesh:...\")");
  material.color = r.Color("color", material.color);
  material.texture = r.String("texture", material.texture);
  material.transparent = r.Bool("transparent", material.color.a < 1.0f);
  material.unlit = r.Bool("unlit", false);
  castShadows = r.Bool("castShadows", castShadows);
  visible = r.Bool("visible", visible);
  tiling = r.Vec2("tiling", tiling);
}

void MeshRenderer::OnEnable() { Renderers().push_back(this); }
void MeshRenderer::OnDisable() { std::erase(Renderers(), this); }

const std::vector<MeshRenderer*>& MeshRenderer::all() { return Renderers(); }

}  // namespace engine
