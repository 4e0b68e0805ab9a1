#pragma once
#include <SDL2/SDL_scancode.h>

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/input/DriveControl.h"
#include "engine/input/DriverInput.h"
#include "engine/input/Gamepads.h"
#include "engine/input/KeyboardTracker.h"
#include "engine/input/PointerEvent.h"

namespace engine {

// What the player does, as game code reads it during a frame. The input system fills it at the
// start of every frame from the window's events and from scenario commands; the state belongs to
// the live engine, so a fresh engine starts with nothing held.
class Input {
 public:
  // Keys by SDL name ("Up", "Escape", "A", "Space"): held, pressed this frame, released this frame.
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  // The device back key: Escape, or a gamepad's back button, pressed this frame.
  static bool backPressed();
  // "Horizontal" (steering, -1..1) and "Vertical" (throttle minus brake) from every device.
  static float GetAxis(std::string_view name);
  // The driving controls from the device used last, with the on-screen buttons added.
  static DriverInput drive();

  // The pointer (mouse or first finger): window pixels, top-left origin; and held/changed state.
  static glm::vec2 pointerPixels();
  static bool pointerHeld();
  static bool pointerDown();
  static bool pointerUp();
  // This frame's pointer transitions in the order they happened (the UI consumes them).
  static const std::vector<PointerEvent>& pointerEvents();

  // Mouse wheel movement this frame (y positive away from the player).
  static glm::vec2 scrollDelta();
  static void Scroll(glm::vec2 delta);

  // The one key table (every reader of keys, the vehicle package's layout included, uses it).
  static KeyboardTracker& keyboard();
  static Gamepads& gamepads();
  static InputDevice lastDevice();

  // On-screen driving buttons report their held state here.
  static void SetOnScreenControl(DriveControl control, bool held);
  static bool onScreenControl(DriveControl control);

  // 1280x720 reference coordinates (top-left origin) to window pixels and back.
  static glm::vec2 ReferenceToPixels(glm::vec2 reference);
  static glm::vec2 PixelsToReference(glm::vec2 pixels);

  // Feeding, used by the input system and tests.
  static void BeginFrame();
  static void KeyEvent(SDL_Scancode code, bool down);
  static void Pointer(const PointerEvent& event);
  static void MarkUsed(InputDevice device);
};

}  // namespace engine
