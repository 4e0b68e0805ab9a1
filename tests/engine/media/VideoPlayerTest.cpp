#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/media/VideoPlayer.h"
#include "engine/render/DynamicTextures.h"

namespace {

namespace fs = std::filesystem;
using engine::VideoClip;
using engine::VideoPlayer;

const fs::path kClip = fs::path(HAULER_SOURCE_DIR) / "tools/kit-server/files/vantrel_gif_ad.mp4";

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
  ASSERT_TRUE(Run([&] { return p->state() != VideoPlayer::State::Preparing; }, 5.0));
  ASSERT_TRUE(p->isPrepared()) << p->lastError();
  const engine::DynamicTextures::Entry* texture = engine::DynamicTextures::Find("test_video");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->image.width, 640);
  EXPECT_EQ(texture->image.height, 360);
  const auto first = texture->image.rgba;
  p->Play();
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
  small = {};
  small.maxSeconds = 1.0;
  EXPECT_NE(VideoClip::Probe(kClip, small), "") << "a clip over the length limit is refused";
}

TEST_F(VideoPlayerTest, ABrokenStreamEndsPlaybackWithoutAStall) {
  std::string broken = Slurp(kClip);
  for (size_t i = broken.size() * 2 / 5; i < broken.size() * 3 / 5; i += 7) broken[i] = char(broken[i] ^ 0x5a);
  VideoPlayer* p = Player(Write("broken.mp4", broken));
  p->isLooping = false;
  p->Prepare();
  ASSERT_TRUE(Run([&] { return p->state() != VideoPlayer::State::Preparing; }, 5.0));
  p->Play();
  EXPECT_TRUE(Run([&] { return p->state() == VideoPlayer::State::Ended || p->state() == VideoPlayer::State::Error; }, 10.0));
}

}  // namespace
