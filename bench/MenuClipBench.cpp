// The menu's frame at 1280x720 on SDL's offscreen driver while the main menu's clip panel decodes
// and shows the published clip, against the same menu frame with the panel's player and board off,
// in the same run (goal: within 2x). Frames of the two kinds run in alternating blocks, so a busy
// machine slows both alike. Counters: both frame times, the ratio and the clip frames shown.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <filesystem>

#include "OffscreenProgram.h"
#include "app/Registration.h"
#include "engine/core/GameObject.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/RawImage.h"
#include "kit/houseads/GifAdLoadingHandler.h"
#include "kit/houseads/GifAdShowingHandler.h"

namespace {

namespace fs = std::filesystem;

// The menu scene in an offscreen window with the promoted game's clip stored and marked downloaded.
class MenuWorld {
 public:
  static MenuWorld& Get() {
    static MenuWorld w;
    return w;
  }
  bool ok() const { return ok_; }
  void Frame() {
    program_.engine().Frame(1.0f / 60.0f);
    glFinish();
  }
  GifAdShowingHandler* panel() const { return GifAdShowingHandler::Instace.get(); }

 private:
  MenuWorld() {
    if (!program_.drawing()) return;
    RegisterAll();
    fs::copy_file(fs::path(HAULER_SOURCE_DIR) / "tools/kit-server/files/vantrel_gif_ad.mp4", GifAdLoadingHandler::VideoPath(),
                  fs::copy_options::overwrite_existing);
    engine::Engine& e = program_.engine();
    e.scenes().Register("MenuScene", OffscreenProgram::content() / "scenes" / "MenuScene.json");
    e.scenes().LoadSceneNow("MenuScene");
    e.CreateObject("PluginManager")->AddComponent<GifAdLoadingHandler>()->isDownloaded = true;
    // The menu's entry motion settles and the clip is prepared and playing.
    for (int i = 0; i < 240; ++i) Frame();
    ok_ = panel() && panel()->isLoaded;
  }

  OffscreenProgram program_{"menu"};
  bool ok_ = false;
};

void BM_MenuFrameWithClipPanel(benchmark::State& state) {
  MenuWorld& w = MenuWorld::Get();
  if (!w.ok()) return state.SkipWithError("no offscreen OpenGL, or the clip panel did not start");
  engine::VideoPlayer& player = *w.panel()->videoPlayer;
  engine::RawImage& board = *w.panel()->board;
  constexpr int kBlock = 30;
  using Clock = std::chrono::steady_clock;
  double clipMs = 0, floorMs = 0;
  const int shownBefore = player.framesShown();
  for (auto _ : state) {
    auto a = Clock::now();
    for (int i = 0; i < kBlock; ++i) w.Frame();
    auto b = Clock::now();
    state.PauseTiming();
    player.SetEnabled(false);
    board.SetEnabled(false);
    auto c = Clock::now();
    for (int i = 0; i < kBlock; ++i) w.Frame();
    auto d = Clock::now();
    player.SetEnabled(true);
    board.SetEnabled(true);
    state.ResumeTiming();
    clipMs += std::chrono::duration<double, std::milli>(b - a).count();
    floorMs += std::chrono::duration<double, std::milli>(d - c).count();
  }
  const double frames = double(state.iterations()) * kBlock;
  state.counters["frame_ms"] = clipMs / frames;
  state.counters["floor_ms"] = floorMs / frames;
  state.counters["x_menu_without_clip"] = clipMs / floorMs;
  state.counters["clip_frames_shown"] = player.framesShown() - shownBefore;
}
BENCHMARK(BM_MenuFrameWithClipPanel)->Unit(benchmark::kMillisecond);

}  // namespace
