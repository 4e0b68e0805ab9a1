#pragma once
#include <string>

// The ad moments of the game, reported through the call-state interface.
enum class eADS_STATE : int {
  None = 0,
  Menu = 1,
  GamePlay = 2,
  LevelComplete = 3,
  LevelFailed = 4,
  StartAdLoading = 5,
};

// Member name for log lines ("LevelComplete"); values outside the enumeration print as numbers.
std::string ToString(eADS_STATE state);
