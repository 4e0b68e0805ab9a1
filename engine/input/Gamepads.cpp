/*
 * Turns controller events into button and axis state per pad, and answers reads from one active
 * pad. Pads are keyed by SDL's joystick instance id. Button and Axis create a missing entry
 * themselves, so state can be fed without an opened device. BeginFrame has to run before a frame's
 * events, because it clears the press flags they set; held buttons and axes carry over.
 */
#include "engine/input/Gamepads.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

Gamepads::~Gamepads() { CloseAll(); }

Gamepads::Pad& Gamepads::Ensure(SDL_JoystickID id) {
  auto [it, added] = pads_.try_emplace(id);
  // The first pad becomes active at once, so reads work before it has been touched.
  if (added && active_ < 0) active_ = id;
  return it->second;
}

void Gamepads::Added(int deviceIndex) {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) || !SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::Warning(std::string("gamepad could not be opened: ") + SDL_GetError());
    return;
  }
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  Pad& p = Ensure(id);
  if (p.handle && p.handle != pad) SDL_GameControllerClose(p.handle);
  p.handle = pad;
  Log::Info(std::string("gamepad connected: ") + (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
}

void Gamepads::Removed(SDL_JoystickID id) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  if (it->second.handle) SDL_GameControllerClose(it->second.handle);
  pads_.erase(it);
  // With the active pad gone, the remaining pad with the lowest id takes over.
  if (active_ == id) active_ = pads_.empty() ? -1 : pads_.begin()->first;
  Log::Info("gamepad disconnected");
}

bool Gamepads::Button(SDL_JoystickID id, int button, bool down) {
  if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return false;
  Pad& p = Ensure(id);
  // Only a change from up to down counts as a press. The flag outlives a release in the same
  // frame, so a quick tap is still seen.
  if (down && !p.held[button]) p.down[button] = true;
  p.held[button] = down;
  if (down) active_ = id;
  return down;
}

bool Gamepads::Axis(SDL_JoystickID id, int axis, int raw) {
  if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return false;
  Pad& p = Ensure(id);
  // The raw range is -32768..32767, so each sign has its own divisor to reach exactly 1 in size.
  float v = raw >= 0 ? raw / 32767.0f : raw / 32768.0f;
  // Rescale outside the dead zone so small drift reads 0 and full travel still reads 1.
  float mag = std::fabs(v);
  // A raw value of 18841 is 0.575 of full travel and becomes (0.575 - 0.15) / 0.85 = 0.5.
  v = mag < kDeadZone ? 0.0f : std::copysign((mag - kDeadZone) / (1.0f - kDeadZone), v);
  p.axes[axis] = std::fmin(1.0f, std::fmax(-1.0f, v));
  // Smaller movements are stored but don't make the pad active. After rescaling, 0.3 stands for
  // about 0.405 of the stick's real travel.
  bool used = std::fabs(p.axes[axis]) > 0.3f;
  if (used) active_ = id;
  return used;
}

void Gamepads::BeginFrame() {
  for (auto& [id, p] : pads_) p.down.reset();
}

void Gamepads::CloseAll() {
  for (auto& [id, p] : pads_)
    if (p.handle) SDL_GameControllerClose(p.handle);
  pads_.clear();
  active_ = -1;
}

const Gamepads::Pad* Gamepads::ActivePad() const {
  // With no pads active_ is -1, which matches no entry, so reads give false or 0.
  auto it = pads_.find(active_);
  return it == pads_.end() ? nullptr : &it->second;
}

bool Gamepads::held(SDL_GameControllerButton b) const {
  const Pad* p = ActivePad();
  return p && b >= 0 && b < SDL_CONTROLLER_BUTTON_MAX && p->held[b];
}

bool Gamepads::pressed(SDL_GameControllerButton b) const {
  const Pad* p = ActivePad();
  return p && b >= 0 && b < SDL_CONTROLLER_BUTTON_MAX && p->down[b];
}

float Gamepads::axis(SDL_GameControllerAxis a) const {
  const Pad* p = ActivePad();
  return p && a >= 0 && a < SDL_CONTROLLER_AXIS_MAX ? p->axes[a] : 0.0f;
}

bool Gamepads::held(std::string_view button) const {
  // The copy supplies the terminating zero that a string_view doesn't promise. An unknown name
  // becomes SDL's invalid value -1, which the overload rejects.
  return held(SDL_GameControllerGetButtonFromString(std::string(button).c_str()));
}

bool Gamepads::pressed(std::string_view button) const {
  return pressed(SDL_GameControllerGetButtonFromString(std::string(button).c_str()));
}

float Gamepads::axis(std::string_view name) const {
  return axis(SDL_GameControllerGetAxisFromString(std::string(name).c_str()));
}

}  // namespace engine
