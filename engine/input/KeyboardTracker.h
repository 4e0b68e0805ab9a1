#pragma once
#include <SDL2/SDL_scancode.h>

#include <bitset>
#include <string_view>

namespace engine {

// Which keys are held, and which went down or up during the current frame. Keys are physical
// positions (scancodes) named the way SDL names them: "Up", "Escape", "A", "Space", "F11".
class KeyboardTracker {
 public:
  // The scancode for an SDL key name (case-insensitive), or SDL_SCANCODE_UNKNOWN.
  static SDL_Scancode Lookup(std::string_view name);

  // Forgets the previous frame's presses and releases; held keys stay held.
  void BeginFrame();
  // A key went down (repeats of a held key are not presses).
  void Press(SDL_Scancode code);
  // A key went up.
  void Release(SDL_Scancode code);
  // Lets every held key go (focus lost: the window will not see their release).
  void ReleaseAll();

  // Down now.
  bool held(SDL_Scancode code) const { return Valid(code) && held_[code]; }
  // Went down this frame.
  bool pressed(SDL_Scancode code) const { return Valid(code) && down_[code]; }
  // Went up this frame.
  bool released(SDL_Scancode code) const { return Valid(code) && up_[code]; }
  // Any key at all, so a question by name can skip the name's lookup when the answer is no.
  bool anyHeld() const { return held_.any(); }
  bool anyPressed() const { return down_.any(); }
  bool anyReleased() const { return up_.any(); }

 private:
  static bool Valid(SDL_Scancode code) { return code > SDL_SCANCODE_UNKNOWN && code < SDL_NUM_SCANCODES; }
  std::bitset<SDL_NUM_SCANCODES> held_, down_, up_;
};

}  // namespace engine
