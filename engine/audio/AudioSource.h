#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Plays a clip from its object: play/stop, looping, a volume that can change while it plays
// (fades), and one-shots that mix over each other. A source marked `music` streams its clip as
// the music track. Disabling the source stops what it plays.
class AudioSource : public Component {
 public:
  void Load(FieldReader& r) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  std::string clip;          // name of the clip Play plays
  bool loop = false;         // Play repeats the clip until Stop
  float volume = 1.0f;       // 0..1, under the listener's volume
  bool playOnAwake = false;  // plays when the source is enabled
  bool music = false;        // streams the clip as the one music track

  // Plays `clip` from its start, replacing what the source played.
  void Play();
  // Stops what Play started; one-shots play on.
  void Stop();
  // Whether Play's clip is still playing (timed even without a device).
  bool isPlaying() const;
  // Plays a clip over whatever the source plays, at volume x scale; never cut off by Play or
  // another one-shot.
  void PlayOneShot(const std::string& clipName, float volumeScale = 1.0f);
  // Applies `volume` to the sound now (LateUpdate does it every frame anyway).
  void ApplyVolume();
  // The playing voice (AudioSystem handle), 0 when none was started.
  unsigned voice() const { return voice_; }

 private:
  unsigned voice_ = 0;
  float applied_ = -1.0f;
  std::vector<unsigned> oneShots_;
};

}  // namespace engine
