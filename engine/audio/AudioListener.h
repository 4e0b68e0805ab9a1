#pragma once

namespace engine {

// The listener: one volume over everything that plays (0 silences music and effects alike); kept
// with the audio system's state in the live engine.
class AudioListener {
 public:
  static float volume();
  static void SetVolume(float v);
};

}  // namespace engine
