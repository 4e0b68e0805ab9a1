/*
 * Samples the key table afresh on each call and keeps nothing in between, so the result reflects
 * only the keys held at that moment.
 */
#include "engine/vehicle/KeyboardDriverInput.h"

#include "engine/vehicle/KeyboardState.h"

namespace engine {

DriverInput KeyboardDriverInput::ReadDriverInput() {
  auto down = [](const char* a, const char* b) { return KeyboardState::IsDown(a) || KeyboardState::IsDown(b); };
  DriverInput in;
  in.throttle = down("Up", "W") ? 1.0f : 0.0f;
  in.brake = down("Down", "S") ? 1.0f : 0.0f;
  // Opposite keys cancel: Right alone gives 1, Left alone -1, both 1 - 1 = 0.
  in.steer = (down("Right", "D") ? 1.0f : 0.0f) - (down("Left", "A") ? 1.0f : 0.0f);
  in.handbrake = KeyboardState::IsDown("Space");
  return in;
}

KeyboardDriverInput& KeyboardDriverInput::Shared() {
  static KeyboardDriverInput shared;
  return shared;
}

}  // namespace engine
