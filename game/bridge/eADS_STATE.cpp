/*
 * Turns an ad moment into its log name by using the enum value as an index, so kNames must keep
 * the enum's order.
 */
#include "game/bridge/eADS_STATE.h"

#include <array>

std::string ToString(eADS_STATE state) {
  static constexpr std::array<const char*, 6> kNames = {"None",          "Menu",        "GamePlay",
                                                        "LevelComplete", "LevelFailed", "StartAdLoading"};
  int i = static_cast<int>(state);
  return i >= 0 && i < static_cast<int>(kNames.size()) ? kNames[i] : std::to_string(i);
}
