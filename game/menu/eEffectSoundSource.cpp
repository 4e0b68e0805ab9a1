/*
 * Names a sound effect for logs; a value outside 0 to 3 comes back as its number.
 */
#include "game/menu/eEffectSoundSource.h"

#include <array>

std::string ToString(eEffectSoundSource effect) {
  static constexpr std::array<const char*, 4> kNames = {"noSound", "Button", "LevelFail", "LevelComplete"};
  int i = static_cast<int>(effect);
  return i >= 0 && i < static_cast<int>(kNames.size()) ? kNames[i] : std::to_string(i);
}
