#pragma once
#include <map>

#include "engine/audio/AudioListener.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class AudioClip;

// Playback through SDL2_mixer: effects on mixer channels, long tracks as streamed music. Every
// sound is a voice with its own volume; what reaches the speakers is that volume times the
// listener volume, for music too (the mixer's master volume leaves music alone, so the listener
// volume is applied per voice). Without a sound device (headless runs, machines without audio)
// voices are only timed, so the program behaves the same, silently.
class AudioSystem : public EngineSystem {
 public:
  // Opens the default device unless told not to; a failure is logged and leaves it silent.
  explicit AudioSystem(bool openDevice);
  ~AudioSystem() override;

  // Once per frame: forgets finished voices.
  void Render() override;

  // Whether a sound device is open (false in headless runs).
  static bool deviceOpen();
  // Starts a voice; returns its handle (0 when the clip is missing).
  static unsigned Play(AudioClip& clip, float volume, bool loop, bool music);
  static void Stop(unsigned voice);
  static bool IsPlaying(unsigned voice);
  static void SetVolume(unsigned voice, float volume);
  // The listener volume (AudioListener's).
  static float listenerVolume();
  static void SetListenerVolume(float volume);
  // Re-applies every voice's volume after the listener volume changed.
  static void ApplyListenerVolume();
  static void StopAll();
  // Mixer volume (0..128) a voice of this volume gets under the current listener volume and
  // the player's volumes for everything, for music and for effects.
  static int MixerVolume(float volume, bool music = false);
  // The player's volumes (0..1, all 1 until set); every playing voice follows at once.
  static void SetPlayerVolumes(float master, float music, float effects);
  // The mixer channel of a voice, or -1 (music, or no device).
  static int ChannelOf(unsigned voice);
  static int voiceCount();

 private:
  struct Voice {
    int channel = -1;
    bool music = false;
    bool loop = false;
    double start = 0.0;
    float length = 0.0f;
    float volume = 1.0f;
  };
  // The live engine's voices and mixer bookkeeping.
  struct State;
  static State& S();
  static std::map<unsigned, Voice>& voices();
  static void Apply(const Voice& v);
  static bool Alive(unsigned id, const Voice& v);

  bool ownsAudio_ = false;
};

}  // namespace engine
