#pragma once
#include "engine/vehicle/DriverInput.h"

namespace engine {

// Driving from the keyboard table: Up/W accelerate, Down/S brake then reverse, Left/A and
// Right/D steer, Space handbrake. The input layer combines it with the gamepad and the on-screen
// buttons into the player's controls (PlayerDriverInput), every vehicle's default source.
class KeyboardDriverInput : public DriverInputSource {
 public:
  DriverInput ReadDriverInput() override;
  static KeyboardDriverInput& Shared();
};

}  // namespace engine
