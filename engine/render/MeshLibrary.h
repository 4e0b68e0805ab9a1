#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/render/MeshData.h"

namespace engine {

// Shared meshes by name: the built-in procedural ones, made on first use, and meshes that code
// registers (terrain heightfields, generated props).
class MeshLibrary {
 public:
  // The mesh for a built-in or registered name, or nullptr.
  static std::shared_ptr<const MeshData> Get(const std::string& name);
  static void Register(const std::string& name, std::shared_ptr<const MeshData> mesh);
  static bool Has(const std::string& name);

 private:
  static std::map<std::string, std::shared_ptr<const MeshData>>& meshes();
};

}  // namespace engine
