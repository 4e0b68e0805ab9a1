#pragma once
#include <SDL2/SDL_scancode.h>

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/input/DriveControl.h"
#include "engine/vehicle/DriverInput.h"
#include "engine/input/Gamepads.h"
#include "engine/input/KeyboardTracker.h"
#include "engine/input/PointerEvent.h"

namespace engine {

// What the player does, as game code reads it during a frame. The input system fills it at the
// start of every frame from the window's events and from scenario commands.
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
  static glm::vec2 pointerPixels() { return pointerPixels_; }
  static bool pointerHeld() { return pointerHeld_; }
  static bool pointerDown() { return pointerDownThisFrame_; }
  static bool pointerUp() { return pointerUpThisFrame_; }
  // This frame's pointer transitions in the order they happened (the UI consumes them).
  static const std::vector<PointerEvent>& pointerEvents() { return pointerEvents_; }

  // Mouse wheel movement this frame (y positive away from the player).
  static glm::vec2 scrollDelta() { return scroll_; }
  static void Scroll(glm::vec2 delta) { scroll_ += delta; }

  static Gamepads& gamepads() { return gamepads_; }
  static KeyboardTracker& keyboard() { return keyboard_; }
  static InputDevice lastDevice() { return lastDevice_; }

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
  static void MarkUsed(InputDevice device) { lastDevice_ = device; }
  // Lets go of everything (focus lost, tests).
  static void Reset();

 private:
  static inline KeyboardTracker keyboard_;
  static inline Gamepads gamepads_;
  static inline InputDevice lastDevice_ = InputDevice::Keyboard;
  static inline glm::vec2 pointerPixels_{0.0f};
  static inline bool pointerHeld_ = false;
  static inline bool pointerDownThisFrame_ = false;
  static inline bool pointerUpThisFrame_ = false;
  static inline std::vector<PointerEvent> pointerEvents_;
  static inline glm::vec2 scroll_{0.0f};
  static inline bool onScreen_[4] = {false, false, false, false};
};

}  // namespace engine
