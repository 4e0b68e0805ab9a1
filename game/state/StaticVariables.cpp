/*
 * Applies the rules for unlocking trucks and levels on top of the stored values.
 */
#include "game/state/StaticVariables.h"

std::string StaticVariables::NormalisedUnlocks(std::string stored) {
  // Fills from the same index: "0" becomes "00000000", while an empty string becomes the whole
  // default.
  if (stored.size() < kDefaultUnlocks.size()) stored += kDefaultUnlocks.substr(stored.size());
  for (char& c : stored)
    if (c != '1') c = '0';
  return stored;
}

bool StaticVariables::IsVehicleUnlocked(int truck) {
  std::string s = strUnlockedVehicles;
  if (truck < 1 || static_cast<size_t>(truck) > s.size()) return false;
  return s.substr(static_cast<size_t>(truck - 1), 1) == "1";
}

void StaticVariables::UnlockVehicle(int truck) {
  std::string s = strUnlockedVehicles;
  if (truck < 1 || static_cast<size_t>(truck) > s.size()) return;
  s[static_cast<size_t>(truck - 1)] = '1';
  strUnlockedVehicles = s;
}

bool StaticVariables::UnlockNextLevel(int completedLevel) {
  int unlocked = iUnlockedLevels;
  // With 5 levels unlocked, replaying level 2 changes nothing; with 15 of 15, finishing level 15
  // does not either.
  if (completedLevel < unlocked || unlocked >= iTotalLevels) return false;
  iUnlockedLevels = unlocked + 1;
  return true;
}

void StaticVariables::ResetRuntimeGlobals() { engine::Engine::Get().State<RuntimeGlobals>() = RuntimeGlobals(); }
