/*
 * Checks that a replay survives encoding and decoding unchanged, that damaged or inconsistent
 * bytes are refused, and that loading and pruning keep their rules. Sample builds a small replay
 * that the tests encode whole, cut short or alter, and ExpectSame compares two replays field by
 * field. Refusals arrive as ReplayError. Tests that touch the disk work under the temporary
 * directory and delete their files at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "game/level/Replay.h"
#include "game/level/ReplayFile.h"

namespace fs = std::filesystem;

namespace {

// The values exercise the format: a seed wider than 32 bits, a run of three equal steps broken by
// a different one, fewer inputs than frames, and two events on the same frame, whose order must
// survive.
ReplayFile Sample() {
  ReplayFile f;
  f.version = "1.2.3";
  f.seed = 0x1234567890ull;
  f.level = 7;
  f.truck = 3;
  f.frameSteps = {1 / 60.0f, 1 / 60.0f, 1 / 60.0f, 0.021f, 1 / 60.0f};
  f.inputs = {{1, 0, 0, false}, {1, 0, 0, false}, {0, 1, -0.5f, true}, {0, 0, 1, false}};
  f.events = {{1, "click-between:Pause"}, {3, "back"}, {3, "click:Resume"}};
  f.result = "failed";
  f.time = 12.5f;
  f.coins = 375;
  f.position = {1.5f, -0.25f, 140.0f};
  return f;
}

// Floats are compared exactly, so the format may not round them. The size checks are fatal because
// the loops index both lists, but they only leave this helper, not the calling test.
void ExpectSame(const ReplayFile& a, const ReplayFile& b) {
  EXPECT_EQ(a.version, b.version);
  EXPECT_EQ(a.seed, b.seed);
  EXPECT_EQ(a.level, b.level);
  EXPECT_EQ(a.truck, b.truck);
  EXPECT_EQ(a.frameSteps, b.frameSteps);
  ASSERT_EQ(a.inputs.size(), b.inputs.size());
  for (size_t i = 0; i < a.inputs.size(); ++i) {
    EXPECT_EQ(a.inputs[i].throttle, b.inputs[i].throttle);
    EXPECT_EQ(a.inputs[i].brake, b.inputs[i].brake);
    EXPECT_EQ(a.inputs[i].steer, b.inputs[i].steer);
    EXPECT_EQ(a.inputs[i].handbrake, b.inputs[i].handbrake);
  }
  ASSERT_EQ(a.events.size(), b.events.size());
  for (size_t i = 0; i < a.events.size(); ++i) {
    EXPECT_EQ(a.events[i].frame, b.events[i].frame);
    EXPECT_EQ(a.events[i].what, b.events[i].what);
  }
  EXPECT_EQ(a.result, b.result);
  EXPECT_EQ(a.time, b.time);
  EXPECT_EQ(a.coins, b.coins);
  EXPECT_EQ(a.position, b.position);
}

TEST(ReplayFile, RoundTripsThroughItsFileAndCodesRunsOfEqualSteps) {
  ReplayFile f = Sample();
  fs::path path = fs::temp_directory_path() / "hauler_replay_roundtrip.replay";
  f.Write(path);
  EXPECT_FALSE(fs::exists(path.string() + ".part"));
  ExpectSame(ReplayFile::Read(path), f);
  fs::remove(path);
  // An hour of identical frames and inputs stays a few bytes.
  f.frameSteps.assign(216000, 1 / 60.0f);
  // 216000 is 60 frames × 3600 seconds. Stored one by one, the steps alone could not fit in 200
  // bytes.
  f.inputs.assign(216000, {1, 0, 0, false});
  f.events.clear();
  EXPECT_LT(f.Encode().size(), 200u);
}

// Every cut-short copy, a changed byte anywhere and anything after the end: refused with a
// reason or read as a well-formed replay, never a crash or a silent half.
TEST(ReplayFile, DamagedBytesAreRefusedWithOneLine) {
  std::string good = Sample().Encode();
  // Covers every proper prefix, from the empty string to one byte short of the whole.
  for (size_t n = 0; n < good.size(); ++n) {
    try {
      ReplayFile::Decode(good.substr(0, n));
      ADD_FAILURE() << "a copy cut at " << n << " bytes was read";
    } catch (const ReplayError& e) {
      EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
    }
  }
  EXPECT_THROW(ReplayFile::Decode(good + "x"), ReplayError);
  EXPECT_THROW(ReplayFile::Decode("not a replay"), ReplayError);
  for (size_t i = 0; i < good.size(); ++i)
    for (unsigned char flip : {0x01, 0x80, 0xFF}) {
      std::string bad = good;
      // The three masks change the lowest bit, the highest bit or all bits: 0x07 becomes 0x06,
      // 0x87 or 0xF8.
      bad[i] = static_cast<char>(bad[i] ^ flip);
      try {
        // An altered byte can still give a valid replay, so only the rules for its fields are
        // checked. An exception of another type would escape and fail the test.
        ReplayFile f = ReplayFile::Decode(bad);
        EXPECT_TRUE(f.result == "complete" || f.result == "failed");
        for (float s : f.frameSteps) EXPECT_TRUE(s > 0.0f && s <= 1.0f);
      } catch (const ReplayError&) {
      }
    }
}

TEST(ReplayFile, EventsOutOfOrderOrPastTheLastFrameAreRefused) {
  ReplayFile f = Sample();
  f.events = {{3, "back"}, {1, "back"}};
  EXPECT_THROW(ReplayFile::Decode(f.Encode()), ReplayError);
  // The sample has five frames, numbered 0 to 4, so 5 is the first frame past the end.
  f.events = {{5, "back"}};
  EXPECT_THROW(ReplayFile::Decode(f.Encode()), ReplayError);
}

TEST(Replay, AnotherVersionIsRefusedNamingBoth) {
  engine::Engine engine;  // the program's version is the engine's run state
  Replay::SetProgramVersion("9.9.9");
  fs::path path = fs::temp_directory_path() / "hauler_replay_version.replay";
  Sample().Write(path);
  try {
    Replay::Load(path);
    ADD_FAILURE() << "a replay of another version was accepted";
  } catch (const ReplayError& e) {
    // Searches for the sentence inside the message, so the text around it is free to change.
    EXPECT_NE(std::string(e.what()).find("recorded by hauler 1.2.3; this is hauler 9.9.9"), std::string::npos) << e.what();
  }
  fs::remove(path);
}

TEST(Replay, TheFolderKeepsTheNewestRuns) {
  fs::path dir = fs::temp_directory_path() / "hauler_replay_prune";
  // Files left by an interrupted run would change which runs count as the newest.
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Runs are written in ascending order, so number and age agree. With 23 files, runs 1 to 3 go
  // and the 20 from 4 to 23 stay.
  for (int n = 1; n <= 23; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "run-%06d.replay", n);
    std::ofstream(dir / name) << n;
  }
  // A file that is not a replay must neither be deleted nor take up a place.
  std::ofstream(dir / "notes.txt") << "kept";
  Replay::Prune(dir, Replay::kKept);
  EXPECT_FALSE(fs::exists(dir / "run-000003.replay"));
  EXPECT_TRUE(fs::exists(dir / "run-000004.replay"));
  EXPECT_TRUE(fs::exists(dir / "run-000023.replay"));
  EXPECT_TRUE(fs::exists(dir / "notes.txt"));
  fs::remove_all(dir);
}

}  // namespace
