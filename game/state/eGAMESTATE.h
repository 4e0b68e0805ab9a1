#pragma once
#include <string>

// Which screen is active; every button handler acts only in the state of its screen.
enum class eGAMESTATE {
  None = 0,
  Menu = 1,
  VehicleSelection = 2,
  Shop = 4,
  LevelSelection = 5,
  Instruction = 6,
  GamePlay = 7,
  Pause = 8,
  LevelFail = 9,
  LevelComplete = 10,
  Settings = 11,
  Credits = 12,
  FreeCash = 13,
  RetriveLevel = 14,
  Rate = 15,
};

// Member name of a state, for logs and probes ("GamePlay"); unknown values print as their number.
std::string ToString(eGAMESTATE state);
