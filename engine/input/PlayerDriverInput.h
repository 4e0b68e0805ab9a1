#pragma once
#include "engine/vehicle/DriverInput.h"

namespace engine {

// The player at the controls: keyboard, the gamepad used last and the on-screen driving buttons,
// as one driver-input source for a vehicle.
class PlayerDriverInput : public DriverInputSource {
 public:
  DriverInput ReadDriverInput() override;
  static PlayerDriverInput& Shared();
};

}  // namespace engine
