/*
 * Keeps one table of keys for the whole process, found by lower-cased name. SetKey fills it, while
 * the queries only look names up and treat an unknown key as up.
 */
#include "engine/vehicle/KeyboardState.h"

#include <cctype>
#include <map>
#include <string>

#include "engine/core/Time.h"

namespace engine {
namespace {

struct KeyEntry {
  bool down = false;
  int pressedFrame = -1;
};

std::map<std::string, KeyEntry>& Keys() {
  static std::map<std::string, KeyEntry> keys;
  return keys;
}

std::string Normal(std::string_view name) {
  std::string s(name);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

void KeyboardState::SetKey(std::string_view name, bool down) {
  KeyEntry& k = Keys()[Normal(name)];
  // Only a change from up to down stamps the frame, so repeated down reports for a held key are
  // not new presses.
  if (down && !k.down) k.pressedFrame = Time::frameCount();
  k.down = down;
}

bool KeyboardState::IsDown(std::string_view name) {
  auto it = Keys().find(Normal(name));
  return it != Keys().end() && it->second.down;
}

bool KeyboardState::WasPressed(std::string_view name) {
  auto it = Keys().find(Normal(name));
  // Ignores `down`, so a key pressed and released within one frame still counts.
  return it != Keys().end() && it->second.pressedFrame == Time::frameCount();
}

void KeyboardState::ReleaseAll() { Keys().clear(); }

}  // namespace engine
