/*
 * Turns the bound keys into one set of driving controls, asking KeyBindings afresh on each read.
 */
#include "engine/input/KeyboardDriverInput.h"

#include "engine/input/KeyBindings.h"

namespace engine {

DriverInput KeyboardDriverInput::Read() {
  using A = KeyBindings::Action;
  auto down = [](A a) { return KeyBindings::IsDown(a) ? 1.0f : 0.0f; };
  DriverInput in;
  in.throttle = down(A::Accelerate);
  in.brake = down(A::Brake);
  // Right gives 1, left gives -1, and both together cancel to 0.
  in.steer = down(A::Right) - down(A::Left);
  in.handbrake = KeyBindings::IsDown(A::Handbrake);
  return in;
}

}  // namespace engine
