#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/ContentPaths.h"
#include "app/Registration.h"
#include "engine/automation/Probes.h"
#include "engine/automation/ScenarioRunner.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/CommitLog.h"
#include "engine/platform/Settings.h"
#include "engine/audio/AudioClip.h"
#include "engine/presentation/Presentation.h"
#include "engine/render/RenderSystem.h"

using engine::Log;

namespace {
// hauler.log of this run and of the four before it.
constexpr int kLogsKept = 5;
}  // namespace

App::App() = default;

App::~App() {
  presentation_.reset();
  engine_.reset();
}

void App::Configure() {
  std::filesystem::path content = ContentPaths::ContentDir();
  engine::Settings::LoadBase(content / "settings.json");
  if (!cli_.settingsFile.empty()) engine::Settings::LoadOverlay(cli_.settingsFile);
  for (const auto& s : cli_.sets) engine::Settings::ApplyOverride(s);

  std::filesystem::path data = cli_.dataDir.empty() ? engine::Application::DefaultDataPath() : std::filesystem::path(cli_.dataDir);
  std::error_code ec;
  std::filesystem::create_directories(data, ec);
  if (ec) throw engine::ContentError("data folder " + data.string() + " cannot be created: " + ec.message());
  engine::Application::SetPersistentDataPath(data);
  engine::Application::SetHeadless(cli_.headless);
  Log::StartRotatedFile(data / "hauler.log", kLogsKept);
  if (cli_.headless) Log::SetEchoLevel(engine::LogLevel::Warning);
  Log::Info("hauler " + engine::Application::version() + ", content folder " + content.string());

  if (!cli_.commitLog.empty()) {
    std::string why;
    if (!engine::CommitLog::Open(cli_.commitLog, &why))
      throw engine::ContentError("--commit-log " + cli_.commitLog + ": cannot open: " + why);
  }
  prefs_.Open(data / "prefs.db");
  engine::Preferences::SetInstance(&prefs_);
  engine::Random::Seed(cli_.seed.value_or(1));
  engine::SceneFile::SetContentRoot(content);
  // Sounds: the content's own first, then those the build generated.
  engine::AudioClip::SetSearchPath({content / "audio", ContentPaths::SoundDir()});
}

void App::OpenPresentation() {
  engine::Presentation::Options o;
  o.headless = cli_.headless;
  o.audio = cli_.screenshot.empty();
  o.window.width = engine::Settings::GetInt("Window.width", 1280);
  o.window.height = engine::Settings::GetInt("Window.height", 720);
  o.window.vsync = engine::Settings::GetBool("Window.vsync", true);
  o.samples = engine::Settings::GetInt("Window.multisample", 4);
  o.samplesOnSoftware = engine::Settings::GetBool("Window.multisampleOnSoftware", false);
  presentation_ = std::make_unique<engine::Presentation>(o);
  if (!cli_.headless && !presentation_->windowOpen())
    throw engine::ContentError("the game window cannot open (see " + (engine::Application::persistentDataPath() / "hauler.log").string() + "); run with --headless");
  engine_->scenes().sceneLoaded.Subscribe([this](engine::Scene&) { framesSinceLoad_ = 0; });
}

void App::CaptureWhenSettled() {
  if (cli_.screenshot.empty() || shotDone_) return;
  auto& render = presentation_->render();
  if (shotRequested_ && render.captureDone()) {
    shotDone_ = true;
    shotOk_ = render.captureOk();
    if (shotOk_) std::cout << "screenshot " << cli_.screenshot << " written (video driver " << render.videoDriver() << ")" << std::endl;
    return;
  }
  // Settled: some frames since the last scene load with nothing in flight; a scene that never
  // settles is shot anyway after a while.
  int settle = engine::Settings::GetInt("Screenshot.settleFrames", 30);
  bool settled = framesSinceLoad_ >= settle && !engine_->AnySystemBusy();
  if (!shotRequested_ && (settled || framesSinceLoad_ >= settle * 20)) {
    render.RequestCapture(cli_.screenshot);
    shotRequested_ = true;
  }
}

void App::RegisterScenes() {
  auto list = engine::Settings::Get("Application.scenes");
  if (!list.is_array() || list.empty())
    throw engine::ContentError("settings: Application.scenes must list at least one scene");
  std::filesystem::path dir = ContentPaths::ContentDir() / "scenes";
  for (const auto& name : list) {
    if (!name.is_string()) throw engine::ContentError("settings: Application.scenes must hold scene names");
    std::filesystem::path file = dir / (name.get<std::string>() + ".json");
    if (!std::filesystem::exists(file)) throw engine::ContentError(file.string() + ": scene file missing");
    engine_->scenes().Register(name.get<std::string>(), file);
  }
  startScene_ = cli_.scene.empty() ? list.front().get<std::string>() : cli_.scene;
  // The autopilot only drives inside a level: without a scene or a script to get there, it
  // starts the selected level itself.
  if (!cli_.replay.empty()) startScene_ = LevelSceneName();
  if (cli_.autopilot && cli_.scene.empty() && cli_.script.empty()) {
    if (!cli_.level) throw CommandLineError("--autopilot needs --level N (and optionally --truck K), or --scene/--script to reach a level");
    startScene_ = LevelSceneName();
  }
  if (!engine_->scenes().IsRegistered(startScene_))
    throw CommandLineError("--scene: unknown scene '" + startScene_ + "'");
}

void App::ApplySelection() {
  int levels = engine::Settings::GetInt("Game.levelCount", 15);
  int trucks = engine::Settings::GetInt("Game.truckCount", 8);
  if (cli_.level && (*cli_.level < 1 || *cli_.level > levels))
    throw CommandLineError("--level must be 1.." + std::to_string(levels));
  if (cli_.truck && (*cli_.truck < 1 || *cli_.truck > trucks))
    throw CommandLineError("--truck must be 1.." + std::to_string(trucks));
  ApplyGameSelection(cli_.level, cli_.truck);
}

// The first scene's load is reported as a frame of its own: nothing is shown while it runs.
void App::StartFirstScene() {
  auto begin = std::chrono::steady_clock::now();
  engine_->scenes().LoadSceneNow(startScene_);
  if (frameReport_)
    frameReport_->Add(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(),
                      engine_->scenes().activeSceneName());
}

void App::EngineFrame(float dt) {
  auto begin = std::chrono::steady_clock::now();
  engine_->Frame(dt);
  if (frameReport_)
    frameReport_->Add(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(),
                      engine_->scenes().activeSceneName());
}

// The report file is written once before the run, so a path that cannot take it stops the
// program now rather than after a long run.
void App::StartFrameReport() {
  frameReport_ = std::make_unique<FrameReport>();
  std::string error;
  if (!frameReport_->Write(cli_.frameReport, error)) throw CommandLineError("--frame-report: " + error);
}

bool App::WriteFrameReport() {
  if (!frameReport_) return true;
  std::string error;
  if (!frameReport_->Write(cli_.frameReport, error)) {
    std::cerr << "hauler: --frame-report: " << error << "\n";
    return false;
  }
  std::cout << "frame report " << cli_.frameReport << ": " << frameReport_->Summary() << std::endl;
  return true;
}

// One frame; headless runs keep pace with real time while outside work is in flight.
void App::Frame() {
  auto begin = std::chrono::steady_clock::now();
  CaptureWhenSettled();
  EngineFrame(cli_.frameDt);
  ++framesSinceLoad_;
  CaptureWhenSettled();
  const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  longestFrameMs_ = std::max(longestFrameMs_, took);
  if (engine_->AnySystemBusy()) {
    auto budget = std::chrono::duration<double>(cli_.frameDt);
    std::this_thread::sleep_until(begin + std::chrono::duration_cast<std::chrono::steady_clock::duration>(budget));
  }
}

int App::RunHeadless() {
  StartFirstScene();
  while (!engine_->quitRequested() && !shotDone_) Frame();
  return shotDone_ && !shotOk_ ? 1 : 0;
}

int App::RunScript() {
  std::ifstream in(cli_.script, std::ios::binary);
  if (!in) throw CommandLineError("--script: cannot read " + cli_.script);
  std::stringstream ss;
  ss << in.rdbuf();
  auto commands = engine::ScenarioScript::Parse(ss.str(), cli_.script);
  engine::ScenarioRunner::Host host;
  host.frame = [this] { Frame(); };
  host.beforeFirstFrame = [this] { StartFirstScene(); };
  host.quitting = [this] { return engine_->quitRequested(); };
  host.frameDt = cli_.frameDt;
  engine::ScenarioRunner runner(host, std::cout);
  return runner.Run(commands);
}

// Real time: each frame advances by the time the last one took (vsync paces it), capped so a
// stall does not turn into a jump. A screenshot run keeps the fixed step so it repeats exactly.
int App::RunWindowed() {
  if (!cli_.screenshot.empty()) return RunHeadless();
  StartFirstScene();
  auto last = std::chrono::steady_clock::now();
  while (!engine_->quitRequested()) {
    auto now = std::chrono::steady_clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    float asked = std::clamp(dt, 0.0f, 0.1f);
    EngineFrame(asked);
    // Without vsync (some drivers, the offscreen one) hold the frame rate near 60 Hz.
    if (!presentation_->window()->vsyncActive()) std::this_thread::sleep_until(now + std::chrono::microseconds(16666));
    // A replay plays its recorded steps: each frame lasts at least its step, so the run plays at
    // the speed it was driven whatever this screen's rate.
    if (float step = engine::Time::unscaledDeltaTime(); step != asked)
      std::this_thread::sleep_until(now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              std::chrono::duration<float>(step)));
  }
  return 0;
}

int App::Main(const std::vector<std::string>& args) {
  try {
    cli_ = CommandLine::Parse(args);
    if (cli_.help) {
      std::cout << CommandLine::Usage();
      return 0;
    }
    if (cli_.version) {
      std::cout << "hauler " << engine::Application::version() << "\n";
      return 0;
    }
    if (cli_.autopilot && !AutopilotAvailable()) throw CommandLineError("--autopilot is not available in this build yet");
    // The engine first: settings, sound folders and every registry below are its state.
    engine_ = std::make_unique<engine::Engine>();
    Configure();
    http_ = std::make_unique<engine::HttpSystem>();
    RegisterSprites();
    OpenPresentation();
    engine::Probes::RegisterEngineProbes();
    // The wall-clock time of the slowest frame so far, in ms (start-up stalls show here).
    engine::Probes::RegisterField("App.longestFrame", [this] { return engine::ProbeText(longestFrameMs_); });
    RegisterAll();
    InstallReplays();
    RegisterScenes();
    ApplySelection();
    if (!cli_.replay.empty()) StartReplay(cli_.replay, cli_.script.empty());
    ApplyAutopilot(cli_.autopilot, cli_.script.empty());
    if (!cli_.frameReport.empty()) StartFrameReport();
    int status = !cli_.script.empty() ? RunScript() : cli_.headless ? RunHeadless() : RunWindowed();
    if (engine_) engine_->SendApplicationQuit();
    if (!WriteFrameReport()) status = std::max(status, 2);
    return std::max(status, ReplayExitStatus());
  } catch (const CommandLineError& e) {
    std::cerr << "hauler: " << e.what() << "\n";
    return 2;
  } catch (const engine::ScenarioError& e) {
    std::cerr << "hauler: " << e.what() << "\n";
    return 1;
  } catch (const engine::ContentError& e) {
    std::cerr << "hauler: " << e.what() << "\n";
    return 2;
  }
}
