#pragma once

namespace engine {
// Registers the scene-file component types of the UI toolkit.
void RegisterUiComponents();
}  // namespace engine
