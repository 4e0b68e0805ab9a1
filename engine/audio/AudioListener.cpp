#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioListener::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  AudioSystem::ApplyListenerVolume();
}

}  // namespace engine
