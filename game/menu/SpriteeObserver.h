#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/menu/Observer.h"

namespace engine {
class MeshRenderer;
}

// A picture in the 3D view whose texture depends on the language: the sprite renderer is a
// mesh renderer (a textured quad) whose texture is the current language's.
class SpriteeObserver : public Observer {
 public:
  // Defaults to the mesh renderer on this object.
  engine::Ref<engine::MeshRenderer> targetImg;
  // One texture per table language, in column order.
  std::vector<std::string> sourceSprites;

  void OnLanguageChanged(const std::string& value) override;
  void Load(engine::FieldReader& r) override;
  void Awake() override;
};
