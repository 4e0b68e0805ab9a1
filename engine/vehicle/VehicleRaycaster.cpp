/*
 * Finds the nearest thing under a wheel for Bullet's raycast vehicle. castRay runs a ray test
 * whose callback rejects unwanted objects before they are tested, so an ignored chassis cannot
 * hide the ground behind it.
 */
#include "engine/vehicle/VehicleRaycaster.h"

#include <algorithm>

#include "engine/physics/CollisionGroups.h"

namespace engine {
namespace {

struct WheelRayCallback : btCollisionWorld::ClosestRayResultCallback {
  WheelRayCallback(const btVector3& from, const btVector3& to, const std::vector<const btCollisionObject*>& ignored)
      : ClosestRayResultCallback(from, to), ignored_(ignored) {
    m_collisionFilterGroup = collision::kRay;
    m_collisionFilterMask = collision::kRayMask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
    return std::find(ignored_.begin(), ignored_.end(), o) == ignored_.end();
  }
  // Refers to the raycaster's own list, which is enough because the callback lives only for one
  // castRay call.
  const std::vector<const btCollisionObject*>& ignored_;
};

}  // namespace

void VehicleRaycaster::Ignore(const btCollisionObject* object) {
  // Objects are compared by address and not owned; adding one twice changes nothing.
  if (std::find(ignored_.begin(), ignored_.end(), object) == ignored_.end()) ignored_.push_back(object);
}

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  WheelRayCallback cb(from, to, ignored_);
  world_->rayTest(from, to, cb);
  // On a miss the result is left untouched.
  if (!cb.hasHit()) return nullptr;
  const btRigidBody* body = btRigidBody::upcast(cb.m_collisionObject);
  result.m_hitPointInWorld = cb.m_hitPointWorld;
  result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
  // A share of the ray, not a length: a hit 0.5 m along a 2 m ray gives 0.25.
  result.m_distFraction = cb.m_closestHitFraction;
  // Bullet's vehicle only needs a non-null hit; static geometry has no rigid body.
  return body ? const_cast<btRigidBody*>(body) : const_cast<btCollisionObject*>(cb.m_collisionObject);
}

}  // namespace engine
