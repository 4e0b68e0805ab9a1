#include "app/Registration.h"

#include "engine/render/RenderComponents.h"
#include "game/GameComponents.h"
#include "game/state/StateProbes.h"
#include "game/state/StaticVariables.h"
#include "kit/core/KitComponents.h"

void RegisterAll() {
  engine::RegisterRenderComponents();
  RegisterStateProbes();
  RegisterKitComponents();
  RegisterGameComponents();
}

void ApplyGameSelection(std::optional<int> level, std::optional<int> truck) {
  if (level) StaticVariables::iSelectedLevel = *level;
  if (truck) StaticVariables::iSelectedVehicle = *truck;
}

bool AutopilotAvailable() { return false; }
