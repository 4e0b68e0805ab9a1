#include "engine/vehicle/KeyboardDriverInput.h"

#include <algorithm>

#include "engine/input/PlayerDriverInput.h"
#include "engine/vehicle/KeyboardState.h"

namespace engine {

DriverInput KeyboardDriverInput::ReadDriverInput() {
  DriverInput in = PlayerDriverInput::Shared().ReadDriverInput();
  if (KeyboardState::IsDown("W") || KeyboardState::IsDown("Up")) in.throttle = 1.0f;
  if (KeyboardState::IsDown("S") || KeyboardState::IsDown("Down")) in.brake = 1.0f;
  float keys = (KeyboardState::IsDown("D") || KeyboardState::IsDown("Right") ? 1.0f : 0.0f) -
               (KeyboardState::IsDown("A") || KeyboardState::IsDown("Left") ? 1.0f : 0.0f);
  in.steer = std::clamp(in.steer + keys, -1.0f, 1.0f);
  in.handbrake = in.handbrake || KeyboardState::IsDown("Space");
  return in;
}

KeyboardDriverInput& KeyboardDriverInput::Shared() {
  static KeyboardDriverInput shared;
  return shared;
}

}  // namespace engine
