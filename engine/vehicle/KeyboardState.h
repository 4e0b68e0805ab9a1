#pragma once
#include <string_view>

namespace engine {

// The keys the vehicle package reads, by SDL key name ("Up", "W", "Space", "C"; case does not
// matter). The window's input layer (and the scenario `key` command) reports every key change
// here; nothing else writes it.
class KeyboardState {
 public:
  static void SetKey(std::string_view name, bool down);
  static bool IsDown(std::string_view name);
  // True in the frame the key went down (and, headless, until the next frame begins).
  static bool WasPressed(std::string_view name);
  static void ReleaseAll();
};

}  // namespace engine
