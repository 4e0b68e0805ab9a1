/*
 * Hands out shared, read-only meshes by name from a table belonging to the live engine, building a
 * built-in shape on its first request and reusing it afterwards.
 */
#include "engine/render/MeshLibrary.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshBuilder.h"

namespace engine {

namespace {
// The live engine's shared meshes.
struct MeshTable : EngineState {
  std::map<std::string, std::shared_ptr<const MeshData>> meshes;
};
}  // namespace

std::map<std::string, std::shared_ptr<const MeshData>>& MeshLibrary::meshes() {
  return Engine::Get().State<MeshTable>().meshes;
}

std::shared_ptr<const MeshData> MeshLibrary::Get(const std::string& name) {
  auto& m = meshes();
  // The table is searched first, so a registered mesh takes precedence over a built-in shape of
  // the same name.
  if (auto it = m.find(name); it != m.end()) return it->second;
  if (!MeshBuilder::IsBuiltIn(name)) return nullptr;
  auto mesh = std::make_shared<const MeshData>(MeshBuilder::Named(name));
  m[name] = mesh;
  return mesh;
}

// Replaces an earlier mesh of that name; holders of the old pointer keep the old mesh alive.
void MeshLibrary::Register(const std::string& name, std::shared_ptr<const MeshData> mesh) { meshes()[name] = std::move(mesh); }

bool MeshLibrary::Has(const std::string& name) { return meshes().count(name) > 0 || MeshBuilder::IsBuiltIn(name); }


}  // namespace engine
