#pragma once

namespace engine {
// Registers the scene-file component types of physics.
void RegisterPhysicsComponents();
}  // namespace engine
