/*
 * Checks that a clip name not found under one search path is looked for again once the path
 * changes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Engine.h"

namespace {

TEST(AudioClipLookupTest, ANameMissingFromOneSetOfFoldersIsFoundInTheNext) {
  auto dir = std::filesystem::temp_directory_path() / ("hauler-clips-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::WavFile::Write(dir / "chime.wav", std::vector<float>(4000, 0.0f), 8000, 1);
  engine::Engine engine;
  engine::AudioClip::SetSearchPath({dir / "empty"});
  // This first lookup fails on purpose: a remembered miss would break the second one.
  EXPECT_EQ(engine::AudioClip::Get("chime"), nullptr);
  engine::AudioClip::SetSearchPath({dir});
  engine::AudioClip* clip = engine::AudioClip::Get("chime");
  ASSERT_NE(clip, nullptr);
  // 4000 samples at 8000 per second on one channel last 4000 / 8000 = 0.5 seconds.
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  std::filesystem::remove_all(dir);
}

}  // namespace
