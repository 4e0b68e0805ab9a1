/*
 * Plays sounds as numbered voices kept in a map in the live engine's state, which the static
 * functions share. Play records a voice's start and length and hands the clip to the mixer if a
 * device is open; Alive then decides, from the mixer or from the clock, whether it still sounds.
 * Stop, SetVolume and ApplyListenerVolume ask Alive before touching the mixer, and Render drops
 * voices that have ended. The instance that started the audio subsystem also shuts it down.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

struct AudioSystem::State : EngineState {
  std::map<unsigned, Voice> voices;
  bool deviceOpen = false;
  // Starts at 1 because callers use handle 0 for no voice.
  unsigned nextVoice = 1;
  unsigned musicVoice = 0;
  std::map<int, unsigned> channelOwner;  // mixer channel -> voice playing on it
  float listenerVolume = 1.0f;
  float master = 1.0f, music = 1.0f, effects = 1.0f;  // the player's volumes
};

AudioSystem::State& AudioSystem::S() { return Engine::Get().State<State>(); }
std::map<unsigned, AudioSystem::Voice>& AudioSystem::voices() { return S().voices; }
bool AudioSystem::deviceOpen() { return S().deviceOpen; }
int AudioSystem::voiceCount() { return static_cast<int>(voices().size()); }
float AudioSystem::listenerVolume() { return S().listenerVolume; }
void AudioSystem::SetListenerVolume(float volume) { S().listenerVolume = volume; }

AudioSystem::AudioSystem(bool openDevice) {
  if (!openDevice || S().deviceOpen) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("no sound: ") + SDL_GetError());
    return;
  }
  // Set before the mixer opens, so the destructor shuts the subsystem down even when Mix_OpenAudio
  // fails.
  ownsAudio_ = true;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Info(std::string("no sound device, running silent: ") + Mix_GetError());
    return;
  }
  Mix_AllocateChannels(32);
  S().deviceOpen = true;
  Log::Info(std::string("audio driver: ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
}

AudioSystem::~AudioSystem() {
  // Voices are halted while the mixer is still open; Stop makes no mixer calls once deviceOpen is
  // false.
  StopAll();
  if (S().deviceOpen && ownsAudio_) {
    AudioClip::ReleaseAll();  // chunks must go before the mixer closes
    Mix_CloseAudio();
    S().deviceOpen = false;
  }
  if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  S().channelOwner.clear();
}

int AudioSystem::MixerVolume(float volume, bool music) {
  float v = std::clamp(volume, 0.0f, 1.0f) * std::clamp(AudioListener::volume(), 0.0f, 1.0f) * S().master * (music ? S().music : S().effects);
  return int(std::lround(v * MIX_MAX_VOLUME));
}

void AudioSystem::Apply(const Voice& v) {
  if (!S().deviceOpen) return;
  if (v.music) Mix_VolumeMusic(MixerVolume(v.volume, true));
  else if (v.channel >= 0) Mix_Volume(v.channel, MixerVolume(v.volume));
}

unsigned AudioSystem::Play(AudioClip& clip, float volume, bool loop, bool music) {
  Voice v;
  v.music = music;
  v.loop = loop;
  v.start = Time::unscaledTime();
  v.length = clip.length();
  v.volume = volume;
  unsigned id = S().nextVoice++;
  if (music) {
    // One music stream at a time: a new track replaces the old.
    if (S().musicVoice) voices().erase(S().musicVoice);
    S().musicVoice = id;
    if (S().deviceOpen) {
      if (Mix_Music* m = clip.music()) {
        Mix_VolumeMusic(MixerVolume(volume, true));
        // SDL_mixer counts plays for music, where 1 means once, but extra repeats for channels,
        // where 0 means once; -1 repeats without end in both.
        Mix_PlayMusic(m, loop ? -1 : 1);
      }
    }
  } else if (S().deviceOpen) {
    if (Mix_Chunk* c = clip.chunk()) {
      int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
      if (ch >= 0) {
        v.channel = ch;
        S().channelOwner[ch] = id;
        // A channel keeps the volume of its last sound, so it is set for each new voice once the
        // channel is known.
        Mix_Volume(ch, MixerVolume(volume));
      }
    }
  }
  voices()[id] = v;
  return id;
}

bool AudioSystem::Alive(unsigned id, const Voice& v) {
  if (!S().deviceOpen || (v.music ? false : v.channel < 0)) {
    // Timed only: a clip that never reached the mixer still plays for its length.
    return v.loop || Time::unscaledTime() - v.start < double(v.length);
  }
  if (v.music) return S().musicVoice == id && Mix_PlayingMusic();
  // The mixer reuses channels, so a busy channel counts for this voice only while the voice is
  // still its recorded owner.
  auto it = S().channelOwner.find(v.channel);
  return it != S().channelOwner.end() && it->second == id && Mix_Playing(v.channel);
}

bool AudioSystem::IsPlaying(unsigned id) {
  auto it = voices().find(id);
  return it != voices().end() && Alive(id, it->second);
}

void AudioSystem::Stop(unsigned id) {
  auto it = voices().find(id);
  if (it == voices().end()) return;
  const Voice& v = it->second;
  // An ended voice must not halt its old channel, which may now play another voice's sound.
  if (S().deviceOpen && Alive(id, v)) {
    if (v.music) Mix_HaltMusic();
    else if (v.channel >= 0) Mix_HaltChannel(v.channel);
  }
  if (v.music && S().musicVoice == id) S().musicVoice = 0;
  if (v.channel >= 0 && S().channelOwner[v.channel] == id) S().channelOwner.erase(v.channel);
  // Erased last, since v refers into this entry.
  voices().erase(it);
}

void AudioSystem::SetVolume(unsigned id, float volume) {
  auto it = voices().find(id);
  if (it == voices().end() || it->second.volume == volume) return;
  it->second.volume = volume;
  if (Alive(id, it->second)) Apply(it->second);
}

void AudioSystem::SetPlayerVolumes(float master, float music, float effects) {
  S().master = std::clamp(master, 0.0f, 1.0f);
  S().music = std::clamp(music, 0.0f, 1.0f);
  S().effects = std::clamp(effects, 0.0f, 1.0f);
  ApplyListenerVolume();
}

void AudioSystem::ApplyListenerVolume() {
  for (const auto& [id, v] : voices())
    if (Alive(id, v)) Apply(v);
}

void AudioSystem::StopAll() {
  // Stop erases from the map, so the handles are copied before any is stopped.
  std::vector<unsigned> ids;
  for (const auto& [id, v] : voices()) ids.push_back(id);
  for (unsigned id : ids) Stop(id);
}

int AudioSystem::ChannelOf(unsigned id) {
  auto it = voices().find(id);
  return it == voices().end() ? -1 : it->second.channel;
}

void AudioSystem::Render() {
  for (auto it = voices().begin(); it != voices().end();) {
    if (Alive(it->first, it->second)) {
      ++it;
      continue;
    }
    if (it->second.music && S().musicVoice == it->first) S().musicVoice = 0;
    it = voices().erase(it);
  }
}

}  // namespace engine
