#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/input/DriverInput.h"
#include "game/level/ReplayFile.h"

namespace engine {
class VehicleController;
}

// Records every level run and plays one back. The level scene's run is made repeatable from its
// first frame: a fresh seed, no part-tick left over from before, and then the step of every frame,
// the driver input of every tick the truck read one, and the player's button presses and back-key
// presses by frame. The run ends when the truck parks at its last end point or first stops on a
// fail; a recording is then saved to the data folder's replays/ (the last 20 kept). Playing one
// back feeds all of it in again in place of the player (a sheet over the screen and the dropped
// keys keep the watcher's own presses out) and ends at the same point, leaving the
// level before any reward can be paid; it then prints how the run ended (a --replay run) or goes
// back to the menu's level page (watching from the complete screen).
class Replay : public engine::DriverInputSource,
               public engine::EngineSystem,
               public engine::FrameClock,
               public engine::DriverInputListener,
               public engine::ButtonClickObserver {
 public:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  float FrameStep(float requested) override;
  void Input() override;
  void Render() override;
  engine::DriverInput ReadDriverInput() override;
  void OnDriverInput(const engine::DriverInput& input) override;
  void OnButtonClicked(engine::Button& button) override;

  // The version written into recordings and required of playbacks.
  static void SetProgramVersion(const std::string& version) { run().version = version; }
  // Reads a replay for the next level scene to play back; throws ReplayError with one line when
  // it is unusable or from another version. Returns it so the caller can select its level and truck.
  static const ReplayFile& Load(const std::filesystem::path& path);
  // --replay: print the outcome and end the program when the playback ends.
  static void SetReportWhenDone(bool on) { run().report = on; }
  // The run just saved, for "Watch replay"; empty before one.
  static const std::filesystem::path& lastSaved() { return run().lastSaved; }
  // Plays the run just saved: selects its level and truck and loads the level scene.
  static bool WatchLast();

  // "none", "recording", "playing" or "finished".
  static const std::string& state() { return run().state; }
  // How the last run recorded or played back ended: "complete", "failed" or "".
  static const std::string& result() { return run().result; }
  static bool playing() { return run().state == "playing"; }
  // 0 unless a reported playback ended differently from its recording.
  static int exitStatus() { return run().exitStatus; }

  static std::filesystem::path Folder();
  static constexpr int kKept = 20;
  // Removes the oldest run-*.replay files of the folder beyond the newest `keep`.
  static void Prune(const std::filesystem::path& folder, int keep);
  // Final truck positions further apart than this are a different run.
  static constexpr float kPositionTolerance = 0.001f;
  // The playback's sheet: over the level's screens, under the toasts.
  static constexpr int kSheetOrder = 900;

 private:
  void Attach();
  void Detach();
  // "complete" or "failed" once the run has ended, else "".
  std::string Ended() const;
  void Finish(const std::string& result);
  void NoteDrivenPosition();
  void Save();
  void EndPlayback();
  void ShowPlaybackSheet();
  void Report(const std::string& result, float time, int coins, glm::vec3 at, float error, bool matches) const;

  bool playback_ = false;
  bool done_ = false;
  ReplayFile file_;
  std::uint32_t frame_ = 0;  // frames started since the level scene loaded
  std::size_t tick_ = 0;     // inputs handed out in playback
  std::size_t event_ = 0;    // next event to play back
  bool betweenFrames_ = true;
  glm::vec3 drivenAt_{0.0f};  // the truck's position at the last tick it read an input
  engine::Ref<engine::VehicleController> vehicle_;

  // What replays know across level scenes: the live engine's.
  struct Run : engine::EngineState {
    std::string version = "dev";
    std::optional<ReplayFile> pending;
    std::filesystem::path pendingPath;
    std::filesystem::path lastSaved;
    std::string state = "none";
    std::string result;
    bool report = false;
    int exitStatus = 0;
  };
  static Run& run();
};
