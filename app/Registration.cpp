#include "app/Registration.h"

#include "engine/render/Presentation.h"
#include "game/GameComponents.h"
#include "game/state/StateProbes.h"
#include "game/state/StaticVariables.h"
#include "kit/core/KitComponents.h"

void RegisterAll() {
  engine::Presentation::RegisterComponents();
  engine::Presentation::RegisterAutomation();
  RegisterStateProbes();
  RegisterKitComponents();
  RegisterGameComponents();
}

void ApplyGameSelection(std::optional<int> level, std::optional<int> truck) {
  if (level) StaticVariables::iSelectedLevel = *level;
  if (truck) StaticVariables::iSelectedVehicle = *truck;
}

bool AutopilotAvailable() { return false; }
