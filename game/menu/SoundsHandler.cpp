/*
 * Plays the music through one audio source and the effects through another, with a single instance
 * reached through Instance. OnChangeBGSound swaps the clip at zero volume and FadeVolumeOfBG
 * raises it, with UpdateBGVolume as the tween's step. Sound on and off works apart from this, on
 * the listener's volume. Awake must have run before music or effects are requested, since it
 * provides any source that was not authored.
 */
#include "game/menu/SoundsHandler.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tweens.h"
#include "game/state/StaticVariables.h"

void SoundsHandler::Load(engine::FieldReader& r) {
  _BGSoundsource = r.Get<engine::AudioSource>("_BGSoundsource");
  _EffectsSoundssource = r.Get<engine::AudioSource>("_EffectsSoundssource");
  if (r.Has("_BGSounds")) _BGSounds = r.StringArray("_BGSounds");
  // The track's enum value indexes this list, so its size must be exactly two.
  if (_BGSounds.size() != 2) r.Fail("_BGSounds", "expected the menu track and the gameplay track");
  _ButtonSound = r.String("_ButtonSound", _ButtonSound);
  _LFSound = r.String("_LFSound", _LFSound);
  _LCSound = r.String("_LCSound", _LCSound);
  BGVolume = r.Float("BGVolume", BGVolume);
}

void SoundsHandler::Awake() {
  Instance = this;
  engine::Engine& engine = engine::Engine::Get();
  engine.DontDestroyOnLoad(gameObject());
  if (!_BGSoundsource) {
    _BGSoundsource = engine.CreateObject("BGSound", gameObject())->AddComponent<engine::AudioSource>();
    _BGSoundsource->music = true;
    _BGSoundsource->loop = true;
  }
  if (!_EffectsSoundssource)
    _EffectsSoundssource = engine.CreateObject("EffectsSound", gameObject())->AddComponent<engine::AudioSource>();
  ApplyStoredSoundStatus();
}

// Clears Instance only if it still points here, so destroying an older handler leaves a newer one
// registered.
void SoundsHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void SoundsHandler::EnsureExists() {
  if (Instance) return;
  engine::Engine::Get().CreateObject("SoundsHandler")->AddComponent<SoundsHandler>();
}

void SoundsHandler::ApplyStoredSoundStatus() { engine::AudioListener::SetVolume(StaticVariables::MasterVolume()); }

void SoundsHandler::OnChangeBGSound(eBGSoundSource mSource) {
  // Returning early keeps a repeated request from restarting the track and its fade.
  if (mSource == mState) return;
  mState = mSource;
  if (mSource == eBGSoundSource::NOSound) {
    // Stops the running fade too, so it no longer writes volumes to a stopped source.
    fade_.Cancel();
    _BGSoundsource->Stop();
    return;
  }
  int index = static_cast<int>(mSource);
  if (index < 0 || index >= static_cast<int>(_BGSounds.size())) {
    engine::Log::Error("SoundsHandler: no music for track " + ToString(mSource));
    return;
  }
  // Silent before it starts, so the new track never plays a moment at the old track's volume.
  _BGSoundsource->clip = _BGSounds[index];
  _BGSoundsource->volume = 0.0f;
  _BGSoundsource->Play();
  // Sets the target the fade reads, so it must come before FadeVolumeOfBG. It replaces the value
  // read in Load.
  BGVolume = mSource == eBGSoundSource::GamePlay ? kGamePlayVolume : kMenuVolume;
  FadeVolumeOfBG(false);
}

void SoundsHandler::FadeVolumeOfBG(bool FadeOut) {
  fade_.Cancel();
  engine::Ref<SoundsHandler> self(this);
  // Starts from the source's present volume, so a fade that replaces another continues without a
  // jump. From silence to the gameplay level of 0.25, it reaches 0.125 after 1.5 of the 3 seconds.
  fade_ = engine::Tweens::Value(gameObject(), _BGSoundsource->volume, FadeOut ? 0.0f : BGVolume, kFadeSeconds,
                                [self](float v) {
                                  if (self) self->UpdateBGVolume(v);
                                })
              .SetEase(engine::Ease::Linear);
}

void SoundsHandler::UpdateBGVolume(float val) {
  _BGSoundsource->volume = val;
  _BGSoundsource->ApplyVolume();
}

void SoundsHandler::OnPlayEffect(eEffectSoundSource mEffects) {
  switch (mEffects) {
    case eEffectSoundSource::Button: PlayButtonSound(); break;
    case eEffectSoundSource::LevelFail: PlayLevelFail(); break;
    case eEffectSoundSource::LevelComplete: PlayLevelComplete(); break;
    default: break;
  }
}

void SoundsHandler::PlayButtonSound() { PlayEffect(_ButtonSound); }
void SoundsHandler::PlayLevelFail() { PlayEffect(_LFSound); }
void SoundsHandler::PlayLevelComplete() { PlayEffect(_LCSound); }

// One-shots mix over each other instead of cutting the previous effect off.
void SoundsHandler::PlayEffect(const std::string& clip) { _EffectsSoundssource->PlayOneShot(clip); }

void SoundsHandler::ChangeSoundState() {
  // Any status other than 1 becomes 1, and 1 becomes 0. The status is stored first because the
  // next call takes its volume from StaticVariables.
  StaticVariables::iSoundStatus = StaticVariables::iSoundStatus != 1 ? 1 : 0;
  ApplyStoredSoundStatus();
}
