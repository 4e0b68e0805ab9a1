#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class MeshRenderer;
}

// Scrolls a texture of its object's renderer (the guide arrows into a parking bay). The offset
// keeps growing, never wrapped, even while the renderer is switched off.
class ArrowUVAnimation : public engine::Component {
 public:
  void Load(engine::FieldReader& r) override;
  void Start() override;
  void LateUpdate() override;

  int materialIndex = 0;
  glm::vec2 uvAnimationRate{1.0f, 0.0f};
  std::string textureName = "_MainTex";
  glm::vec2 offset() const { return uvOffset; }

 private:
  glm::vec2 uvOffset{0.0f, 0.0f};
  engine::Ref<engine::MeshRenderer> renderer_;
};
