#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/DriverInput.h"

// A replay file that cannot be used: damaged, cut short, not a replay or from another version.
// The message is one line meant for the player.
class ReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One recorded level run: the program version, seed, level and truck; the step of every frame;
// the driver input of every tick the truck read one; the button presses and back-key presses by
// frame; and how the run ended. Binary, little-endian, inputs and frame steps run-length coded.
struct ReplayFile {
  // Something the player did besides driving, at the start of a frame (see Replay).
  struct Event {
    std::uint32_t frame = 0;
    std::string what;  // "back", or "click:" and a button's object name
  };

  std::string version;
  std::uint64_t seed = 0;
  int level = 1;
  int truck = 1;
  std::vector<float> frameSteps;
  std::vector<engine::DriverInput> inputs;
  std::vector<Event> events;
  // The end: "complete" or "failed", the level time in seconds, the level's coin reward, and
  // where the truck was at the last tick it was driven.
  std::string result;
  float time = 0.0f;
  int coins = 0;
  glm::vec3 position{0.0f};

  std::string Encode() const;
  // Throws ReplayError for anything but a whole, well-formed replay.
  static ReplayFile Decode(const std::string& bytes);

  static ReplayFile Read(const std::filesystem::path& path);
  // Written beside the final name, then renamed, so a crash never leaves half a file.
  void Write(const std::filesystem::path& path) const;

  static constexpr std::size_t kMaxFrames = 4'000'000;  // about 18 hours at 60 frames a second
  static constexpr std::size_t kMaxEvents = 100'000;
  static constexpr std::size_t kMaxText = 64;
};
