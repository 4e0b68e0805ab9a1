/*
 * Passes the combined controls from Input::drive to vehicles through one shared, stateless source.
 */
#include "engine/input/PlayerDriverInput.h"

#include "engine/input/Input.h"

namespace engine {

DriverInput PlayerDriverInput::ReadDriverInput() { return Input::drive(); }

PlayerDriverInput& PlayerDriverInput::Shared() {
  static PlayerDriverInput shared;
  return shared;
}

}  // namespace engine
