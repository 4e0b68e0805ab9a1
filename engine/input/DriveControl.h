#pragma once

namespace engine {

// The on-screen driving buttons.
enum class DriveControl { Accelerate, Brake, Left, Right };

// The kinds of device that can take over the controls.
enum class InputDevice { Keyboard, Pointer, Gamepad };

}  // namespace engine
