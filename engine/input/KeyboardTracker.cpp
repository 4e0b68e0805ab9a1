#include "engine/input/KeyboardTracker.h"

#include <SDL2/SDL_keyboard.h>

#include <string>
#include <unordered_map>

namespace engine {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// SDL finds a key name by comparing it with every scancode's name in turn, and input handling
// asks for several names every frame; this is SDL's own table once, by lower-cased name. Where
// two scancodes share a name, SDL's search finds the lower one first, and so does this. SDL's
// scancode names answer without SDL being initialised, unlike its keycode lookup.
const std::unordered_map<std::string, SDL_Scancode>& ScancodesByName() {
  static const auto table = [] {
    std::unordered_map<std::string, SDL_Scancode> t;
    for (int i = SDL_SCANCODE_UNKNOWN; i < SDL_NUM_SCANCODES; ++i) {
      const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(i));
      if (name && *name) t.try_emplace(Lower(name), static_cast<SDL_Scancode>(i));
    }
    return t;
  }();
  return table;
}

}  // namespace

SDL_Scancode KeyboardTracker::Lookup(std::string_view name) {
  if (name.empty()) return SDL_SCANCODE_UNKNOWN;
  const auto& table = ScancodesByName();
  auto it = table.find(Lower(name));
  return it == table.end() ? SDL_SCANCODE_UNKNOWN : it->second;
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
