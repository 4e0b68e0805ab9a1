#pragma once
#include "engine/vehicle/DriverInput.h"

namespace engine {

// The player at the controls: the input layer's driving (arrow keys, Space, the gamepad, the
// on-screen buttons) with W/A/S/D added as a second set of keys. The default source of every
// vehicle.
class KeyboardDriverInput : public DriverInputSource {
 public:
  DriverInput ReadDriverInput() override;
  static KeyboardDriverInput& Shared();
};

}  // namespace engine
