#pragma once
#include <array>
#include <string>
#include <string_view>

namespace engine {

// The keyboard layout of the driving controls: two keys (SDL names) per action, the vehicle
// package's own layout until the player changes it (per engine). A key belongs to one action
// slot at most.
class KeyBindings {
 public:
  // The driving controls that keys are bound to.
  enum class Action { Accelerate, Brake, Left, Right, Handbrake, Camera };
  static constexpr int kActions = 6;  // members of Action
  static constexpr int kSlots = 2;  // keys per action
  // An action's keys by SDL name; "" for an empty slot.
  using Keys = std::array<std::string, kSlots>;

  // "accelerate", "brake", "left", "right", "handbrake", "camera".
  static const char* Name(Action action);
  static Keys Defaults(Action action);

  // The action's keys as bound now.
  static const Keys& KeysOf(Action action);
  // Any of the action's keys held, or pressed this frame.
  static bool IsDown(Action action);
  static bool WasPressed(Action action);

  // Puts `key` into the slot. When another slot holds it already, that slot takes the slot's
  // old key, so no key ever drives two actions. False for keys kept for the program (Escape,
  // F11) and unknown names.
  static bool Assign(Action action, int slot, const std::string& key);
  static void ResetToDefaults();
  // No keys at all (before a whole stored layout is parsed in).
  static void Clear();
  // "Up,W" and back; Parse refuses lists that reuse a key held by another action.
  static std::string Text(Action action);
  static bool Parse(Action action, std::string_view text);
  // Whether a key name can be given to an action at all.
  static bool Assignable(const std::string& key);

 private:
  static std::array<Keys, kActions>& Table();
};

}  // namespace engine
