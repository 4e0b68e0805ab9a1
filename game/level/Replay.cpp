/*
 * Records a level run as frame steps, driver inputs and named presses, or feeds such a recording
 * back in their place. Awake picks the mode by whether a recording is pending, then hooks into the
 * frame clock, the systems and the button presses. Three cursors keep playback in step: frame_ for
 * steps, tick_ for inputs and event_ for presses. FrameStep has to run before Input in a frame,
 * since it advances frame_. Update watches for the end, and Finish then saves the recording or
 * compares the playback with it. What must outlast the level scene is kept in Run.
 */
#include "game/level/Replay.h"

#include <SDL2/SDL_scancode.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/bridge/ServiceKit.h"
#include "game/level/GameTimerHandler.h"
#include "game/level/InGameUIHandler.h"
#include "game/level/LevelDataHandler.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelRewards.h"
#include "game/level/TruckController.h"
#include "game/menu/LanguageHandler.h"
#include "game/state/StaticVariables.h"

// Held by the engine and not by the component, so a recording loaded in one scene is still there
// when the level scene's Replay wakes.
Replay::Run& Replay::run() { return engine::Engine::Get().State<Run>(); }

namespace fs = std::filesystem;

namespace {

// Presses in a frame's input stage (the pointer, the keys) and between frames (scenario clicks):
// those between run before the frame's clock moves, and wait for sequences timed from then.
constexpr std::string_view kClick = "click:";
// Neither prefix matches the other's events, because they differ at the sixth character, ':'
// against '-'.
constexpr std::string_view kClickBetween = "click-between:";
constexpr std::string_view kBack = "back";

// Plays a recorded press of this kind; false when the event is of another kind.
bool Click(std::string_view event, std::string_view kind) {
  // True means the event was of this kind, even if the press itself failed; the caller then moves
  // on and the failure is only logged.
  if (event.substr(0, kind.size()) != kind) return false;
  std::string error;
  if (!engine::EventSystem::ClickByName(std::string(event.substr(kind.size())), error)) engine::Log::Warning("replay: " + error);
  return true;
}

// A playback that runs this many frames past its recording without ending has gone elsewhere.
constexpr std::uint32_t kOverrunFrames = 600;

engine::GameObject* Truck() {
  LevelManager* m = LevelManager::Instance.get();
  return m ? m->trans_TruckSelected.get() : nullptr;
}

}  // namespace

fs::path Replay::Folder() { return engine::Application::persistentDataPath() / "replays"; }

// Both checks come before pending is touched, so a refused file leaves an earlier pending one in
// place. The returned reference points into pending and holds only until the level scene's Awake
// takes the recording out.
const ReplayFile& Replay::Load(const fs::path& path) {
  ReplayFile f = ReplayFile::Read(path);
  if (f.level > engine::Settings::GetInt("Game.levelCount", 15) || f.truck > engine::Settings::GetInt("Game.truckCount", 8))
    throw ReplayError(path.string() + ": level " + std::to_string(f.level) + " or truck " + std::to_string(f.truck) +
                      " is not in this program");
  if (f.version != run().version)
    throw ReplayError(path.string() + " was recorded by hauler " + f.version + "; this is hauler " + run().version +
                      ", which cannot play it back");
  run().pendingPath = path;
  run().pending = std::move(f);
  return *run().pending;
}

bool Replay::WatchLast() {
  if (run().lastSaved.empty()) return false;
  try {
    const ReplayFile& f = Load(run().lastSaved);
    // LevelManager::StartLevel reads these two, so they must be set before the scene loads for the
    // run to meet the level and truck it was recorded with.
    StaticVariables::iSelectedLevel = f.level;
    StaticVariables::iSelectedVehicle = f.truck;
  } catch (const ReplayError& e) {
    engine::Log::Warning(e.what());
    return false;
  }
  StaticVariables::sSceneToBeLoaded = "BrannowTheme";
  engine::Engine::Get().scenes().LoadScene("LoadingPage");
  return true;
}

void Replay::Awake() {
  // The pending recording is moved out and cleared, so it plays once and the level scene after it
  // records again.
  if (run().pending) {
    playback_ = true;
    file_ = std::move(*run().pending);
    run().pending.reset();
    run().state = "playing";
  } else {
    file_.version = run().version;
    // The seed is drawn first and then given back to the generator below, so recording and
    // playback both start from file_.seed.
    file_.seed = static_cast<std::uint64_t>(engine::Random::Range(0, INT_MAX));
    file_.level = StaticVariables::iSelectedLevel;
    file_.truck = StaticVariables::iSelectedVehicle;
    run().state = "recording";
  }
  run().result.clear();
  engine::Random::Seed(file_.seed);
  engine::Engine& e = engine::Engine::Get();
  e.ResetFixedTicks();
  // From here on the engine holds pointers to this object; OnDestroy has to withdraw each of them.
  e.SetFrameClock(this);
  e.AddSystem(this);
  engine::Button::SetClickObserver(this);
  if (playback_) ShowPlaybackSheet();
}

// Takes every press of the watcher (the run's own are played by name) and says what is showing.
void Replay::ShowPlaybackSheet() {
  engine::Scene* scene = gameObject()->scene();
  engine::GameObject* root = scene->CreateObject("ReplaySheet");
  root->AddComponent<engine::Canvas>()->sortingOrder = kSheetOrder;
  engine::GameObject* sheet = scene->CreateObject("Sheet", root);
  sheet->AddComponent<engine::RectTransform>()->Stretch();
  // Fully transparent, so the level stays visible under the sheet.
  sheet->AddComponent<engine::Image>()->color = glm::vec4(0.0f);
  engine::GameObject* label = scene->CreateObject("ReplayLabel", root);
  auto* rt = label->AddComponent<engine::RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 1.0f};
  rt->sizeDelta = {420.0f, 56.0f};
  rt->SetAnchoredPosition({0.0f, -96.0f});
  auto* text = label->AddComponent<engine::Text>();
  text->text = LanguageHandler::GetCurrentLanguageText("Replay");
  text->font = "DejaVuSans";
  text->fontSize = 40;
  text->color = glm::vec4(1.0f, 0.82f, 0.25f, 1.0f);
}

void Replay::OnDestroy() {
  Detach();
  engine::Engine& e = engine::Engine::Get();
  // The clock is given back only if it is still this one; another Replay may have set itself
  // since.
  if (e.frameClock() == this) e.SetFrameClock(nullptr);
  e.RemoveSystem(this);
  engine::Button::SetClickObserver(nullptr);
  // A run left before its end is not kept.
  if (!done_) run().state = "none";
}

void Replay::Attach() {
  // FrameStep calls this on each frame until the run ends, because the truck is known only after
  // LevelManager has started the level. Once attached, it returns at once.
  if (vehicle_) return;
  engine::GameObject* truck = Truck();
  auto* v = truck ? truck->GetComponent<engine::VehicleController>() : nullptr;
  if (!v) return;
  vehicle_ = v;
  // Playback takes the place of the player's input, while recording only listens and leaves the
  // driving alone.
  if (playback_) v->SetInputSource(this);
  else v->SetInputListener(this);
}

void Replay::Detach() {
  engine::VehicleController* v = vehicle_.get();
  if (!v) return;
  // Each hook is removed only if it still points here, so one set by something else survives.
  if (v->inputSource() == this) v->SetInputSource(nullptr);
  if (v->inputListener() == this) v->SetInputListener(nullptr);
  vehicle_ = nullptr;
}

float Replay::FrameStep(float requested) {
  // Until Render sets it again, presses count as part of the running frame.
  betweenFrames_ = false;
  if (done_) return requested;
  Attach();
  // Plays the presses due before this frame's clock moves, while frame_ is still this frame's
  // index. The loop stops at the first event of another kind or frame and leaves it to Input: with
  // "click-between:A" and "click:B" both at frame 12, A is pressed here and B there.
  if (playback_)
    for (; event_ < file_.events.size() && file_.events[event_].frame == frame_ && Click(file_.events[event_].what, kClickBetween);)
      ++event_;
  float step = requested;
  if (!playback_) file_.frameSteps.push_back(requested);
  else if (frame_ < file_.frameSteps.size()) step = file_.frameSteps[frame_];
  // Now counts the running frame, whose index is therefore frame_ - 1 in the later stages.
  ++frame_;
  return step;
}

void Replay::Input() {
  // Before the first FrameStep there is no frame to assign a press to, and frame_ - 1 would wrap
  // round.
  if (done_ || frame_ == 0) return;
  const std::uint32_t now = frame_ - 1;
  if (!playback_) {
    if (engine::Input::backPressed()) file_.events.push_back({now, std::string(kBack)});
    return;
  }
  // The watcher's keys are dropped; the run's own back presses come in below.
  engine::Input::keyboard().ReleaseAll();
  engine::Input::BeginFrame();
  // Stands after the clearing above so that the recorded back press is not dropped with the
  // watcher's keys. It relies on the events being in frame order, as recording appends them.
  for (; event_ < file_.events.size() && file_.events[event_].frame == now; ++event_) {
    const std::string& what = file_.events[event_].what;
    if (what == kBack) {
      engine::Input::KeyEvent(SDL_SCANCODE_ESCAPE, true);
    } else {
      Click(what, kClick);
    }
  }
}

// Ends the span that FrameStep began; a press after this belongs to the next frame.
void Replay::Render() { betweenFrames_ = true; }

engine::DriverInput Replay::ReadDriverInput() {
  // Noted before the input is handed out, as OnDriverInput does on its side, so both runs take the
  // position on reading an input.
  NoteDrivenPosition();
  // One recorded input per read; after the last one the truck gets a default input.
  return tick_ < file_.inputs.size() ? file_.inputs[tick_++] : engine::DriverInput{};
}

void Replay::OnDriverInput(const engine::DriverInput& input) {
  if (playback_ || done_) return;
  NoteDrivenPosition();
  file_.inputs.push_back(input);
}

// Parking snaps the truck onto its end point, so the run is compared where it was last driven.
void Replay::NoteDrivenPosition() {
  if (engine::VehicleController* v = vehicle_.get()) drivenAt_ = v->transform().position();
}

void Replay::OnButtonClicked(engine::Button& button) {
  // Playback presses buttons too, through ClickByName, and those must not be recorded again.
  if (playback_ || done_ || frame_ == 0) return;
  // A press between frames (a scenario's click) belongs to the frame that follows.
  std::uint32_t at = betweenFrames_ ? frame_ : frame_ - 1;
  // With frame_ at 13, a press inside the running frame is stored under 12 and one between frames
  // under 13, matching the index FrameStep and Input look for.
  file_.events.push_back({at, std::string(betweenFrames_ ? kClickBetween : kClick) + button.gameObject()->name});
}

std::string Replay::Ended() const {
  LevelManager* m = LevelManager::Instance.get();
  LevelDataHandler* data = m ? m->scr_LevelData.get() : nullptr;
  // Tested before the stop, so a truck that halts with no end points left counts as complete and
  // not as failed.
  if (data && data->i_TotalEndPoints <= 0) return "complete";
  TruckController* truck = TruckController::Instance.get();
  if (truck && truck->stopped()) return "failed";
  // For a recording of 3000 steps, playback gives up once frame_ passes 3600.
  if (playback_ && frame_ > file_.frameSteps.size() + kOverrunFrames) return "unfinished";
  return "";
}

void Replay::Update() {
  if (done_) return;
  if (std::string end = Ended(); !end.empty()) Finish(end);
}

void Replay::Finish(const std::string& result) {
  // Set first, because it closes the recorder and the playback: later frames, inputs and presses
  // are ignored and Update cannot finish the run twice.
  done_ = true;
  run().result = result;
  run().state = "finished";
  Detach();
  GameTimerHandler* timer = GameTimerHandler::Instance.get();
  float time = timer ? timer->iLevelTime : 0.0f;
  int level = file_.level;
  // Only worked out here, for the file or the comparison; nothing is paid. Any ending other than
  // "complete" uses the fail formula.
  int coins = result == "complete" ? LevelRewards::Complete(time, level) : LevelRewards::Fail(time, level);
  glm::vec3 at = drivenAt_;
  if (!playback_) {
    file_.result = result;
    file_.time = time;
    file_.coins = coins;
    file_.position = at;
    Save();
    return;
  }
  float error = glm::length(at - file_.position);
  // Time and coins must be equal to the last digit, since the same steps are played again; only
  // the position has a tolerance. An "unfinished" playback cannot match a run recorded here, which
  // ends as "complete" or "failed".
  bool matches = result == file_.result && time == file_.time && coins == file_.coins && error <= kPositionTolerance;
  engine::Log::Info("Replay: " + result + (matches ? ", as recorded" : ", unlike the recording (" + file_.result + ")"));
  if (run().report) {
    Report(result, time, coins, at, error, matches);
    // The exit status is set before the quit is requested, so it is in place when the program
    // ends.
    if (!matches) run().exitStatus = 1;
    engine::Engine::Get().RequestQuit();
    return;
  }
  EndPlayback();
}

// Watching ends by leaving for the menu's level page at once, so the level's own screens that
// follow (the clear popup, the fail screen) never pay for a run played again.
void Replay::EndPlayback() {
  ServiceKit::Current().ShowToast(LanguageHandler::GetCurrentLanguageText("Replay finished"));
  if (InGameUIHandler* ui = InGameUIHandler::Instance.get()) ui->OnLoadNextScene();
}

// Prints a single line of JSON with the keys in the order written here, and flushes it before
// Finish asks the program to quit.
void Replay::Report(const std::string& result, float time, int coins, glm::vec3 at, float error, bool matches) const {
  nlohmann::ordered_json j;
  j["replay"] = run().pendingPath.string();
  j["level"] = file_.level;
  j["truck"] = file_.truck;
  j["result"] = result;
  j["time"] = time;
  j["coins"] = coins;
  j["position"] = {at.x, at.y, at.z};
  j["recorded"] = {{"result", file_.result}, {"time", file_.time}, {"coins", file_.coins}};
  j["position_error_mm"] = error * 1000.0f;
  j["matches"] = matches;
  std::cout << j.dump() << std::endl;
}

void Replay::Save() {
  std::error_code ec;
  fs::create_directories(Folder(), ec);
  int last = 0;
  for (const auto& entry : fs::directory_iterator(Folder(), ec)) {
    int n = 0;
    // Numbering goes on from the highest number found and does not fill gaps: with runs 7 and 12
    // in the folder, the next is run-000013.
    if (std::sscanf(entry.path().filename().string().c_str(), "run-%d.replay", &n) == 1) last = std::max(last, n);
  }
  char name[32];
  std::snprintf(name, sizeof name, "run-%06d.replay", last + 1);
  try {
    file_.Write(Folder() / name);
    // Set only after Write has returned, so a failed save leaves the previous run as the one
    // WatchLast plays.
    run().lastSaved = Folder() / name;
    engine::Log::Info("Replay saved: " + run().lastSaved.string());
  } catch (const ReplayError& e) {
    engine::Log::Warning(std::string("replay not saved: ") + e.what());
  }
  // Runs after the save, so the new file counts among those kept.
  Prune(Folder(), kKept);
}

void Replay::Prune(const fs::path& folder, int keep) {
  std::error_code ec;
  std::vector<fs::path> runs;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().filename().string().rfind("run-", 0) == 0 && entry.path().extension() == ".replay") runs.push_back(entry.path());
  // The six padded digits make name order the same as number order, which puts the oldest runs
  // first.
  std::sort(runs.begin(), runs.end());
  // Adding keep to i, instead of subtracting it from the size, avoids an unsigned wrap with few
  // files. With 22 runs and keep at 20, the first two are removed; with 5, none.
  for (std::size_t i = 0; i + static_cast<std::size_t>(keep) < runs.size(); ++i) fs::remove(runs[i], ec);
}
