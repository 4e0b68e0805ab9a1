#include "app/Registration.h"

#include "game/state/StateProbes.h"
#include "game/state/StaticVariables.h"

void RegisterAll() { RegisterStateProbes(); }

void ApplyGameSelection(std::optional<int> level, std::optional<int> truck) {
  if (level) StaticVariables::iSelectedLevel = *level;
  if (truck) StaticVariables::iSelectedVehicle = *truck;
}

bool AutopilotAvailable() { return false; }
