// The game scene as the program runs it headless, for benchmarks: engine, presentation, every
// registration, the chosen level and truck under the autopilot.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "app/Registration.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/platform/Settings.h"
#include "engine/presentation/Presentation.h"
#include "game/level/Autopilot.h"

namespace bench {

constexpr float kTick = 1.0f / 60.0f;

// The truck each level is driven with in the level benchmarks (the heaviest pair on level 15).
inline int TruckFor(int level) { return level == 15 ? 8 : (level + 1) / 2; }

class GameSession {
 public:
  // `drawn` opens a hidden window (SDL's offscreen driver) and draws every frame.
  GameSession(int level, int truck, bool drawn = false) {
    std::filesystem::path content = std::filesystem::path(HAULER_SOURCE_DIR) / "content";
    engine_ = std::make_unique<engine::Engine>();
    engine::Settings::LoadBase(content / "settings.json");
    engine::SceneFile::SetContentRoot(content);
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    engine::Presentation::Options o;
    if (drawn) {
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
      o.headless = false;
      o.audio = false;
      o.window.vsync = false;
      o.window.hidden = true;
    }
    presentation_ = std::make_unique<engine::Presentation>(o);
    drawn_ = presentation_->windowOpen();
    RegisterAll();
    engine_->scenes().Register("BrannowTheme", content / "scenes" / "BrannowTheme.json");
    ApplyAutopilot(true, false);
    Load(level, truck);
  }
  ~GameSession() {
    presentation_.reset();
    engine_.reset();
  }
  // Loads the game scene anew with this level and truck (the engine and its systems stay).
  void Load(int level, int truck) {
    ApplyGameSelection(level, truck);
    engine_->scenes().LoadSceneNow("BrannowTheme");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kTick);
  }
  Autopilot* autopilot() { return engine_->FindObjectOfType<Autopilot>(); }
  // Whether frames are drawn (a window opened).
  bool drawn() const { return drawn_; }

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::Presentation> presentation_;
  bool drawn_ = false;
};

}  // namespace bench
