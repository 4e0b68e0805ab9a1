/*
 * Checks audio playback, volume scaling and WAV header reading, comparing the engine's state with
 * what SDL_mixer reports. The fixture writes two sine tones into a temporary directory, points
 * AudioClip at it and starts an engine with an empty scene. The playback tests then create their
 * own AudioSystem, with or without a device, and drive sources through it. That local system is
 * destroyed at the end of the test body, before TearDown drops the engine and removes the files.
 */
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

struct AudioTest : ::testing::Test {
  std::filesystem::path dir;
  std::unique_ptr<Engine> engine;

  void SetUp() override {
    // Tests never need speakers; CI sets this too ("disk" would also do).
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Process id and test name keep tests that run at the same time apart, which matters because
    // TearDown deletes the whole directory.
    dir = std::filesystem::temp_directory_path() /
          ("hauler_audio_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    Tone("tone", 1.0f);
    Tone("track", 2.0f);
    engine = std::make_unique<Engine>();
    AudioClip::SetSearchPath({dir});
    engine->scenes().Register("Sound", [](Scene&) {});
    engine->scenes().LoadSceneNow("Sound");
  }
  void TearDown() override {
    engine.reset();
    std::filesystem::remove_all(dir);
  }
  // Writes a 440 Hz mono sine at half amplitude; one second is 22050 samples. A failed ASSERT here
  // leaves this helper but not SetUp, which carries on.
  void Tone(const std::string& name, float seconds) {
    std::vector<float> s(size_t(22050 * seconds));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(6.2831853f * 440.0f * float(i) / 22050.0f);
    ASSERT_TRUE(WavFile::Write(dir / (name + ".wav"), s, 22050, 1));
  }
  AudioSource* Source(const std::string& clip, float volume, bool music, bool loop) {
    auto* s = engine->CreateObject(clip + "Source")->AddComponent<AudioSource>();
    s->clip = clip;
    s->volume = volume;
    s->music = music;
    s->loop = loop;
    return s;
  }
};

TEST_F(AudioTest, ListenerVolumeScalesMusicAndEffectsAlike) {
  AudioSystem audio(true);
  ASSERT_TRUE(AudioSystem::deviceOpen()) << "the dummy audio driver should open";
  AudioSource* effect = Source("tone", 0.5f, false, true);
  AudioSource* music = Source("track", 0.8f, true, true);
  effect->Play();
  music->Play();
  // Effects play on numbered mixer channels, so the voice has to be mapped to one before its
  // volume can be read; music has a single stream of its own. Passing -1 as the volume queries it
  // without changing it.
  int channel = AudioSystem::ChannelOf(effect->voice());
  ASSERT_GE(channel, 0);
  ASSERT_TRUE(Mix_PlayingMusic());

  struct Step {
    float listener;
    int effect, music;
  };
  // Mixer volumes run 0..128; what plays is source volume x listener volume.
  const Step steps[] = {{1.0f, 64, 102}, {0.5f, 32, 51}, {0.0f, 0, 0}, {1.0f, 64, 102}};
  // Results are cut to whole numbers: music at 0.8 x 0.5 x 128 = 51.2 reads 51. The last step goes
  // back to full after silence, to show that the source volumes survived it.
  for (const Step& s : steps) {
    AudioListener::SetVolume(s.listener);
    EXPECT_EQ(Mix_Volume(channel, -1), s.effect) << "listener " << s.listener;
    EXPECT_EQ(Mix_VolumeMusic(-1), s.music) << "listener " << s.listener;
    // Sound off silences but does not stop: switching it on resumes mid-track.
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_TRUE(music->isPlaying());
  }

  // A fade changes the source volume while it plays; the listener still scales it.
  AudioListener::SetVolume(0.5f);
  // Writing the field is followed by ApplyVolume because the mixer is read straight away, with no
  // frame in between: 0.25 x 0.5 x 128 = 16.
  music->volume = 0.25f;
  music->ApplyVolume();
  EXPECT_EQ(Mix_VolumeMusic(-1), 16);

  // One-shots mix on their own channels and follow the listener too.
  effect->PlayOneShot("tone", 1.0f);
  effect->PlayOneShot("tone", 0.5f);
  // The music is not in this count, since it does not occupy a mixer channel.
  int playing = 0;
  for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
    if (Mix_Playing(ch)) ++playing;
  EXPECT_EQ(playing, 3) << "the looping source and two one-shots at once";
  AudioListener::SetVolume(0.0f);
  for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch) {
    if (Mix_Playing(ch)) {
      EXPECT_EQ(Mix_Volume(ch, -1), 0) << "channel " << ch;
    }
  }

  music->Stop();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_FALSE(Mix_PlayingMusic());
}

// The player's volumes (the options page) reach what is already playing at once: master over
// everything, music and effects each over their own, on top of the listener.
TEST_F(AudioTest, PlayerVolumesScalePlayingMusicAndEffectsApart) {
  AudioSystem audio(true);
  ASSERT_TRUE(AudioSystem::deviceOpen());
  AudioSource* effect = Source("tone", 1.0f, false, true);
  AudioSource* music = Source("track", 1.0f, true, true);
  effect->Play();
  music->Play();
  int channel = AudioSystem::ChannelOf(effect->voice());
  ASSERT_GE(channel, 0);
  struct Step {
    float master, music, effects, listener;
    int effect, track;
  };
  // Columns are master, music, effects, listener, then the two expected mixer volumes. With all
  // four at one half, three factors apply to each sound: 0.5 x 0.5 x 0.5 x 128 = 16. Effects at 0
  // leave the track at 128, so the two groups do not leak into each other.
  const Step steps[] = {{1, 1, 1, 1, 128, 128}, {0.5f, 1, 1, 1, 64, 64}, {1, 0.25f, 1, 1, 128, 32},
                        {1, 1, 0, 1, 0, 128}, {0.5f, 0.5f, 0.5f, 0.5f, 16, 16}, {1, 1, 1, 1, 128, 128}};
  for (const Step& s : steps) {
    AudioListener::SetVolume(s.listener);
    AudioSystem::SetPlayerVolumes(s.master, s.music, s.effects);
    EXPECT_EQ(Mix_Volume(channel, -1), s.effect) << s.master << " " << s.effects;
    EXPECT_EQ(Mix_VolumeMusic(-1), s.track) << s.master << " " << s.music;
  }
}

TEST_F(AudioTest, WithoutADeviceSoundsAreTimedSilently) {
  AudioSystem audio(false);
  ASSERT_FALSE(AudioSystem::deviceOpen());
  AudioSource* once = Source("tone", 1.0f, false, false);
  AudioSource* loop = Source("track", 1.0f, true, true);
  once->Play();
  loop->Play();
  AudioListener::SetVolume(0.3f);
  // With no device, playing time advances by the frame's delta, not by the clock: three frames
  // make 0.75 s, and the next one of 0.3 s reaches 1.05 s, past the one-second clip.
  for (int i = 0; i < 3; ++i) engine->Frame(0.25f);
  EXPECT_TRUE(once->isPlaying()) << "0.75 s into a 1 s clip";
  engine->Frame(0.3f);
  EXPECT_FALSE(once->isPlaying()) << "past its length";
  // Brings the total to 6.05 s, about three passes through the two-second track.
  for (int i = 0; i < 20; ++i) engine->Frame(0.25f);
  EXPECT_TRUE(loop->isPlaying()) << "a loop plays on";
  loop->gameObject()->SetActive(false);
  EXPECT_FALSE(loop->isPlaying()) << "disabling a source stops it";

  AudioSource* missing = Source("no_such_sound", 1.0f, false, false);
  missing->Play();
  EXPECT_FALSE(missing->isPlaying());
}

TEST_F(AudioTest, WavHeadersAreReadWithoutDecoding) {
  // Tone wrote 44100 samples at 22050 Hz, hence two seconds; the float samples end up as 16-bit in
  // the file.
  auto info = WavFile::ReadInfo(dir / "track.wav");
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->sampleRate, 22050);
  EXPECT_EQ(info->channels, 1);
  EXPECT_EQ(info->bitsPerSample, 16);
  EXPECT_NEAR(info->seconds(), 2.0, 1e-3);
  AudioClip* clip = AudioClip::Get("track");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), 2.0f, 1e-3f);

  // The RIFF and WAVE tags are in place, but a data chunk comes with no format chunk before it.
  // The temporary stream closes at the end of the statement, so the file is complete when it is
  // read.
  std::ofstream(dir / "junk.wav") << "RIFF1234WAVEdata";
  EXPECT_FALSE(WavFile::ReadInfo(dir / "junk.wav").has_value()) << "data before any format";
  std::ofstream(dir / "text.wav") << "hello";
  EXPECT_FALSE(WavFile::ReadInfo(dir / "text.wav").has_value());
  EXPECT_FALSE(WavFile::ReadInfo(dir / "absent.wav").has_value());
  // The file exists in the search path, yet a header that cannot be read yields no clip at all.
  EXPECT_EQ(AudioClip::Get("junk"), nullptr);
}

}  // namespace
