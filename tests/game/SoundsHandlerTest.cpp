/*
 * Checks how SoundsHandler picks, fades, stops and mutes music and plays effects, using silent
 * clips generated on disk. A test creates a handler with Make, selects a track, lets simulated
 * seconds pass and reads the source's volume at chosen points of the 3 s fade. Track volume
 * belongs to the handler's source, whereas muting goes through the shared listener, so the two are
 * checked apart. That listener and the audio system are static, which is why the fixture cleans
 * them up around the tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/automation/Probes.h"
#include "engine/core/GameObject.h"
#include "game/GameComponents.h"
#include "game/GameTestEnv.h"
#include "game/menu/SoundsHandler.h"

namespace {

// Silent clips under the names the handler plays, long enough to outlast the tests' fades.
std::filesystem::path SoundDir() {
  // The static initializer writes the clips once per process, and the process id in the folder
  // name keeps parallel runs from sharing files.
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("hauler-game-sounds-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    for (const char* name : {"music_menu", "music_gameplay", "click", "level_fail", "level_complete"}) {
      // rfind with position 0 tests for a prefix: names starting with "music" get 30 s, the
      // effects 1 s.
      float seconds = std::string(name).rfind("music", 0) == 0 ? 30.0f : 1.0f;
      engine::WavFile::Write(d / (std::string(name) + ".wav"), std::vector<float>(size_t(8000 * seconds), 0.0f), 8000, 1);
    }
    return d;
  }();
  return dir;
}

struct SoundsHandlerTest : GameTest {
  void SetUp() override {
    GameTest::SetUp();
    engine::AudioClip::SetSearchPath({SoundDir()});
    engine::AudioSystem::StopAll();
  }
  void TearDown() override {
    engine::AudioSystem::StopAll();
    // Tests that mute leave the shared listener at 0, so full volume is restored for whatever runs
    // next.
    engine::AudioListener::SetVolume(1.0f);
    GameTest::TearDown();
  }
  SoundsHandler* Make() { return engine().CreateObject("SoundsHandler")->AddComponent<SoundsHandler>(); }
  float MusicVolume(SoundsHandler* s) const { return s->_BGSoundsource->volume; }
};

TEST_F(SoundsHandlerTest, CreationAppliesTheStoredSoundStatusToTheListener) {
  for (int status : {0, 1}) {
    StaticVariables::iSoundStatus = status;
    SoundsHandler* s = Make();
    // On the second round the first handler has not been destroyed, so Instance must have moved to
    // the new one.
    EXPECT_EQ(SoundsHandler::Instance, s) << "the most recently created";
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), static_cast<float>(status));
    EXPECT_EQ(s->mState, eBGSoundSource::NOSound);
    EXPECT_FLOAT_EQ(s->BGVolume, 0.5f);
  }
}

TEST_F(SoundsHandlerTest, EachTrackFadesInFromSilenceToItsOwnVolume) {
  SoundsHandler* s = Make();
  struct Case {
    eBGSoundSource track;
    const char* clip;
    float target;
  } cases[] = {{eBGSoundSource::GamePlay, "music_gameplay", 0.25f}, {eBGSoundSource::Menu, "music_menu", 0.5f}};
  // One handler plays both tracks in turn, so the menu track begins while the source is still at
  // the gameplay volume of 0.25 and has to drop to 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    s->OnChangeBGSound(c.track);
    EXPECT_EQ(s->mState, c.track);
    EXPECT_EQ(s->_BGSoundsource->clip, c.clip);
    EXPECT_TRUE(s->_BGSoundsource->isPlaying());
    EXPECT_FLOAT_EQ(MusicVolume(s), 0.0f) << "the new track starts silent, the old one is replaced at once";
    EXPECT_FLOAT_EQ(s->BGVolume, c.target);
    Seconds(1.5);
    EXPECT_NEAR(MusicVolume(s), c.target / 2, 0.01f) << "linear over 3 s";
    // 3.1 s in all, just past the end of the fade. The exact match shows that the volume stops at
    // its target.
    Seconds(1.6);
    EXPECT_FLOAT_EQ(MusicVolume(s), c.target);
  }
}

TEST_F(SoundsHandlerTest, SelectingTheCurrentTrackChangesNothing) {
  SoundsHandler* s = Make();
  s->OnChangeBGSound(eBGSoundSource::Menu);
  Seconds(1.0);
  float before = MusicVolume(s);
  // After 1 s of 3 the volume is about 0.5 / 3 = 0.167, far enough from zero for a restart to be
  // noticed.
  ASSERT_GT(before, 0.1f);
  s->OnChangeBGSound(eBGSoundSource::Menu);
  EXPECT_FLOAT_EQ(MusicVolume(s), before) << "not restarted from silence";
  // 1.0 + 2.1 s completes the original fade. One restarted at the second call would only have
  // reached 0.35.
  Seconds(2.1);
  EXPECT_FLOAT_EQ(MusicVolume(s), 0.5f);
}

TEST_F(SoundsHandlerTest, ASwitchMidFadeReplacesTheRunningFade) {
  SoundsHandler* s = Make();
  s->OnChangeBGSound(eBGSoundSource::Menu);
  Seconds(1.0);
  s->OnChangeBGSound(eBGSoundSource::GamePlay);
  // The gameplay fade stands at about 0.25 × 2.5 / 3 = 0.21 here. A menu fade still running would
  // have finished by now, 3.5 s after its start, at 0.5.
  Seconds(2.5);
  EXPECT_LT(MusicVolume(s), 0.25f) << "the gameplay fade governs from the switch on";
  Seconds(1.0);
  EXPECT_FLOAT_EQ(MusicVolume(s), 0.25f);
  // With true the fade runs from the current volume down to silence.
  s->FadeVolumeOfBG(true);
  Seconds(3.1);
  EXPECT_FLOAT_EQ(MusicVolume(s), 0.0f);
}

TEST_F(SoundsHandlerTest, NoSoundStopsTheMusic) {
  SoundsHandler* s = Make();
  s->OnChangeBGSound(eBGSoundSource::GamePlay);
  ASSERT_TRUE(s->_BGSoundsource->isPlaying());
  s->OnChangeBGSound(eBGSoundSource::NOSound);
  // Read without running a frame, so the music must stop at once and not fade out.
  EXPECT_FALSE(s->_BGSoundsource->isPlaying());
  EXPECT_EQ(s->mState, eBGSoundSource::NOSound);
}

TEST_F(SoundsHandlerTest, TogglingSoundSilencesEverythingButKeepsTheMusicRunning) {
  SoundsHandler* s = Make();
  s->OnChangeBGSound(eBGSoundSource::Menu);
  s->ChangeSoundState();
  EXPECT_EQ(StaticVariables::iSoundStatus, 0);
  // The default of -1 tells a stored 0 apart from a value that was never written.
  EXPECT_EQ(engine::Preferences::Instance().GetInt("PRAX_Sound", -1), 0);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
  // Muting works on the listener and leaves the source playing, so the music goes on unheard and
  // needs no restart.
  EXPECT_TRUE(s->_BGSoundsource->isPlaying());
  EXPECT_EQ(engine::AudioSystem::MixerVolume(1.0f), 0) << "music and effects alike";
  s->ChangeSoundState();
  EXPECT_EQ(StaticVariables::iSoundStatus, 1);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
  // Any stored value other than 1 counts as off, so the toggle turns it on.
  StaticVariables::iSoundStatus = 7;
  s->ChangeSoundState();
  EXPECT_EQ(StaticVariables::iSoundStatus, 1);
}

TEST_F(SoundsHandlerTest, EffectsPlayAsOverlappingOneShots) {
  SoundsHandler* s = Make();
  int before = engine::AudioSystem::voiceCount();
  s->OnPlayEffect(eEffectSoundSource::Button);
  s->OnPlayEffect(eEffectSoundSource::Button);
  s->OnPlayEffect(eEffectSoundSource::LevelFail);
  s->OnPlayEffect(eEffectSoundSource::LevelComplete);
  s->OnPlayEffect(eEffectSoundSource::noSound);
  // Two clicks, one fail and one complete sound make four new voices; noSound adds none.
  EXPECT_EQ(engine::AudioSystem::voiceCount(), before + 4) << "the second click does not cut the first off";
}

TEST_F(SoundsHandlerTest, ProbesReadTheTrackAndTheListenerVolume) {
  // Both registrations come first, because the probes below look up components and fields by name.
  engine::Probes::RegisterEngineProbes();
  RegisterGameComponents();
  SoundsHandler* s = Make();
  s->OnChangeBGSound(eBGSoundSource::GamePlay);
  std::string error;
  EXPECT_EQ(engine::Probes::Read("field", "SoundsHandler.mState", &error), "GamePlay");
  s->ChangeSoundState();
  // ProbeText formats the expected value, so the check does not depend on how floats are written
  // out.
  EXPECT_EQ(engine::Probes::Read("field", "Audio.listenerVolume", &error), engine::ProbeText(0.0f));
}

}  // namespace
