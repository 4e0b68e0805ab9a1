// What undrawn frames spend on the UI: settling the heaviest level's HUD against laying it out in
// full, both timed in the same run on the same tree.
#include <benchmark/benchmark.h>

#include <chrono>

#include "GameSession.h"
#include "engine/ui/UiLayout.h"

namespace {

constexpr int kSettle = 600;  // 10 s of driving: the HUD shows what it shows while driving
constexpr int kBatch = 100;   // calls per timed batch, so the clock's own cost stays small

// "settle_pct_of_update" is a settle's cost as a share of a full layout; "settle_us" and
// "update_us" are one call of each.
void BM_HeaviestLevelUiSettle(benchmark::State& state) {
  bench::GameSession s(15, 8);
  s.Frames(kSettle);
  using Clock = std::chrono::steady_clock;
  double settle = 0.0, update = 0.0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int i = 0; i < kBatch; ++i) engine::UiLayout::Settle();
    auto t1 = Clock::now();
    for (int i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(engine::UiLayout::Update().size());
    auto t2 = Clock::now();
    settle += std::chrono::duration<double>(t1 - t0).count();
    update += std::chrono::duration<double>(t2 - t1).count();
  }
  double calls = static_cast<double>(state.iterations()) * kBatch;
  state.counters["settle_us"] = settle / calls * 1e6;
  state.counters["update_us"] = update / calls * 1e6;
  state.counters["settle_pct_of_update"] = settle / update * 100.0;
}
BENCHMARK(BM_HeaviestLevelUiSettle)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
