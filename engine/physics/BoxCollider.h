#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (object units) around the centre.
class BoxCollider : public Collider {
 public:
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
  glm::vec3 size{1.0f};  // edge lengths before the object's scale

 protected:
  void LoadShape(FieldReader& r) override;
};

}  // namespace engine
