/*
 * Binds type names to component classes; the names are plain strings, so renaming a class does not
 * change the name it is registered under.
 */
#include "engine/vehicle/VehicleComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/vehicle/FollowCamera.h"
#include "engine/vehicle/TrailerJoint.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

void RegisterVehicleComponents() {
  ComponentRegistry::Register<VehicleController>("VehicleController");
  ComponentRegistry::Register<TrailerJoint>("TrailerJoint");
  ComponentRegistry::Register<FollowCamera>("FollowCamera");
}

}  // namespace engine
