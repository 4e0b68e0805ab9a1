#pragma once

namespace engine {
// Registers the scene-file component types of sound.
void RegisterAudioComponents();
}  // namespace engine
