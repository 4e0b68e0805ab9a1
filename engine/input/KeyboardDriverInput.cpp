#include "engine/input/KeyboardDriverInput.h"

#include "engine/input/Input.h"

namespace engine {

DriverInput KeyboardDriverInput::Read() {
  const KeyboardTracker& keys = Input::keyboard();
  auto down = [&](SDL_Scancode a, SDL_Scancode b) { return keys.held(a) || keys.held(b); };
  DriverInput in;
  in.throttle = down(SDL_SCANCODE_UP, SDL_SCANCODE_W) ? 1.0f : 0.0f;
  in.brake = down(SDL_SCANCODE_DOWN, SDL_SCANCODE_S) ? 1.0f : 0.0f;
  in.steer = (down(SDL_SCANCODE_RIGHT, SDL_SCANCODE_D) ? 1.0f : 0.0f) - (down(SDL_SCANCODE_LEFT, SDL_SCANCODE_A) ? 1.0f : 0.0f);
  in.handbrake = keys.held(SDL_SCANCODE_SPACE);
  return in;
}

}  // namespace engine
