#include "engine/render/DynamicTextures.h"

namespace engine {

std::map<std::string, DynamicTextures::Entry>& DynamicTextures::entries() {
  static std::map<std::string, Entry> e;
  return e;
}

void DynamicTextures::Set(const std::string& name, PixelImage image) {
  Entry& e = entries()[name];
  e.image = std::move(image);
  ++e.version;
}

const DynamicTextures::Entry* DynamicTextures::Find(const std::string& name) {
  auto it = entries().find(name);
  return it == entries().end() ? nullptr : &it->second;
}

void DynamicTextures::Remove(const std::string& name) { entries().erase(name); }
void DynamicTextures::Clear() { entries().clear(); }

}  // namespace engine
