#pragma once

namespace engine {
// Registers the scene-file component types of the vehicle package.
void RegisterVehicleComponents();
}  // namespace engine
