#pragma once
#include <SDL2/SDL_gamecontroller.h>

#include <array>
#include <bitset>
#include <map>
#include <string_view>

namespace engine {

// Game controllers through SDL's game controller API. Pads come and go while the program runs;
// the one used last is the one the game listens to. State follows the events it is fed, so the
// same code serves real pads and tests.
class Gamepads {
 public:
  // Axis values below this magnitude count as the stick at rest.
  static constexpr float kDeadZone = 0.15f;

  ~Gamepads();
  // SDL device events. Added opens the pad (when SDL's controller subsystem runs).
  void Added(int deviceIndex);
  void Removed(SDL_JoystickID id);
  // Returns true when the event counts as the player using the pad.
  bool Button(SDL_JoystickID id, int button, bool down);
  bool Axis(SDL_JoystickID id, int axis, int raw);
  void BeginFrame();
  void CloseAll();

  // Whether any pad is open.
  bool connected() const { return !pads_.empty(); }
  // Open pads.
  int count() const { return static_cast<int>(pads_.size()); }
  // The pad the player used last; the one held/pressed/axis read.
  SDL_JoystickID active() const { return active_; }
  // Button and axis state of the active pad; names as SDL spells them ("a", "start", "leftx",
  // "triggerright"). Axes are -1..1 (triggers 0..1) with the dead zone removed.
  bool held(std::string_view button) const;
  bool pressed(std::string_view button) const;
  float axis(std::string_view name) const;
  bool held(SDL_GameControllerButton b) const;
  bool pressed(SDL_GameControllerButton b) const;
  float axis(SDL_GameControllerAxis a) const;

 private:
  struct Pad {
    SDL_GameController* handle = nullptr;
    std::bitset<SDL_CONTROLLER_BUTTON_MAX> held, down;
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
  };
  Pad& Ensure(SDL_JoystickID id);
  const Pad* ActivePad() const;

  std::map<SDL_JoystickID, Pad> pads_;
  SDL_JoystickID active_ = -1;
};

}  // namespace engine
