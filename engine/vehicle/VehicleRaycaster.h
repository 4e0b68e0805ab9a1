#pragma once
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine {

// Wheel rays for a raycast vehicle: they see static geometry and other bodies, never triggers
// (a wheel would stand on a trigger's top) and never the vehicle's own bodies.
class VehicleRaycaster : public btVehicleRaycaster {
 public:
  explicit VehicleRaycaster(btDynamicsWorld* world) : world_(world) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;
  // Bodies the rays pass through (the chassis, a hitched trailer).
  void Ignore(const btCollisionObject* object);
  void ClearIgnored() { ignored_.clear(); }

 private:
  btDynamicsWorld* world_;
  std::vector<const btCollisionObject*> ignored_;
};

}  // namespace engine
