/*
 * Passes the master volume on to the audio system, storing it first and then applying it to
 * playing voices.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::volume() { return AudioSystem::listenerVolume(); }

void AudioListener::SetVolume(float v) {
  AudioSystem::SetListenerVolume(std::clamp(v, 0.0f, 1.0f));
  AudioSystem::ApplyListenerVolume();
}

}  // namespace engine
