#pragma once

namespace engine {
// Registers the scene-file component types of rendering.
void RegisterRenderComponents();
}  // namespace engine
