// The rendered frame of the heaviest level (most mesh renderers) of the game scene at 1280x720 on
// SDL's offscreen driver, against a loop that only clears and swaps at the same size in the same
// run (goal: within 2x), drawn with the game's anti-aliasing setting. Counters: draw calls,
// instances and triangles per frame, anti-aliasing samples, and the ratio, in wall time and in
// the CPU time of the whole process (the software rasteriser's threads included), which a busy
// machine disturbs less.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>

#include "OffscreenProgram.h"
#include "app/App.h"
#include "app/Registration.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "engine/presentation/Presentation.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace {

namespace fs = std::filesystem;

// One program set-up for all benchmarks: content, an offscreen window and the heaviest level.
class BenchWorld {
 public:
  static BenchWorld& Get() {
    static BenchWorld w;
    return w;
  }
  bool ok() const { return ok_; }
  int level() const { return level_; }
  int renderers() const { return renderers_; }
  engine::Renderer& renderer() { return program_.presentation().render().renderer(); }
  int samples() { return static_cast<engine::GlRenderer&>(renderer()).samples(); }
  engine::Window& window() { return *program_.presentation().window(); }
  void Frame() { program_.engine().Frame(1.0f / 60.0f); }

  void ClearAndSwap() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, engine::Screen::width(), engine::Screen::height());
    glClearColor(0.5f, 0.7f, 0.9f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    window().Swap();
    glFinish();
  }
  void RenderAndSwap() {
    renderer().RenderFrame();
    window().Swap();
    glFinish();
  }

 private:
  BenchWorld() {
    if (!program_.drawing()) return;
    RegisterAll();
    fs::path scene = OffscreenProgram::content() / "scenes" / "BrannowTheme.json";
    if (!fs::exists(scene)) return;
    program_.engine().scenes().Register("BrannowTheme", scene);
    int levels = engine::Settings::GetInt("Game.levelCount", 15);
    for (int l = 1; l <= levels; ++l) {
      Load(l);
      int n = int(engine::MeshRenderer::all().size());
      if (n > renderers_) renderers_ = n, level_ = l;
    }
    Load(level_);
    ok_ = true;
  }
  void Load(int level) {
    ApplyGameSelection(level, 1);
    program_.engine().scenes().LoadSceneNow("BrannowTheme");
    for (int i = 0; i < 30; ++i) Frame();  // level built, truck placed, camera settled
  }

  OffscreenProgram program_{"render"};
  bool ok_ = false;
  int level_ = 1;
  int renderers_ = 0;
};

// CPU time of every thread of the process (the software rasteriser's included), in ms.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

void BM_ClearAndSwap(benchmark::State& state) {
  BenchWorld& w = BenchWorld::Get();
  if (!w.ok()) return state.SkipWithError("no offscreen OpenGL or no game scene");
  for (auto _ : state) w.ClearAndSwap();
}
BENCHMARK(BM_ClearAndSwap)->Unit(benchmark::kMillisecond);

// Wall and CPU milliseconds summed over the frames of one kind.
struct Spent {
  double wallMs = 0, cpuMs = 0;
};

// Runs `frame` once per iteration, each followed by a clear-and-swap frame outside the timing:
// the two kinds alternate, so a busy machine slows both alike and the ratios hold. Reports both
// per frame and their ratios.
template <class F>
void AgainstFloor(benchmark::State& state, BenchWorld& w, F frame) {
  using Clock = std::chrono::steady_clock;
  Spent measured, floor;
  auto add = [](Spent& to, Clock::time_point since, double cpuSince) {
    to.wallMs += std::chrono::duration<double, std::milli>(Clock::now() - since).count();
    to.cpuMs += ProcessCpuMs() - cpuSince;
  };
  frame();
  for (auto _ : state) {
    double cpu = ProcessCpuMs();
    auto begin = Clock::now();
    frame();
    add(measured, begin, cpu);
    state.PauseTiming();
    cpu = ProcessCpuMs();
    begin = Clock::now();
    w.ClearAndSwap();
    add(floor, begin, cpu);
    state.ResumeTiming();
    engine::Engine::Get().time().EndFrame();  // cameras that draw every Nth frame see frames pass
  }
  double n = double(state.iterations());
  state.counters["frame_ms"] = measured.wallMs / n;
  state.counters["floor_ms"] = floor.wallMs / n;
  state.counters["x_clear_swap"] = measured.wallMs / floor.wallMs;
  state.counters["cpu_frame_ms"] = measured.cpuMs / n;
  state.counters["cpu_floor_ms"] = floor.cpuMs / n;
  state.counters["cpu_x_clear_swap"] = measured.cpuMs / floor.cpuMs;
}

void BM_RenderHeaviestLevel(benchmark::State& state) {
  BenchWorld& w = BenchWorld::Get();
  if (!w.ok()) return state.SkipWithError("no offscreen OpenGL or no game scene");
  AgainstFloor(state, w, [&] { w.RenderAndSwap(); });
  const auto& s = w.renderer().stats();
  state.counters["level"] = w.level();
  state.counters["samples"] = w.samples();
  state.counters["renderers"] = w.renderers();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["ui_draw_calls"] = s.uiDrawCalls;
  state.counters["cameras"] = s.cameras;
  state.counters["instances"] = s.instances;
  state.counters["triangles"] = double(s.triangles);
}
BENCHMARK(BM_RenderHeaviestLevel)->Unit(benchmark::kMillisecond);

// A reference point for what the software rasteriser charges per pixel: clear, one full-screen
// triangle of a single colour, swap. Any frame that shows a level covers the screen at least
// once, so this ratio is the least a drawn level can reach.
void BM_ClearOneFullScreenLayerAndSwap(benchmark::State& state) {
  BenchWorld& w = BenchWorld::Get();
  if (!w.ok()) return state.SkipWithError("no offscreen OpenGL or no game scene");
  static engine::GlProgram program;
  static unsigned vao = 0;
  if (!vao) {
    std::string error;
    program.Build("#version 330 core\nconst vec2 p[3] = vec2[3](vec2(-1, -1), vec2(3, -1), vec2(-1, 3));\n"
                  "void main() { gl_Position = vec4(p[gl_VertexID], 0.5, 1.0); }\n",
                  "#version 330 core\nout vec4 f;\nvoid main() { f = vec4(0.4, 0.7, 0.3, 1.0); }\n", error);
    glGenVertexArrays(1, &vao);
  }
  AgainstFloor(state, w, [&] {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, engine::Screen::width(), engine::Screen::height());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    program.Use();
    glBindVertexArray(vao);
    glDisable(GL_BLEND);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    w.window().Swap();
    glFinish();
  });
  glBindVertexArray(0);
}
BENCHMARK(BM_ClearOneFullScreenLayerAndSwap)->Unit(benchmark::kMillisecond);

}  // namespace
