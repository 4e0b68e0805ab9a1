/*
 * Looks a state up in a table of value and name pairs, and falls back to the number.
 */
#include "game/state/eGAMESTATE.h"

#include <array>
#include <utility>

std::string ToString(eGAMESTATE state) {
  // Pairs are needed because the values have a gap: Shop is 4 but sits at index 3. A new state
  // needs a row here, or it prints as a number.
  static constexpr std::array<std::pair<eGAMESTATE, const char*>, 15> kNames{{
      {eGAMESTATE::None, "None"},
      {eGAMESTATE::Menu, "Menu"},
      {eGAMESTATE::VehicleSelection, "VehicleSelection"},
      {eGAMESTATE::Shop, "Shop"},
      {eGAMESTATE::LevelSelection, "LevelSelection"},
      {eGAMESTATE::Instruction, "Instruction"},
      {eGAMESTATE::GamePlay, "GamePlay"},
      {eGAMESTATE::Pause, "Pause"},
      {eGAMESTATE::LevelFail, "LevelFail"},
      {eGAMESTATE::LevelComplete, "LevelComplete"},
      {eGAMESTATE::Settings, "Settings"},
      {eGAMESTATE::Credits, "Credits"},
      {eGAMESTATE::FreeCash, "FreeCash"},
      {eGAMESTATE::RetriveLevel, "RetriveLevel"},
      {eGAMESTATE::Rate, "Rate"},
  }};
  for (const auto& [value, name] : kNames)
    if (value == state) return name;
  return std::to_string(static_cast<int>(state));
}
