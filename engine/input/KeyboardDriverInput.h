#pragma once
#include "engine/input/DriverInput.h"

namespace engine {

// Driving from the keyboard layout (KeyBindings; by default Up/W accelerate, Down/S brake then
// reverse, Left/A and Right/D steer, Space handbrake). Input::drive combines it with the gamepad and the on-screen
// buttons into the player's controls.
class KeyboardDriverInput {
 public:
  KeyboardDriverInput() = delete;
  // The controls the held keys give now.
  static DriverInput Read();
};

}  // namespace engine
