/*
 * Reads a sphere's radius and builds its Bullet shape: a plain sphere while the three scale
 * factors are equal, a scaled multi-sphere otherwise.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/FieldReader.h"
#include "engine/physics/PhysicsMath.h"

namespace engine {

void SphereCollider::LoadShape(FieldReader& r) {
  radius = r.Float("radius", radius);
  // Written as a negated test so that NaN fails too; radius <= 0 would let it through.
  if (!(radius > 0.0f)) r.Fail("radius", "must be above 0");
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale) const {
  if (scale.x == scale.y && scale.y == scale.z) return std::make_unique<btSphereShape>(radius * scale.x);
  // A scaled multi-sphere is Bullet's ellipsoid.
  btVector3 origin(0, 0, 0);
  btScalar r = radius;
  auto shape = std::make_unique<btMultiSphereShape>(&origin, &r, 1);
  shape->setLocalScaling(ToBt(scale));
  return shape;
}

}  // namespace engine
