#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneFile.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "engine/presentation/Presentation.h"
#include "engine/render/RenderSystem.h"

// The program as a benchmark runs it: the content's settings, a data folder and preferences
// store of its own, an engine and a hidden window on SDL's offscreen driver without vsync,
// anti-aliased as the game's window is.
class OffscreenProgram {
 public:
  // `name` tells the data folders of benchmarks apart.
  explicit OffscreenProgram(const std::string& name) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    data_ = std::filesystem::temp_directory_path() / ("hauler-" + name + "-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(data_);
    engine_ = std::make_unique<engine::Engine>();
    engine::Settings::LoadBase(content() / "settings.json");
    engine::SceneFile::SetContentRoot(content());
    engine::Application::SetPersistentDataPath(data_);
    prefs_.Open(data_ / "prefs.db");
    engine::Preferences::SetInstance(&prefs_);
    engine::Presentation::Options o;
    o.headless = false;
    o.window.vsync = false;
    o.window.hidden = true;
    o.samples = engine::Settings::GetInt("Window.multisample", 4);  // as the game draws
    o.samplesOnSoftware = engine::Settings::GetBool("Window.multisampleOnSoftware", false);
    presentation_ = std::make_unique<engine::Presentation>(o);
  }
  ~OffscreenProgram() {
    presentation_.reset();
    engine::Preferences::SetInstance(nullptr);  // the store in use is the live engine's
    engine_.reset();
    prefs_.Close();
    std::filesystem::remove_all(data_);
  }
  OffscreenProgram(const OffscreenProgram&) = delete;
  OffscreenProgram& operator=(const OffscreenProgram&) = delete;

  // Whether the window opened and draws pixels; a benchmark skips otherwise.
  bool drawing() const { return presentation_->windowOpen() && presentation_->render().renderer().drawsPixels(); }
  static std::filesystem::path content() { return std::filesystem::path(HAULER_SOURCE_DIR) / "content"; }
  engine::Engine& engine() { return *engine_; }
  engine::Presentation& presentation() { return *presentation_; }

 private:
  std::filesystem::path data_;
  engine::Preferences prefs_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::Presentation> presentation_;
};
