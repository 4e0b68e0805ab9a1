#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius`; a non-uniform object scale makes it an ellipsoid (domes, hills).
class SphereCollider : public Collider {
 public:
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
  float radius = 0.5f;  // object units, before the object's scale

 protected:
  void LoadShape(FieldReader& r) override;
};

}  // namespace engine
