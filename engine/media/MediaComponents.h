#pragma once

namespace engine {
// Registers the scene-file component types of media playback.
void RegisterMediaComponents();
}  // namespace engine
