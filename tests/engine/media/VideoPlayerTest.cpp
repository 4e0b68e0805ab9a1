/*
 * Plays real clips from the source tree, and damaged or foreign files written to a scratch folder,
 * through the video player and the audio decoder. A typical test creates a player, asks it to
 * prepare, then steps engine frames until it leaves the preparing state, whether for success or
 * error. Frames advance the engine by a fixed 1/60 s while short sleeps give decoding real time to
 * keep up, so playback is measured in engine time and waits are bounded in real time. Pictures are
 * read back from a shared texture table, and sound is judged by decoded samples or by what the
 * player reports.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/media/AudioTrack.h"
#include "engine/media/VideoPlayer.h"
#include "engine/render/DynamicTextures.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioTrack;
using engine::VideoClip;
using engine::VideoPlayer;

const fs::path kClip = fs::path(HAULER_SOURCE_DIR) / "tools/kit-server/files/vantrel_gif_ad.mp4";
const fs::path kGif = fs::path(HAULER_SOURCE_DIR) / "tools/kit-server/files/vantrel_gif_ad.gif";

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class VideoPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("hauler-video-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    engine_.scenes().Register("Empty", [](engine::Scene&) {});
    engine_.scenes().LoadSceneNow("Empty");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path Write(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before a caller opens the path.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }
  // Frames of 1/60 s until done() or seconds of real time passed.
  template <class Pred>
  bool Run(Pred done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      engine_.Frame(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Preparing is left to the caller, who may first change settings such as isLooping. Every player
  // made here draws to the same texture name, so tests look the picture up by that name.
  VideoPlayer* Player(const fs::path& file) {
    auto* p = engine_.CreateObject("Video")->AddComponent<VideoPlayer>();
    p->url = file.string();
    p->targetTexture = "test_video";
    return p;
  }
  fs::path dir_;
  engine::Engine engine_;
};

TEST_F(VideoPlayerTest, ThePublishedClipPlaysAtItsOwnRate) {
  EXPECT_EQ(VideoClip::Probe(kClip, {}), "");
  VideoPlayer* p = Player(kClip);
  p->Prepare();
  // Waits for any state but Preparing, so a failed open ends the wait at once and the next check
  // prints the error.
  ASSERT_TRUE(Run([&] { return p->state() != VideoPlayer::State::Preparing; }, 5.0));
  ASSERT_TRUE(p->isPrepared()) << p->lastError();
  const engine::DynamicTextures::Entry* texture = engine::DynamicTextures::Find("test_video");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->image.width, 640);
  EXPECT_EQ(texture->image.height, 360);
  // A copy of the pixels, not a reference, since it is compared below with what the texture holds
  // after later frames.
  const auto first = texture->image.rgba;
  p->Play();
  // 60 frames of 1/60 s make one second of engine time, in which a clip of 25 frames a second
  // shows about 25 pictures; the bounds of 20 and 27 leave room on both sides.
  for (int i = 0; i < 60; ++i) {
    engine_.Frame(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the decoder keeps up
  }
  EXPECT_EQ(p->state(), VideoPlayer::State::Playing);
  EXPECT_GE(p->framesShown(), 20) << "25 frames a second";
  EXPECT_LE(p->framesShown(), 27);
  EXPECT_NE(engine::DynamicTextures::Find("test_video")->image.rgba, first) << "the picture moves";
  p->Pause();
  const int shown = p->framesShown();
  // Half a second of engine time, enough for about 12 more pictures if the pause did not hold.
  for (int i = 0; i < 30; ++i) engine_.Frame(1.0f / 60.0f);
  EXPECT_EQ(p->framesShown(), shown);
}

TEST_F(VideoPlayerTest, FilesThatAreNotPlayableNeverBecomePrepared) {
  const std::string good = Slurp(kClip);
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"zero bytes", ""},
      {"first tenth", good.substr(0, good.size() / 10)},
      {"garbage", std::string(50000, '\x11')},
      {"html", "<!doctype html><html><body>Service Unavailable</body></html>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = Write("bad.mp4", c.bytes);
    EXPECT_NE(VideoClip::Probe(file, {}), "");
    VideoPlayer* p = Player(file);
    p->Prepare();
    ASSERT_TRUE(Run([&] { return p->state() != VideoPlayer::State::Preparing; }, 5.0));
    EXPECT_EQ(p->state(), VideoPlayer::State::Error);
    EXPECT_FALSE(p->lastError().empty());
    engine_.Destroy(p->gameObject());
  }
  VideoClip::Limits small;
  small.maxWidth = 320;
  EXPECT_NE(VideoClip::Probe(kClip, small), "") << "a frame over the size limit is refused";
  // Back to the defaults, so that the 640-pixel width passes again and the 3 s length alone can
  // cause the refusal.
  small = {};
  small.maxSeconds = 1.0;
  EXPECT_NE(VideoClip::Probe(kClip, small), "") << "a clip over the length limit is refused";
}

// Only clip containers open, and a file never leads the demuxer to another one: a picture is not
// a clip, and a playlist naming the good clip is refused rather than followed (to a local file
// here; it could as well name any address).
TEST_F(VideoPlayerTest, OnlyClipContainersOpenAndNoFileLeadsToAnother) {
  const fs::path picture = fs::path(HAULER_SOURCE_DIR) / "tools/kit-server/files/vantrel_ad_landscape.jpg";
  // The entry names the good clip by the same path the other tests open, so a demuxer that
  // followed it would find something playable; a refusal cannot come from a missing target.
  const fs::path playlist = Write("list.m3u8", "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:4\n#EXTINF:3.0,\n" +
                                                   kClip.string() + "\n#EXT-X-ENDLIST\n");
  EXPECT_EQ(VideoClip::Probe(kGif, {}), "");
  for (const fs::path& file : {picture, playlist}) {
    SCOPED_TRACE(file.filename().string());
    EXPECT_NE(VideoClip::Probe(file, {}), "");
    std::vector<std::int16_t> pcm;
    EXPECT_FALSE(AudioTrack::Decode(file, 120.0, pcm));
  }
}

TEST_F(VideoPlayerTest, ABrokenStreamEndsPlaybackWithoutAStall) {
  std::string broken = Slurp(kClip);
  // Changes every seventh byte in the middle fifth of the file: for 1,000 bytes that is 400, 407
  // and on to 596. XOR with a nonzero value alters each byte it touches, and both ends of the file
  // stay intact.
  for (size_t i = broken.size() * 2 / 5; i < broken.size() * 3 / 5; i += 7) broken[i] = char(broken[i] ^ 0x5a);
  VideoPlayer* p = Player(Write("broken.mp4", broken));
  // A looping player would start over instead of reaching Ended.
  p->isLooping = false;
  p->Prepare();
  ASSERT_TRUE(Run([&] { return p->state() != VideoPlayer::State::Preparing; }, 5.0));
  p->Play();
  EXPECT_TRUE(Run([&] { return p->state() == VideoPlayer::State::Ended || p->state() == VideoPlayer::State::Error; }, 10.0));
}

TEST_F(VideoPlayerTest, TheClipsSoundIsDecodedAsItsOwnStereoTrack) {
  std::vector<std::int16_t> pcm;
  ASSERT_TRUE(AudioTrack::Decode(kClip, 120.0, pcm));
  const double seconds = double(pcm.size()) / AudioTrack::kChannels / AudioTrack::kRate;
  EXPECT_NEAR(seconds, 3.0, 0.1);
  int loudest = 0;
  bool channelsDiffer = false;
  for (size_t i = 0; i + 1 < pcm.size(); i += 2) {
    loudest = std::max(loudest, std::abs(int(pcm[i])));
    channelsDiffer = channelsDiffer || std::abs(pcm[i] - pcm[i + 1]) > 100;
  }
  EXPECT_GT(loudest, 3000) << "the jingle is audible";
  EXPECT_TRUE(channelsDiffer) << "left and right are kept apart";
  // The buffer still holds the full 3 s from above, so the exact size also shows that the new
  // sound replaces the old rather than being added to it.
  ASSERT_TRUE(AudioTrack::Decode(kClip, 1.0, pcm));
  EXPECT_EQ(pcm.size(), size_t(AudioTrack::kRate) * AudioTrack::kChannels) << "decoding stops at the limit";

  const std::string good = Slurp(kClip);
  struct Case {
    const char* name;
    fs::path file;
  };
  const Case silent[] = {
      {"a GIF", kGif},
      {"zero bytes", Write("empty.mp4", "")},
      {"garbage", Write("garbage.mp4", std::string(50000, '\x11'))},
      {"html", Write("page.mp4", "<!doctype html><html><body>Not Found</body></html>")},
      {"first tenth", Write("tenth.mp4", good.substr(0, good.size() / 10))},
  };
  for (const Case& c : silent) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(AudioTrack::Decode(c.file, 120.0, pcm, &error));
    // The one second decoded above is still in the buffer when the first case starts, so this
    // shows that a failure empties it.
    EXPECT_TRUE(pcm.empty());
    EXPECT_FALSE(error.empty());
  }
}

TEST_F(VideoPlayerTest, TheSoundFollowsPlaybackAndStartsOverWithEachLoop) {
  VideoPlayer* p = Player(kClip);
  p->Prepare();
  ASSERT_TRUE(Run([&] { return p->state() != VideoPlayer::State::Preparing; }, 5.0));
  ASSERT_TRUE(p->isPrepared()) << p->lastError();
  EXPECT_NEAR(p->audioSeconds(), 3.0, 0.1);
  EXPECT_FALSE(p->audioPlaying()) << "prepared is not playing";
  p->Play();
  EXPECT_TRUE(p->audioPlaying());
  p->Pause();
  EXPECT_FALSE(p->audioPlaying());
  p->Play();
  p->gameObject()->SetActive(false);
  EXPECT_FALSE(p->audioPlaying()) << "a hidden player is silent";
  p->gameObject()->SetActive(true);
  EXPECT_TRUE(p->audioPlaying());
  // Past the 3 s track the sound plays again only because the pictures looped.
  for (int i = 0; i < 4 * 60; ++i) {
    engine_.Frame(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Holds only if time keeps counting across loops, as a 3 s clip that started again from zero
  // would not reach 3.5.
  EXPECT_GT(p->time(), 3.5);
  EXPECT_TRUE(p->audioPlaying());
  p->Stop();
  EXPECT_FALSE(p->audioPlaying());
  EXPECT_EQ(p->audioSeconds(), 0.0);

  VideoPlayer* gif = Player(kGif);
  gif->Prepare();
  ASSERT_TRUE(Run([&] { return gif->state() != VideoPlayer::State::Preparing; }, 5.0));
  gif->Play();
  EXPECT_EQ(gif->audioSeconds(), 0.0);
  EXPECT_FALSE(gif->audioPlaying());
}

}  // namespace
