#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/FrameReport.h"
#include "engine/core/Engine.h"
#include "engine/platform/HttpSystem.h"
#include "engine/platform/Preferences.h"

namespace engine {
class Presentation;
}

// The program: reads the command line and settings, opens the data folder, registers content and
// runs the main loop headless or in a window.
class App {
 public:
  App();
  ~App();
  // Returns the process exit status.
  int Main(const std::vector<std::string>& args);

 private:
  void Configure();
  void RegisterScenes();
  void ApplySelection();
  void StartFirstScene();
  void Frame();
  // One engine frame of `dt`, timed into the frame report when there is one.
  void EngineFrame(float dt);
  // --frame-report: starts an empty report; a file that cannot be written stops the program.
  void StartFrameReport();
  // --frame-report: writes the report and prints its figures; false when it cannot be written.
  bool WriteFrameReport();
  int RunHeadless();
  int RunScript();
  int RunWindowed();
  void OpenPresentation();
  // --screenshot: asks for the capture once the start scene has settled.
  void CaptureWhenSettled();

  CommandLine cli_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::HttpSystem> http_;  // after the engine: destroyed once it is gone
  engine::Preferences prefs_;
  std::string startScene_;
  std::unique_ptr<engine::Presentation> presentation_;
  std::unique_ptr<FrameReport> frameReport_;
  int framesSinceLoad_ = 0;
  double longestFrameMs_ = 0.0;  // wall-clock time of the slowest scripted or headless frame
  bool shotRequested_ = false;
  bool shotDone_ = false;
  bool shotOk_ = false;
};
