#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "game/menu/eBGSoundSource.h"
#include "game/menu/eEffectSoundSource.h"

namespace engine {
class AudioSource;
}

// The one sound object of the run: background music (a menu and a gameplay track, each faded
// in from silence) and one-shot effects. Sound on/off is the listener volume, so it silences
// music and effects alike while the music keeps running. Lives on the first scene's
// "SoundsHandler" object and survives every scene load; EnsureExists makes one for runs that
// start in a later scene. Without authored sources it makes its own two.
class SoundsHandler : public engine::Component {
 public:
  // The most recently created handler, or null.
  static inline engine::Ref<SoundsHandler> Instance;

  engine::AudioSource* _BGSoundsource = nullptr;
  engine::AudioSource* _EffectsSoundssource = nullptr;
  // Music clips by eBGSoundSource: menu track, gameplay track.
  std::vector<std::string> _BGSounds = {"music_menu", "music_gameplay"};
  std::string _ButtonSound = "click";
  std::string _LFSound = "level_fail";
  std::string _LCSound = "level_complete";
  // Target music volume of the current track.
  float BGVolume = 0.5f;
  // The track now selected.
  eBGSoundSource mState = eBGSoundSource::NOSound;

  // Music volume each track fades in to, and the fade's length.
  static constexpr float kMenuVolume = 0.5f;
  static constexpr float kGamePlayVolume = 0.25f;
  static constexpr float kFadeSeconds = 3.0f;

  // Makes a persistent "SoundsHandler" object when no handler is alive.
  static void EnsureExists();

  // Selects the music; selecting the current track changes nothing.
  void OnChangeBGSound(eBGSoundSource mSource);
  void OnPlayEffect(eEffectSoundSource mEffects);
  void PlayButtonSound();
  void PlayLevelFail();
  void PlayLevelComplete();
  // Toggles sound on/off, stores the choice and applies it to the listener.
  void ChangeSoundState();
  // Fades the music to silence or to BGVolume; a new fade replaces a running one.
  void FadeVolumeOfBG(bool FadeOut);
  // The fade's step: the music source's new volume.
  void UpdateBGVolume(float val);
  // Sets the listener volume from the stored sound status.
  static void ApplyStoredSoundStatus();

  void Load(engine::FieldReader& r) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void PlayEffect(const std::string& clip);
  engine::TweenHandle fade_;
};
