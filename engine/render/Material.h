#pragma once
#include <glm/glm.hpp>
#include <map>
#include <string>

namespace engine {

// How a surface looks: a colour, an optional texture and named texture offsets
// ("_MainTex" scrolls the main texture).
struct Material {
  glm::vec4 color{1.0f};
  std::string texture;  // content-relative image path, empty for plain colour
  bool transparent = false;
  bool unlit = false;
  std::map<std::string, glm::vec2> textureOffsets;

  // The UV offset of a named texture slot ("_MainTex"); zero when never set.
  glm::vec2 GetTextureOffset(const std::string& name) const {
    auto it = textureOffsets.find(name);
    return it == textureOffsets.end() ? glm::vec2(0.0f) : it->second;
  }
  // Shifts a named texture slot (scrolling arrows, water).
  void SetTextureOffset(const std::string& name, glm::vec2 offset) { textureOffsets[name] = offset; }
  // The main texture's offset, and setting it.
  glm::vec2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(glm::vec2 offset) { SetTextureOffset("_MainTex", offset); }
};

}  // namespace engine
