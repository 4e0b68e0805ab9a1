/*
 * Turns a component's settings into audio-system voices: one main voice, held as a handle where 0
 * means none, and a list of one-shot handles. Enabling may start the main voice, LateUpdate pushes
 * volume changes to it, and disabling stops both kinds.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FieldReader.h"

namespace engine {

void AudioSource::Load(FieldReader& r) {
  clip = r.String("clip", clip);
  loop = r.Bool("loop", loop);
  volume = std::clamp(r.Float("volume", volume), 0.0f, 1.0f);
  playOnAwake = r.Bool("playOnAwake", playOnAwake);
  music = r.Bool("music", music);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
  for (unsigned v : oneShots_) AudioSystem::Stop(v);
  oneShots_.clear();
}

void AudioSource::Play() {
  Stop();
  AudioClip* c = AudioClip::Get(clip);
  if (!c) return;
  voice_ = AudioSystem::Play(*c, std::clamp(volume, 0.0f, 1.0f), loop, music);
  applied_ = volume;
}

void AudioSource::Stop() {
  if (voice_) AudioSystem::Stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const { return voice_ && AudioSystem::IsPlaying(voice_); }

void AudioSource::PlayOneShot(const std::string& clipName, float scale) {
  AudioClip* c = AudioClip::Get(clipName);
  if (!c) return;
  // Finished one-shots are dropped here, so the list does not grow with every one ever played.
  std::erase_if(oneShots_, [](unsigned v) { return !AudioSystem::IsPlaying(v); });
  oneShots_.push_back(AudioSystem::Play(*c, std::clamp(volume * scale, 0.0f, 1.0f), false, false));
}

void AudioSource::ApplyVolume() {
  // Comparing with the last volume sent avoids a call each frame when nothing changed.
  if (!voice_ || applied_ == volume) return;
  applied_ = volume;
  AudioSystem::SetVolume(voice_, std::clamp(volume, 0.0f, 1.0f));
}

void AudioSource::LateUpdate() { ApplyVolume(); }

}  // namespace engine
