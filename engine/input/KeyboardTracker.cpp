#include "engine/input/KeyboardTracker.h"

#include <SDL2/SDL_keyboard.h>

#include <string>

namespace engine {

SDL_Scancode KeyboardTracker::Lookup(std::string_view name) {
  if (name.empty()) return SDL_SCANCODE_UNKNOWN;
  // SDL's scancode table answers without SDL being initialised, unlike its keycode lookup.
  return SDL_GetScancodeFromName(std::string(name).c_str());
}

void KeyboardTracker::BeginFrame() {
  down_.reset();
  up_.reset();
}

void KeyboardTracker::Press(SDL_Scancode code) {
  if (!Valid(code) || held_[code]) return;  // key repeat is not a new press
  held_[code] = true;
  down_[code] = true;
}

void KeyboardTracker::Release(SDL_Scancode code) {
  if (!Valid(code) || !held_[code]) return;
  held_[code] = false;
  up_[code] = true;
}

void KeyboardTracker::ReleaseAll() {
  up_ |= held_;
  held_.reset();
}

}  // namespace engine
