/*
 * Reads a capsule's radius and height and builds the Bullet shape at the object's scale.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/physics/PhysicsMath.h"

namespace engine {

void CapsuleCollider::LoadShape(FieldReader& r) {
  radius = r.Float("radius", radius);
  height = r.Float("height", height);
  // Written as a negation so that NaN is refused too.
  if (!(radius > 0.0f)) r.Fail("radius", "must be above 0");
  if (height < 2.0f * radius) r.Fail("height", "must be at least twice the radius");
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale) const {
  float r = radius * std::max(scale.x, scale.z);
  float h = std::max(height * scale.y, 2.0f * r);
  // Bullet wants the height without the caps: radius 0.5 and height 2 give 1.
  return std::make_unique<btCapsuleShape>(r, h - 2.0f * r);
}

}  // namespace engine
