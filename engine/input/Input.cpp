#include "engine/input/Input.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"
#include "engine/vehicle/KeyboardDriverInput.h"
#include "engine/vehicle/KeyboardState.h"

namespace engine {
namespace {

float Clamp1(float v) { return std::clamp(v, -1.0f, 1.0f); }

DriverInput FromGamepad(const Gamepads& g) {
  DriverInput d;
  d.throttle = std::max(g.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), g.held(SDL_CONTROLLER_BUTTON_A) ? 1.0f : 0.0f);
  d.brake = std::max(g.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT), g.held(SDL_CONTROLLER_BUTTON_X) ? 1.0f : 0.0f);
  float pad = (g.held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ? 1.0f : 0.0f) - (g.held(SDL_CONTROLLER_BUTTON_DPAD_LEFT) ? 1.0f : 0.0f);
  d.steer = Clamp1(g.axis(SDL_CONTROLLER_AXIS_LEFTX) + pad);
  d.handbrake = g.held(SDL_CONTROLLER_BUTTON_B);
  return d;
}

}  // namespace

bool Input::GetKey(std::string_view name) { return keyboard_.held(KeyboardTracker::Lookup(name)); }
bool Input::GetKeyDown(std::string_view name) { return keyboard_.pressed(KeyboardTracker::Lookup(name)); }
bool Input::GetKeyUp(std::string_view name) { return keyboard_.released(KeyboardTracker::Lookup(name)); }

bool Input::backPressed() {
  return keyboard_.pressed(SDL_SCANCODE_ESCAPE) || gamepads_.pressed(SDL_CONTROLLER_BUTTON_BACK);
}

DriverInput Input::drive() {
  // The keyboard layout is the vehicle package's own (arrows and WASD, Space for the handbrake).
  DriverInput d = lastDevice_ == InputDevice::Gamepad && gamepads_.connected() ? FromGamepad(gamepads_)
                                                                                : KeyboardDriverInput::Shared().ReadDriverInput();
  // On-screen buttons are held deliberately, so they add to whichever device leads.
  if (onScreenControl(DriveControl::Accelerate)) d.throttle = 1.0f;
  if (onScreenControl(DriveControl::Brake)) d.brake = 1.0f;
  float screenSteer = (onScreenControl(DriveControl::Right) ? 1.0f : 0.0f) - (onScreenControl(DriveControl::Left) ? 1.0f : 0.0f);
  d.steer = Clamp1(d.steer + screenSteer);
  return d;
}

float Input::GetAxis(std::string_view name) {
  DriverInput d = drive();
  if (name == "Horizontal") return d.steer;
  if (name == "Vertical") return Clamp1(d.throttle - d.brake);
  return 0.0f;
}

void Input::SetOnScreenControl(DriveControl control, bool held) {
  onScreen_[static_cast<int>(control)] = held;
  if (held) lastDevice_ = InputDevice::Pointer;
}

bool Input::onScreenControl(DriveControl control) { return onScreen_[static_cast<int>(control)]; }

glm::vec2 Input::ReferenceToPixels(glm::vec2 r) {
  return {r.x * Screen::width() / float(Screen::kReferenceWidth), r.y * Screen::height() / float(Screen::kReferenceHeight)};
}

glm::vec2 Input::PixelsToReference(glm::vec2 p) {
  return {p.x * Screen::kReferenceWidth / float(Screen::width()), p.y * Screen::kReferenceHeight / float(Screen::height())};
}

void Input::BeginFrame() {
  keyboard_.BeginFrame();
  gamepads_.BeginFrame();
  pointerEvents_.clear();
  pointerDownThisFrame_ = pointerUpThisFrame_ = false;
  scroll_ = glm::vec2(0.0f);
}

void Input::KeyEvent(SDL_Scancode code, bool down) {
  // The vehicle package keeps its own key table by name; it hears every change too.
  if (const char* name = SDL_GetScancodeName(code); name && *name) KeyboardState::SetKey(name, down);
  if (down) {
    keyboard_.Press(code);
    lastDevice_ = InputDevice::Keyboard;
  } else {
    keyboard_.Release(code);
  }
}

void Input::Pointer(const PointerEvent& e) {
  pointerEvents_.push_back(e);
  // The held/position summary follows the mouse and the first finger only.
  if (e.pointerId > 1) return;
  pointerPixels_ = e.pixel;
  if (e.kind == PointerEvent::Kind::Down) {
    pointerHeld_ = true;
    pointerDownThisFrame_ = true;
  } else if (e.kind == PointerEvent::Kind::Up) {
    pointerHeld_ = false;
    pointerUpThisFrame_ = true;
  }
}

void Input::Reset() {
  keyboard_.ReleaseAll();
  KeyboardState::ReleaseAll();
  keyboard_.BeginFrame();
  pointerEvents_.clear();
  pointerHeld_ = pointerDownThisFrame_ = pointerUpThisFrame_ = false;
  std::fill(std::begin(onScreen_), std::end(onScreen_), false);
  lastDevice_ = InputDevice::Keyboard;
}

}  // namespace engine
