#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule standing along the object's Y axis: `height` end to end, `radius` around.
class CapsuleCollider : public Collider {
 public:
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
  float radius = 0.5f;  // object units
  float height = 2.0f;  // end to end, caps included

 protected:
  void LoadShape(FieldReader& r) override;
};

}  // namespace engine
