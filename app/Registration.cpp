#include "app/Registration.h"

#include "engine/render/RenderComponents.h"
#include "game/state/StateProbes.h"
#include "game/state/StaticVariables.h"

void RegisterAll() {
  engine::RegisterRenderComponents();
  RegisterStateProbes();
}

void ApplyGameSelection(std::optional<int> level, std::optional<int> truck) {
  if (level) StaticVariables::iSelectedLevel = *level;
  if (truck) StaticVariables::iSelectedVehicle = *truck;
}

bool AutopilotAvailable() { return false; }
