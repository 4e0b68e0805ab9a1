/*
 * Stores images by name in a table that belongs to the live engine, counting replacements so that
 * a user can tell when its copy is stale.
 */
#include "engine/render/DynamicTextures.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
// The live engine's textures made by code.
struct DynamicTextureTable : EngineState {
  std::map<std::string, DynamicTextures::Entry> entries;
};
}  // namespace

std::map<std::string, DynamicTextures::Entry>& DynamicTextures::entries() {
  return Engine::Get().State<DynamicTextureTable>().entries;
}

void DynamicTextures::Set(const std::string& name, PixelImage image) {
  // A new name starts at version 0, so its first image is version 1.
  Entry& e = entries()[name];
  e.image = std::move(image);
  ++e.version;
}

const DynamicTextures::Entry* DynamicTextures::Find(const std::string& name) {
  auto it = entries().find(name);
  return it == entries().end() ? nullptr : &it->second;
}

// The version count goes too; setting the name again restarts at 1.
void DynamicTextures::Remove(const std::string& name) { entries().erase(name); }

}  // namespace engine
