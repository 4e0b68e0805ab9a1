#pragma once

namespace engine {

// The listener: one volume over everything that plays (0 silences music and effects alike).
class AudioListener {
 public:
  static float volume() { return volume_; }
  static void SetVolume(float v);

 private:
  static inline float volume_ = 1.0f;
};

}  // namespace engine
