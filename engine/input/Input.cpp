/*
 * Keeps the input state of the live engine and serves it to game code through static functions.
 * Each frame BeginFrame first clears what lasts a single frame, then the key, pointer, scroll and
 * gamepad calls fill the state, and game code reads it afterwards. Held states, the pointer
 * position and the last used device carry over between frames. That last device decides whether
 * drive() reads the gamepad or the keyboard, and GetAxis builds on the result.
 */
#include "engine/input/Input.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/KeyboardDriverInput.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// The live engine's input: what the input system filled in for this frame.
struct InputState : EngineState {
  KeyboardTracker keyboard;
  Gamepads gamepads;
  // Changed by presses and deliberate stick movement, not by releases, so letting go of one device
  // doesn't take the lead back from another.
  InputDevice lastDevice = InputDevice::Keyboard;
  glm::vec2 pointerPixels{0.0f};
  bool pointerHeld = false;
  bool pointerDownThisFrame = false;
  bool pointerUpThisFrame = false;
  std::vector<PointerEvent> pointerEvents;
  glm::vec2 scroll{0.0f};
  // Indexed by the value of DriveControl, so the size has to match its four enumerators.
  // BeginFrame leaves these alone: a button stays held until its release is reported.
  bool onScreen[4] = {false, false, false, false};
};

// Looked up on every call, so the state always belongs to the current engine.
InputState& State() { return Engine::Get().State<InputState>(); }

float Clamp1(float v) { return std::clamp(v, -1.0f, 1.0f); }

DriverInput FromGamepad(const Gamepads& g) {
  DriverInput d;
  // The stronger of trigger and button wins: a half-pulled trigger with A held gives 1.
  d.throttle = std::max(g.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), g.held(SDL_CONTROLLER_BUTTON_A) ? 1.0f : 0.0f);
  d.brake = std::max(g.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT), g.held(SDL_CONTROLLER_BUTTON_X) ? 1.0f : 0.0f);
  // Opposite directions held together cancel to 0.
  float pad = (g.held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ? 1.0f : 0.0f) - (g.held(SDL_CONTROLLER_BUTTON_DPAD_LEFT) ? 1.0f : 0.0f);
  // Stick and pad add up, so 0.4 on the stick plus a right press makes 1.4, limited to 1.
  d.steer = Clamp1(g.axis(SDL_CONTROLLER_AXIS_LEFTX) + pad);
  d.handbrake = g.held(SDL_CONTROLLER_BUTTON_B);
  return d;
}

}  // namespace

// Most frames see no key at all: then no name needs looking up.
bool Input::GetKey(std::string_view name) {
  const KeyboardTracker& k = State().keyboard;
  return k.anyHeld() && k.held(KeyboardTracker::Lookup(name));
}
bool Input::GetKeyDown(std::string_view name) {
  const KeyboardTracker& k = State().keyboard;
  return k.anyPressed() && k.pressed(KeyboardTracker::Lookup(name));
}
bool Input::GetKeyUp(std::string_view name) {
  const KeyboardTracker& k = State().keyboard;
  return k.anyReleased() && k.released(KeyboardTracker::Lookup(name));
}

bool Input::backPressed() {
  const InputState& s = State();
  return s.keyboard.pressed(SDL_SCANCODE_ESCAPE) || s.gamepads.pressed(SDL_CONTROLLER_BUTTON_BACK);
}

// Only a connected gamepad that was used last replaces the keyboard. After a click or an on-screen
// button the device is Pointer, which still reads the keyboard, so keys and screen buttons work
// together.
DriverInput Input::drive() {
  const InputState& s = State();
  // The keyboard layout is the vehicle package's own (arrows and WASD, Space for the handbrake).
  DriverInput d = s.lastDevice == InputDevice::Gamepad && s.gamepads.connected() ? FromGamepad(s.gamepads)
                                                                                 : KeyboardDriverInput::Read();
  // On-screen buttons are held deliberately, so they add to whichever device leads.
  if (onScreenControl(DriveControl::Accelerate)) d.throttle = 1.0f;
  if (onScreenControl(DriveControl::Brake)) d.brake = 1.0f;
  float screenSteer = (onScreenControl(DriveControl::Right) ? 1.0f : 0.0f) - (onScreenControl(DriveControl::Left) ? 1.0f : 0.0f);
  // Full right from the device and Left on the screen add up to 0.
  d.steer = Clamp1(d.steer + screenSteer);
  return d;
}

float Input::GetAxis(std::string_view name) {
  DriverInput d = drive();
  if (name == "Horizontal") return d.steer;
  // Throttle 1 with brake 0.4 gives 0.6. Any other axis name falls through to 0.
  if (name == "Vertical") return Clamp1(d.throttle - d.brake);
  return 0.0f;
}

glm::vec2 Input::pointerPixels() { return State().pointerPixels; }
bool Input::pointerHeld() { return State().pointerHeld; }
bool Input::pointerDown() { return State().pointerDownThisFrame; }
bool Input::pointerUp() { return State().pointerUpThisFrame; }
// The reference is to the live list, which the next BeginFrame empties; copy the events to keep
// them longer.
const std::vector<PointerEvent>& Input::pointerEvents() { return State().pointerEvents; }
glm::vec2 Input::scrollDelta() { return State().scroll; }
// Adds up, because several wheel events can arrive in one frame.
void Input::Scroll(glm::vec2 delta) { State().scroll += delta; }
KeyboardTracker& Input::keyboard() { return State().keyboard; }
Gamepads& Input::gamepads() { return State().gamepads; }
InputDevice Input::lastDevice() { return State().lastDevice; }
void Input::MarkUsed(InputDevice device) { State().lastDevice = device; }

void Input::SetOnScreenControl(DriveControl control, bool held) {
  InputState& s = State();
  s.onScreen[static_cast<int>(control)] = held;
  if (held) s.lastDevice = InputDevice::Pointer;
}

bool Input::onScreenControl(DriveControl control) { return State().onScreen[static_cast<int>(control)]; }

// Each axis scales on its own, so a window of another shape stretches the layout. At 1920x1080 the
// reference point (640, 360) becomes (960, 540).
glm::vec2 Input::ReferenceToPixels(glm::vec2 r) {
  return {r.x * Screen::width() / float(Screen::kReferenceWidth), r.y * Screen::height() / float(Screen::kReferenceHeight)};
}

// Divides by the window size, which must not be zero.
glm::vec2 Input::PixelsToReference(glm::vec2 p) {
  return {p.x * Screen::kReferenceWidth / float(Screen::width()), p.y * Screen::kReferenceHeight / float(Screen::height())};
}

void Input::BeginFrame() {
  InputState& s = State();
  s.keyboard.BeginFrame();
  s.gamepads.BeginFrame();
  s.pointerEvents.clear();
  s.pointerDownThisFrame = s.pointerUpThisFrame = false;
  s.scroll = glm::vec2(0.0f);
}

void Input::KeyEvent(SDL_Scancode code, bool down) {
  InputState& s = State();
  if (down) {
    s.keyboard.Press(code);
    s.lastDevice = InputDevice::Keyboard;
  } else {
    s.keyboard.Release(code);
  }
}

void Input::Pointer(const PointerEvent& e) {
  InputState& s = State();
  // Every pointer is listed here, further fingers included, before the summary below narrows to
  // one.
  s.pointerEvents.push_back(e);
  // The held/position summary follows the mouse and the first finger only.
  if (e.pointerId > 1) return;
  s.pointerPixels = e.pixel;
  // A press and release within one frame set both frame flags and leave pointerHeld false, so a
  // fast click shows only in the flags and the event list.
  if (e.kind == PointerEvent::Kind::Down) {
    s.pointerHeld = true;
    s.pointerDownThisFrame = true;
  } else if (e.kind == PointerEvent::Kind::Up) {
    s.pointerHeld = false;
    s.pointerUpThisFrame = true;
  }
}

}  // namespace engine
