#pragma once

namespace engine {

// The listener: one volume over everything that plays (0 silences music and effects alike); kept
// with the audio system's state in the live engine.
class AudioListener {
 public:
  // The master volume, 0..1.
  static float volume();
  // Sets the master volume (clamped to 0..1); music follows it too.
  static void SetVolume(float v);
};

}  // namespace engine
