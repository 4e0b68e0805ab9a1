/*
 * Reads a box's edge lengths from scene data and builds the matching Bullet shape.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/FieldReader.h"
#include "engine/physics/PhysicsMath.h"

namespace engine {

void BoxCollider::LoadShape(FieldReader& r) {
  size = r.Vec3("size", size);
  if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) r.Fail("size", "every side must be above 0");
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale) const {
  // btBoxShape takes half extents: an edge of 2 at scale 3 gives 3.
  return std::make_unique<btBoxShape>(ToBt(size * scale * 0.5f));
}

}  // namespace engine
