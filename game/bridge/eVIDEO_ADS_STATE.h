#pragma once
#include <string>

// The kinds of rewarded video whose success comes back to the call-state interface.
enum class eVIDEO_ADS_STATE : int {
  None = 0,
  Coin = 1,
  ResumeGame = 2,
  CharacterUnlock = 3,
  DoubleReward = 4,
  FreeCashVideo = 5,
};

// Member name for log lines ("DoubleReward"); values outside the enumeration print as numbers.
std::string ToString(eVIDEO_ADS_STATE state);
