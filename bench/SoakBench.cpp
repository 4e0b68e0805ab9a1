// Soak: a hundred levels in one process, the game scene loaded anew for each, with the resident
// memory after every level. Prints the curve; "growth_pct" is the end against the tenth level
// (goal: within 5).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "GameSession.h"
#include "engine/core/Time.h"

namespace {

constexpr int kSoakLevels = 100;
constexpr int kLevelCount = 15;
constexpr double kLevelTimeLimit = 600.0;  // simulated seconds; a stuck run ends there

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Drives the loaded level until the autopilot reports how it ended; false when it never did.
bool DriveToEnd(bench::GameSession& s) {
  s.Frames(1);  // the level is built in its first frame
  Autopilot* pilot = s.autopilot();
  double start = engine::Time::time();
  while (pilot && pilot->result().empty() && engine::Time::time() - start < kLevelTimeLimit) s.Frames(1);
  return pilot && !pilot->result().empty();
}

void PrintCurve(const std::vector<double>& curve) {
  std::printf("resident MB after each level:");
  for (size_t i = 0; i < curve.size(); ++i) std::printf("%s%.1f", i % 10 == 0 ? "\n  " : " ", curve[i]);
  std::printf("\n");
}

void ReportCurve(benchmark::State& state, const std::vector<double>& curve) {
  PrintCurve(curve);
  state.counters["rss_10_mb"] = curve[9];
  state.counters["rss_end_mb"] = curve.back();
  state.counters["growth_pct"] = (curve.back() - curve[9]) / curve[9] * 100.0;
}

// Headless, each level driven by the autopilot to its end.
void BM_SoakHundredLevels(benchmark::State& state) {
  std::vector<double> curve;
  int unfinished = 0;
  for (auto _ : state) {
    bench::GameSession s(1, bench::TruckFor(1));
    for (int i = 0; i < kSoakLevels; ++i) {
      int level = i % kLevelCount + 1;
      if (i > 0) s.Load(level, bench::TruckFor(level));
      if (!DriveToEnd(s)) ++unfinished;
      curve.push_back(ResidentMegabytes());
    }
  }
  ReportCurve(state, curve);
  state.counters["unfinished"] = unfinished;
}
BENCHMARK(BM_SoakHundredLevels)->Iterations(1)->Unit(benchmark::kSecond);

// Drawn in a hidden window: each level loaded and shown for a second of frames, so what the
// renderer keeps per level (meshes, textures) shows in the curve too.
void BM_SoakHundredLevelsDrawn(benchmark::State& state) {
  std::vector<double> curve;
  for (auto _ : state) {
    bench::GameSession s(1, bench::TruckFor(1), true);
    if (!s.drawn()) return state.SkipWithError("no offscreen OpenGL");
    for (int i = 0; i < kSoakLevels; ++i) {
      int level = i % kLevelCount + 1;
      if (i > 0) s.Load(level, bench::TruckFor(level));
      s.Frames(60);
      curve.push_back(ResidentMegabytes());
    }
  }
  ReportCurve(state, curve);
}
BENCHMARK(BM_SoakHundredLevelsDrawn)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
