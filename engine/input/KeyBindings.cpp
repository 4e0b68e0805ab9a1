/*
 * Holds one table of key names per engine and answers action queries, rebinding and text
 * conversion from it. Queries go through KeysOf to Table and then ask Input about each bound name.
 * Changes pass through Assign, which swaps keys, or Parse, which refuses conflicts; both accept
 * only names that Assignable approves. A stored layout is loaded by calling Clear and then Parse
 * for each action, so that the old bindings do not cause conflicts.
 */
#include "engine/input/KeyBindings.h"

#include <SDL2/SDL_keyboard.h>

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// Indexed by the Action value, so the order here must follow the enum.
constexpr const char* kNames[KeyBindings::kActions] = {"accelerate", "brake", "left", "right", "handbrake", "camera"};

// Compares names without regard to case. The casts matter because std::tolower is undefined for
// negative char values.
bool SameKey(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

const char* KeyBindings::Name(Action action) { return kNames[static_cast<int>(action)]; }

KeyBindings::Keys KeyBindings::Defaults(Action action) {
  switch (action) {
    case Action::Accelerate: return {"Up", "W"};
    case Action::Brake: return {"Down", "S"};
    case Action::Left: return {"Left", "A"};
    case Action::Right: return {"Right", "D"};
    case Action::Handbrake: return {"Space", ""};
    case Action::Camera: return {"C", ""};
  }
  return {};
}

namespace {

struct BindingsState : EngineState {
  std::array<KeyBindings::Keys, KeyBindings::kActions> table;
  // A new state starts with the defaults, so KeysOf works before any layout is stored or parsed.
  BindingsState() {
    for (int i = 0; i < KeyBindings::kActions; ++i) table[i] = KeyBindings::Defaults(static_cast<KeyBindings::Action>(i));
  }
};

}  // namespace

std::array<KeyBindings::Keys, KeyBindings::kActions>& KeyBindings::Table() { return Engine::Get().State<BindingsState>().table; }

const KeyBindings::Keys& KeyBindings::KeysOf(Action action) { return Table()[static_cast<int>(action)]; }

bool KeyBindings::IsDown(Action action) {
  for (const std::string& k : KeysOf(action))
    if (!k.empty() && Input::GetKey(k)) return true;
  return false;
}

bool KeyBindings::WasPressed(Action action) {
  for (const std::string& k : KeysOf(action))
    if (!k.empty() && Input::GetKeyDown(k)) return true;
  return false;
}

bool KeyBindings::Assignable(const std::string& key) {
  if (key.empty() || SameKey(key, "Escape") || SameKey(key, "F11")) return false;
  return SDL_GetScancodeFromName(key.c_str()) != SDL_SCANCODE_UNKNOWN;
}

// Rejects a bad slot or key before touching the table. With the defaults, giving "W" to Brake slot
// 0 leaves Accelerate with "Up" and "Down", and Brake with "W" and "S".
bool KeyBindings::Assign(Action action, int slot, const std::string& key) {
  if (slot < 0 || slot >= kSlots || !Assignable(key)) return false;
  auto& table = Table();
  // A reference into the table: the loop below still reads the old key through it, so the new key
  // may be written only afterwards.
  std::string& target = table[static_cast<int>(action)][slot];
  for (Keys& keys : table)
    for (std::string& k : keys)
      if (&k != &target && SameKey(k, key)) k = target;  // the other slot takes the old key
  target = key;
  return true;
}

void KeyBindings::ResetToDefaults() {
  for (int i = 0; i < kActions; ++i) Table()[i] = Defaults(static_cast<Action>(i));
}

void KeyBindings::Clear() { Table().fill(Keys{}); }

std::string KeyBindings::Text(Action action) {
  const Keys& keys = KeysOf(action);
  // The first slot is written even when empty, so a lone second key becomes ",W" and Parse puts it
  // back in slot 1.
  std::string out = keys[0];
  for (int s = 1; s < kSlots; ++s)
    if (!keys[s].empty()) out += "," + keys[s];
  return out;
}

bool KeyBindings::Parse(Action action, std::string_view text) {
  // Collected apart from the table, so a refused text leaves the current binding unchanged.
  Keys keys;
  size_t slot = 0, start = 0;
  // The <= lets a trailing comma or an empty text yield an empty slot. Names after the second are
  // not read.
  while (start <= text.size() && slot < kSlots) {
    size_t comma = text.find(',', start);
    std::string key(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (!key.empty() && !Assignable(key)) return false;
    keys[slot++] = key;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  for (int i = 0; i < kActions; ++i) {
    // The action's own old keys are about to be replaced, so they do not count as conflicts.
    if (i == static_cast<int>(action)) continue;
    for (const std::string& mine : keys)
      for (const std::string& theirs : Table()[i])
        if (!mine.empty() && SameKey(mine, theirs)) return false;
  }
  Table()[static_cast<int>(action)] = keys;
  return true;
}

}  // namespace engine
