// Level-run benchmarks: one physics tick of the heaviest level against Bullet's own step of the
// same world, and the autopilot through every level, as multiples of real time and as a share of
// Bullet's own rate on the same levels.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "GameSession.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using bench::GameSession;
using bench::kTick;
using bench::TruckFor;

constexpr int kSettle = 600;   // 10 s of driving before measuring
constexpr int kMeasured = 3000;  // 50 s more: still driving on level 15
const int kMeasuredTicks = std::getenv("TICKS") ? std::atoi(std::getenv("TICKS")) : kMeasured;

// A whole frame (one fixed tick) of level 15 with truck 8 and its trailer under the autopilot;
// "overhead_pct" is what the engine and the game add to Bullet's own step inside those frames.
void BM_HeaviestLevelFrame(benchmark::State& state) {
  GameSession s(15, 8);
  s.Frames(kSettle);
  engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
  world.ResetStepStats();
  auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) s.Frames(1);
  double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  double bullet = world.bulletSeconds();
  state.counters["frame_us"] = total / static_cast<double>(state.iterations()) * 1e6;
  state.counters["bullet_us"] = bullet / static_cast<double>(world.stepCount()) * 1e6;
  state.counters["overhead_pct"] = (total - bullet) / bullet * 100.0;
}
BENCHMARK(BM_HeaviestLevelFrame)->Iterations(kMeasured)->Unit(benchmark::kMicrosecond);

// One physics tick as the engine runs it: every live component's FixedUpdate (the vehicles read
// their driver, the autopilot plans), then the world's step with its transform sync, contact
// scan and event delivery. "overhead_pct" is what all of that adds to Bullet's own step;
// "components_us" and "world_us" split the tick into its two halves.
void BM_HeaviestLevelTick(benchmark::State& state) {
  GameSession s(15, 8);
  s.Frames(kSettle);
  engine::Engine& e = engine::Engine::Get();
  engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
  e.RemoveSystem(&world);  // stepped by hand below, right after the components' pass
  world.ResetStepStats();
  double pass = 0.0, step = 0.0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    e.FixedTick();
    auto t1 = std::chrono::steady_clock::now();
    world.FixedStep(kTick);
    world.DeliverEvents();
    auto t2 = std::chrono::steady_clock::now();
    pass += std::chrono::duration<double>(t1 - t0).count();
    step += std::chrono::duration<double>(t2 - t1).count();
  }
  e.AddSystem(&world);
  double n = static_cast<double>(state.iterations());
  double bullet = world.bulletSeconds();
  state.counters["tick_us"] = (pass + step) / n * 1e6;
  state.counters["components_us"] = pass / n * 1e6;
  state.counters["world_us"] = step / n * 1e6;
  state.counters["bullet_us"] = bullet / n * 1e6;
  state.counters["overhead_pct"] = (pass + step - bullet) / bullet * 100.0;
}
BENCHMARK(BM_HeaviestLevelTick)->Iterations(kMeasuredTicks)->Unit(benchmark::kMicrosecond);

// Bullet alone stepping the same world from the same point of the run.
void BM_HeaviestLevelBulletStep(benchmark::State& state) {
  GameSession s(15, 8);
  s.Frames(kSettle);
  engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
  for (auto _ : state) world.StepSimulationOnly(kTick);
}
BENCHMARK(BM_HeaviestLevelBulletStep)->Iterations(kMeasured)->Unit(benchmark::kMicrosecond);

// What one level's run took: simulated seconds, fixed ticks, wall seconds of the whole frames,
// and wall seconds of Bullet stepping the same level's world alone for as many ticks.
struct LevelRun {
  double sim = 0.0;
  long ticks = 0;
  double wall = 0.0;
  double bulletAlone = 0.0;
  void Add(const LevelRun& o) { sim += o.sim, ticks += o.ticks, wall += o.wall, bulletAlone += o.bulletAlone; }
};

// One level from start to its clear popup, then Bullet alone on a fresh copy of the same level.
LevelRun RunLevel(int level) {
  LevelRun run;
  {
    GameSession s(level, TruckFor(level));
    s.Frames(1);  // the level is built in its first frame
    Autopilot* pilot = s.autopilot();
    double start = engine::Time::time();
    long steps = engine::PhysicsWorld::Get().stepCount();
    auto begin = std::chrono::steady_clock::now();
    while (pilot && pilot->result().empty() && engine::Time::time() - start < 600.0) s.Frames(1);
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    run.sim = engine::Time::time() - start;
    run.ticks = engine::PhysicsWorld::Get().stepCount() - steps;
  }
  GameSession s(level, TruckFor(level));
  s.Frames(1);
  engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
  auto begin = std::chrono::steady_clock::now();
  for (long i = 0; i < run.ticks; ++i) world.StepSimulationOnly(kTick);
  run.bulletAlone = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  return run;
}

// "x_realtime" is simulated over wall time; "pct_of_bullet" is the run's tick rate as a share of
// the rate at which Bullet alone steps the same level's world (goal: at least 50).
void Report(benchmark::State& state, const LevelRun& r) {
  state.counters["sim_s"] = r.sim;
  state.counters["ticks"] = double(r.ticks);
  state.counters["x_realtime"] = r.sim / r.wall;
  state.counters["pct_of_bullet"] = r.bulletAlone / r.wall * 100.0;
}

void BM_AutopilotLevel(benchmark::State& state) {
  LevelRun total;
  for (auto _ : state) total.Add(RunLevel(static_cast<int>(state.range(0))));
  Report(state, total);
}
BENCHMARK(BM_AutopilotLevel)->DenseRange(1, 15)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AutopilotEveryLevel(benchmark::State& state) {
  LevelRun total;
  for (auto _ : state)
    for (int level = 1; level <= 15; ++level) total.Add(RunLevel(level));
  Report(state, total);
}
BENCHMARK(BM_AutopilotEveryLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
