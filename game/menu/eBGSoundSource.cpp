/*
 * Names a track for logs; a value outside 0 to 2 prints as its number.
 */
#include "game/menu/eBGSoundSource.h"

#include <array>

std::string ToString(eBGSoundSource source) {
  static constexpr std::array<const char*, 3> kNames = {"Menu", "GamePlay", "NOSound"};
  int i = static_cast<int>(source);
  return i >= 0 && i < static_cast<int>(kNames.size()) ? kNames[i] : std::to_string(i);
}
